#!/usr/bin/python3
"""Prints the text of each message box the program shows, one line a box
(line breaks inside a box as \\n), read the way a screen reader reads it:
over the accessibility bus (AT-SPI). Only the program's top-level windows and
the boxes' own children are read, never the table's cells.

Usage: box_text.py PID"""
import sys

from atspi_bus import AccessibilityBus, name, role


def main():
    bus = AccessibilityBus()
    for app in bus.applications(int(sys.argv[1])):
        for window in bus.children(app):
            if role(window) != "alert message":
                continue
            labels = [name(c) for c in bus.children(window) if role(c) == "label" and name(c)]
            print(" | ".join(label.replace("\n", "\\n") for label in labels))


if __name__ == "__main__":
    main()
