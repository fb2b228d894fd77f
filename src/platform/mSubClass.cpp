#include "platform/mSubClass.h"

#include "platform/IMessageTarget.h"
#include "system/systemColors.h"

namespace {

const QString kOrgWndProc = QStringLiteral("OrgWndProc");
const QString kMsgTarget = QStringLiteral("MsgTarget");

windowMessages::WindowProc orgWndProc(windowMessages::Handle hwnd)
{
    return reinterpret_cast<windowMessages::WindowProc>(windowMessages::getProp(hwnd, kOrgWndProc));
}

} // namespace

namespace mSubClass {

void SubClassWindow(windowMessages::Handle hwnd, IMessageTarget& target)
{
    // Subclassed twice, the window would hand its messages back to itself
    // for ever: it only changes target.
    if (windowMessages::windowProc(hwnd) == &MsgTargetWndProc) {
        windowMessages::setProp(hwnd, kMsgTarget, reinterpret_cast<std::intptr_t>(&target));
        return;
    }
    const windowMessages::WindowProc previous = windowMessages::setWindowProc(hwnd, &MsgTargetWndProc);
    if (!previous)
        return;
    windowMessages::setProp(hwnd, kMsgTarget, reinterpret_cast<std::intptr_t>(&target));
    windowMessages::setProp(hwnd, kOrgWndProc, reinterpret_cast<std::intptr_t>(previous));
}

void UnSubClassWindow(windowMessages::Handle hwnd)
{
    const windowMessages::WindowProc previous = orgWndProc(hwnd);
    if (!previous)
        return;
    windowMessages::setWindowProc(hwnd, previous);
    windowMessages::removeProp(hwnd, kMsgTarget);
    windowMessages::removeProp(hwnd, kOrgWndProc);
}

void UnSubClassTarget(const IMessageTarget& target)
{
    const auto address = reinterpret_cast<std::intptr_t>(&target);
    for (const windowMessages::Handle hwnd : windowMessages::windows())
        if (windowMessages::getProp(hwnd, kMsgTarget) == address)
            UnSubClassWindow(hwnd);
}

windowMessages::Result CallOrgWndProc(windowMessages::Handle hwnd, windowMessages::Message msg,
                                      windowMessages::WParam wParam, windowMessages::LParam lParam)
{
    return windowMessages::callWindowProc(orgWndProc(hwnd), hwnd, msg, wParam, lParam);
}

windowMessages::Result MsgTargetWndProc(windowMessages::Handle hwnd, windowMessages::Message msg,
                                        windowMessages::WParam wParam, windowMessages::LParam lParam)
{
    auto* target = reinterpret_cast<IMessageTarget*>(windowMessages::getProp(hwnd, kMsgTarget));
    if (!target)
        return 0;
    try {
        return target->Message(hwnd, msg, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

std::uint32_t TranslateColor(std::uint32_t color, std::uintptr_t)
{
    switch (color >> 24) {
    case 0x00:
    case 0x02: // an RGB value meant for a palette: the value stands
        return color & 0xFFFFFF;
    case 0x80:
        return systemColors::color(int(color & 0xFF)).value_or(0);
    default:
        // 0x01 indexes a palette; the program's drawing has none.
        return 0;
    }
}

std::int32_t LoWord(std::int32_t value)
{
    return value & 0xFFFF;
}

std::int32_t HiWord(std::int32_t value)
{
    return (value / 65536) & 0xFFFF;
}

} // namespace mSubClass
