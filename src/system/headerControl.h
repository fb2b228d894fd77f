#pragma once

#include "system/gdi.h"
#include "system/windowMessages.h"

#include <cstdint>

// The system's column-header window (the common controls' "SysHeader32"
// class): its styles, the requests it answers, the item record they carry
// and the notifications it sends its parent, numbered as the Windows API
// numbers them. The window itself is system/widgets/HeaderWindow.
namespace headerControl {

inline constexpr const char* ClassName = "SysHeader32";

// Styles (HDS_*), beside the window's own.
inline constexpr std::uint32_t Buttons = 0x2;    // titles click like buttons
inline constexpr std::uint32_t HotTrack = 0x4;   // the title under the pointer is highlighted
inline constexpr std::uint32_t DragDrop = 0x40;  // titles are reordered by dragging
inline constexpr std::uint32_t FullDrag = 0x80;  // a column takes its width while its divider is dragged

// Requests (HDM_*).
inline constexpr std::uint32_t GetItemCount = 0x1200;  // → the number of items
inline constexpr std::uint32_t InsertItem = 0x1201;    // wParam index, lParam Item* → its index, -1
inline constexpr std::uint32_t DeleteItem = 0x1202;    // wParam index → 1, 0
inline constexpr std::uint32_t GetItem = 0x1203;       // wParam index, lParam Item* → 1, 0
inline constexpr std::uint32_t SetItem = 0x1204;       // wParam index, lParam Item* → 1, 0
inline constexpr std::uint32_t Layout = 0x1205;        // lParam LayoutRequest* → 1
inline constexpr std::uint32_t SetImageList = 0x1208;  // lParam image list → the previous one

// Notifications (HDN_*), sent to the parent as messageCodes::Notify with a
// NmHeader. The item's fields that count are named.
inline constexpr int ItemClick = -302;       // iItem, iButton
inline constexpr int ItemDblClick = -303;    // iItem, iButton
inline constexpr int DividerDblClick = -305; // iItem
inline constexpr int BeginTrack = -306;      // pitem->cxy the width now; answer 1 to refuse the drag
inline constexpr int EndTrack = -307;        // pitem->cxy the new width, before the item takes it
inline constexpr int Track = -308;           // pitem->cxy the width dragged to; answer 1 to end the drag
inline constexpr int BeginDrag = -310;       // iItem; answer 1 to keep the header from moving it
inline constexpr int EndDrag = -311;         // pitem->iOrder where it was dropped (-1 outside),
                                             // before it moves; answer 1 to keep it where it was

// Which fields of an Item count (HDI_*).
inline constexpr std::uint32_t MaskWidth = 0x1;
inline constexpr std::uint32_t MaskText = 0x2;
inline constexpr std::uint32_t MaskFormat = 0x4;
inline constexpr std::uint32_t MaskExtraData = 0x8;
inline constexpr std::uint32_t MaskImage = 0x20;
inline constexpr std::uint32_t MaskOrder = 0x80;

// Formats (HDF_*): the alignment in the low bits, and flags.
inline constexpr int AlignLeft = 0;
inline constexpr int AlignRight = 1;
inline constexpr int AlignCenter = 2;
inline constexpr int AlignMask = 0x3;
inline constexpr int FormatImage = 0x800;
inline constexpr int FormatImageOnRight = 0x1000;
inline constexpr int FormatString = 0x4000;

// One column (HDITEM). Text is UTF-16: written up to its NUL, read into a
// buffer of textMax characters, NUL included.
struct Item
{
    std::uint32_t mask = 0;
    std::int32_t cxy = 0; // width in pixels
    char16_t* pszText = nullptr;
    std::uintptr_t hbm = 0;
    std::int32_t cchTextMax = 0;
    std::int32_t fmt = 0;
    std::intptr_t lParam = 0; // the caller's extra data
    std::int32_t iImage = 0;
    std::int32_t iOrder = 0; // display position from 0
};

// What every notification starts with (NMHDR).
struct NmHdr
{
    windowMessages::Handle hwndFrom = 0;
    std::uintptr_t idFrom = 0;
    int code = 0;
};

// A header's notification (NMHEADER).
struct NmHeader
{
    NmHdr hdr;
    int iItem = -1;
    int iButton = 0; // 0 left, 1 right, 2 middle
    Item* pitem = nullptr;
};

// Where a window goes (WINDOWPOS), as a layout request fills it.
struct WindowPos
{
    windowMessages::Handle hwnd = 0;
    windowMessages::Handle hwndInsertAfter = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::uint32_t flags = 0;
};

// A layout request (HDLAYOUT): the rectangle offered, which the answer
// reduces by the header's place, and the place to fill.
struct LayoutRequest
{
    gdi::Rect* prc = nullptr;
    WindowPos* pwpos = nullptr;
};

} // namespace headerControl
