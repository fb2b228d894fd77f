/*
 * Greys or restores one system-menu item by moving it between IdA and IdB and flipping its Greyed
 * and Disabled bits. The QWidget overload returns 0 when the window has no menu.
 */
#include "mSystemMenu.h"

#include "system/widgets/SystemMenu.h"

namespace mSystemMenu {

std::int16_t SetSystemMenuItemState(QWidget* window, bool enable)
{
    SystemMenu* menu = SystemMenu::of(window, false);
    return menu ? SetSystemMenuItemState(*menu, enable) : 0;
}

std::int16_t SetSystemMenuItemState(ISystemMenu& menu, bool enable)
{
    constexpr std::uint32_t greyedAndDisabled = SystemMenu::Greyed | SystemMenu::Disabled;
    const std::int32_t from = enable ? IdB : IdA;
    const std::int32_t to = enable ? IdA : IdB;

    std::uint32_t state = 0;
    if (!menu.itemState(from, state))
        return 0;
    // The identifier moves before the state is set, so a -3 leaves the item under its new
    // identifier with its old bits.
    if (!menu.setItemId(from, to))
        return -2;
    state = enable ? (state & ~greyedAndDisabled) : (state | greyedAndDisabled);
    if (!menu.setItemState(to, state))
        return -3;
    return 0;
}

} // namespace mSystemMenu
