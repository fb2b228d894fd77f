#pragma once

#include <QIcon>
#include <QList>
#include <QMetaType>

#include <optional>

class QPainter;

// An image-list object, as a host's image-list control is: it makes its
// images when it first draws, and gives them then.
class IImageListObject
{
public:
    virtual ~IImageListObject() = default;
    // Draws its first image with the painter.
    virtual void DrawFirstImage(QPainter& painter) = 0;
    // Its images; nullopt when it has none to give.
    virtual std::optional<QList<QIcon>> hImageList() const = 0;
};

Q_DECLARE_METATYPE(IImageListObject*)
