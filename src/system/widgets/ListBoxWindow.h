#pragma once

#include "system/gdi.h"
#include "system/listBoxControl.h"
#include "system/windowMessages.h"

#include <QWidget>

#include <vector>

class WindowScrollBars;

// The system's list window (listBoxControl.h) as owner-drawn lists without
// data use it, made by childWindows::CreateWindowEx: it knows how many rows
// there are, which are selected and which is on top, and has its parent
// draw every row it shows (messageCodes::DrawItem), one row height for all,
// asked of the parent once as it is made (messageCodes::MeasureItem). Its
// background brush comes from the parent before each painting
// (messageCodes::CtlColorListBox).
//
// Mouse clicks, the wheel and its scroll bars reach it as messages through
// its window procedure, so that a window subclassing it sees them; it tells
// its parent of a changed selection and of a double click as Command
// notifications. Keys go through the procedure as key messages; a key that
// types a character is followed by a Char message. There is no limit on the
// row count but the 32-bit one.
class ListBoxWindow : public QWidget
{
    Q_OBJECT
public:
    ListBoxWindow(QWidget* parent, std::uint32_t style, std::uint32_t exStyle, int id);
    ~ListBoxWindow() override;

    windowMessages::Handle hwnd() const { return m_hwnd; }
    // The rows area (without the scroll bars), where clicks land.
    QWidget* clientArea() const;
    int horizontalPosition() const { return m_xOffset; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static windowMessages::Result classProc(windowMessages::Handle hwnd, windowMessages::Message msg,
                                            windowMessages::WParam wParam, windowMessages::LParam lParam);
    windowMessages::Result handle(windowMessages::Message msg, windowMessages::WParam wParam,
                                  windowMessages::LParam lParam);
    bool multiple() const;
    void measure();
    void paintRows();
    int wholeRows() const;
    int maxTop() const;
    void setTop(int top);
    void setXOffset(int x);
    void updateBars();
    void scroll(int bar, int request, std::uint16_t position);
    void click(int x, int y, std::uint32_t keys, bool doubleClick);
    void moveCaret(int row, std::uint32_t keys);
    void ensureVisible(int row);
    void notifyParent(int code);
    bool isSelected(int row) const;
    void select(int row, bool state);

    windowMessages::Handle m_hwnd = 0;
    windowMessages::Handle m_parent = 0;
    int m_id = 0;
    std::uint32_t m_style = 0;
    WindowScrollBars* m_bars = nullptr;
    QFont m_font;

    int m_count = 0;
    int m_itemHeight = 16;
    int m_top = 0;
    int m_current = -1;     // the caret, and the selection of a single-selection list
    int m_anchor = -1;      // where an extended selection starts
    std::vector<char> m_selected; // multiple selection only
    int m_extent = 0;       // the rows' width for horizontal scrolling
    int m_xOffset = 0;
};
