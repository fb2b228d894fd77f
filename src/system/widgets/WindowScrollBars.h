#pragma once

#include "system/widgets/scrollBars.h"
#include "system/windowMessages.h"

#include <QWidget>

#include <array>

class QScrollBar;

// A window's own horizontal and vertical scroll bars, along its right and
// bottom edges, and the client area they leave: what the window's scroll-bar
// functions (scrollBars.h) drive. Made with the window it belongs to, it fills
// the window's place for a client area; the window puts its content into
// clientArea(). A bar shown takes its room from the client area.
//
// The bars do not move by themselves. Each thing the user does to one is sent
// to the window as a scroll message (messageCodes HScroll, VScroll): the
// request in the low word of wParam (an arrow, the trough, the thumb dragged
// or let go, the ends from the bar's menu; EndScroll when the mouse lets go),
// the thumb's position in the high word for ThumbTrack and ThumbPosition. A
// bar moves when the window sets its position in answer.
class WindowScrollBars : public QWidget
{
    Q_OBJECT
public:
    explicit WindowScrollBars(QWidget* window, QWidget* parent = nullptr);
    ~WindowScrollBars() override;

    // The bars of the window with that handle; nullptr when it has none.
    static WindowScrollBars* of(windowMessages::Handle hwnd);

    QWidget* clientArea() const { return m_client; }
    QScrollBar* bar(int which) const { return m_bars.at(std::size_t(which)); }

    // What scrollBars.h does with this window's bars; bar is Horizontal or
    // Vertical, or Both where the function takes it.
    void showBar(int bar, bool visible);
    int setInfo(int bar, const scrollBars::ScrollInfo& info);
    void info(int bar, scrollBars::ScrollInfo& info) const;
    void enableArrows(int bar, std::uint32_t arrows);

    // Places the client area and the visible bars in this widget now, as a
    // resize does; for a window that reads its client area before it is shown.
    void layOut();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A bar as it was told, with the system's rules applied.
    struct Record
    {
        std::int32_t min = 0;
        std::int32_t max = 100;
        std::uint32_t page = 0;
        std::int32_t pos = 0;
        std::int32_t trackPos = 0;
        std::uint32_t arrows = scrollBars::EnableBoth;
    };

    void apply(int bar);
    void onAction(int bar, int action);
    void send(int bar, int request, int position = 0);

    windowMessages::Handle m_window;
    std::array<Record, 2> m_records;
    std::array<QScrollBar*, 2> m_bars{};
    QWidget* m_client;
};
