/*
 * Each function finds the window's WindowScrollBars by handle, checks the bar number, and for the
 * record calls also checks the record's size, then hands the call on. When any check fails, the
 * function returns false or 0 and touches no bar.
 */
#include "system/widgets/scrollBars.h"

#include "system/widgets/WindowScrollBars.h"

namespace {

// bothToo lets Both (3) through for showing and enabling; the record calls take only Horizontal
// (0) or Vertical (1), since a record describes a single bar.
bool isBar(int bar, bool bothToo)
{
    return bar == scrollBars::Horizontal || bar == scrollBars::Vertical || (bothToo && bar == scrollBars::Both);
}

} // namespace

namespace scrollBars {

bool ShowScrollBar(windowMessages::Handle hwnd, int bar, bool show)
{
    WindowScrollBars* bars = WindowScrollBars::of(hwnd);
    if (!bars || !isBar(bar, true))
        return false;
    bars->showBar(bar, show);
    return true;
}

int SetScrollInfo(windowMessages::Handle hwnd, int bar, const ScrollInfo& info, bool)
{
    // Qt repaints what changed; there is no drawing to hold back.
    WindowScrollBars* bars = WindowScrollBars::of(hwnd);
    // The record must say it is 28 bytes, sizeof(ScrollInfo); the redraw argument is ignored.
    if (!bars || !isBar(bar, false) || info.size != sizeof(ScrollInfo))
        return 0;
    return bars->setInfo(bar, info);
}

bool GetScrollInfo(windowMessages::Handle hwnd, int bar, ScrollInfo& info)
{
    WindowScrollBars* bars = WindowScrollBars::of(hwnd);
    if (!bars || !isBar(bar, false) || info.size != sizeof(ScrollInfo))
        return false;
    bars->info(bar, info);
    return true;
}

bool EnableScrollBar(windowMessages::Handle hwnd, int bar, std::uint32_t arrows)
{
    WindowScrollBars* bars = WindowScrollBars::of(hwnd);
    // Only the four arrow values 0 to 3 pass; DisableBoth (3) is the highest.
    if (!bars || !isBar(bar, true) || arrows > DisableBoth)
        return false;
    bars->enableArrows(bar, arrows);
    return true;
}

} // namespace scrollBars
