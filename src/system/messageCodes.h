#pragma once

#include <cstdint>

// The numbers by which the program's windows name their messages, as the
// window messages of the Windows API number them, so that a message keeps one
// number wherever it is sent, handled or passed on. Each is defined here once;
// a window that needs another message adds it here.
namespace messageCodes {

// Messages (WM_*).
inline constexpr std::uint32_t SetFocus = 0x0007;
inline constexpr std::uint32_t KillFocus = 0x0008;
inline constexpr std::uint32_t KeyDown = 0x0100;
inline constexpr std::uint32_t KeyUp = 0x0101;
inline constexpr std::uint32_t Char = 0x0102;
inline constexpr std::uint32_t HScroll = 0x0114;
inline constexpr std::uint32_t VScroll = 0x0115;
// The first number a program may give messages of its own (WM_USER).
inline constexpr std::uint32_t User = 0x0400;

// The request a scroll message carries in the low word of its wParam (SB_*);
// the high word carries the thumb's position for ThumbPosition and ThumbTrack.
inline constexpr int LineUp = 0;        // the left or up arrow
inline constexpr int LineDown = 1;      // the right or down arrow
inline constexpr int PageUp = 2;        // the trough before the thumb
inline constexpr int PageDown = 3;      // the trough after the thumb
inline constexpr int ThumbPosition = 4; // the thumb let go where it was dragged
inline constexpr int ThumbTrack = 5;    // the thumb being dragged
inline constexpr int Top = 6;           // the left or top end
inline constexpr int Bottom = 7;        // the right or bottom end
inline constexpr int EndScroll = 8;     // the mouse let go of the bar

} // namespace messageCodes
