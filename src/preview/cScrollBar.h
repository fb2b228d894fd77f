#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <cstdint>

class QAbstractScrollArea;
class QScrollBar;

// Drives the two scroll bars of a scroll area from numbers it keeps: per bar
// the range, the small and page steps, the arrows' state and the value. It
// pushes them to the bars, turns what the user does to a bar into a scroll
// request (SubClass) that moves the value, and tells its owner through
// Change when a value has changed and through Scroll while the thumb is
// dragged. A bar moves only as its value does: the wheel, or "scroll here",
// which only let the thumb go somewhere, leave it where it was.
//
// Bars are 0 (horizontal) and 1 (vertical). A per-bar member given another
// number does nothing: a write returns false, a read 0. A bar's range is its
// minimum to its maximum, its page the page step; a bar hidden is told
// nothing until it is shown. Values are not kept within the range. Sums and
// differences are 32-bit; one that would overflow is not made.
//
// There are no flat scroll bars: Style only stores its number, and BackColor
// reads 0 and writes nothing.
class cScrollBar : public QObject
{
    Q_OBJECT
public:
    // The scroll messages SubClass takes, and the requests they carry in the
    // low word of their wParam; the high word carries the thumb's position.
    static constexpr std::uint32_t HScroll = 0x0114;
    static constexpr std::uint32_t VScroll = 0x0115;
    enum Request {
        LineUp = 0,        // the left or up arrow
        LineDown = 1,      // the right or down arrow
        PageUp = 2,        // the trough before the thumb
        PageDown = 3,      // the trough after the thumb
        ThumbPosition = 4, // the thumb let go where it was put
        ThumbTrack = 5,    // the thumb being dragged
        Top = 6,           // the left or top end
        Bottom = 7,        // the right or bottom end
        EndScroll = 8,     // the mouse let go of the bar
    };

    explicit cScrollBar(QObject* parent = nullptr);
    // Detaches: both bars hidden.
    ~cScrollBar() override;

    // Attaches to a scroll area's bars (detaching from any other first).
    void Create(QAbstractScrollArea* area);

    // Which bars are visible: 0 the horizontal only, 1 the vertical only,
    // 2 neither, 3 both.
    std::int32_t BarType() const { return m_visible; }
    // Shows or hides bar 0, bar 1 or both (3); 2 is both, the other way round
    // (true hides them). Showing pushes the visible bars' whole settings.
    // False, and nothing done, for any other code.
    bool setBarVisible(std::int32_t code, bool state);

    std::int32_t Min(int bar) const;
    bool setMin(int bar, std::int32_t value);
    std::int32_t Max(int bar) const;
    bool setMax(int bar, std::int32_t value);
    std::int32_t LargeChange(int bar) const;
    bool setLargeChange(int bar, std::int32_t value);
    std::int32_t SmallChange(int bar) const;
    bool setSmallChange(int bar, std::int32_t value);
    // Arrows: 0 both enabled, 1 left/up disabled, 2 right/down disabled, 3 both disabled.
    std::int32_t Enabled(int bar) const;
    bool setEnabled(int bar, std::int32_t flags);
    std::int32_t Value(int bar) const;
    // A new value is pushed (when the bar is visible) and raises Change; the
    // same value does nothing at all.
    bool setValue(int bar, std::int32_t value);

    // 0 regular, 1 flat, 2 flat with inverted colours under the mouse.
    std::int32_t Style() const { return m_style; }
    void setStyle(std::int32_t style) { m_style = style; }
    std::uint32_t BackColor(int bar) const;
    bool setBackColor(int bar, std::uint32_t color);

    // A scroll message (HScroll or VScroll) and its wParam: the request it
    // carries moves the bar's value.
    void SubClass(std::uint32_t msg, std::uintptr_t wParam);

signals:
    // A bar's value differs from the one last reported.
    void Change(int lBar);
    // The thumb of a bar moved while dragged (after that step's Change).
    void Scroll(int lBar);

private:
    struct Bar
    {
        std::int32_t smallChange = 1;
        std::int32_t largeChange = 1;
        std::int32_t min = 0;
        std::int32_t max = 100;
        std::int32_t value = 0;
        std::int32_t enabled = 0;
        std::int32_t reported = 0; // the value at the last Change
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Detach();
    QScrollBar* bar(int which) const;
    void RaiseEvents(int bar, bool whileTracking);
    // Tells a visible bar its range and page.
    bool pushRange(int bar);
    bool visible(int bar) const;
    void onAction(int bar, int action);
    static bool isBar(int bar) { return bar == 0 || bar == 1; }

    QPointer<QAbstractScrollArea> m_area;
    std::int32_t m_visible = 2;
    std::int32_t m_style = 2;
    std::array<Bar, 2> m_bars;
};
