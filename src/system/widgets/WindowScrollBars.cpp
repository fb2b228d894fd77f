/*
 * Gives a window a client area and two scroll bars, each keeping its own range, page and position
 * and reporting user actions to the window as scroll messages. Each instance registers under its
 * window's handle so that message code can reach it through of. The window sets state through
 * setInfo and enableArrows, and apply copies that state onto the Qt bar. A user action becomes an
 * HScroll or VScroll message while the bar stays at the recorded position, and a left-button
 * release ends a drag with ThumbPosition and EndScroll.
 */
#include "system/widgets/WindowScrollBars.h"

#include "system/messageCodes.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <limits>
#include <map>

namespace {

// Holds one entry per handle; a newer instance for the same handle replaces the older one.
std::map<windowMessages::Handle, WindowScrollBars*>& barsByWindow()
{
    static std::map<windowMessages::Handle, WindowScrollBars*> bars;
    return bars;
}

// Maps a Qt slider action to a scroll request code; -1 means no request, and onAction drops it.
int requestOf(QAbstractSlider::SliderAction action, bool dragging)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return messageCodes::LineUp;
    case QAbstractSlider::SliderSingleStepAdd:
        return messageCodes::LineDown;
    case QAbstractSlider::SliderPageStepSub:
        return messageCodes::PageUp;
    case QAbstractSlider::SliderPageStepAdd:
        return messageCodes::PageDown;
    case QAbstractSlider::SliderToMinimum:
        return messageCodes::Top;
    case QAbstractSlider::SliderToMaximum:
        return messageCodes::Bottom;
    case QAbstractSlider::SliderMove:
        // Dragged, or put there at once (the bar's "scroll here", the wheel).
        return dragging ? messageCodes::ThumbTrack : messageCodes::ThumbPosition;
    case QAbstractSlider::SliderNoAction:
        break;
    }
    return -1;
}

} // namespace

WindowScrollBars::WindowScrollBars(QWidget* window, QWidget* parent)
    : QWidget(parent), m_window(windowMessages::handleOf(window)), m_client(new QWidget(this))
{
    setObjectName(QStringLiteral("WindowScrollBars"));
    m_client->setObjectName(QStringLiteral("clientArea"));
    // Bars start hidden and never take focus, so keys stay with the window; the event filter lets
    // eventFilter see the end of a drag.
    for (int which : {scrollBars::Horizontal, scrollBars::Vertical}) {
        auto* bar = new QScrollBar(which == scrollBars::Horizontal ? Qt::Horizontal : Qt::Vertical, this);
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        bar->installEventFilter(this);
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, which](int action) { onAction(which, action); });
        m_bars.at(std::size_t(which)) = bar;
        apply(which);
    }
    barsByWindow()[m_window] = this;
}

WindowScrollBars::~WindowScrollBars()
{
    auto& bars = barsByWindow();
    // The entry is erased only while it still points here, so destroying a replaced instance keeps
    // the newer registration.
    if (const auto it = bars.find(m_window); it != bars.end() && it->second == this)
        bars.erase(it);
}

WindowScrollBars* WindowScrollBars::of(windowMessages::Handle hwnd)
{
    const auto& bars = barsByWindow();
    const auto it = bars.find(hwnd);
    return it == bars.end() ? nullptr : it->second;
}

void WindowScrollBars::showBar(int bar, bool visible)
{
    for (int which : {scrollBars::Horizontal, scrollBars::Vertical})
        if (bar == which || bar == scrollBars::Both)
            m_bars.at(std::size_t(which))->setVisible(visible);
    layOut();
}

int WindowScrollBars::setInfo(int bar, const scrollBars::ScrollInfo& info)
{
    Record& r = m_records.at(std::size_t(bar));
    if (info.mask & scrollBars::MaskRange) {
        r.min = info.min;
        // A max below min is stored as min, so the range always holds at least one value.
        r.max = std::max(info.min, info.max);
    }
    if (info.mask & scrollBars::MaskPage)
        r.page = info.page;
    if (info.mask & scrollBars::MaskPos)
        r.pos = info.pos;
    // The system's rules: the page at most the range, the position where a
    // whole page still fits.
    const long long range = (long long)r.max - r.min + 1;
    r.page = std::uint32_t(std::min<long long>(r.page, range));
    const long long last = std::max<long long>(r.min, (long long)r.max - std::max<long long>(r.page, 1) + 1);
    r.pos = std::int32_t(std::clamp<long long>(r.pos, r.min, last));
    apply(bar);
    return r.pos;
}

void WindowScrollBars::info(int bar, scrollBars::ScrollInfo& info) const
{
    const Record& r = m_records.at(std::size_t(bar));
    if (info.mask & scrollBars::MaskRange) {
        info.min = r.min;
        info.max = r.max;
    }
    if (info.mask & scrollBars::MaskPage)
        info.page = r.page;
    if (info.mask & scrollBars::MaskPos)
        info.pos = r.pos;
    if (info.mask & scrollBars::MaskTrackPos)
        info.trackPos = r.trackPos;
}

void WindowScrollBars::enableArrows(int bar, std::uint32_t arrows)
{
    for (int which : {scrollBars::Horizontal, scrollBars::Vertical}) {
        if (bar == which || bar == scrollBars::Both) {
            m_records.at(std::size_t(which)).arrows = arrows;
            apply(which);
        }
    }
}

void WindowScrollBars::apply(int bar)
{
    const Record& r = m_records.at(std::size_t(bar));
    QScrollBar* b = m_bars.at(std::size_t(bar));
    // Qt's range is where the position can go; its page only sizes the thumb.
    const long long last = std::max<long long>(r.min, (long long)r.max - std::max<long long>(r.page, 1) + 1);
    b->setRange(r.min, int(last));
    b->setPageStep(int(std::clamp<long long>(r.page, 1, std::numeric_limits<int>::max())));
    b->setValue(r.pos);
    // One arrow cannot be turned off on its own here; a bar with both off takes no input.
    b->setEnabled(r.arrows != scrollBars::DisableBoth);
}

void WindowScrollBars::onAction(int bar, int action)
{
    QScrollBar* b = m_bars.at(std::size_t(bar));
    // The wanted position is read before the bar is put back, because setSliderPosition overwrites
    // it.
    const int wanted = b->sliderPosition();
    const int request = requestOf(QAbstractSlider::SliderAction(action), b->isSliderDown());
    // The bar stays where it was told to be until the window moves it.
    b->setSliderPosition(m_records.at(std::size_t(bar)).pos);
    if (request < 0)
        return;
    // Only thumb requests set trackPos, which info reports under MaskTrackPos and which the end of
    // a drag sends again.
    if (request == messageCodes::ThumbTrack || request == messageCodes::ThumbPosition)
        m_records.at(std::size_t(bar)).trackPos = wanted;
    send(bar, request, wanted);
}

void WindowScrollBars::send(int bar, int request, int position)
{
    // The request goes in the low 16 bits and the position in the high 16. For a position of 300
    // the high word is 300, while a position above 65535 keeps only its low 16 bits.
    const auto wParam = windowMessages::WParam(std::uint32_t(request & 0xFFFF) | (std::uint32_t(position & 0xFFFF) << 16));
    windowMessages::sendMessage(m_window, bar == scrollBars::Horizontal ? messageCodes::HScroll : messageCodes::VScroll,
                                wParam, 0);
}

bool WindowScrollBars::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the release before the bar does, so isSliderDown is still true for a drag
    // that is ending; returning the base result lets the bar handle the release too.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int which : {scrollBars::Horizontal, scrollBars::Vertical}) {
            if (watched != m_bars.at(std::size_t(which)))
                continue;
            if (m_bars.at(std::size_t(which))->isSliderDown()) {
                const int at = m_records.at(std::size_t(which)).trackPos;
                send(which, messageCodes::ThumbPosition, at);
            }
            send(which, messageCodes::EndScroll);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WindowScrollBars::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void WindowScrollBars::layOut()
{
    // Example: a 200 by 100 widget with both bars shown and an extent of 16 gives a 184 by 84
    // client area. The bar at index 0 runs along the bottom at y 84 and the one at index 1 down
    // the right at x 184, leaving the 16 by 16 corner empty.
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const bool horizontal = !m_bars[0]->isHidden();
    const bool vertical = !m_bars[1]->isHidden();
    const int clientWidth = std::max(0, width() - (vertical ? extent : 0));
    const int clientHeight = std::max(0, height() - (horizontal ? extent : 0));
    m_client->setGeometry(0, 0, clientWidth, clientHeight);
    if (horizontal)
        m_bars[0]->setGeometry(0, clientHeight, clientWidth, extent);
    if (vertical)
        m_bars[1]->setGeometry(clientWidth, 0, extent, clientHeight);
}
