#pragma once

#include "core/TextBlock.h"
#include "system/PageDescription.h"

#include <QPointF>
#include <QString>

class IPageSurface;

// The envelope laid out once, by the same rules wherever it goes: the sender
// stamp 10 mm from the top-left corner, the recipient block placed by its own
// size towards the lower right, each block in its own font and alignment.
// The printer's page and a preview's sheet are both laid out here.
namespace EnvelopeRenderer {

// Only spaces count as blank: a block of line breaks is printed.
bool isBlank(const QString& text);

// Lays the envelope out on a surface, in millimetres, the envelope's corner
// at offset (where it lies on a larger sheet). A blank block is left out. A
// step the surface fails is skipped and the rest goes on.
void layOut(IPageSurface& surface, const TextBlock& sender, const TextBlock& recipient, int format,
            const QPointF& offset = QPointF());

// The envelope of a format as a page of its own size, lines placed from its
// corner: what a preview shows. An empty page for a format outside the table.
PageDescription render(const TextBlock& sender, const TextBlock& recipient, int format);

} // namespace EnvelopeRenderer
