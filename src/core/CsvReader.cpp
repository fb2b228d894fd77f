#include "core/CsvReader.h"

#include "core/CsvTitles.h"
#include "core/SeriesRecipient.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

struct Parsed
{
    QList<CsvTable::Row> rows;
    SourceError error;
    bool tooWide = false; // the error is a row of more than MaxColumns fields
};

bool isLineEnd(const QString& text, qsizetype i)
{
    // CR LF counts once, at its LF.
    const QChar c = text.at(i);
    return c == QLatin1Char('\n') || (c == QLatin1Char('\r') && (i + 1 == text.size() || text.at(i + 1) != QLatin1Char('\n')));
}

// The rows of the text with that separator; at most maxRows of them when
// maxRows is not 0.
Parsed parse(const QString& text, QChar delimiter, qsizetype maxRows = 0)
{
    Parsed out;
    const QChar quote = QLatin1Char('"');
    int line = 1;
    CsvTable::Row row(line);
    QString field;
    bool quoted = false;   // the field began with a quote
    bool inQuotes = false; // between its quotes
    int quoteLine = 0;
    auto endField = [&] {
        row.append(field);
        field.clear();
        quoted = false;
        if (row.size() > CsvReader::MaxColumns && !out.error.isError()) {
            out.error = {row.line, QStringLiteral("plus de %1 colonnes : ce n'est pas un fichier d'adresses")
                                       .arg(CsvReader::MaxColumns)};
            out.tooWide = true;
        }
    };
    auto endRow = [&](int nextLine) {
        const bool blank = row.isEmpty() && field.trimmed().isEmpty() && !quoted;
        if (!blank) {
            endField();
            out.rows << row;
            // The titles' row and one row per envelope.
            if (out.rows.size() > SeriesRecipient::MaxRecipients + 1 && !out.error.isError())
                out.error = {row.line, QStringLiteral("plus de %1 lignes : une série compte au plus %1 enveloppes")
                                           .arg(SeriesRecipient::MaxRecipients)};
        }
        row = CsvTable::Row(nextLine);
        field.clear();
        quoted = false;
    };

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if ((maxRows && out.rows.size() >= maxRows) || out.error.isError())
            return out;
        const QChar c = text.at(i);
        if (field.size() > SeriesRecipient::MaxFieldLength) {
            out.error = {inQuotes ? quoteLine : row.line,
                         inQuotes ? QStringLiteral("un guillemet ouvert n'est pas fermé dans les %1 caractères qui suivent")
                                        .arg(SeriesRecipient::MaxFieldLength)
                                  : QStringLiteral("un champ dépasse %1 caractères : ce n'est pas un fichier d'adresses")
                                        .arg(SeriesRecipient::MaxFieldLength)};
            return out;
        }
        if (inQuotes) {
            if (c == quote) {
                if (i + 1 < n && text.at(i + 1) == quote) {
                    field += quote;
                    ++i;
                } else {
                    inQuotes = false;
                }
                continue;
            }
            if (isLineEnd(text, i))
                ++line;
            field += c;
            continue;
        }
        if (c == delimiter) {
            endField();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRow(++line);
        } else if (c == quote && !quoted && field.trimmed().isEmpty()) {
            // Spaces before an opening quote, as some programs write them, go.
            field.clear();
            quoted = inQuotes = true;
            quoteLine = line;
        } else {
            // A quote inside a field that did not begin with one is text.
            field += c;
        }
    }
    if (inQuotes) {
        // The rows before it are kept for telling the separator.
        out.error = {quoteLine, QStringLiteral("un guillemet ouvert n'est jamais fermé")};
        return out;
    }
    endRow(line);
    return out;
}

// The most common number of fields, of two or more, among the rows, and how
// many rows have it; {0, 0} when every row is one field.
std::pair<qsizetype, qsizetype> usualWidth(const QList<CsvTable::Row>& rows)
{
    QHash<qsizetype, qsizetype> widths;
    std::pair<qsizetype, qsizetype> best{0, 0}; // rows, width
    for (const CsvTable::Row& r : rows)
        if (r.size() > 1)
            best = std::max(best, std::pair{++widths[r.size()], r.size()});
    return best;
}

// How well a separator cuts the first rows: the rows cut into the usual
// number of fields, then that number. The first rows may be a note before
// the table (LinkedIn's "Notes:"): they do not count.
std::pair<qsizetype, qsizetype> score(const QString& text, QChar delimiter, SourceError& tooWide)
{
    const Parsed sample = parse(text, delimiter, 50);
    if (sample.tooWide)
        tooWide = sample.error;
    return usualWidth(sample.rows);
}

// The separator; a first row that one of them cuts into more than
// MaxColumns fields goes to tooWide.
QChar findDelimiter(const QString& text, SourceError& tooWide)
{
    QChar best = QLatin1Char(',');
    std::pair<qsizetype, qsizetype> bestScore{0, 0};
    for (const QChar d : {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t')}) {
        const auto s = score(text, d, tooWide);
        if (s > bestScore) {
            best = d;
            bestScore = s;
        }
    }
    return best;
}

bool hasDigit(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

// Titles name known columns ("Nom", "Code postal", "Business City"); failing
// that, a first row without a digit over rows with digits in its columns
// (postal codes, street numbers) is taken for titles too.
bool looksLikeTitles(const QList<CsvTable::Row>& rows)
{
    if (rows.isEmpty())
        return false;
    const QStringList first = rows.first().fields();
    if (std::any_of(first.begin(), first.end(), [](const QString& f) { return CsvTitles::isKnown(f); }))
        return true;
    if (rows.size() < 2 || std::any_of(first.begin(), first.end(), hasDigit))
        return false;
    for (qsizetype r = 1; r < std::min<qsizetype>(rows.size(), 20); ++r)
        for (qsizetype c = 0; c < first.size(); ++c)
            if (!first.at(c).trimmed().isEmpty() && hasDigit(CsvTable::field(rows.at(r), int(c))))
                return true;
    return false;
}

int lineOf(const QString& text, qsizetype at)
{
    int line = 1;
    for (qsizetype i = 0; i < at; ++i)
        if (isLineEnd(text, i))
            ++line;
    return line;
}

qsizetype knownTitles(const CsvTable::Row& row)
{
    const QStringList fields = row.fields();
    return std::count_if(fields.begin(), fields.end(), [](const QString& f) { return CsvTitles::isKnown(f); });
}

// Where the table starts: lines before it (a note, a file name, a date) are
// one field each, or at least not the titles found further down; a note may
// well run over a dozen lines.
qsizetype tableStart(const QList<CsvTable::Row>& rows)
{
    constexpr qsizetype searched = 50;
    if (rows.isEmpty() || knownTitles(rows.first()) > 0)
        return 0;
    for (qsizetype r = 1; r < std::min(rows.size(), searched); ++r)
        if (rows.at(r).size() > 1 && knownTitles(rows.at(r)) > 1)
            return r;
    if (usualWidth(rows.mid(0, 50)).second < 2)
        return 0;
    qsizetype r = 0;
    while (r < std::min(rows.size() - 1, searched) && rows.at(r).size() == 1)
        ++r;
    return r;
}

// Excel's first line "sep=;" names the separator; it is no row. One that
// names none ("sep=" alone) is passed over and the separator found as
// without it; one that names a character the fields cannot be cut at (a
// quote, or one beyond a single UTF-16 unit, such as an emoji) is told.
std::optional<QChar> namedSeparator(QString& text, SourceError& error)
{
    static const QRegularExpression sep(QStringLiteral("^[ \\t]*sep=([^\\r\\n]?)[ \\t]*(?=\\r|\\n|$)"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto match = sep.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString named = match.captured(1);
    if (named.size() > 1 || named == QLatin1String("\"")) {
        error = {1, QStringLiteral("« sep=%1 » nomme un séparateur que les colonnes ne peuvent pas avoir : "
                                   "un seul caractère simple (; , tabulation…)")
                        .arg(named)};
        return std::nullopt;
    }
    // The line stays, empty, so that the others keep their numbers.
    text.remove(0, match.capturedLength());
    if (named.isEmpty())
        return std::nullopt;
    return named.at(0);
}

} // namespace

namespace CsvReader {

Result read(const QByteArray& bytes)
{
    Result result;
    const SourceText::Decoded decoded = SourceText::decode(bytes);
    QString text = decoded.text;
    const std::optional<QChar> named = namedSeparator(text, result.error);
    if (result.error.isError())
        return result;
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0) {
        result.error = {lineOf(text, nul), QStringLiteral("le fichier n'est pas un fichier texte")};
        return result;
    }
    result.table.encoding = decoded.encoding;
    result.table.delimiter = named.value_or(findDelimiter(text, result.error));
    if (result.error.isError())
        return result;
    Parsed parsed = parse(text, result.table.delimiter);
    if (parsed.error.isError()) {
        result.error = parsed.error;
        return result;
    }
    if (parsed.rows.isEmpty()) {
        result.error = {0, QStringLiteral("le fichier ne contient aucune ligne")};
        return result;
    }
    parsed.rows.remove(0, tableStart(parsed.rows));
    result.table.hasTitles = looksLikeTitles(parsed.rows);
    result.table.rows = std::move(parsed.rows);
    return result;
}

} // namespace CsvReader
