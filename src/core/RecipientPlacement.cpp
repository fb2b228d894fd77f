#include "core/RecipientPlacement.h"

#include "core/EnvelopeWindow.h"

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
        return freeMm;
    }
    return std::nullopt;
}
