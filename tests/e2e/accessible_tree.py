#!/usr/bin/python3
"""Prints what a screen reader finds of the program with process id PID
through AT-SPI: one line per object, indented by its depth, with its role, its
name, its description in parentheses and, after "<-", the names of the objects
it is labelled by. The table's cells are left out.

Usage: accessible_tree.py PID [SECONDS]
Waits up to SECONDS (20) for the program's window to reach the desktop;
exits with status 1 when it does not."""

import sys
import time

import pyatspi


def FindApplication(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid and app.childCount > 0:
            return app
    return None


def LabelNames(accessible):
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return sorted(names)


def Print(accessible, depth):
    role = accessible.getRoleName()
    line = '  ' * depth + f'{role} "{accessible.name}"'
    if accessible.description:
        line += f' ({accessible.description})'
    labels = LabelNames(accessible)
    if labels:
        line += ' <- ' + ', '.join(f'"{name}"' for name in labels)
    print(line)
    if role == 'table':
        return
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            Print(child, depth + 1)


def main():
    pid = int(sys.argv[1])
    deadline = time.monotonic() + (float(sys.argv[2]) if len(sys.argv) > 2 else 20)
    app = FindApplication(pid)
    while app is None:
        if time.monotonic() > deadline:
            print(f'no application with process id {pid} on the accessibility bus',
                  file=sys.stderr)
            return 1
        time.sleep(0.1)
        app = FindApplication(pid)
    for i in range(app.childCount):
        Print(app.getChildAtIndex(i), 0)
    return 0


if __name__ == '__main__':
    sys.exit(main())
