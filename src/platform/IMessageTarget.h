#pragma once

class QEvent;
class QObject;

// An object that receives the events of windows it does not own, through
// mSubClass: each event of a window subclassed with it as target comes to
// Message first, before the window and anything else watching it. It hands
// an event on for the window's usual handling by answering false, or at once
// with mSubClass::CallOrgWndProc (then acting on what the window did) and
// answering true; an event it answers true for and does not hand on, the
// window never sees.
//
// A target un-subclasses its windows before it goes (UnSubClassWindow); one
// destroyed while still a target un-subclasses them then, so that no window
// is left sending events to it.
class IMessageTarget
{
public:
    virtual ~IMessageTarget();

    // Does nothing and answers false: the window handles the event as usual.
    virtual bool Message(QObject* hwnd, QEvent* msg);
};
