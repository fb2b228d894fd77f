#include "platform/mEnvelopeLayout.h"

#include "platform/TextBlock.h"

#include <algorithm>
#include <cmath>

namespace mEnvelopeLayout {

QStringList blockLines(const QString& text)
{
    QStringList lines;
    const QLatin1String crlf("\r\n");
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype at = text.indexOf(crlf, from);
        if (at < 0) {
            lines << text.mid(from);
            break;
        }
        lines << text.mid(from, at - from);
        from = at + 2;
    }
    return lines;
}

long long roundHalfEven(double value)
{
    // nearbyint rounds in the current mode, which is to nearest, ties to even.
    return static_cast<long long>(std::nearbyint(value));
}

bool PlaceRecipientBlock(const ITextSurface& surface, const QString& text, int envelopeWidth, int envelopeHeight,
                         double& x, double& y)
{
    if (text.isEmpty())
        return false;
    double width = 0, height = 0;
    if (!surface.textWidth(text, width) || !surface.textHeight(text, height))
        return false;

    // Whole millimetres throughout, as the block moves in 1 mm steps.
    const long long w = envelopeWidth, h = envelopeHeight;
    long long left = 2 * w / 3;
    long long top = 2 * h / 3;
    const long long halfWidth = roundHalfEven(width) / 2;
    const long long halfHeight = roundHalfEven(height) / 2;
    // Stepping back one millimetre at a time stops at the first place that
    // keeps the 10 mm: that is this place.
    left = std::min(left, w - 10 - halfWidth) - halfWidth;
    top = std::min(top, h - 10 - halfHeight) - halfHeight;
    x = double(left);
    y = double(top);
    return true;
}

void PrintTextBlock(ITextSurface& surface, double x, double y, const QString& text, int alignment)
{
    if (text.isEmpty())
        return;
    double widest = 0;
    surface.textWidth(text, widest);
    surface.setCurrentY(y);
    for (const QString& line : blockLines(text)) {
        double width = 0;
        switch (alignment) {
        case TextBlock::Left:
            surface.setCurrentX(x);
            break;
        case TextBlock::Centred:
            if (surface.textWidth(line, width))
                surface.setCurrentX(x + (widest - width) / 2);
            break;
        default: // right, and any alignment the block should not have
            if (surface.textWidth(line, width))
                surface.setCurrentX(x + (widest - width));
            break;
        }
        surface.printLine(line);
    }
}

} // namespace mEnvelopeLayout
