#pragma once

#include <Qt>

// Keys as key messages name them: the virtual-key codes of the Windows API
// (VK_*), which the program's key handlers compare against (34 for Page Down,
// 37 for the left arrow...). Letters and digits are their upper-case
// character codes ('A' is 65, '0' is 48).
namespace virtualKeys {

inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Prior = 33; // Page Up
inline constexpr int Next = 34;  // Page Down
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Delete = 46;

// The code of a Qt key; the keypad's digits and operators when keypad is
// set. 0 for a key without one (a character of a national keyboard, say).
int fromQtKey(int qtKey, bool keypad = false);
// The Qt key of a code; Qt::Key_unknown for a code without one.
Qt::Key toQtKey(int code);

} // namespace virtualKeys
