#pragma once

#include "system/windowMessages.h"

#include <cstdint>

// A window's own two scroll bars, as the standard scroll-bar functions of the
// Windows API drive them: by window handle and bar number, with a record that
// says which of its fields count. The window's bars are a WindowScrollBars
// made for the window; for a window without one, every call fails (false, 0)
// and changes nothing.
//
// What a bar is told is kept as told, with the system's rules: a page is at
// most the whole range (max - min + 1), and the position lies between min and
// max - page + 1. A bar starts with the range 0 to 100, no page, position 0,
// both arrows enabled, hidden.
namespace scrollBars {

// Bars (SB_*).
inline constexpr int Horizontal = 0;
inline constexpr int Vertical = 1;
inline constexpr int Both = 3;

// Which fields of a record count (SIF_*).
inline constexpr std::uint32_t MaskRange = 1;
inline constexpr std::uint32_t MaskPage = 2;
inline constexpr std::uint32_t MaskPos = 4;
inline constexpr std::uint32_t MaskTrackPos = 16;
inline constexpr std::uint32_t MaskAll = 23;

// Arrows (ESB_*).
inline constexpr std::uint32_t EnableBoth = 0;
inline constexpr std::uint32_t DisableLeftUp = 1;
inline constexpr std::uint32_t DisableRightDown = 2;
inline constexpr std::uint32_t DisableBoth = 3;

// One bar's settings (SCROLLINFO); size is always sizeof(ScrollInfo).
struct ScrollInfo
{
    std::uint32_t size = 28;
    std::uint32_t mask = 0;
    std::int32_t min = 0;
    std::int32_t max = 0;
    std::uint32_t page = 0;
    std::int32_t pos = 0;
    std::int32_t trackPos = 0; // where the thumb is while it is dragged
};
static_assert(sizeof(ScrollInfo) == 28);

// Shows or hides a bar, or both with Both.
bool ShowScrollBar(windowMessages::Handle hwnd, int bar, bool show);
// Sets the fields the mask names; returns the bar's position afterwards.
int SetScrollInfo(windowMessages::Handle hwnd, int bar, const ScrollInfo& info, bool redraw);
// Fills the fields the mask names.
bool GetScrollInfo(windowMessages::Handle hwnd, int bar, ScrollInfo& info);
// Enables or disables a bar's arrows (a bar whose both arrows are disabled
// takes no input), or both bars' with Both.
bool EnableScrollBar(windowMessages::Handle hwnd, int bar, std::uint32_t arrows);

} // namespace scrollBars
