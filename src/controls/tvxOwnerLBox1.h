#pragma once

#include "controls/tvxHeader.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class IRecordset;
class PropertyBag;
class QTableView;
class tvxOwnerLBox1Rows;
namespace tvxOwnerLBox1Paint {
class Delegate;
}

// The program's list of postal-code search results: rows of three columns,
// "Code", "Ville" and "Département", under a column header (tvxHC, whose
// column widths the rows follow and which follows the rows' horizontal
// scrolling). It copies nothing: its view (a QTableView over
// tvxOwnerLBox1Rows) knows only how many rows there are, and each row is
// read, when it is drawn or a screen reader asks for it, by moving the
// record set to it and reading its fields "CP", "Ville" and "Département".
// So a set of any size shows at once and reads only what is on screen.
//
// Positions and sizes are in pixels; the mouse events' coordinates are the
// control's (below the header). Key codes are Qt's.
//
// Colours are colour values as the program stores them (a system colour
// when the top byte is 0x80).
class tvxOwnerLBox1 : public QWidget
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
    // The view that shows the rows.
    QTableView* hwnd() const { return m_list; }
    bool Selected(int Index) const;
    // Without MultiSelect, makes the row the current one whatever the state.
    void setSelected(int Index, bool state);
    // Raises error 381 without MultiSelect.
    int SelectedItemsCount() const;
    // The current row, -1 when none.
    int ListIndex() const;
    bool MultiSelect() const { return m_multiSelect; }
    // A new value empties the list: Items must be set again.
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

Q_SIGNALS:
    // The user changed the selection.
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
    // The user scrolled the rows with the vertical bar.
    void Scroll();

    void propertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class tvxOwnerLBox1View;

    void headerWidthChanged();
    void followHorizontalScroll();
    void relayOut();
    void applyColors();
    void changed(const QString& name);
    int headerHeight() const;
    // From the view: a mouse button after the list has handled it; a key
    // before (false when a handler took it away).
    void mouseButton(bool down, Qt::MouseButton button, QPoint at);
    bool key(QKeyEvent& event);
    void keyUp(const QKeyEvent& event);

    QTableView* m_list = nullptr;
    tvxOwnerLBox1Rows* m_rows = nullptr;
    tvxOwnerLBox1Paint::Delegate* m_delegate = nullptr;
    std::uint32_t m_backColor = DefaultBackColor;
    std::uint32_t m_foreColor = DefaultForeColor;
    std::shared_ptr<IRecordset> m_items;
    int m_itemCount = 0;
    int m_itemHeight = 0;
    bool m_multiSelect = false;
    bool m_running = true;
    bool m_loading = false;
    // Selections made by the program are not the user's: no Click.
    bool m_selecting = false;
    bool m_forwarding = false;
};
