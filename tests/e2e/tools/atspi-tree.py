#!/usr/bin/python3
# What a screen reader finds of the programs on the session bus named in
# DBUS_SESSION_BUS_ADDRESS, read through AT-SPI as Orca reads it: one line per
# element, "[role] name", indented by depth, and " [checked]" after an
# element whose state is checked or pressed.
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def dump(element, depth, out):
    try:
        states = element.get_state_set()
        checked = states.contains(Atspi.StateType.CHECKED) or states.contains(Atspi.StateType.PRESSED)
        out.append("  " * depth + "[%s] %s%s" % (element.get_role_name(), element.get_name(),
                                                 " [checked]" if checked else ""))
        count = element.get_child_count()
    except Exception:
        return
    if depth > 16:
        return
    for i in range(min(count, 200)):
        child = element.get_child_at_index(i)
        if child is not None:
            dump(child, depth + 1, out)


desktop = Atspi.get_desktop(0)
lines = []
for i in range(desktop.get_child_count()):
    application = desktop.get_child_at_index(i)
    if application is not None:
        dump(application, 0, lines)
sys.stdout.write("\n".join(lines) + "\n")
