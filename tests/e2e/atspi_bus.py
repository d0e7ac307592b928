"""What menu_item.py and box_text.py share: the program's objects on the
accessibility bus (AT-SPI), reached over plain D-Bus."""
import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"


class AccessibilityBus:
    """The session's accessibility bus."""

    def __init__(self):
        session = dbus.SessionBus()
        address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
            dbus_interface="org.a11y.Bus")
        self.bus = dbus.bus.BusConnection(address)

    def node(self, name, path):
        return self.bus.get_object(name, path, introspect=False)

    def children(self, obj):
        return [self.node(n, p) for n, p in obj.GetChildren(dbus_interface=ACCESSIBLE)]

    def applications(self, pid):
        """The root object of each application that process `pid` published."""
        registry = self.node("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
        dbus_daemon = self.bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
        for app in self.children(registry):
            if dbus_daemon.GetConnectionUnixProcessID(
                    app.bus_name, dbus_interface="org.freedesktop.DBus") == pid:
                yield app


def role(obj):
    return str(obj.GetRoleName(dbus_interface=ACCESSIBLE))


def name(obj):
    return str(obj.Get(ACCESSIBLE, "Name", dbus_interface="org.freedesktop.DBus.Properties"))
