/*
 * Turns two typed or stored sides into an envelope size lying in landscape, checked against
 * MinMm..MaxMm, and gives its list entry and sketch size.
 */
#include "core/CustomEnvelope.h"

#include "core/EnvoloSettings.h"

#include <algorithm>
#include <cmath>

namespace CustomEnvelope {

QString entryText()
{
    return QStringLiteral("Personnalisé…");
}

QString listText(const QSize& sizeMm)
{
    return QStringLiteral("Personnalisé (%1 x %2 mm)").arg(sizeMm.height()).arg(sizeMm.width());
}

std::optional<QSize> size(int a, int b)
{
    const auto within = [](int v) { return v >= MinMm && v <= MaxMm; };
    if (!within(a) || !within(b))
        return std::nullopt;
    // The longer side becomes the width: size(120, 176) gives 176 x 120.
    return QSize(std::max(a, b), std::min(a, b));
}

std::optional<QSize> stored(const EnvoloSettings& settings)
{
    const auto whole = [](const QString& text) {
        bool ok = false;
        const int v = text.trimmed().toInt(&ok);
        // Text that is not a whole number becomes 0, which size() refuses, so an absent key gives
        // nullopt.
        return ok ? v : 0;
    };
    const EnvoloSettings::CustomEnvelopeKeys keys = settings.customEnvelope();
    return size(whole(keys.width), whole(keys.height));
}

QSize sketch(const QSize& sizeMm)
{
    return QSize(1 + int(std::lround(sizeMm.width() / 3.0)), 1 + int(std::lround(sizeMm.height() / 3.0)));
}

} // namespace CustomEnvelope
