#include "core/SettingsText.h"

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
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128)
        ++i;
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128)
            ++i;
    }
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    if (!ok)
        return 0;
    const double r = roundHalfEven(v);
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
    if (r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(r);
}

std::optional<float> toSingle(const QString& text)
{
    const auto v = localeNumber(text);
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
    if (const auto v = localeNumber(t))
        return *v != 0.0;
    return std::nullopt;
}

} // namespace SettingsText
