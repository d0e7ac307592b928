#!/usr/bin/python3
"""Prints the text of each message box the program shows, one line a box
(line breaks inside a box as \\n), read the way a screen reader reads it:
over the accessibility bus (AT-SPI). Only the program's top-level windows and
the boxes' own children are read, never the table's cells.

Usage: box_text.py PID"""
import sys

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"


def main():
    pid = int(sys.argv[1])
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
        dbus_interface="org.a11y.Bus")
    bus = dbus.bus.BusConnection(address)

    def node(name, path):
        return bus.get_object(name, path, introspect=False)

    def role(obj):
        return str(obj.GetRoleName(dbus_interface=ACCESSIBLE))

    def text(obj):
        return str(obj.Get(ACCESSIBLE, "Name", dbus_interface="org.freedesktop.DBus.Properties"))

    def children(obj):
        return [node(n, p) for n, p in obj.GetChildren(dbus_interface=ACCESSIBLE)]

    registry = node("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    for app in children(registry):
        owner = app.bus_name
        app_pid = bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus").GetConnectionUnixProcessID(
            owner, dbus_interface="org.freedesktop.DBus")
        if app_pid != pid:
            continue
        for window in children(app):
            if role(window) != "alert message":
                continue
            labels = [text(c) for c in children(window) if role(c) == "label" and text(c)]
            print(" | ".join(label.replace("\n", "\\n") for label in labels))


if __name__ == "__main__":
    main()
