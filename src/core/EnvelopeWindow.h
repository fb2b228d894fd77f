#pragma once

#include "core/TextBlock.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// The address windows of French window envelopes, and whether a recipient
// block fits in one.
namespace EnvelopeWindow {

// The standard window of a format, in millimetres from the corner of the
// envelope lying in landscape; nullopt for a format sold without one. Every
// window is 100 x 45 mm, 20 mm from the right edge; from the bottom edge it
// lies 15 mm on DL, C6 and C65, and 60 mm on C5 (the address of an A4 letter
// folded once).
std::optional<QRectF> rect(int format);

// The address keeps this far inside the window on every side: a letter that
// moves a little in its envelope then still shows the whole address.
inline constexpr double MarginMm = 5;

// Where the address goes in the window of a format: the window less its
// margins; its top-left corner is the block's. nullopt without a window.
std::optional<QRectF> addressArea(int format);

// How much a block placed at the address area's corner runs out of that area.
struct Overflow
{
    double widthMm = 0; // past the area's right edge
    int lines = 0;      // below the area's bottom edge
    bool fits() const { return widthMm <= 0 && lines <= 0; }
};

// A recipient block of that size (widest line by all its lines, in
// millimetres) and that many lines against the address area of the format's
// window; a format without a window fits.
Overflow overflow(const QSizeF& block, qsizetype lines, int format);
// The same for a block measured in its own font; a blank block fits.
Overflow overflow(const TextBlock& recipient, int format);

// What the user is told about a block that does not fit, in French, the
// overflow in millimetres (rounded up to a tenth) and in lines; empty when it
// fits.
QString overflowText(const Overflow& overflow);

} // namespace EnvelopeWindow
