#pragma once

#include <QIcon>
#include <QRectF>

class QPainter;

// The four stock icons of the program's message box, drawn with QPainter so
// that they look the same on every platform and stay sharp at any scale.
// Their design size is 32 x 32.
namespace mStockIcons {

enum Kind {
    None = 0,
    Error = 1,       // white cross on a red disc
    Warning = 2,     // black exclamation mark on a yellow triangle
    Information = 3, // blue letter i in a white speech bubble
    Question = 4,    // blue question mark in a white speech bubble
};

// Draws icon `kind` (1 to 4) scaled into `target`; anything else draws nothing.
void paint(QPainter& painter, const QRectF& target, int kind);

// The icon as a QIcon that draws itself at whatever size and pixel ratio it is
// asked for. A null icon for anything but 1 to 4.
QIcon icon(int kind);

} // namespace mStockIcons
