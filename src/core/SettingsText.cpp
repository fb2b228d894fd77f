/*
 * Converts settings-file texts to numbers, booleans and millimetres, and escapes free text so it
 * fits the file's one-line-per-key Windows-1252 form. The locale-aware conversions go through
 * localeNumber, which falls back to the C locale; millimetres use a fixed decimal-point form
 * instead. unescapeText restores any text that escapeText wrote.
 */
#include "core/SettingsText.h"

#include "system/cp1252.h"
#include "system/rounding.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {
std::optional<double> localeNumber(const QString& text)
{
    bool ok = false;
    const QString t = text.trimmed();
    double v = QLocale().toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok); // numbers written with a dot stay readable
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}
} // namespace

namespace SettingsText {

int leadingNumber(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    const int start = i;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    // Only ASCII digits are taken; isDigit alone would also accept digits of other scripts.
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128)
        ++i;
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128)
            ++i;
    }
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    // A bare sign, or no number at all, gives 0: "-" and "x" both read 0.
    if (!ok)
        return 0;
    const double r = roundHalfEven(v);
    // Out-of-range values give 0, like a text with no number, instead of overflowing the cast.
    if (r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min())
        return 0;
    return static_cast<int>(r);
}

std::optional<std::int16_t> toInteger(const QString& text)
{
    const auto v = localeNumber(text);
    if (!v)
        return std::nullopt;
    const double r = roundHalfEven(*v);
    // "32767.4" gives 32767, while "32767.5" rounds to 32768 and is refused.
    if (r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(r);
}

std::optional<float> toSingle(const QString& text)
{
    const auto v = localeNumber(text);
    // Finite values beyond float's range are refused rather than turning infinite in the cast.
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*v);
}

std::optional<bool> toBoolean(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("Vrai"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("Faux"), Qt::CaseInsensitive) == 0)
        return false;
    // Any finite non-zero number reads true, so "0,5" in a French locale is true.
    if (const auto v = localeNumber(t))
        return *v != 0.0;
    return std::nullopt;
}

QString millimetresText(double mm)
{
    // No "-0" for a value that rounds to nothing.
    return QString::number(mm == 0 ? 0.0 : mm, 'g', 10);
}

std::optional<double> toMillimetres(const QString& text)
{
    QString t = text.trimmed();
    // Every comma becomes a dot, so "1,5" reads 1.5, while "1,000.5" ends up with two dots and
    // fails.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

namespace {

bool isEdgeSpace(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool keptAsItIs(QChar c)
{
    const char16_t u = c.unicode();
    // C0 and C1 control characters are always escaped, even those Windows-1252 could hold.
    if (u < 0x20 || (u >= 0x7F && u < 0xA0))
        return false;
    // A character is kept only if it comes back unchanged from a Windows-1252 round trip.
    return cp1252::decode(cp1252::encode(QString(c))) == QString(c);
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

QString escapeText(const QString& text)
{
    // The spaces the file's reader would trim: those before the first other
    // character and after the last.
    qsizetype first = 0;
    while (first < text.size() && isEdgeSpace(text.at(first)))
        ++first;
    qsizetype last = text.size();
    while (last > first && isEdgeSpace(text.at(last - 1)))
        --last;

    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\') {
            out += QStringLiteral("\\\\");
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            out += QStringLiteral("\\n");
            ++i;
        } else if ((i < first || i >= last) || !keptAsItIs(c)) {
            out += QStringLiteral("\\u") + QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper();
        } else {
            out += c;
        }
    }
    return out;
}

QString unescapeText(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end, or before anything unlisted, stays a literal character.
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar next = value.at(i + 1);
            if (next == u'\\') {
                out += u'\\';
                ++i;
                continue;
            }
            if (next == u'n') {
                out += QStringLiteral("\r\n");
                ++i;
                continue;
            }
            if (next == u'u' && i + 5 < value.size()) {
                int code = 0;
                bool hex = true;
                for (qsizetype k = i + 2; k < i + 6 && hex; ++k) {
                    const int d = hexDigit(value.at(k));
                    hex = d >= 0;
                    code = code * 16 + d;
                }
                if (hex) {
                    out += QChar(char16_t(code));
                    i += 5;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

} // namespace SettingsText
