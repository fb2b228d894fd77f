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
inline constexpr std::uint32_t DrawItem = 0x002B;    // lParam: a listBoxControl::DrawItemStruct
inline constexpr std::uint32_t MeasureItem = 0x002C; // lParam: a listBoxControl::MeasureItemStruct
inline constexpr std::uint32_t SetFont = 0x0030;     // wParam: a gdi font handle; lParam: redraw
inline constexpr std::uint32_t Notify = 0x004E;      // wParam: the sender's id; lParam: its NmHdr
inline constexpr std::uint32_t StyleChanged = 0x007D; // wParam: the index; lParam: a StyleStruct
inline constexpr std::uint32_t KeyDown = 0x0100;
inline constexpr std::uint32_t KeyUp = 0x0101;
inline constexpr std::uint32_t Char = 0x0102;
// wParam: the notification in its high word, the sender's id in its low word;
// lParam: the sender's handle.
inline constexpr std::uint32_t Command = 0x0111;
inline constexpr std::uint32_t HScroll = 0x0114;
inline constexpr std::uint32_t VScroll = 0x0115;
// Sent by a list to its parent before it paints; the answer is a gdi brush.
inline constexpr std::uint32_t CtlColorListBox = 0x0134;
// Mouse messages: wParam the buttons and keys held (MK_*), lParam the
// pointer's position in the window's client area, x in the low word and y
// in the high word.
inline constexpr std::uint32_t MouseMove = 0x0200;
inline constexpr std::uint32_t LButtonDown = 0x0201;
inline constexpr std::uint32_t LButtonUp = 0x0202;
inline constexpr std::uint32_t LButtonDblClk = 0x0203;
inline constexpr std::uint32_t RButtonDown = 0x0204;
inline constexpr std::uint32_t RButtonUp = 0x0205;
// wParam: the wheel's turn in its high word (signed, 120 a notch away from the user).
inline constexpr std::uint32_t MouseWheel = 0x020A;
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

// The buttons and keys a mouse message says are held (MK_*).
inline constexpr std::uint32_t MkLButton = 0x0001;
inline constexpr std::uint32_t MkRButton = 0x0002;
inline constexpr std::uint32_t MkShift = 0x0004;
inline constexpr std::uint32_t MkControl = 0x0008;

// The notification every control can send (NMHDR's code): a right click.
inline constexpr int NmRClick = -5;

// A point packed into a message parameter: x in the low word, y in the high
// word, each a signed 16-bit number.
inline constexpr std::intptr_t makeLParam(int x, int y)
{
    return std::intptr_t(std::uint32_t(x & 0xFFFF) | (std::uint32_t(y & 0xFFFF) << 16));
}
inline constexpr int xOf(std::intptr_t lParam)
{
    return std::int16_t(lParam & 0xFFFF);
}
inline constexpr int yOf(std::intptr_t lParam)
{
    return std::int16_t((lParam >> 16) & 0xFFFF);
}

} // namespace messageCodes
