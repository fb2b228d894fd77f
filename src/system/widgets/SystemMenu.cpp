/*
 * Keeps a list of system menu items for each window and turns the state of the size command into
 * whether the window can be resized. A window's menu is a named QObject child that of finds or
 * creates, so it lives and dies with the window. Each change to an item's identifier or state
 * applies the size rule again at once.
 */
#include "SystemMenu.h"

#include <QWidget>

SystemMenu::SystemMenu(QWidget* window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("systemMenu"));
    reset();
}

SystemMenu* SystemMenu::of(QWidget* window, bool revert)
{
    if (!window)
        return nullptr;
    // Only a direct child with this object name counts; the constructor sets that name, so the
    // next call finds the same menu.
    auto* menu = window->findChild<SystemMenu*>(QStringLiteral("systemMenu"), Qt::FindDirectChildrenOnly);
    if (!menu)
        menu = new SystemMenu(window);
    else if (revert)
        menu->reset();
    return menu;
}

void SystemMenu::reset()
{
    // Identifiers as a 16-bit command sign-extended to 32 bits.
    auto cmd = [](std::uint16_t c) { return static_cast<std::int32_t>(static_cast<std::int16_t>(c)); };
    // cmd(0xF000) sign-extends to 0xFFFFF000, which equals SizeId, so the Size item starts enabled
    // and a new or reverted menu leaves the window resizable.
    m_items = {{cmd(0xF120), QStringLiteral("Restore"), Greyed},
               {cmd(0xF010), QStringLiteral("Move"), 0},
               {cmd(0xF000), QStringLiteral("Size"), 0},
               {cmd(0xF020), QStringLiteral("Minimize"), 0},
               {cmd(0xF030), QStringLiteral("Maximize"), 0},
               {cmd(0xF060), QStringLiteral("Close"), 0}};
    applyToWindow();
}

SystemMenu::Item* SystemMenu::find(std::int32_t id)
{
    // Returns the first match, so when two items share an identifier, find and itemState never
    // reach the later one.
    for (auto& item : m_items)
        if (item.id == id)
            return &item;
    return nullptr;
}

bool SystemMenu::itemState(std::int32_t id, std::uint32_t& state) const
{
    for (const auto& item : m_items)
        if (item.id == id) {
            state = item.state;
            return true;
        }
    return false;
}

bool SystemMenu::setItemId(std::int32_t id, std::int32_t newId)
{
    Item* item = find(id);
    if (!item)
        return false;
    item->id = newId;
    applyToWindow();
    return true;
}

bool SystemMenu::setItemState(std::int32_t id, std::uint32_t state)
{
    Item* item = find(id);
    if (!item)
        return false;
    item->state = state;
    applyToWindow();
    return true;
}

void SystemMenu::applyToWindow()
{
    // The window can be resized while an enabled item carries the size command.
    bool resizable = false;
    for (const auto& item : m_items)
        if (item.id == SizeId && (item.state & (Greyed | Disabled)) == 0)
            resizable = true;
    if (resizable) {
        m_window->setMinimumSize(0, 0);
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // Greying, disabling or renaming away the only SizeId item pins the window at whatever
        // size it has at that moment.
        m_window->setFixedSize(m_window->size());
    }
}
