#pragma once

#include "platform/ITextSurface.h"

#include <QString>
#include <QStringList>

// The layout of an envelope's text blocks, shared by the printer's page and
// the preview's sheet: where the recipient block goes, and how a block is
// drawn line by line. Units are millimetres; the surface's font is already
// the block's.
namespace mEnvelopeLayout {

// The sender stamp's top-left corner lies this far from the envelope's top
// and left edges.
inline constexpr int StampCorner = 10;
// The recipient block keeps this far from the envelope's right and bottom edges.
inline constexpr int EdgeMargin = 10;

// Top-left corner of the recipient block on an envelope of the given size
// (lying in landscape: width is the long side): centred on the point at two
// thirds of the width and of the height, then moved left and up in whole
// millimetres until it keeps 10 mm from the right and bottom edges. False,
// with x and y untouched, when the text is empty or cannot be measured.
bool PlaceRecipientBlock(const ITextSurface& surface, const QString& text, int envelopeWidth, int envelopeHeight,
                         double& x, double& y);

// Draws the block's lines from (x, y) down, each aligned (0 left, 1 right,
// 2 centred) within the width of the widest line, so that x is the block's
// left edge. A step the surface fails is skipped and the rest goes on.
void PrintTextBlock(ITextSurface& surface, double x, double y, const QString& text, int alignment);

} // namespace mEnvelopeLayout
