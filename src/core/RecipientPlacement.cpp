#include "core/RecipientPlacement.h"

#include "core/EnvelopeFormats.h"
#include "core/EnvelopeWindow.h"

#include <algorithm>

std::optional<QPointF> RecipientPlacement::fixedCorner(int format) const
{
    switch (mode) {
    case Automatic:
        break;
    case Window:
        if (const auto area = EnvelopeWindow::addressArea(format))
            return area->topLeft();
        break;
    case Free:
        // Limited to the envelope: a corner set for a larger format, or in a
        // settings file edited by hand, lies on its edge, where the fit check
        // tells that the block runs off.
        if (EnvelopeFormats::isValid(format)) {
            const EnvelopeFormats::Format& f = EnvelopeFormats::Table.at(format);
            return QPointF(std::clamp(freeMm.x(), 0.0, double(f.widthMm)), std::clamp(freeMm.y(), 0.0, double(f.heightMm)));
        }
        return freeMm;
    }
    return std::nullopt;
}
