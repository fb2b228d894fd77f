#pragma once

#include <QIcon>
#include <QMetaType>
#include <QPixmap>
#include <QSizeF>

// A picture a control shows: nothing, a bitmap or an icon. Its size is the
// size it is drawn at, in device-independent pixels; pixmap() renders it for
// a given device pixel ratio so it stays sharp on high-density screens.
class StdPicture
{
public:
    // Numbered as the picture types the program's controls know.
    enum class Type { None = 0, Bitmap = 1, Icon = 3 };

    StdPicture() = default;
    static StdPicture fromPixmap(const QPixmap& bitmap);
    // An icon is drawn at the standard icon size unless told otherwise, or at
    // the largest size it has below that.
    static StdPicture fromIcon(const QIcon& icon, const QSize& size = QSize(32, 32));

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::None; }
    QSizeF size() const { return m_size; }
    QPixmap pixmap(qreal devicePixelRatio) const;

    bool operator==(const StdPicture& other) const;
    bool operator!=(const StdPicture& other) const { return !(*this == other); }

private:
    Type m_type = Type::None;
    QSizeF m_size;
    QPixmap m_bitmap;
    QIcon m_icon;
};

Q_DECLARE_METATYPE(StdPicture)
