#pragma once

#include "core/RecipientPlacement.h"
#include "system/PageDescription.h"

#include <QPointF>
#include <QString>

class IPageSurface;

// The calibration page: a cross where the sender stamp's corner goes and one
// at the recipient block's reference point, each on two millimetre rulers
// (one across, one down) numbered every 5 mm. The rulers stay where the page
// puts them without any shift; the crosses move by the shift being tried.
// So, on paper, the number a ruler shows where a cross should lie (10 mm
// from the envelope's edges for the stamp) is the shift that puts it there,
// and a page printed with the right shift has each cross on its mark.
namespace CalibrationPage {

// How far each ruler runs from its cross, either way, in millimetres.
inline constexpr int RulerReach = 20;

// Where the recipient block is drawn from: the corner that the placement
// fixes, else the point the layout rule centres the block on (two thirds
// of the envelope's width and height). Millimetres from the envelope's corner.
QPointF recipientPoint(int format, const RecipientPlacement& placement);

// The page on a surface, in millimetres: the envelope's corner at offset
// (without any shift), the crosses moved by shift; heading is printed above
// the instructions. Nothing for a format outside the table.
void layOut(IPageSurface& surface, int format, const QPointF& offset, const QPointF& shift,
            const RecipientPlacement& placement, const QString& heading);

// The same as a page of the envelope's size, for a picture of it.
PageDescription render(int format, const QPointF& shift, const RecipientPlacement& placement,
                       const QString& heading);

} // namespace CalibrationPage
