#pragma once

#include <QPixmap>
#include <QString>

// The four 32 x 32 pictures of the "Imprimante" frame that tell how an
// envelope goes into the printer: on a grey ground an upright envelope beside
// an arrow pointing the way it is fed. The printed side ("Sup") shows the
// stamp and the address lines; the back ("Inf") the flap. Which pair applies
// depends on how the printer turns a page to landscape (90 or 270 degrees).
namespace FeedPictures {

enum class Picture { Sup90, Sup270, Inf90, Inf270 };

inline constexpr int Size = 32; // device-independent pixels

// Drawn for a screen of the given device pixel ratio: Size x Size logical
// pixels, sharp at every ratio.
QPixmap draw(Picture picture, qreal devicePixelRatio);

// The picture of the main window's control of that name ("imaSup90", ...),
// drawn for the sharpest screen in use; a null pixmap for any other name.
QPixmap forControl(const QString& objectName);

} // namespace FeedPictures
