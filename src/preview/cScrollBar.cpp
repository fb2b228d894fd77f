/*
 * Keeps a model of two scroll bars in m_bars and m_visible, and mirrors it onto a
 * QAbstractScrollArea's bars once Create has attached one. A user's action on a bar reaches
 * onAction through actionTriggered. onAction puts the slider back at the model's value and turns
 * the action into a request packed like a scroll message. SubClass turns that request into a new
 * value through setValue, which pushes the value while RaiseEvents emits Change. A left-button
 * release, seen by eventFilter, ends with an EndScroll request, and range and page settings reach
 * a bar only through pushRange, only while it is visible.
 */
#include "preview/cScrollBar.h"

#include "platform/mSubClass.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>

#include <limits>
#include <optional>

namespace {

// A 32-bit sum, or nothing when it would overflow.
std::optional<std::int32_t> sum(long long a, long long b)
{
    // Both operands are already long long, so INT32_MAX + 1 is computed as 2147483648 and rejected
    // rather than wrapping.
    const long long s = a + b;
    if (s < std::numeric_limits<std::int32_t>::min() || s > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(s);
}

} // namespace

cScrollBar::cScrollBar(QObject* parent) : QObject(parent) {}

cScrollBar::~cScrollBar()
{
    Detach();
}

void cScrollBar::Create(QAbstractScrollArea* area)
{
    // Detaching first removes the filters and connections set on a previous area, so its bars stop
    // reaching this object.
    Detach();
    m_area = area;
    if (!area)
        return;
    for (int which : {0, 1}) {
        QScrollBar* b = bar(which);
        // The bars take no focus, so key presses never land on them.
        b->setFocusPolicy(Qt::NoFocus);
        b->installEventFilter(this);
        connect(b, &QAbstractSlider::actionTriggered, this, [this, which](int action) { onAction(which, action); });
    }
    // Only visibility is applied here; ranges and values reach the bars later, through pushRange
    // and setBarVisible.
    area->setHorizontalScrollBarPolicy(visible(0) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(visible(1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void cScrollBar::Detach()
{
    // m_area is a QPointer, so an area already deleted reads as null and nothing is touched.
    if (!m_area)
        return;
    for (int which : {0, 1}) {
        bar(which)->removeEventFilter(this);
        disconnect(bar(which), nullptr, this, nullptr);
    }
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area = nullptr;
}

QScrollBar* cScrollBar::bar(int which) const
{
    if (!m_area)
        return nullptr;
    return which == 0 ? m_area->horizontalScrollBar() : m_area->verticalScrollBar();
}

bool cScrollBar::visible(int bar) const
{
    // m_visible 0 and 1 name the single bar shown, which matches that bar's number; 3 shows both
    // bars and 2 shows neither.
    return m_visible == 3 || m_visible == bar;
}

bool cScrollBar::setBarVisible(std::int32_t code, bool state)
{
    if (code < 0 || code > 3)
        return false;
    // Code 2 is code 3 inverted, so setBarVisible(2, true) hides both bars.
    if (code == 2) {
        code = 3;
        state = !state;
    }
    const bool horizontal = m_visible == 0 || m_visible == 3;
    const bool vertical = m_visible == 1 || m_visible == 3;
    const bool h = code == 1 ? horizontal : state;
    const bool v = code == 0 ? vertical : state;
    // Codes 0 and 1 change only their own bar. From 0 (horizontal only), setBarVisible(1, true)
    // keeps h true and sets v, giving 3. From 3, setBarVisible(0, false) gives 1.
    m_visible = h && v ? 3 : h ? 0 : v ? 1 : 2;
    if (m_area) {
        m_area->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        m_area->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
    // Only showing pushes settings: each visible bar gets its range, then its value, and the value
    // is skipped when pushRange refuses the range.
    if (state) {
        for (int which : {0, 1}) {
            if (visible(which) && pushRange(which) && m_area)
                bar(which)->setValue(m_bars[std::size_t(which)].value);
        }
    }
    return true;
}

bool cScrollBar::pushRange(int which)
{
    if (!visible(which))
        return true;
    const Bar& b = m_bars[std::size_t(which)];
    // What the bar would be told as its range's high end: the maximum and
    // a page less one.
    if (!sum((long long)b.max + b.largeChange, -1))
        return false;
    if (QScrollBar* s = bar(which)) {
        // A maximum under the minimum leaves the bar an empty range at the minimum; steps of zero
        // or less are raised to 1.
        s->setRange(b.min, std::max(b.min, b.max));
        s->setPageStep(std::max(1, b.largeChange));
        s->setSingleStep(std::max(1, b.smallChange));
    }
    return true;
}

std::int32_t cScrollBar::Min(int bar) const
{
    return isBar(bar) ? m_bars[std::size_t(bar)].min : 0;
}

bool cScrollBar::setMin(int bar, std::int32_t value)
{
    if (!isBar(bar))
        return false;
    m_bars[std::size_t(bar)].min = value;
    return pushRange(bar);
}

std::int32_t cScrollBar::Max(int bar) const
{
    return isBar(bar) ? m_bars[std::size_t(bar)].max : 0;
}

bool cScrollBar::setMax(int bar, std::int32_t value)
{
    if (!isBar(bar))
        return false;
    m_bars[std::size_t(bar)].max = value;
    return pushRange(bar);
}

std::int32_t cScrollBar::LargeChange(int bar) const
{
    return isBar(bar) ? m_bars[std::size_t(bar)].largeChange : 0;
}

bool cScrollBar::setLargeChange(int bar, std::int32_t value)
{
    if (!isBar(bar))
        return false;
    m_bars[std::size_t(bar)].largeChange = value;
    return pushRange(bar);
}

std::int32_t cScrollBar::SmallChange(int bar) const
{
    return isBar(bar) ? m_bars[std::size_t(bar)].smallChange : 0;
}

bool cScrollBar::setSmallChange(int bar, std::int32_t value)
{
    if (!isBar(bar))
        return false;
    // There is no pushRange here: the new step reaches the bar at its next push, from another
    // setter or from showing the bar.
    m_bars[std::size_t(bar)].smallChange = value;
    return true;
}

std::int32_t cScrollBar::Enabled(int bar) const
{
    return isBar(bar) ? m_bars[std::size_t(bar)].enabled : 0;
}

bool cScrollBar::setEnabled(int bar, std::int32_t flags)
{
    if (!isBar(bar))
        return false;
    Bar& b = m_bars[std::size_t(bar)];
    if (flags == b.enabled)
        return true;
    // One arrow cannot be turned off on its own; a bar with both off takes no input.
    if (QScrollBar* s = this->bar(bar))
        s->setEnabled(flags != 3);
    b.enabled = flags;
    return true;
}

std::int32_t cScrollBar::Value(int bar) const
{
    return isBar(bar) ? m_bars[std::size_t(bar)].value : 0;
}

bool cScrollBar::setValue(int bar, std::int32_t value)
{
    if (!isBar(bar))
        return false;
    Bar& b = m_bars[std::size_t(bar)];
    // The early return keeps an unchanged value from raising Change.
    if (value == b.value)
        return true;
    b.value = value;
    if (QScrollBar* s = this->bar(bar); s && visible(bar))
        s->setValue(value);
    RaiseEvents(bar, false);
    return true;
}

std::uint32_t cScrollBar::BackColor(int) const
{
    return 0;
}

bool cScrollBar::setBackColor(int bar, std::uint32_t)
{
    // Nothing is stored; the result only reports whether the bar number is valid.
    return isBar(bar);
}

void cScrollBar::RaiseEvents(int bar, bool whileTracking)
{
    Bar& b = m_bars[std::size_t(bar)];
    // While tracking, Scroll is emitted on every step, whether the value changed or not. Change
    // comes only from a call outside tracking, and reported catches up either way, so the next
    // Change waits for a further difference.
    if (whileTracking)
        emit Scroll(bar);
    if (b.value == b.reported)
        return;
    if (!whileTracking)
        emit Change(bar);
    b.reported = b.value;
}

void cScrollBar::SubClass(std::uint32_t msg, std::uintptr_t wParam)
{
    // Any message other than HScroll is taken as meant for the vertical bar.
    const int bar = msg == HScroll ? 0 : 1;
    const Bar& b = m_bars[std::size_t(bar)];
    std::optional<std::int32_t> next;
    switch (mSubClass::LoWord(std::int32_t(wParam))) {
    case LineUp:
        // Steps are clamped to the range, and a step that would overflow moves nothing. For
        // example, value 50 with a small step of 100 and a minimum of 0 gives -50, which is
        // clamped to 0.
        next = sum(b.value, -(long long)b.smallChange);
        if (next && *next < b.min)
            next = b.min;
        break;
    case LineDown:
        next = sum(b.value, b.smallChange);
        if (next && *next > b.max)
            next = b.max;
        break;
    case PageUp:
        next = sum(b.value, -(long long)b.largeChange);
        if (next && *next < b.min)
            next = b.min;
        break;
    case PageDown:
        next = sum(b.value, b.largeChange);
        if (next && *next > b.max)
            next = b.max;
        break;
    case ThumbTrack:
        // Where the thumb is being dragged: the bar knows.
        if (QScrollBar* s = this->bar(bar))
            setValue(bar, s->sliderPosition());
        RaiseEvents(bar, true);
        return;
    case Top:
        next = b.min;
        break;
    case Bottom:
        next = b.max;
        break;
    case EndScroll:
        RaiseEvents(bar, false);
        return;
    default: // the thumb let go, and requests this bar does not know
        return;
    }
    if (next)
        setValue(bar, *next);
}

void cScrollBar::onAction(int which, int action)
{
    QScrollBar* b = bar(which);
    // actionTriggered comes before Qt applies the action: the slider position already holds where
    // the action would go, but the value does not yet.
    const int wanted = b->sliderPosition();
    int request = -1;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: request = LineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: request = LineDown; break;
    case QAbstractSlider::SliderPageStepSub: request = PageUp; break;
    case QAbstractSlider::SliderPageStepAdd: request = PageDown; break;
    case QAbstractSlider::SliderToMinimum: request = Top; break;
    case QAbstractSlider::SliderToMaximum: request = Bottom; break;
    case QAbstractSlider::SliderMove: request = b->isSliderDown() ? ThumbTrack : ThumbPosition; break;
    default: break;
    }
    // The bar stays where its value is until the request moves it.
    b->setSliderPosition(visible(which) ? m_bars[std::size_t(which)].value : b->value());
    if (request < 0)
        return;
    // Only a drag keeps the proposed position, so that SubClass can read it back. The wheel
    // arrives as a move with the slider up, becomes ThumbPosition, and changes nothing.
    if (request == ThumbTrack)
        b->setSliderPosition(wanted);
    // Packed as a scroll message: the request goes in the low word and the position's low 16 bits
    // in the high word, so a drag (request 5) to 300 gives 0x012C0005.
    SubClass(which == 0 ? HScroll : VScroll, std::uintptr_t(std::uint32_t(request) | (std::uint32_t(wanted & 0xFFFF) << 16)));
}

bool cScrollBar::eventFilter(QObject* watched, QEvent* event)
{
    // The event is still passed on, so the bar handles its release as usual; EndScroll raises
    // Change only if the value differs from the one last reported.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        for (int which : {0, 1})
            if (watched == bar(which))
                SubClass(which == 0 ? HScroll : VScroll, EndScroll);
    return QObject::eventFilter(watched, event);
}
