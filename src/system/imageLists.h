#pragma once

#include "system/gdi.h"

#include <QImage>
#include <QSize>

#include <cstdint>

// Image lists as the system's common controls keep them: pictures of one
// size under one handle, by index from 0, that controls draw their items'
// images from. A list lives until it is destroyed.
namespace imageLists {

using Handle = std::uint32_t; // 0 is no list

Handle Create(int width, int height);
bool Destroy(Handle list);
// Adds an image, scaled to the list's size; its index, or -1 for no list.
int Add(Handle list, const QImage& image);
// How many images the list holds; 0 for no list.
int GetImageCount(Handle list);
// The list's image size; empty for no list.
QSize imageSize(Handle list);
// Image index as it was added (scaled); null for no such image.
QImage image(Handle list, int index);
// Draws image index with its top-left corner at (x, y); false for no such image.
bool Draw(Handle list, int index, gdi::DeviceContext& dc, int x, int y);

} // namespace imageLists
