#include "core/VCardReader.h"

#include "core/SourceText.h"
#include "system/cp1252.h"

#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace {

// A logical line: physical lines unfolded into one. Where its name and
// parameters end is found once, as bytes arrive, so that unfolding stays
// linear however many continuation lines a property has.
struct Line
{
    QByteArray bytes;
    int number = 0;
    qsizetype colon = -1; // the first colon outside double quotes; -1 while none
    bool quotedPrintable = false;

    void append(QByteArrayView more)
    {
        const qsizetype from = bytes.size();
        bytes += more;
        if (colon >= 0)
            return;
        for (qsizetype i = from; i < bytes.size(); ++i) {
            // A LABEL parameter may hold colons.
            if (bytes.at(i) == '"')
                m_quoted = !m_quoted;
            else if (bytes.at(i) == ':' && !m_quoted) {
                colon = i;
                quotedPrintable = i > 0 && bytes.left(i).toUpper().contains("QUOTED-PRINTABLE");
                return;
            }
        }
    }

private:
    bool m_quoted = false;
};

// Calls take(line) for each logical line of the bytes, in one pass: a line
// that starts with a space or a tab goes on the one before, without that
// space, or with it while keepSpace is true (version 2.1 folds only where
// there is a space, and keeps it); a quoted-printable value that ends with
// "=" goes on over the next line, whatever it starts with. Stops when take
// returns false.
template<typename Take>
void forEachLine(const QByteArray& bytes, const bool& keepSpace, Take take)
{
    Line current;
    bool have = false;
    int number = 1;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && bytes.at(i) != '\n' && bytes.at(i) != '\r')
            continue;
        const QByteArrayView physical(bytes.constData() + start, i - start);
        if (have && current.quotedPrintable && current.bytes.endsWith('=')) {
            current.bytes.chop(1);
            current.append(physical);
        } else if (have && (physical.startsWith(' ') || physical.startsWith('\t'))) {
            current.append(keepSpace ? physical : physical.sliced(1));
        } else {
            if (have && !take(current))
                return;
            current = Line{};
            current.number = number;
            current.append(physical);
            have = true;
        }
        ++number;
        if (i + 1 < n && bytes.at(i) == '\r' && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (have)
        take(current);
}

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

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
    // Files joined one after the other keep each one's byte-order mark.
    while (p.name.startsWith(kUtf8Mark))
        p.name = p.name.mid(3).trimmed();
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

// A structured value's parts, cut at each semicolon that is not escaped. A
// part's values, cut at each comma that is not, go on lines of their own
// when lists is true (vCard 4.0 addresses); else the commas stay, but for
// one at the end, which separates nothing.
QStringList components(const QString& text, bool lists = false)
{
    QStringList parts, values;
    QString current;
    auto endValue = [&] {
        values << unescape(current);
        current.clear();
    };
    auto endPart = [&] {
        endValue();
        if (lists)
            values.removeIf([](const QString& v) { return v.trimmed().isEmpty(); });
        else if (values.size() > 1 && values.last().trimmed().isEmpty())
            values.removeLast();
        parts << values.join(lists ? QLatin1Char('\n') : QLatin1Char(','));
        values.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            current += c;
            current += text.at(++i);
        } else if (c == QLatin1Char(';')) {
            endPart();
        } else if (c == QLatin1Char(',')) {
            endValue();
        } else {
            current += c;
        }
    }
    endPart();
    return parts;
}

bool tooLong(const QString& text)
{
    return text.size() > SeriesRecipient::MaxFieldLength;
}

bool anyTooLong(const QStringList& texts)
{
    return std::any_of(texts.begin(), texts.end(), tooLong);
}

// Takes what an envelope needs of the property into the card; false when a
// value is longer than any address field.
bool take(VCard& card, const Property& p, QList<VCard::Address>& labels, bool version4)
{
    if (p.name == "FN") {
        card.formattedName = unescape(valueText(p));
        return !tooLong(card.formattedName);
    }
    if (p.name == "N") {
        card.name = components(valueText(p));
        return !anyTooLong(card.name);
    }
    // A card with several organisations is printed with the first.
    if (p.name == "ORG" && card.organisation.isEmpty()) {
        card.organisation = components(valueText(p));
        card.organisation.removeIf([](const QString& s) { return s.trimmed().isEmpty(); });
        return !anyTooLong(card.organisation);
    }
    if (p.name == "ADR" || p.name == "LABEL") {
        VCard::Address a;
        a.rank = p.pref > 0 ? std::min(p.pref, 100) : (p.types.contains("PREF") ? 1 : 100);
        if (p.name == "ADR") {
            a.parts = components(valueText(p), version4);
            a.label = unescape(decodeText(p.label, p.charset));
            card.addresses << a;
        } else {
            a.label = unescape(valueText(p));
            labels << a;
        }
        return !anyTooLong(a.parts) && !tooLong(a.label);
    }
    return true;
}

} // namespace

namespace VCardReader {

Result read(const QByteArray& input)
{
    Result result;
    // A UTF-16 or UTF-32 file is read as UTF-8 from then on; UTF-8's mark
    // goes (the values keep their own character sets).
    QByteArray bytes = input;
    if (bytes.startsWith(kUtf8Mark))
        bytes.remove(0, 3);
    else if (SourceText::hasMark(bytes))
        bytes = SourceText::decode(bytes).text.toUtf8();
    int depth = 0;
    bool agent = false; // the property just read is an AGENT whose card follows
    VCard card;
    QList<VCard::Address> labels; // LABEL properties, used when a card has no ADR
    QByteArray version;
    bool keepFoldSpace = false;
    forEachLine(bytes, keepFoldSpace, [&](const Line& line) {
        if (line.bytes.contains('\0')) {
            result.error = {line.number, QStringLiteral("le fichier n'est pas un fichier texte")};
            return false;
        }
        if (line.colon <= 0)
            return true; // blank lines, and the data of a 2.1 photo
        const Property p = parseProperty(line.bytes, line.colon);
        const QByteArray value = p.value.trimmed().toUpper();
        const bool agentCard = std::exchange(agent, p.name == "AGENT" && value.isEmpty());
        if (p.name == "BEGIN" && value == "VCARD") {
            // A card within a card (a 2.1 AGENT) is passed over; any other
            // card that starts before the last one ended would be lost in it.
            if (depth > 0 && !agentCard) {
                result.error = {card.line, QStringLiteral("la fiche commencée à cette ligne n'est pas terminée "
                                                          "(END:VCARD manque) avant la suivante, ligne %1")
                                               .arg(line.number)};
                return false;
            }
            if (depth++ == 0) {
                if (result.cards.size() >= SeriesRecipient::MaxRecipients) {
                    result.error = {line.number, QStringLiteral("plus de %1 fiches : une série compte au plus %1 enveloppes")
                                                     .arg(SeriesRecipient::MaxRecipients)};
                    return false;
                }
                card = VCard{};
                card.line = line.number;
                card.number = int(result.cards.size()) + 1;
                labels.clear();
                version.clear();
                keepFoldSpace = false;
            }
        } else if (p.name == "END" && value == "VCARD") {
            if (depth > 0 && --depth == 0) {
                if (card.addresses.isEmpty())
                    card.addresses = labels;
                result.cards << card;
            }
        } else if (depth == 1 && p.name == "VERSION") {
            version = value;
            keepFoldSpace = version == "2.1";
        } else if (depth == 1 && !take(card, p, labels, version == "4.0")) {
            result.error = {line.number, QStringLiteral("une valeur dépasse %1 caractères : ce n'est pas une adresse")
                                             .arg(SeriesRecipient::MaxFieldLength)};
            return false;
        }
        return true;
    });
    if (result.error.isError()) {
        result.cards.clear();
    } else if (depth > 0) {
        result.error = {card.line, QStringLiteral("la fiche commencée à cette ligne n'est jamais terminée "
                                                  "(END:VCARD manque)")};
        result.cards.clear();
    } else if (result.cards.isEmpty()) {
        result.error = {0, QStringLiteral("le fichier ne contient aucune fiche vCard")};
    }
    return result;
}

QList<SeriesRecipient> recipients(const QList<VCard>& cards, QStringList* skipped)
{
    QList<SeriesRecipient> out;
    QStringList left;
    for (const VCard& card : cards) {
        QString text = card.addressText();
        if (text.isEmpty()) {
            left << SeriesRecipient::entryName(QStringLiteral("fiche %1").arg(card.number), card.displayName());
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
