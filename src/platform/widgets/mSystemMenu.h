#pragma once

#include <cstdint>

class QWidget;
class ISystemMenu;

// Greys (enable false) or restores (enable true) the size command of a
// window's system menu. The item's identifier is swapped while it is greyed,
// so a second call with the same flag finds nothing and changes nothing.
// Returns 0, or -2 / -3 when the identifier / the state could not be changed.
namespace mSystemMenu {

inline constexpr std::int32_t IdA = static_cast<std::int32_t>(0xFFFFF000); // the size command
inline constexpr std::int32_t IdB = -10;                                   // the same item, greyed

std::int16_t SetSystemMenuItemState(QWidget* window, bool enable);
std::int16_t SetSystemMenuItemState(ISystemMenu& menu, bool enable);

} // namespace mSystemMenu
