#include "preview/cScrollBar.h"

#include "platform/mSubClass.h"
#include "system/messageCodes.h"

#include <limits>
#include <optional>

namespace {

// A 32-bit sum, or nothing when it would overflow.
std::optional<std::int32_t> sum(long long a, long long b)
{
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

void cScrollBar::Create(windowMessages::Handle hWnd)
{
    Detach();
    m_hWnd = hWnd;
}

void cScrollBar::Detach()
{
    if (m_hWnd == 0)
        return;
    scrollBars::ShowScrollBar(m_hWnd, scrollBars::Both, false);
    m_hWnd = 0;
}

bool cScrollBar::GetInfo(int bar, scrollBars::ScrollInfo& info, std::uint32_t mask) const
{
    info.size = sizeof(scrollBars::ScrollInfo);
    info.mask = mask;
    return scrollBars::GetScrollInfo(m_hWnd, bar, info);
}

bool cScrollBar::SetInfo(int bar, scrollBars::ScrollInfo& info, std::uint32_t mask)
{
    info.size = sizeof(scrollBars::ScrollInfo);
    info.mask = mask;
    scrollBars::SetScrollInfo(m_hWnd, bar, info, true);
    return true;
}

bool cScrollBar::visible(int bar) const
{
    return m_visible == 3 || m_visible == bar;
}

bool cScrollBar::setBarVisible(std::int32_t code, bool state)
{
    if (code < 0 || code > 3)
        return false;
    if (code == 2) {
        code = 3;
        state = !state;
    }
    scrollBars::ShowScrollBar(m_hWnd, code, state);

    const bool horizontal = m_visible == 0 || m_visible == 3;
    const bool vertical = m_visible == 1 || m_visible == 3;
    const bool h = code == 1 ? horizontal : state;
    const bool v = code == 0 ? vertical : state;
    m_visible = h && v ? 3 : h ? 0 : v ? 1 : 2;

    if (state) {
        for (int bar : {0, 1}) {
            if (!visible(bar))
                continue;
            const Bar& b = m_bars[std::size_t(bar)];
            const auto high = sum((long long)b.max + b.largeChange, -1);
            if (!high)
                continue;
            scrollBars::ScrollInfo info;
            info.min = b.min;
            info.max = *high;
            info.page = std::uint32_t(b.largeChange);
            info.pos = b.value;
            SetInfo(bar, info, scrollBars::MaskAll);
        }
    }
    return true;
}

bool cScrollBar::pushRange(int bar, std::uint32_t mask)
{
    if (!visible(bar))
        return true;
    const Bar& b = m_bars[std::size_t(bar)];
    const auto high = sum((long long)b.max + b.largeChange, -1);
    if (!high)
        return false;
    scrollBars::ScrollInfo info;
    info.min = b.min;
    info.max = *high;
    info.page = std::uint32_t(b.largeChange);
    return SetInfo(bar, info, mask);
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
    return pushRange(bar, scrollBars::MaskRange);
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
    return pushRange(bar, scrollBars::MaskRange);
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
    return pushRange(bar, scrollBars::MaskRange | scrollBars::MaskPage);
}

std::int32_t cScrollBar::SmallChange(int bar) const
{
    return isBar(bar) ? m_bars[std::size_t(bar)].smallChange : 0;
}

bool cScrollBar::setSmallChange(int bar, std::int32_t value)
{
    if (!isBar(bar))
        return false;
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
    // One arrow is disabled from a bar with both enabled.
    if (flags != 0 && flags != 3)
        scrollBars::EnableScrollBar(m_hWnd, bar, scrollBars::EnableBoth);
    scrollBars::EnableScrollBar(m_hWnd, bar, std::uint32_t(flags));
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
    if (value == b.value)
        return true;
    b.value = value;
    if (visible(bar)) {
        scrollBars::ScrollInfo info;
        info.pos = value;
        SetInfo(bar, info, scrollBars::MaskPos);
    }
    RaiseEvents(bar, false);
    return true;
}

std::uint32_t cScrollBar::BackColor(int) const
{
    return 0;
}

bool cScrollBar::setBackColor(int bar, std::uint32_t)
{
    return isBar(bar);
}

void cScrollBar::RaiseEvents(int bar, bool whileTracking)
{
    Bar& b = m_bars[std::size_t(bar)];
    if (whileTracking)
        emit Scroll(bar);
    if (b.value == b.reported)
        return;
    if (!whileTracking)
        emit Change(bar);
    b.reported = b.value;
}

void cScrollBar::SubClass(windowMessages::Message msg, windowMessages::WParam wParam)
{
    const int bar = msg == messageCodes::HScroll ? 0 : 1;
    const Bar& b = m_bars[std::size_t(bar)];
    std::optional<std::int32_t> next;
    switch (mSubClass::LoWord(std::int32_t(wParam))) {
    case messageCodes::LineUp:
        next = sum(b.value, -(long long)b.smallChange);
        if (next && *next < b.min)
            next = b.min;
        break;
    case messageCodes::LineDown:
        next = sum(b.value, b.smallChange);
        if (next && *next > b.max)
            next = b.max;
        break;
    case messageCodes::PageUp:
        next = sum(b.value, -(long long)b.largeChange);
        if (next && *next < b.min)
            next = b.min;
        break;
    case messageCodes::PageDown:
        next = sum(b.value, b.largeChange);
        if (next && *next > b.max)
            next = b.max;
        break;
    case messageCodes::ThumbTrack: {
        scrollBars::ScrollInfo info;
        if (GetInfo(bar, info, scrollBars::MaskTrackPos))
            setValue(bar, info.trackPos);
        RaiseEvents(bar, true);
        return;
    }
    case messageCodes::Top:
        next = b.min;
        break;
    case messageCodes::Bottom:
        next = b.max;
        break;
    case messageCodes::EndScroll:
        RaiseEvents(bar, false);
        return;
    default: // the thumb let go, and requests this bar does not know
        return;
    }
    if (next)
        setValue(bar, *next);
}
