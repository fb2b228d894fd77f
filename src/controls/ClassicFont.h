#pragma once

#include <QFont>

// The classic dialog font, "MS Sans Serif", that the program's windows and
// controls are designed with. Where it is not installed a face with the
// same widths stands in, so that the designed layouts fit their texts.
namespace ClassicFont {

QFont sansSerif(double points = 8.25, bool bold = false);

} // namespace ClassicFont
