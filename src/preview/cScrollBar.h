#pragma once

#include "system/widgets/scrollBars.h"
#include "system/windowMessages.h"

#include <QObject>

#include <array>
#include <cstdint>

// Drives the two scroll bars of a window (its own bars, scrollBars.h) from
// numbers it keeps: per bar the range, the small and page steps, the arrows'
// state and the value. It pushes them to the bars, turns the window's scroll
// messages (handed to SubClass by the window's owner) into new values, and
// tells its owner through Change when a value has changed and through Scroll
// while the thumb is dragged.
//
// Bars are 0 (horizontal) and 1 (vertical). A per-bar member given another
// number does nothing: a write returns false, a read 0. The system is told a
// bar's range as its minimum to maximum + page step - 1 and its page as the
// page step, so the value runs from the minimum to the maximum; a bar hidden
// is told nothing until it is shown. Values are not kept within the range.
// Sums and differences are 32-bit; one that would overflow is not made.
//
// The platform has no flat scroll bars: Style only stores its number, and
// BackColor reads 0 and writes nothing.
class cScrollBar : public QObject
{
    Q_OBJECT
public:
    explicit cScrollBar(QObject* parent = nullptr);
    // Detaches: both bars hidden.
    ~cScrollBar() override;

    // Attaches to a window (detaching from any other first).
    void Create(windowMessages::Handle hWnd);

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

    // A scroll message of the window (messageCodes HScroll or VScroll) and its
    // wParam: the request it carries moves the bar's value.
    void SubClass(windowMessages::Message msg, windowMessages::WParam wParam);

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

    void Detach();
    bool GetInfo(int bar, scrollBars::ScrollInfo& info, std::uint32_t mask) const;
    bool SetInfo(int bar, scrollBars::ScrollInfo& info, std::uint32_t mask);
    void RaiseEvents(int bar, bool whileTracking);
    // Tells the system the bar's range (and page, with MaskPage) when it is visible.
    bool pushRange(int bar, std::uint32_t mask);
    bool visible(int bar) const;
    static bool isBar(int bar) { return bar == 0 || bar == 1; }

    windowMessages::Handle m_hWnd = 0;
    std::int32_t m_visible = 2;
    std::int32_t m_style = 2;
    std::array<Bar, 2> m_bars;
};
