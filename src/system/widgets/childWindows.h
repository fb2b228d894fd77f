#pragma once

#include "system/gdi.h"
#include "system/windowMessages.h"

#include <QString>

#include <cstdint>

// Child windows of the system's classes, made and handled by handle as the
// Windows API does it, for the program's controls that build on them. The
// classes known: headerControl::ClassName and listBoxControl::ClassName.
namespace childWindows {

// Window styles every class takes (WS_*).
inline constexpr std::uint32_t Child = 0x40000000;
inline constexpr std::uint32_t Visible = 0x10000000;
inline constexpr std::uint32_t Disabled = 0x08000000;
// Extended styles (WS_EX_*): right-to-left reading, the vertical bar on the left.
inline constexpr std::uint32_t ExRtlReading = 0x2000;
inline constexpr std::uint32_t ExLeftScrollBar = 0x4000;

// A new window of the class inside parent, with the style's bits and the
// id it names itself by in its messages to the parent. 0 when the class is
// unknown or the parent is no widget.
windowMessages::Handle CreateWindowEx(std::uint32_t exStyle, const QString& className, const QString& title,
                                      std::uint32_t style, int x, int y, int width, int height,
                                      windowMessages::Handle parent, int id);
// Destroys the window and its children.
bool DestroyWindow(windowMessages::Handle hwnd);
// Places the window within its parent.
bool MoveWindow(windowMessages::Handle hwnd, int x, int y, int width, int height, bool repaint);

// RedrawWindow's flags (RDW_*).
inline constexpr unsigned RdwInvalidate = 0x1;
inline constexpr unsigned RdwNoErase = 0x20;
// Marks the whole window for painting.
bool RedrawWindow(windowMessages::Handle hwnd, unsigned flags);

// The window's inner rectangle, from (0, 0).
bool GetClientRect(windowMessages::Handle hwnd, gdi::Rect& rect);
// A screen position in the window's client coordinates.
bool ScreenToClient(windowMessages::Handle hwnd, int& x, int& y);

} // namespace childWindows
