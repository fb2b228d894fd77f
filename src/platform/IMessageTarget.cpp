/*
 * Detaches this target from every window it watches when destroyed; the default handler declines
 * every event.
 */
#include "platform/IMessageTarget.h"

#include "platform/mSubClass.h"

IMessageTarget::~IMessageTarget()
{
    mSubClass::UnSubClassTarget(*this);
}

bool IMessageTarget::Message(QObject*, QEvent*)
{
    return false;
}
