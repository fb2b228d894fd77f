/*
 * Keeps image lists in a function-local registry keyed by handle, each with one fixed image size
 * and its images in the order added. Create hands out handles from a counter starting at 1, so 0
 * never names a list, and it refuses non-positive sizes. Every other call looks the handle up and
 * treats an unknown or destroyed list as empty, answering 0, -1, a null image or false.
 */
#include "system/imageLists.h"

#include <QPainter>

#include <map>
#include <vector>

namespace {

struct List
{
    QSize size;
    std::vector<QImage> images;
};

struct Registry
{
    std::map<imageLists::Handle, List> lists;
    imageLists::Handle last = 0;
};

Registry& registry()
{
    static Registry r;
    return r;
}

List* find(imageLists::Handle list)
{
    auto& lists = registry().lists;
    const auto it = lists.find(list);
    return it == lists.end() ? nullptr : &it->second;
}

} // namespace

namespace imageLists {

Handle Create(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    Registry& r = registry();
    const Handle list = ++r.last;
    r.lists[list].size = QSize(width, height);
    return list;
}

bool Destroy(Handle list)
{
    return registry().lists.erase(list) > 0;
}

int Add(Handle list, const QImage& image)
{
    List* l = find(list);
    if (!l)
        return -1;
    // Images are stored already scaled to the list's size, ignoring aspect ratio, so Draw always
    // paints at that size. An image already of that size is stored as given.
    l->images.push_back(image.size() == l->size ? image
                                                : image.scaled(l->size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return int(l->images.size()) - 1;
}

int GetImageCount(Handle list)
{
    const List* l = find(list);
    return l ? int(l->images.size()) : 0;
}

QSize imageSize(Handle list)
{
    const List* l = find(list);
    return l ? l->size : QSize();
}

QImage image(Handle list, int index)
{
    const List* l = find(list);
    if (!l || index < 0 || index >= int(l->images.size()))
        return QImage();
    return l->images[std::size_t(index)];
}

bool Draw(Handle list, int index, gdi::DeviceContext& dc, int x, int y)
{
    const List* l = find(list);
    if (!l || index < 0 || index >= int(l->images.size()))
        return false;
    if (dc.painter())
        dc.painter()->drawImage(x, y, l->images[std::size_t(index)]);
    return true;
}

} // namespace imageLists
