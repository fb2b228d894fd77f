#include "core/mEnvelopeLayout.h"

#include "core/TextBlock.h"
#include "system/rounding.h"

#include <algorithm>

namespace mEnvelopeLayout {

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
    const long long halfWidth = static_cast<long long>(roundHalfEven(width)) / 2;
    const long long halfHeight = static_cast<long long>(roundHalfEven(height)) / 2;
    // Stepping back one millimetre at a time stops at the first place that
    // keeps the 10 mm: that is this place.
    left = std::min(left, w - EdgeMargin - halfWidth) - halfWidth;
    top = std::min(top, h - EdgeMargin - halfHeight) - halfHeight;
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
    for (const QString& line : ITextSurface::lines(text)) {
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
