#pragma once

#include "core/RecipientPlacement.h"
#include "core/TextBlock.h"
#include "system/PageDescription.h"

#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

class IPageSurface;

// The envelope laid out once, by the same rules wherever it goes: the sender
// stamp 10 mm from the top-left corner, the recipient block placed by its own
// size towards the lower right (or where the placement chosen puts it), each
// block in its own font and alignment.
// The printer's page and a preview's sheet are both laid out here.
namespace EnvelopeRenderer {

// Only spaces count as blank: a block of line breaks is printed.
bool isBlank(const QString& text);

// A block's size as it is printed, in its own font: the widest line and all
// the lines' height, in millimetres.
QSizeF blockSize(const TextBlock& block);

// Lays the envelope out on a surface, in millimetres, the envelope's corner
// at offset (where it lies on a larger sheet), the recipient where placement
// puts it. A blank block is left out. A step the surface fails is skipped and
// the rest goes on.
void layOut(IPageSurface& surface, const TextBlock& sender, const TextBlock& recipient, int format,
            const QPointF& offset = QPointF(), const RecipientPlacement& placement = RecipientPlacement());

// The same on an envelope of any size, in whole millimetres: the recipient's
// top-left corner at recipientCorner when given, else placed by the layout
// rule on that size.
void layOut(IPageSurface& surface, const TextBlock& sender, const TextBlock& recipient, const QSize& envelopeMm,
            const QPointF& offset = QPointF(), const std::optional<QPointF>& recipientCorner = std::nullopt);

// The envelope of a format as a page of its own size, lines placed from its
// corner. An empty page for a format outside the table.
PageDescription render(const TextBlock& sender, const TextBlock& recipient, int format,
                       const RecipientPlacement& placement = RecipientPlacement());

// The envelope on a sheet sized in twips, as the preview shows it: a page of
// the sheet's size, the recipient placed on the sheet's size in whole
// millimetres taken as twips div 57. So the preview's recipient may lie a
// millimetre or two from the printed one (a DL sheet is 218 x 109 mm to it,
// against 220 x 110 on paper). A recipient whose corner the placement fixes
// (RecipientPlacement::fixedCorner) is put there instead.
PageDescription renderSheet(const TextBlock& sender, const TextBlock& recipient, const QSize& sheetTwips,
                            const std::optional<QPointF>& recipientCorner = std::nullopt);

} // namespace EnvelopeRenderer
