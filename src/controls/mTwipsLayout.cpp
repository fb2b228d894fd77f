/*
 * Names the control, then turns each of its four twips values into pixels through Units::pixels.
 */
#include "controls/mTwipsLayout.h"

#include "core/Units.h"

#include <QString>
#include <QWidget>

namespace mTwipsLayout {

void placeWidget(QWidget* control, const char* name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromUtf8(name));
    control->setGeometry(Units::pixels(left), Units::pixels(top), Units::pixels(width), Units::pixels(height));
}

} // namespace mTwipsLayout
