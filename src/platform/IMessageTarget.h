#pragma once

#include "system/windowMessages.h"

// An object that receives the messages of windows it does not own, through
// mSubClass: each message of a window subclassed with it as target comes to
// Message first, which returns what the sender of the message gets. It hands
// a message on for the window's usual handling with mSubClass::CallOrgWndProc;
// one it does not hand on, the window never sees.
//
// A target un-subclasses its windows before it goes (UnSubClassWindow); one
// destroyed while still a target un-subclasses them then, so that no window
// is left sending messages to it.
class IMessageTarget
{
public:
    virtual ~IMessageTarget();

    // Does nothing and returns 0.
    virtual windowMessages::Result Message(windowMessages::Handle hwnd, windowMessages::Message msg,
                                           windowMessages::WParam wParam, windowMessages::LParam lParam);
};
