#include "platform/IMessageTarget.h"

#include "platform/mSubClass.h"

IMessageTarget::~IMessageTarget()
{
    mSubClass::UnSubClassTarget(*this);
}

windowMessages::Result IMessageTarget::Message(windowMessages::Handle, windowMessages::Message, windowMessages::WParam,
                                               windowMessages::LParam)
{
    return 0;
}
