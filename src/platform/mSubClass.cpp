#include "platform/mSubClass.h"

#include "platform/IMessageTarget.h"
#include "system/systemColors.h"

#include <QEvent>
#include <QObject>

#include <set>

namespace {

// The filter in front of a subclassed window.
class MsgTargetFilter : public QObject
{
public:
    MsgTargetFilter(QObject* window, IMessageTarget& target) : QObject(window), target(&target)
    {
        setObjectName(QStringLiteral("MsgTarget"));
        live().insert(this);
        window->installEventFilter(this);
    }
    ~MsgTargetFilter() override { live().erase(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return watched == parent() && mSubClass::MsgTargetWndProc(watched, event);
    }

    // Every filter there is, so that a target going can find its windows.
    static std::set<MsgTargetFilter*>& live()
    {
        static std::set<MsgTargetFilter*> filters;
        return filters;
    }

    IMessageTarget* target;
};

MsgTargetFilter* filterOf(QObject* hwnd)
{
    if (!hwnd)
        return nullptr;
    for (QObject* child : hwnd->children())
        if (auto* filter = dynamic_cast<MsgTargetFilter*>(child))
            return filter;
    return nullptr;
}

} // namespace

namespace mSubClass {

void SubClassWindow(QObject* hwnd, IMessageTarget& target)
{
    if (!hwnd)
        return;
    if (MsgTargetFilter* filter = filterOf(hwnd))
        filter->target = &target;
    else
        new MsgTargetFilter(hwnd, target);
}

void UnSubClassWindow(QObject* hwnd)
{
    delete filterOf(hwnd);
}

void UnSubClassTarget(const IMessageTarget& target)
{
    const std::set<MsgTargetFilter*> filters = MsgTargetFilter::live();
    for (MsgTargetFilter* filter : filters)
        if (filter->target == &target)
            delete filter;
}

bool CallOrgWndProc(QObject* hwnd, QEvent* msg)
{
    if (!filterOf(hwnd) || !msg)
        return false;
    return hwnd->event(msg);
}

bool MsgTargetWndProc(QObject* hwnd, QEvent* msg)
{
    const MsgTargetFilter* filter = filterOf(hwnd);
    if (!filter || !filter->target)
        return false;
    // No error of a target leaves it for Qt's event delivery.
    try {
        return filter->target->Message(hwnd, msg);
    } catch (...) {
        return false;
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
