#pragma once

#include <QPixmap>

// The About box's background picture: the program's envelope drawn in pale
// colours, so the labels above it stay readable.
namespace AboutLogo {

inline constexpr int Width = 193;  // device-independent pixels
inline constexpr int Height = 105;

QPixmap draw(qreal devicePixelRatio);

} // namespace AboutLogo
