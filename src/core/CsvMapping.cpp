/*
 * Turns a parsed CSV table into address lines and back. guess reads what each title in the first
 * row means (CsvTitles) and builds lines for the name, the company and the address group filled in
 * most often. addressOf and recipients join each row's fields line by line. TownLine then rewrites
 * the postal code and town line by country, and placeCommune moves a lone postal code next to its
 * commune. PostalCheck decides which rows are kept as addresses. toText and fromText store a
 * mapping in the settings, and remembered reuses it only when the titles match and fits accepts
 * it.
 */
#include "core/CsvMapping.h"

#include "core/CsvTitles.h"
#include "core/PostalLayout.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

using CsvTitles::Role;

// Rows past the titles with something in at least one of the columns.
qsizetype filledRows(const CsvTable& table, const CsvMapping::Line& columns)
{
    // A row counts once however many of the columns it fills; the titles row, when there is one,
    // is skipped.
    qsizetype filled = 0;
    for (qsizetype r = table.hasTitles ? 1 : 0; r < table.rows.size(); ++r)
        filled += std::any_of(columns.begin(), columns.end(), [&](int c) {
            return !CsvTable::field(table.rows.at(r), c).trimmed().isEmpty();
        });
    return filled;
}

// Works out each title's meaning once, so every lookup below is a scan of this list with no
// further parsing.
class Titles
{
public:
    explicit Titles(const QStringList& titles)
    {
        for (const QString& t : titles)
            m_meanings << CsvTitles::meaning(t);
    }

    // The first column of that role (and group, and order); -1 when none.
    int column(Role role, const QString& group = QString(), int order = 1) const
    {
        // The first column that matches wins, so a later column with the same role, group and
        // order is never chosen.
        for (qsizetype c = 0; c < m_meanings.size(); ++c) {
            const CsvTitles::Meaning& m = m_meanings.at(c);
            if (m.role == role && m.group == group && m.order == order)
                return int(c);
        }
        return -1;
    }
    // Every column of that role and group, in order.
    CsvMapping::Line columns(Role role, const QString& group) const
    {
        // Pairs compare by order, then by column, so columns with equal order stay left to right.
        QList<std::pair<int, int>> found; // order, column
        for (qsizetype c = 0; c < m_meanings.size(); ++c)
            if (m_meanings.at(c).role == role && m_meanings.at(c).group == group)
                found.append({m_meanings.at(c).order, int(c)});
        std::stable_sort(found.begin(), found.end());
        CsvMapping::Line line;
        for (const auto& f : found)
            line << f.second;
        return line;
    }
    bool addressWord(int column) const { return m_meanings.at(column).addressWord; }
    // Roles from Extended onwards in the enum count as address roles. Groups keep the order they
    // are first seen in, which decides ties in addressLines.
    QStringList addressGroups() const
    {
        QStringList groups;
        for (const CsvTitles::Meaning& m : m_meanings)
            if (m.role >= Role::Extended && !groups.contains(m.group))
                groups << m.group;
        return groups;
    }

private:
    QList<CsvTitles::Meaning> m_meanings;
};

CsvMapping::Line nameLine(const CsvTable& table, const Titles& titles)
{
    CsvMapping::Line parts;
    for (const Role role : {Role::Honorific, Role::FirstName, Role::MiddleName, Role::LastName, Role::Suffix})
        if (const int c = titles.column(role); c >= 0)
            parts << c;
    // Worked case: if the full name is filled in 40 rows and the parts in 40, the parts win; a
    // full name only beats the parts with strictly more rows.
    const int full = titles.column(Role::FullName);
    if (full < 0)
        return parts;
    // Both kinds: the one filled in more often, the parts when even.
    const bool hasParts = titles.column(Role::FirstName) >= 0 || titles.column(Role::LastName) >= 0;
    // Having only honorific, middle name or suffix columns does not count as parts, so the full
    // name is taken then.
    if (!hasParts || filledRows(table, {full}) > filledRows(table, parts))
        return {full};
    return parts;
}

QList<CsvMapping::Line> each(const CsvMapping::Line& columns)
{
    QList<CsvMapping::Line> lines;
    for (const int c : columns)
        lines << CsvMapping::Line{c};
    return lines;
}

// The address of that group, by its parts; its formatted column only when
// it has no parts or they are never filled in: the two together would print
// the address twice.
QList<CsvMapping::Line> groupLines(const CsvTable& table, const Titles& titles, const QString& group)
{
    CsvMapping::Line streets, formatted = titles.columns(Role::Formatted, group);
    const CsvMapping::Line named = titles.columns(Role::Street, group);
    // When at least one street column has a title other than the bare address word, columns titled
    // only with that word go with the formatted ones. When every street column has such a title,
    // they all stay street lines.
    const bool streetTitles = std::any_of(named.begin(), named.end(), [&](int c) { return !titles.addressWord(c); });
    for (const int c : named)
        (streetTitles && titles.addressWord(c) ? formatted : streets) << c;

    const CsvMapping::Line postTown = titles.columns(Role::PostTown, group);
    CsvMapping::Line town = titles.columns(Role::PostalCode, group);
    // With a distributing office, the commune is the line above "code OFFICE".
    const CsvMapping::Line commune = titles.columns(Role::City, group);
    // The postal code comes first, then the post town or else the commune, then cedex and region,
    // all on one line, e.g. "75011 PARIS".
    town << (postTown.isEmpty() ? commune : postTown) << titles.columns(Role::Cedex, group)
         << titles.columns(Role::Region, group);

    QList<CsvMapping::Line> lines = each(titles.columns(Role::Extended, group));
    lines << each(streets) << each(titles.columns(Role::Hamlet, group)) << each(titles.columns(Role::PoBox, group));
    // With a post town, the commune gets its own line above the town line.
    if (!postTown.isEmpty())
        lines << each(commune);
    if (!town.isEmpty())
        lines << town;
    CsvMapping::Line parts;
    for (const CsvMapping::Line& line : lines)
        parts << line;
    // The formatted column is used only when no row fills any part. Returning here also leaves out
    // the country line.
    if (!formatted.isEmpty() && filledRows(table, parts) == 0)
        return each(formatted);
    if (const int country = titles.column(Role::Country, group); country >= 0)
        lines << CsvMapping::Line{country};
    return lines;
}

QList<CsvMapping::Line> addressLines(const CsvTable& table, const Titles& titles)
{
    // The address filled in most often (Outlook has a business, a home and
    // another one).
    QString best;
    // Starting at -1 lets a group with no filled rows still be chosen; it stays -1 only when there
    // are no address groups at all.
    qsizetype bestFilled = -1;
    for (const QString& group : titles.addressGroups()) {
        CsvMapping::Line main = titles.columns(Role::Street, group);
        main << titles.columns(Role::City, group) << titles.columns(Role::PostalCode, group)
             << titles.columns(Role::Formatted, group);
        const qsizetype filled = filledRows(table, main);
        // Strictly greater, so on a tie the group seen first is kept.
        if (filled > bestFilled) {
            best = group;
            bestFilled = filled;
        }
    }
    return bestFilled < 0 ? QList<CsvMapping::Line>{} : groupLines(table, titles, best);
}

} // namespace

bool CsvMapping::fits(int columnCount) const
{
    // The cap is the smaller of the column count and MaxLines: with 3 columns, a mapping of 4
    // lines is refused.
    if (m_lines.isEmpty() || m_lines.size() > std::min(columnCount, MaxLines))
        return false;
    QSet<int> used;
    for (const Line& line : m_lines) {
        if (line.isEmpty())
            return false;
        for (const int c : line) {
            if (c < 0 || c >= columnCount || used.contains(c))
                return false;
            used.insert(c);
        }
    }
    return true;
}

namespace {

// "75381" or "75381 CEDEX 08": a last line without its town.
bool isLoneCode(const QString& line)
{
    // Four or five digits, optionally followed by " cedex" and anything after it, in any case.
    static const QRegularExpression code(QStringLiteral("^\\d{4,5}( cedex.*)?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return code.match(line).hasMatch();
}

// A mailing list may give the commune and the distributing office apart:
// the office's line is "code OFFICE", and the commune goes above it unless it
// is the office itself; with no office, the commune makes "code commune".
void placeCommune(QStringList& lines)
{
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines.at(i).isEmpty())
            continue;
        qsizetype before = i - 1;
        // Empty lines between the two are skipped, so a commune separated from the code by an
        // empty line is still found.
        while (before > 0 && lines.at(before).isEmpty())
            --before;
        const QString& above = lines.at(before);
        const bool town = before > 0 && !above.isEmpty()
                          && std::none_of(above.begin(), above.end(), [](QChar c) { return c.isDigit(); });
        // Trace: "SAINT-DENIS" above "93200" gives "93200 SAINT-DENIS" with the line above
        // cleared; "PARIS" above "75381 CEDEX 08" gives "75381 PARIS CEDEX 08".
        if (isLoneCode(lines.at(i)) && town) {
            const QStringList words = lines.at(i).split(QLatin1Char(' '));
            QStringList joined{words.first(), lines.at(before)};
            joined << words.mid(1);
            lines[i] = joined.join(QLatin1Char(' '));
            lines[before].clear();
        } else if (const qsizetype space = lines.at(i).indexOf(QLatin1Char(' '));
                   space > 0 && isLoneCode(lines.at(i).left(space))) {
            // The office name is cut before " CEDEX". When that is missing, indexOf gives -1 and
            // left keeps the whole rest.
            QString office = lines.at(i).mid(space + 1);
            office = office.left(office.indexOf(QLatin1String(" CEDEX"), 0, Qt::CaseInsensitive));
            // A commune that is the office itself (compared in normalized form) would print twice,
            // so its line is cleared.
            if (before > 0 && CsvTitles::normalized(office) == CsvTitles::normalized(lines.at(before)))
                lines[before].clear();
        }
    }
}

} // namespace

namespace {

// The line of the postal code and the town, and the country's, by the titles.
struct TownLine
{
    // Both are indexes into the mapping's lines; -1 means no such line was found.
    qsizetype line = -1, countryLine = -1;
    QList<std::pair<int, Role>> columns; // of the town's line

    // Roles come from the titles row, so without titles the town line is never laid out.
    TownLine(const CsvTable& table, const QList<CsvMapping::Line>& lines)
    {
        if (!table.hasTitles || table.rows.isEmpty())
            return;
        const auto roleOf = [&](int c) { return CsvTitles::meaning(CsvTable::field(table.rows.first(), c)).role; };
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QList<std::pair<int, Role>> roles;
            for (const int c : lines.at(i))
                roles.append({c, roleOf(c)});
            const auto isTown = [](const auto& r) {
                return r.second == Role::PostalCode || r.second == Role::City || r.second == Role::PostTown
                       || r.second == Role::Cedex || r.second == Role::Region;
            };
            // The town line is the first line made only of town roles. A country line must be a
            // single Country column.
            if (line < 0 && std::all_of(roles.begin(), roles.end(), isTown)) {
                line = i;
                columns = roles;
            } else if (countryLine < 0 && roles.size() == 1 && roles.first().second == Role::Country) {
                countryLine = i;
            }
        }
    }

    // The town's line (or lines) for that row; the country's line is then
    // part of it, and comes out empty.
    void layOut(const CsvTable::Row& row, const QList<CsvMapping::Line>& mapping, QStringList& lines) const
    {
        if (line < 0)
            return;
        // The country is read from the first column of the country line.
        const QString country =
            countryLine >= 0 ? CsvTable::field(row, mapping.at(countryLine).first()).trimmed() : QString();
        QStringList code, town, region, asMapped;
        for (const auto& [c, role] : columns) {
            const QString f = CsvTable::field(row, c).simplified();
            (role == Role::PostalCode ? code : role == Role::Region ? region : town) << f;
            if (role != Role::Region)
                asMapped << f;
        }
        // In France the fields stay in mapped order, empty ones and the region dropped, and the
        // country line is left as it is.
        if (PostalLayout::isFrance(country)) {
            asMapped.removeAll(QString());
            lines[line] = asMapped.join(QLatin1Char(' '));
            return;
        }
        const auto words = [](QStringList l) {
            l.removeAll(QString());
            return l.join(QLatin1Char(' '));
        };
        // Joining with '\n' fills a single slot even when lastLines returns several lines, so the
        // indexes of the other lines stay valid.
        lines[line] = PostalLayout::lastLines(words(code), words(town), words(region), country).join(u'\n');
        if (countryLine >= 0)
            lines[countryLine].clear();
    }
};

// Each mapping line gives one entry, empty or not, so the indexes held by TownLine still point at
// the right lines.
QString rowAddress(const QList<CsvMapping::Line>& mapping, const CsvTable::Row& row, const TownLine& town)
{
    QStringList lines;
    for (const CsvMapping::Line& line : mapping) {
        QStringList parts;
        for (const int c : line) {
            const QString f = CsvTable::field(row, c).trimmed();
            if (!f.isEmpty())
                parts << f;
        }
        lines << parts.join(QLatin1Char(' '));
    }
    // Must run before placeCommune, which reads the finished town line.
    town.layOut(row, mapping, lines);
    placeCommune(lines);
    return SeriesRecipient::addressText(lines);
}

} // namespace

QString CsvMapping::addressOf(const CsvTable::Row& row, const CsvTable& table) const
{
    // Builds a TownLine on each call; recipients builds one for all rows.
    return rowAddress(m_lines, row, TownLine(table, m_lines));
}

namespace {

// What the titles tell of a row's address: enough to say whether it is one.
class PostalCheck
{
public:
    PostalCheck(const CsvTable& table, const QList<CsvMapping::Line>& lines)
    {
        if (!table.hasTitles || table.rows.isEmpty())
            return;
        for (const CsvMapping::Line& line : lines)
            for (const int c : line)
                m_roles.append({c, CsvTitles::meaning(CsvTable::field(table.rows.first(), c)).role});
        // With neither a locality nor a formatted column mapped, the check falls back to
        // looksPostal on the whole text.
        m_known = std::any_of(m_roles.begin(), m_roles.end(), [](const auto& r) {
            return r.second == Role::City || r.second == Role::PostTown || r.second == Role::Formatted;
        });
    }

    bool isPostal(const CsvTable::Row& row, const QString& text) const
    {
        if (!m_known)
            return SeriesRecipient::looksPostal(text);
        bool locality = false, codeOrStreet = false;
        for (const auto& [column, role] : m_roles) {
            const QString f = CsvTable::field(row, column).trimmed();
            if (f.isEmpty())
                continue;
            // The formatted field is passed with a "-" line before it, so it is not the first line
            // of the text looksPostal checks.
            if (role == Role::Formatted && SeriesRecipient::looksPostal(QStringLiteral("-\n") + f))
                return true;
            locality |= role == Role::City || role == Role::PostTown;
            codeOrStreet |= role == Role::PostalCode || role == Role::Street || role == Role::PoBox
                            || role == Role::Extended || role == Role::Hamlet;
        }
        // Both kinds are needed: a city with a postal code or street passes, a city alone does
        // not.
        return locality && codeOrStreet;
    }

private:
    QList<std::pair<int, Role>> m_roles;
    bool m_known = false; // the titles name a locality among the columns
};

} // namespace

QList<SeriesRecipient> CsvMapping::recipients(const CsvTable& table, QStringList* skipped) const
{
    QList<SeriesRecipient> out;
    QStringList left;
    const PostalCheck check(table, m_lines);
    const TownLine town(table, m_lines);
    for (qsizetype r = table.hasTitles ? 1 : 0; r < table.rows.size(); ++r) {
        const CsvTable::Row& row = table.rows.at(r);
        QString text = rowAddress(m_lines, row, town);
        // Names the row by its line in the file, as reported in skipped and errors.
        const QString where = QStringLiteral("ligne %1").arg(row.line);
        // Past a limit the whole file is refused (SeriesRecipient::checkLimits):
        // the rows after it are not worth making into addresses.
        if (text.count(QLatin1String("\r\n")) >= SeriesRecipient::MaxAddressLines) {
            out << SeriesRecipient{std::move(text), where, row.line};
            break;
        }
        if (!check.isPostal(row, text)) {
            // Only what is told is kept: a file of many such rows costs no more.
            if (left.size() < 11)
                left << SeriesRecipient::entryName(where, text);
            else
                left << QString();
            continue;
        }
        out << SeriesRecipient{std::move(text), where, row.line};
        // Stops one past MaxRecipients, enough for the caller to see that the limit was passed.
        if (out.size() > SeriesRecipient::MaxRecipients)
            break;
    }
    if (skipped)
        *skipped = left;
    return out;
}

CsvMapping CsvMapping::guess(const CsvTable& table)
{
    QList<Line> lines;
    if (table.hasTitles && !table.rows.isEmpty()) {
        const Titles titles(table.rows.first().fields());
        if (const Line name = nameLine(table, titles); !name.isEmpty())
            lines << name;
        if (const int company = titles.column(Role::Company); company >= 0)
            lines << Line{company};
        lines << addressLines(table, titles);
    }
    // With no titles, or titles naming nothing known, each column becomes a line of its own.
    if (lines.isEmpty())
        for (int c = 0; c < table.columnCount(); ++c)
            lines << Line{c};
    return CsvMapping(lines);
}

// Trace: lines [[0, 1], [3]] give "0 1;3".
QString CsvMapping::toText() const
{
    QStringList lines;
    for (const Line& line : m_lines) {
        QStringList columns;
        for (const int c : line)
            columns << QString::number(c);
        lines << columns.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char(';'));
}

std::optional<CsvMapping> CsvMapping::fromText(const QString& text)
{
    QList<Line> lines;
    // Empty text splits into one empty piece and is refused, as is any empty segment such as
    // "0;;1". Column numbers are not checked against an upper bound here; fits does that.
    for (const QString& lineText : text.split(QLatin1Char(';'))) {
        Line line;
        for (const QString& column : lineText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int c = column.toInt(&ok);
            if (!ok || c < 0)
                return std::nullopt;
            line << c;
        }
        if (line.isEmpty())
            return std::nullopt;
        lines << line;
    }
    return CsvMapping(lines);
}

std::optional<CsvMapping> CsvMapping::remembered(const EnvoloSettings& settings, const CsvTable& table)
{
    const EnvoloSettings::SeriesColumns kept = settings.seriesColumns();
    // Compares against the column names stored by remember; any difference drops the mapping.
    if (kept.titles != table.columnNames())
        return std::nullopt;
    const auto mapping = fromText(kept.columns);
    if (!mapping || !mapping->fits(table.columnCount()))
        return std::nullopt;
    return mapping;
}

EnvoloSettings::Error CsvMapping::remember(EnvoloSettings& settings, const CsvTable& table) const
{
    // Stores the mapping with the column names that remembered compares against.
    return settings.setSeriesColumns({toText(), table.columnNames()});
}
