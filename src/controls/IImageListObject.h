#pragma once

#include "system/gdi.h"
#include "system/imageLists.h"

#include <QMetaType>

#include <optional>

// An image-list object, as a host's image-list control is: it makes its
// system image list when it first draws, and gives its handle then.
class IImageListObject
{
public:
    virtual ~IImageListObject() = default;
    // Draws its first image into the context.
    virtual void DrawFirstImage(gdi::DeviceContext& dc) = 0;
    // Its system image list; nullopt when it has none to give.
    virtual std::optional<imageLists::Handle> hImageList() const = 0;
};

Q_DECLARE_METATYPE(IImageListObject*)
