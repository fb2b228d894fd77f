#pragma once

#include "system/gdi.h"
#include "system/windowMessages.h"

#include <cstdint>

// The system's list window (the "ListBox" class) as owner-drawn lists use
// it: its styles, the requests it answers, and the drawing and measuring
// requests it sends its parent, numbered as the Windows API numbers them.
// The window itself is system/widgets/ListBoxWindow.
namespace listBoxControl {

inline constexpr const char* ClassName = "ListBox";

// Styles (WS_*, LBS_*).
inline constexpr std::uint32_t Child = 0x40000000;
inline constexpr std::uint32_t Visible = 0x10000000;
inline constexpr std::uint32_t VScroll = 0x00200000;
inline constexpr std::uint32_t HScroll = 0x00100000;
inline constexpr std::uint32_t Group = 0x00020000;
inline constexpr std::uint32_t TabStop = 0x00010000;
inline constexpr std::uint32_t Notify = 0x1;             // tells its parent of clicks
inline constexpr std::uint32_t MultipleSel = 0x8;        // a click toggles a row
inline constexpr std::uint32_t OwnerDrawFixed = 0x10;    // the parent draws rows of one height
inline constexpr std::uint32_t NoIntegralHeight = 0x100; // keeps the height it is given
inline constexpr std::uint32_t ExtendedSel = 0x800;      // Shift and Ctrl extend the selection
inline constexpr std::uint32_t NoData = 0x2000;          // knows only its row count

// Requests (LB_*). Rows are numbered from 0; Err is the answer to a request
// the list cannot serve.
inline constexpr std::intptr_t Err = -1;
inline constexpr std::uint32_t ResetContent = 0x184;
inline constexpr std::uint32_t SetSel = 0x185;           // wParam state, lParam row (-1 all); multiple selection only
inline constexpr std::uint32_t SetCurSel = 0x186;        // wParam row (-1 none); single selection only
inline constexpr std::uint32_t GetSel = 0x187;           // wParam row → 1 selected, 0
inline constexpr std::uint32_t GetCurSel = 0x188;        // → the current row, Err when none
inline constexpr std::uint32_t GetCount = 0x18B;
inline constexpr std::uint32_t GetTopIndex = 0x18E;
inline constexpr std::uint32_t GetSelCount = 0x190;      // multiple selection only
inline constexpr std::uint32_t SetHorizontalExtent = 0x194; // wParam the rows' width in pixels
inline constexpr std::uint32_t SetTopIndex = 0x197;      // wParam row
inline constexpr std::uint32_t GetItemHeight = 0x1A1;
inline constexpr std::uint32_t SetCount = 0x1A7;         // wParam the row count; NoData only

// Notifications, in the high word of a messageCodes::Command's wParam.
inline constexpr int SelChange = 1;
inline constexpr int DblClk = 2;

// Control kinds and drawing requests (ODT_*, ODA_*, ODS_*).
inline constexpr std::uint32_t KindListBox = 2;
inline constexpr std::uint32_t DrawEntire = 0x1;
inline constexpr std::uint32_t StateSelected = 0x1;
inline constexpr std::uint32_t StateFocus = 0x10;

// Asks the parent for a row's height as the list is made (MEASUREITEMSTRUCT).
struct MeasureItemStruct
{
    std::uint32_t CtlType = KindListBox;
    std::uint32_t CtlID = 0;
    std::uint32_t itemID = 0;
    std::uint32_t itemWidth = 0;
    std::uint32_t itemHeight = 0;
    std::uintptr_t itemData = 0;
};

// Asks the parent to draw one row (DRAWITEMSTRUCT): into hDC, within
// rcItem, whose left is minus the list's horizontal scroll position.
struct DrawItemStruct
{
    std::uint32_t CtlType = KindListBox;
    std::uint32_t CtlID = 0;
    std::uint32_t itemID = 0;
    std::uint32_t itemAction = DrawEntire;
    std::uint32_t itemState = 0;
    windowMessages::Handle hwndItem = 0;
    gdi::DeviceContext* hDC = nullptr;
    gdi::Rect rcItem;
    std::uintptr_t itemData = 0;
};

} // namespace listBoxControl
