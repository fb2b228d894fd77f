#include "core/VCardReader.h"

#include "core/SourceText.h"
#include "system/cp1252.h"

#include <QStringDecoder>

namespace {

struct Line
{
    QByteArray bytes;
    int number = 0;
};

// One property line: "group.NAME;PARAM=VALUE;...:value".
struct Property
{
    QByteArray name; // upper case, without its group
    QList<QByteArray> types; // upper case: HOME, WORK, PREF...
    QByteArray encoding;     // upper case
    QByteArray charset;
    QByteArray label; // an address's LABEL parameter
    int pref = 0;     // PREF=n, 0 when not given
    QByteArray value;
};

QList<Line> physicalLines(const QByteArray& bytes)
{
    QList<Line> lines;
    int number = 1;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && bytes.at(i) != '\n' && bytes.at(i) != '\r')
            continue;
        lines << Line{bytes.mid(start, i - start), number++};
        if (i + 1 < n && bytes.at(i) == '\r' && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

// Where the name and parameters end: the first colon outside double quotes
// (a LABEL parameter may hold colons). -1 when there is none.
qsizetype valueStart(const QByteArray& line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == '"')
            quoted = !quoted;
        else if (line.at(i) == ':' && !quoted)
            return i;
    }
    return -1;
}

bool isQuotedPrintable(const QByteArray& line)
{
    const qsizetype colon = valueStart(line);
    return colon > 0 && line.left(colon).toUpper().contains("QUOTED-PRINTABLE");
}

// Folded lines joined again: a line that starts with a space or a tab goes
// on the one before, without that space; a quoted-printable value that ends
// with "=" goes on over the next line, whatever it starts with.
QList<Line> unfold(const QList<Line>& physical)
{
    QList<Line> logical;
    for (const Line& l : physical) {
        if (!logical.isEmpty()) {
            Line& last = logical.last();
            if (last.bytes.endsWith('=') && isQuotedPrintable(last.bytes)) {
                last.bytes.chop(1);
                last.bytes += l.bytes;
                continue;
            }
            if (l.bytes.startsWith(' ') || l.bytes.startsWith('\t')) {
                last.bytes += l.bytes.mid(1);
                continue;
            }
        }
        logical << l;
    }
    return logical;
}

QList<QByteArray> splitOutsideQuotes(const QByteArray& text, char separator)
{
    QList<QByteArray> parts;
    QByteArray current;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        if (c == separator && !quoted) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    parts << current;
    return parts;
}

QByteArray unquoted(const QByteArray& v)
{
    return v.size() >= 2 && v.startsWith('"') && v.endsWith('"') ? v.mid(1, v.size() - 2) : v;
}

Property parseProperty(const QByteArray& line, qsizetype colon)
{
    Property p;
    p.value = line.mid(colon + 1);
    const QList<QByteArray> head = splitOutsideQuotes(line.left(colon), ';');
    p.name = head.first().trimmed().toUpper();
    if (const qsizetype dot = p.name.lastIndexOf('.'); dot >= 0)
        p.name = p.name.mid(dot + 1);
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QByteArray& param = head.at(i);
        const qsizetype eq = param.indexOf('=');
        if (eq < 0) {
            // vCard 2.1 writes types and encodings bare: "ADR;HOME;PREF".
            const QByteArray bare = param.trimmed().toUpper();
            if (bare == "QUOTED-PRINTABLE" || bare == "BASE64" || bare == "8BIT" || bare == "7BIT")
                p.encoding = bare;
            else
                p.types << bare;
            continue;
        }
        const QByteArray key = param.left(eq).trimmed().toUpper();
        const QByteArray value = unquoted(param.mid(eq + 1).trimmed());
        if (key == "TYPE")
            for (const QByteArray& t : value.split(','))
                p.types << t.trimmed().toUpper();
        else if (key == "ENCODING")
            p.encoding = value.toUpper();
        else if (key == "CHARSET")
            p.charset = value;
        else if (key == "PREF")
            p.pref = value.toInt();
        else if (key == "LABEL")
            p.label = value;
    }
    return p;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray quotedPrintable(const QByteArray& in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const int hi = in.at(i) == '=' && i + 2 < in.size() ? hexDigit(in.at(i + 1)) : -1;
        const int lo = hi >= 0 ? hexDigit(in.at(i + 2)) : -1;
        if (lo >= 0) {
            out += char(hi * 16 + lo);
            i += 2;
        } else {
            out += in.at(i); // not an escape: kept as it stands
        }
    }
    return out;
}

QString latin9(const QByteArray& bytes)
{
    QString text = QString::fromLatin1(bytes);
    static const QList<std::pair<char16_t, char16_t>> differences = {
        {0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
        {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178}};
    for (QChar& c : text)
        for (const auto& [from, to] : differences)
            if (c.unicode() == from)
                c = QChar(to);
    return text;
}

QString decodeText(const QByteArray& raw, const QByteArray& charset)
{
    const QByteArray cs = charset.toUpper();
    if (cs == "UTF-8" || cs == "UTF8" || cs.isEmpty())
        return SourceText::isUtf8(raw) ? QString::fromUtf8(raw) : cp1252::decode(raw);
    // Programs that say Latin-1 often mean Windows-1252, its superset for
    // every printable character.
    if (cs == "ISO-8859-1" || cs == "ISO8859-1" || cs == "LATIN1" || cs == "US-ASCII" || cs == "ASCII"
        || cs == "WINDOWS-1252" || cs == "CP1252")
        return cp1252::decode(raw);
    if (cs == "ISO-8859-15" || cs == "ISO8859-15")
        return latin9(raw);
    QStringDecoder decoder(cs.constData());
    if (decoder.isValid())
        return decoder.decode(raw);
    return decodeText(raw, QByteArray());
}

QString valueText(const Property& p)
{
    return decodeText(p.encoding == "QUOTED-PRINTABLE" ? quotedPrintable(p.value) : p.value, p.charset);
}

// "\n" and "\N" are line breaks; "\,", "\;" and "\\" the character itself.
QString unescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text.at(++i);
        if (next == QLatin1Char('n') || next == QLatin1Char('N'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char(',') || next == QLatin1Char(';') || next == QLatin1Char('\\'))
            out += next;
        else
            out += c, out += next;
    }
    return out;
}

// A structured value's parts, cut at each semicolon that is not escaped.
QStringList components(const QString& text)
{
    QStringList parts;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            current += c;
            current += text.at(++i);
        } else if (c == QLatin1Char(';')) {
            parts << unescape(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts << unescape(current);
    return parts;
}

void take(VCard& card, const Property& p, QList<VCard::Address>& labels)
{
    if (p.name == "FN") {
        card.formattedName = unescape(valueText(p));
    } else if (p.name == "N") {
        card.name = components(valueText(p));
    } else if (p.name == "ORG") {
        card.organisation = components(valueText(p));
        card.organisation.removeIf([](const QString& s) { return s.trimmed().isEmpty(); });
    } else if (p.name == "ADR" || p.name == "LABEL") {
        VCard::Address a;
        a.rank = p.pref > 0 ? std::min(p.pref, 100) : (p.types.contains("PREF") ? 1 : 100);
        if (p.name == "ADR") {
            a.parts = components(valueText(p));
            a.label = unescape(decodeText(p.label, p.charset));
            card.addresses << a;
        } else {
            a.label = unescape(valueText(p));
            labels << a;
        }
    }
}

} // namespace

namespace VCardReader {

Result read(const QByteArray& input)
{
    Result result;
    QByteArray bytes = input;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        bytes = SourceText::decode(bytes).text.toUtf8();
    const QList<Line> lines = unfold(physicalLines(bytes));
    int depth = 0;
    VCard card;
    QList<VCard::Address> labels; // LABEL properties, used when a card has no ADR
    for (const Line& line : lines) {
        if (line.bytes.contains('\0')) {
            result.cards.clear();
            result.error = {line.number, QStringLiteral("le fichier n'est pas un fichier texte")};
            return result;
        }
        const qsizetype colon = valueStart(line.bytes);
        if (colon <= 0)
            continue; // blank lines, and the data of a 2.1 photo
        const Property p = parseProperty(line.bytes, colon);
        const QByteArray value = p.value.trimmed().toUpper();
        if (p.name == "BEGIN" && value == "VCARD") {
            // A card within a card (a 2.1 AGENT) is passed over.
            if (depth++ == 0) {
                card = VCard{};
                card.line = line.number;
                card.number = int(result.cards.size()) + 1;
                labels.clear();
            }
        } else if (p.name == "END" && value == "VCARD") {
            if (depth > 0 && --depth == 0) {
                if (card.addresses.isEmpty())
                    card.addresses = labels;
                result.cards << card;
            }
        } else if (depth == 1) {
            take(card, p, labels);
        }
    }
    if (depth > 0) {
        result.cards.clear();
        result.error = {card.line, QStringLiteral("la fiche commencée à cette ligne n'est jamais terminée "
                                                  "(END:VCARD manque)")};
    } else if (result.cards.isEmpty()) {
        result.error = {0, QStringLiteral("le fichier ne contient aucune fiche vCard")};
    }
    return result;
}

QList<SeriesRecipient> recipients(const QList<VCard>& cards, int* skipped)
{
    QList<SeriesRecipient> out;
    int left = 0;
    for (const VCard& card : cards) {
        QString text = card.addressText();
        if (text.isEmpty()) {
            ++left;
            continue;
        }
        out << SeriesRecipient{std::move(text), QStringLiteral("fiche %1 (ligne %2)").arg(card.number).arg(card.line),
                               card.line};
    }
    if (skipped)
        *skipped = left;
    return out;
}

} // namespace VCardReader
