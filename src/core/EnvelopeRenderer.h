#pragma once

#include "core/Envelope.h"
#include "core/TextBlock.h"
#include "system/PageDescription.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

class IPageSurface;

// The envelope laid out once, by the same rules wherever it goes: the sender
// stamp 10 mm from the top-left corner, the recipient block placed by its own
// size towards the lower right (or where the envelope's placement puts it),
// each block in its own font and alignment. The layout tells where the
// blocks went, so that what checks them (the fit, the window) need not lay
// the envelope out again.
// The printer's page and a preview's sheet are both laid out here.
namespace EnvelopeRenderer {

// Only spaces count as blank: a block of line breaks is printed.
bool isBlank(const QString& text);

// A block's size as it is printed, in its own font: the widest line and all
// the lines' height, in millimetres.
QSizeF blockSize(const TextBlock& block);

// Where the layout put the blocks, in millimetres from the envelope's corner:
// each block from its top-left corner, as wide as its widest line and as
// high as all its lines. None for a blank block, or one the surface could
// not measure.
struct Blocks
{
    std::optional<QRectF> sender;
    std::optional<QRectF> recipient;
};

// A page and where its blocks are.
struct Layout
{
    PageDescription page;
    Blocks blocks;
};

// Lays the envelope out on a surface, in millimetres, the envelope's corner
// at offset (where it lies on a larger sheet), the recipient where the
// envelope's placement puts it. A blank block is left out. A step the
// surface fails is skipped and the rest goes on. Nothing for a format
// outside the table.
Blocks layOut(IPageSurface& surface, const Envelope& envelope, const QPointF& offset = QPointF());

// The same on an envelope of any size, in whole millimetres: the recipient's
// top-left corner at recipientCorner when given, else placed by the layout
// rule on that size.
Blocks layOut(IPageSurface& surface, const TextBlock& sender, const TextBlock& recipient, const QSize& envelopeMm,
              const QPointF& offset = QPointF(), const std::optional<QPointF>& recipientCorner = std::nullopt);

// The envelope as a page of its format's size, lines placed from its
// corner. An empty page for a format outside the table.
Layout render(const Envelope& envelope);

// The envelope on a sheet sized in twips, as the preview shows it: a page of
// the sheet's size, the recipient placed on the sheet's size in whole
// millimetres taken as twips div 57. So the preview's recipient may lie a
// millimetre or two from the printed one (a DL sheet is 218 x 109 mm to it,
// against 220 x 110 on paper). A recipient whose corner the placement fixes
// (RecipientPlacement::fixedCorner) is put there instead.
Layout renderSheet(const Envelope& envelope, const QSize& sheetTwips);

} // namespace EnvelopeRenderer
