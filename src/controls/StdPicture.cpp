/*
 * A null pixmap or icon leaves a None picture. The size is fixed when the picture is made, and
 * pixmap() renders an icon at that size for the device pixel ratio. Equality compares type, size
 * and Qt's cache keys, so two pictures are equal only when they share the same image data; equal
 * pixels loaded twice are not enough.
 */
#include "controls/StdPicture.h"

StdPicture StdPicture::fromPixmap(const QPixmap& bitmap)
{
    StdPicture picture;
    if (bitmap.isNull())
        return picture;
    picture.m_type = Type::Bitmap;
    picture.m_bitmap = bitmap;
    picture.m_size = bitmap.deviceIndependentSize();
    return picture;
}

StdPicture StdPicture::fromIcon(const QIcon& icon, const QSize& size)
{
    StdPicture picture;
    if (icon.isNull())
        return picture;
    picture.m_type = Type::Icon;
    picture.m_icon = icon;
    picture.m_size = icon.actualSize(size);
    return picture;
}

QPixmap StdPicture::pixmap(qreal devicePixelRatio) const
{
    switch (m_type) {
    case Type::Bitmap:
        return m_bitmap;
    case Type::Icon:
        return m_icon.pixmap(m_size.toSize(), devicePixelRatio);
    case Type::None:
        break;
    }
    return QPixmap();
}

bool StdPicture::operator==(const StdPicture& other) const
{
    if (m_type != other.m_type || m_size != other.m_size)
        return false;
    switch (m_type) {
    case Type::Bitmap:
        return m_bitmap.cacheKey() == other.m_bitmap.cacheKey();
    case Type::Icon:
        return m_icon.cacheKey() == other.m_icon.cacheKey();
    case Type::None:
        break;
    }
    return true;
}
