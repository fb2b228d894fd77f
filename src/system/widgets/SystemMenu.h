#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>

class QWidget;

// A window's system menu: items addressed by command identifier, each with a
// state (bit 0 greyed, bit 1 disabled, as menu item states are numbered).
class ISystemMenu
{
public:
    virtual ~ISystemMenu() = default;
    // false when no item has that identifier.
    virtual bool itemState(std::int32_t id, std::uint32_t& state) const = 0;
    virtual bool setItemId(std::int32_t id, std::int32_t newId) = 0;
    virtual bool setItemState(std::int32_t id, std::uint32_t state) = 0;
};

// The per-window menu. Its size command carries identifier SizeId; greying it
// makes the window keep its size.
class SystemMenu : public QObject, public ISystemMenu
{
    Q_OBJECT
public:
    static constexpr std::int32_t SizeId = static_cast<std::int32_t>(0xFFFFF000);
    static constexpr std::uint32_t Greyed = 1;
    static constexpr std::uint32_t Disabled = 2;

    struct Item
    {
        std::int32_t id;
        QString text;
        std::uint32_t state;
    };

    // The menu of a window, made with the standard items on first use.
    // revert drops the changes and gives the standard menu back.
    static SystemMenu* of(QWidget* window, bool revert = false);

    bool itemState(std::int32_t id, std::uint32_t& state) const override;
    bool setItemId(std::int32_t id, std::int32_t newId) override;
    bool setItemState(std::int32_t id, std::uint32_t state) override;
    QList<Item> items() const { return m_items; }

private:
    explicit SystemMenu(QWidget* window);
    void reset();
    Item* find(std::int32_t id);
    void applyToWindow();

    QWidget* m_window;
    QList<Item> m_items;
};
