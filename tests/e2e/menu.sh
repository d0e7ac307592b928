# The program's menus driven as a user does: a click opens the window's one
# menu, "アプリケーション" (the table's menu opens by its own keys), and a click
# on the entry picks it. The entry is found by its text over the accessibility
# bus, as a screen reader finds it, so that no test counts entries.

# The drop-down is a window of its own, unnamed, beside the window(s) titled
# ゾメルカ.
VisibleWindowCount() {
    xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l
}

# MenuItemPlace TEXT: the screen position of the open menu's entry TEXT.
MenuItemPlace() { timeout 10 "$E2E_DIR/menu_item.py" "$APP_PID" "$1" 2>>"$WORK/menu_item.log"; }

# ChooseOpenMenuItem TEXT: clicks the entry TEXT of the menu that is open.
ChooseOpenMenuItem() {
    local item=$1 place
    ItemShown() { place=$(MenuItemPlace "$item"); }
    if ! WaitUntilQuiet 20 ItemShown; then
        cat "$WORK/menu_item.log" >&2 2>/dev/null
        Fail "no menu entry $item is showing"
    fi
    local x y
    read -r x y <<<"$place"
    xdotool mousemove "$x" "$y" click 1
    Log "chose $item from the menu"
}

# ChooseFromMenu TEXT: opens "アプリケーション" and chooses its entry TEXT.
ChooseFromMenu() {
    local item=$1
    FocusWindow "$MAIN_WINDOW"
    local before
    before=$(VisibleWindowCount)
    DropDownOpen() { [ "$(VisibleWindowCount)" -gt "$before" ]; }
    # "アプリケーション" is the first item of the menu bar, at the top left of
    # the window's client area.
    xdotool mousemove --window "$MAIN_WINDOW" 30 10 click 1
    WaitUntil 20 "the menu アプリケーション did not open" DropDownOpen
    ChooseOpenMenuItem "$item"
}
