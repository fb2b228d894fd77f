#pragma once

#include <QList>
#include <QString>

#include <cstdint>

class QObject;

// Window messages and window properties for the program's windows: what its
// parts rely on of window procedures. Every window (a QObject, usually a
// top-level widget) gets a handle the first time one is asked for, and keeps
// it until it is destroyed. A window has a procedure, through which the
// messages sent to it go, and named properties, numbers kept with the handle.
//
// A window starts with defWindowProc, its own handling: Qt's. Replacing the
// procedure (setWindowProc) puts another in front of it; that one receives
// every message first and hands on what it wants handled as usual by calling
// the procedure it replaced. The window's Qt events that stand for messages
// (messageTranslation.h: a key going down, say) then go through the
// procedure too: one that does not hand a message on takes it away from the
// window, and what it returns is what the sender of the message gets.
//
// An event handed on goes to the window's own handling at once, past the
// event filters installed on the window before its handle was given: take a
// window's handle as it is made, before anything else watches its events.
//
// Only the user-interface thread comes here.
namespace windowMessages {

using Handle = std::uint32_t; // 0 is no window
using Message = std::uint32_t;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using Result = std::intptr_t;
using WindowProc = Result (*)(Handle, Message, WParam, LParam);

// The window's handle, given on first use; 0 for no object.
Handle handleOf(QObject* window);
// The window of a handle; nullptr once it is destroyed, or for a handle
// never given.
QObject* windowOf(Handle hwnd);
// Every window with a handle, oldest first.
QList<Handle> windows();

// The window's procedure now; nullptr for no window.
WindowProc windowProc(Handle hwnd);
// Replaces the window's procedure and returns the one replaced; nullptr
// (and nothing changed) for no window or no procedure.
WindowProc setWindowProc(Handle hwnd, WindowProc proc);
// What a procedure returns for a message; 0 when proc is nullptr.
Result callWindowProc(WindowProc proc, Handle hwnd, Message message, WParam wParam, LParam lParam);
// Sends a message through the window's procedure now and returns its answer;
// 0 for no window.
Result sendMessage(Handle hwnd, Message message, WParam wParam, LParam lParam);
// The window's own handling: the Qt event the message came from goes to the
// window as Qt delivers it; a message of a caller's own making is delivered
// as the event it stands for, when there is one. Returns 0.
Result defWindowProc(Handle hwnd, Message message, WParam wParam, LParam lParam);

// Named numbers kept with a window. setProp is false for no window; getProp
// is 0 for a property the window does not have; removeProp returns the value
// it removed, 0 when there was none.
bool setProp(Handle hwnd, const QString& name, std::intptr_t value);
std::intptr_t getProp(Handle hwnd, const QString& name);
std::intptr_t removeProp(Handle hwnd, const QString& name);

} // namespace windowMessages
