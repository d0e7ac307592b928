#!/usr/bin/python3
"""Prints the screen position (x y, the centre) of the menu entry named TEXT
in an open drop-down of the program's menu bar, found the way a screen reader
finds it: over the accessibility bus (AT-SPI). Only entries that are showing
count; the table's cells are never read. Exits with status 1 when there is
none. (Qt leaves popup menus, such as the table's context menu, out of the
application's accessible tree: they cannot be found this way.)

Usage: menu_item.py PID TEXT"""
import sys

import dbus

from atspi_bus import ACCESSIBLE, AccessibilityBus, name, role

COMPONENT = "org.a11y.atspi.Component"
STATE_SHOWING = 25  # ATSPI_STATE_SHOWING
SCREEN = 0  # ATSPI_COORD_TYPE_SCREEN


def main():
    pid, wanted = int(sys.argv[1]), sys.argv[2]
    bus = AccessibilityBus()

    def showing(obj):
        states = obj.GetState(dbus_interface=ACCESSIBLE)
        return bool(states[STATE_SHOWING // 32] & (1 << (STATE_SHOWING % 32)))

    def find(obj, depth):
        for child in bus.children(obj):
            kind = role(child)
            if kind == "menu item" and name(child) == wanted and showing(child):
                return child
            if kind != "table" and depth < 12:
                found = find(child, depth + 1)
                if found is not None:
                    return found
        return None

    for app in bus.applications(pid):
        item = find(app, 0)
        if item is not None:
            x, y, width, height = item.GetExtents(dbus.UInt32(SCREEN), dbus_interface=COMPONENT)
            print(int(x + width // 2), int(y + height // 2))
            return 0
    print(f"no menu entry {wanted!r} is showing", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
