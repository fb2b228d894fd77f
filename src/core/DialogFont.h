#pragma once

#include <QFont>

// The classic dialog font the windows are designed in, MS Sans Serif 8.25
// points. Where it is not installed a face with the same widths stands in,
// so the designed layouts fit their texts.
namespace DialogFont {

// Every attribute is set, so a control inside a bold frame does not inherit
// the frame caption's weight.
QFont plain();
QFont sized(double points, bool bold);

} // namespace DialogFont
