#include "system/windowMessages.h"

#include "system/messageTranslation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <map>
#include <vector>

namespace {

using namespace windowMessages;

// A Qt event on its way through a window's procedure as a message.
struct InFlight
{
    QEvent* event;
    messageTranslation::Parts message;
    bool delivered = false;
};

struct Window
{
    QPointer<QObject> object;
    WindowProc proc = &defWindowProc;
    std::map<QString, std::intptr_t> props;
    // Innermost last: a procedure may send the window further messages.
    std::vector<InFlight*> inFlight;
};

// Sees every event of the windows with a handle, and turns those that stand
// for messages into messages while the window has a procedure of its own.
class EventRouter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

struct Registry
{
    std::map<Handle, Window> windows;
    std::map<QObject*, Handle> handles;
    Handle last = 0;
    QPointer<EventRouter> router;
};

Registry& registry()
{
    static Registry r;
    return r;
}

Window* find(Handle hwnd)
{
    auto& windows = registry().windows;
    const auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : &it->second;
}

void forget(Handle hwnd)
{
    Registry& r = registry();
    const auto it = r.windows.find(hwnd);
    if (it == r.windows.end())
        return;
    for (auto h = r.handles.begin(); h != r.handles.end(); ++h) {
        if (h->second == hwnd) {
            r.handles.erase(h);
            break;
        }
    }
    r.windows.erase(it);
}

Result callGuarded(WindowProc proc, Handle hwnd, Message message, WParam wParam, LParam lParam)
{
    // No error of a procedure leaves it for Qt's event delivery.
    try {
        return proc ? proc(hwnd, message, wParam, lParam) : 0;
    } catch (...) {
        return 0;
    }
}

bool EventRouter::eventFilter(QObject* watched, QEvent* event)
{
    const auto h = registry().handles.find(watched);
    if (h == registry().handles.end())
        return false;
    const Handle hwnd = h->second;
    Window* window = find(hwnd);
    // A plain window handles its events as Qt does, untouched.
    if (!window || window->proc == &defWindowProc)
        return false;
    const auto message = messageTranslation::toMessage(*event);
    if (!message)
        return false;

    InFlight flight{event, *message};
    window->inFlight.push_back(&flight);
    callGuarded(window->proc, hwnd, message->message, message->wParam, message->lParam);
    // The window may be gone by now, and the procedure's own messages come
    // and go before this one: take this flight off wherever it sits.
    if (Window* still = find(hwnd))
        std::erase(still->inFlight, &flight);
    // Taken away from the window: nobody else is to see it.
    if (!flight.delivered)
        event->accept();
    return true;
}

} // namespace

namespace windowMessages {

Handle handleOf(QObject* object)
{
    if (!object)
        return 0;
    Registry& r = registry();
    if (const auto it = r.handles.find(object); it != r.handles.end())
        return it->second;
    if (!r.router)
        r.router = new EventRouter(QCoreApplication::instance());
    const Handle hwnd = ++r.last;
    r.windows[hwnd].object = object;
    r.handles[object] = hwnd;
    object->installEventFilter(r.router);
    // A destroyed window leaves nothing behind: no procedure, no property.
    QObject::connect(object, &QObject::destroyed, r.router, [hwnd] { forget(hwnd); });
    return hwnd;
}

QObject* windowOf(Handle hwnd)
{
    const Window* window = find(hwnd);
    return window ? window->object.data() : nullptr;
}

QList<Handle> windows()
{
    QList<Handle> list;
    for (const auto& [hwnd, window] : registry().windows)
        list.append(hwnd);
    return list;
}

WindowProc windowProc(Handle hwnd)
{
    const Window* window = find(hwnd);
    return window ? window->proc : nullptr;
}

WindowProc setWindowProc(Handle hwnd, WindowProc proc)
{
    Window* window = find(hwnd);
    if (!window || !proc)
        return nullptr;
    const WindowProc previous = window->proc;
    window->proc = proc;
    return previous;
}

Result callWindowProc(WindowProc proc, Handle hwnd, Message message, WParam wParam, LParam lParam)
{
    return callGuarded(proc, hwnd, message, wParam, lParam);
}

Result sendMessage(Handle hwnd, Message message, WParam wParam, LParam lParam)
{
    const Window* window = find(hwnd);
    return window ? callGuarded(window->proc, hwnd, message, wParam, lParam) : 0;
}

Result defWindowProc(Handle hwnd, Message message, WParam wParam, LParam lParam)
{
    Window* window = find(hwnd);
    if (!window || !window->object)
        return 0;
    QPointer<QObject> object = window->object;
    // The event being routed, handed on as it came: Qt handles it now, so
    // that the caller sees its effect when this returns.
    if (!window->inFlight.empty()) {
        InFlight* flight = window->inFlight.back();
        const messageTranslation::Parts& m = flight->message;
        if (!flight->delivered && m.message == message && m.wParam == wParam && m.lParam == lParam) {
            flight->delivered = true;
            object->event(flight->event);
            return 0;
        }
    }
    if (const auto event = messageTranslation::toEvent({message, wParam, lParam}))
        object->event(event.get());
    return 0;
}

bool setProp(Handle hwnd, const QString& name, std::intptr_t value)
{
    Window* window = find(hwnd);
    if (!window)
        return false;
    window->props[name] = value;
    return true;
}

std::intptr_t getProp(Handle hwnd, const QString& name)
{
    const Window* window = find(hwnd);
    if (!window)
        return 0;
    const auto it = window->props.find(name);
    return it == window->props.end() ? 0 : it->second;
}

std::intptr_t removeProp(Handle hwnd, const QString& name)
{
    Window* window = find(hwnd);
    if (!window)
        return 0;
    const auto it = window->props.find(name);
    if (it == window->props.end())
        return 0;
    const std::intptr_t value = it->second;
    window->props.erase(it);
    return value;
}

} // namespace windowMessages
