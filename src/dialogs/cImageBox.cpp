/*
 * A widget that paints its QIcon stretched over its whole rectangle, repainting on each setPicture
 * and painting nothing for a null icon.
 */
#include "dialogs/cImageBox.h"

#include <QPainter>

cImageBox::cImageBox(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void cImageBox::setPicture(const QIcon& picture)
{
    m_picture = picture;
    update();
}

void cImageBox::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    m_picture.paint(&p, rect());
}
