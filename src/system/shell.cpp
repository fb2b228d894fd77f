/*
 * Picks the opener for every open: the replacement of the latest live OpenerOverride, each
 * restoring its predecessor when destroyed, else one static DesktopOpener.
 */
#include "system/shell.h"

#include "system/DesktopOpener.h"

namespace shell {

namespace {

IShellOpener*& current()
{
    static IShellOpener* in = nullptr;
    return in;
}

} // namespace

IShellOpener& opener()
{
    static DesktopOpener desktop;
    return current() ? *current() : desktop;
}

OpenerOverride::OpenerOverride(IShellOpener& replacement) : m_previous(current())
{
    current() = &replacement;
}

OpenerOverride::~OpenerOverride()
{
    current() = m_previous;
}

} // namespace shell
