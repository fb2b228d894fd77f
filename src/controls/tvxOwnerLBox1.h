#pragma once

#include "controls/tvxHeader.h"
#include "platform/IMessageTarget.h"
#include "system/gdi.h"
#include "system/listBoxControl.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class IRecordset;
class PropertyBag;

// The program's list of postal-code search results: rows of three columns,
// "Code", "Ville" and "Département", under a column header (tvxHC, whose
// column widths the rows follow and which follows the rows' horizontal
// scrolling). It copies nothing: its system list window (ListBoxWindow)
// knows only how many rows there are, and each row is drawn, when it is
// shown, by moving the record set to it and reading its fields "CP",
// "Ville" and "Département". So a set of any size shows at once and draws
// only what is on screen.
//
// The control sees the messages of its own window and of its list window by
// subclassing them. Positions and sizes are in pixels; the mouse events'
// coordinates are the control's (below the header).
//
// Colours are colour values as the program stores them (a system colour
// when the top byte is 0x80).
class tvxOwnerLBox1 : public QWidget, public IMessageTarget
{
    Q_OBJECT
public:
    using Host = tvxHeader::Host;
    static constexpr std::uint32_t DefaultBackColor = 0x80000005; // window background
    static constexpr std::uint32_t DefaultForeColor = 0x80000008; // window text

    explicit tvxOwnerLBox1(QWidget* parent = nullptr, Host host = Host::Running);
    ~tvxOwnerLBox1() override;

    std::uint32_t BackColor() const { return m_backColor; }
    void setBackColor(std::uint32_t color);
    std::uint32_t ForeColor() const { return m_foreColor; }
    void setForeColor(std::uint32_t color);

    std::shared_ptr<IRecordset> Items() const { return m_items; }
    // The rows to show; only the count is read now.
    void setItems(std::shared_ptr<IRecordset> items);
    int ItemCount() const { return m_itemCount; }

    // Makes the row the top one; false when there is no such row.
    bool EnsureVisible(int Index);
    windowMessages::Handle hwnd() const { return m_list; }
    bool Selected(int Index) const;
    // Without MultiSelect, makes the row the current one whatever the state.
    void setSelected(int Index, bool state);
    // Raises error 381 without MultiSelect.
    int SelectedItemsCount() const;
    // The current row, -1 when none.
    int ListIndex() const;
    bool MultiSelect() const { return m_multiSelect; }
    // A new value makes a new, empty list window: Items must be set again.
    void setMultiSelect(bool value);
    int GetTopIndex() const;
    bool SetTopIndex(int Index);
    int ItemHeight() const { return m_itemHeight; }
    // The row at Y (the control's coordinates); -1 above the first row
    // shown, below the last row, or with no rows.
    int HitTest(float Y) const;

    tvxHeader* tvxHC = nullptr;

    void writeProperties(PropertyBag& bag) const;
    void readProperties(const PropertyBag& bag);

    windowMessages::Result Message(windowMessages::Handle hwnd, windowMessages::Message msg,
                                   windowMessages::WParam wParam, windowMessages::LParam lParam) override;

Q_SIGNALS:
    void Click();
    void DblClick();
    // A handler may change the key (0 takes it away) before the list gets it.
    // Shift: 1 Shift, 2 Ctrl, 4 Alt.
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    // Button 1 left, 2 right.
    void MouseDown(int Button, float X, float Y);
    void MouseUp(int Button, float X, float Y);
    void Scroll();

    void propertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createListWindow();
    void destroyListWindow();
    windowMessages::Result ownMessage(windowMessages::Handle hwnd, windowMessages::Message msg,
                                      windowMessages::WParam wParam, windowMessages::LParam lParam);
    windowMessages::Result listMessage(windowMessages::Handle hwnd, windowMessages::Message msg,
                                       windowMessages::WParam wParam, windowMessages::LParam lParam);
    void measureRow(listBoxControl::MeasureItemStruct& mis);
    void drawRow(const listBoxControl::DrawItemStruct& dis);
    void headerWidthChanged();
    void followHorizontalScroll();
    void relayOut();
    void changed(const QString& name);
    int headerHeight() const;

    windowMessages::Handle m_hwnd = 0;
    windowMessages::Handle m_list = 0;
    gdi::Brush m_background = 0;
    std::uint32_t m_backColor = DefaultBackColor;
    std::uint32_t m_foreColor = DefaultForeColor;
    std::shared_ptr<IRecordset> m_items;
    int m_itemCount = 0;
    int m_itemHeight = 0;
    bool m_multiSelect = false;
    bool m_running = true;
    bool m_listSubclassed = false;
    bool m_loading = false;
};
