#pragma once

#include "system/headerControl.h"
#include "system/imageLists.h"
#include "system/windowMessages.h"

#include <QString>
#include <QWidget>

#include <vector>

// The system's column-header window (headerControl.h), made by
// childWindows::CreateWindowEx: a row of titles that the user clicks,
// resizes by dragging the dividers between them and, with the DragDrop
// style, reorders by dragging. Everything the program asks of it goes
// through its window procedure as the header requests; everything the user
// does is told to its parent as notifications, before the header acts on
// it, so that the parent can refuse it.
class HeaderWindow : public QWidget
{
    Q_OBJECT
public:
    HeaderWindow(QWidget* parent, std::uint32_t style, int id);
    ~HeaderWindow() override;

    windowMessages::Handle hwnd() const { return m_hwnd; }
    // The display positions' left edges, for tests that point at a divider.
    int itemLeft(int index) const;
    int itemRight(int index) const { return itemLeft(index) + itemWidth(index); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Column
    {
        int width = 0;
        QString text;
        int fmt = 0;
        std::intptr_t extraData = 0;
        int image = 0;
    };
    // What a press started.
    enum class Mode { None, Pressed, Tracking, Dragging };

    static windowMessages::Result classProc(windowMessages::Handle hwnd, windowMessages::Message msg,
                                            windowMessages::WParam wParam, windowMessages::LParam lParam);
    windowMessages::Result handle(windowMessages::Message msg, windowMessages::WParam wParam,
                                  windowMessages::LParam lParam);
    windowMessages::Result insertItem(int index, const headerControl::Item& item);
    bool deleteItem(int index);
    bool getItem(int index, headerControl::Item& item) const;
    bool setItem(int index, const headerControl::Item& item);
    void moveToOrder(int index, int order);
    windowMessages::Result layout(headerControl::LayoutRequest& request) const;

    int itemWidth(int index) const { return m_columns[std::size_t(index)].width; }
    int count() const { return int(m_columns.size()); }
    // The item whose divider lies under x, -1 for none.
    int dividerAt(int x) const;
    // The item under x, -1 for none.
    int itemAt(int x) const;
    // The display position a title dropped at x goes to.
    int dropOrder(int x) const;
    windowMessages::Result notify(int code, int item, int button = 0, headerControl::Item* pitem = nullptr);
    bool has(std::uint32_t styleBit) const { return (m_style & styleBit) != 0; }
    void endTracking(bool apply);

    windowMessages::Handle m_hwnd = 0;
    windowMessages::Handle m_parent = 0;
    int m_id = 0;
    std::uint32_t m_style = 0;
    std::vector<Column> m_columns;
    std::vector<int> m_order; // display position -> item index
    imageLists::Handle m_imageList = 0;

    Mode m_mode = Mode::None;
    int m_item = -1;        // the item pressed, tracked or dragged
    int m_pressX = 0;
    int m_grab = 0;         // pointer's distance from the divider while tracking
    int m_trackWidth = 0;   // the width dragged to
    int m_startWidth = 0;
    int m_dragX = 0;
    int m_hot = -1;
};
