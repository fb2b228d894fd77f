#include "platform/widgets/mSystemMenu.h"
#include "system/widgets/SystemMenu.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {
std::uint32_t stateOf(SystemMenu* menu, std::int32_t id)
{
    // Starts non-zero so that a value itemState leaves untouched cannot pass a check for the
    // enabled state 0.
    std::uint32_t s = 0xFFFF;
    menu->itemState(id, s);
    return s;
}

// A menu whose changes can be made to fail, to reach the error answers.
struct RefusingMenu : ISystemMenu
{
    bool refuseId = false, refuseState = false;
    bool itemState(std::int32_t id, std::uint32_t& state) const override
    {
        state = 0;
        // Only IdA exists, so greying finds an item to change, while enabling, which looks for
        // IdB, finds none.
        return id == mSystemMenu::IdA;
    }
    bool setItemId(std::int32_t, std::int32_t) override { return !refuseId; }
    bool setItemState(std::int32_t, std::uint32_t) override { return !refuseState; }
};
} // namespace

TEST(mSystemMenu, GreyingTwiceChangesTheMenuOnce)
{
    QWidget window;
    window.resize(300, 200);
    SystemMenu* menu = SystemMenu::of(&window);
    const auto before = menu->items();

    EXPECT_EQ(mSystemMenu::SetSystemMenuItemState(&window, false), 0);
    const auto once = menu->items();
    // The second greying finds no IdA left, so the menu's ids and states must match those after
    // the first.
    EXPECT_EQ(mSystemMenu::SetSystemMenuItemState(&window, false), 0);
    const auto twice = menu->items();

    std::uint32_t unused;
    EXPECT_FALSE(menu->itemState(mSystemMenu::IdA, unused));
    EXPECT_EQ(stateOf(menu, mSystemMenu::IdB) & 3u, 3u);
    ASSERT_EQ(once.size(), twice.size());
    for (int i = 0; i < once.size(); ++i) {
        EXPECT_EQ(once[i].id, twice[i].id);
        EXPECT_EQ(once[i].state, twice[i].state);
    }
    // Greying the size command fixes the window's size.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());

    EXPECT_EQ(mSystemMenu::SetSystemMenuItemState(&window, true), 0);
    EXPECT_EQ(stateOf(menu, mSystemMenu::IdA) & 3u, 0u);
    EXPECT_NE(window.minimumSize(), window.maximumSize());
    ASSERT_EQ(menu->items().size(), before.size());
    for (int i = 0; i < before.size(); ++i)
        EXPECT_EQ(menu->items()[i].id, before[i].id);
}

TEST(mSystemMenu, ReportsWhichChangeFailed)
{
    RefusingMenu menu;
    menu.refuseId = true;
    EXPECT_EQ(mSystemMenu::SetSystemMenuItemState(menu, false), -2);
    menu.refuseId = false;
    menu.refuseState = true;
    // The identifier change now succeeds, so the refused state change is the one reported.
    EXPECT_EQ(mSystemMenu::SetSystemMenuItemState(menu, false), -3);
    // Nothing to find: enabling looks for the greyed identifier, which this menu lacks.
    EXPECT_EQ(mSystemMenu::SetSystemMenuItemState(menu, true), 0);
}
