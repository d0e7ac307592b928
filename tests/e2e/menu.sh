# The window's one menu, "アプリケーション", driven as a user does: a click on
# the menu bar opens the drop-down, the arrow keys pick an item, Enter runs it.
# The menu has no keyboard shortcuts or accelerators to use instead.

# Items of the drop-down, top to bottom.
MENU_ITEMS=(バージョン情報 終了)

# The drop-down is a window of its own, unnamed, beside the window(s) titled
# ゾメルカ.
VisibleWindowCount() {
    xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l
}

ChooseFromMenu() {
    local item=$1 index=-1 i
    for i in "${!MENU_ITEMS[@]}"; do
        [ "${MENU_ITEMS[$i]}" = "$item" ] && index=$i
    done
    [ "$index" -ge 0 ] || Fail "no menu item $item"

    FocusWindow "$MAIN_WINDOW"
    local before
    before=$(VisibleWindowCount)
    DropDownOpen() { [ "$(VisibleWindowCount)" -gt "$before" ]; }
    # "アプリケーション" is the first item of the menu bar, at the top left of
    # the window's client area.
    xdotool mousemove --window "$MAIN_WINDOW" 30 10 click 1
    WaitUntil 20 "the menu アプリケーション did not open" DropDownOpen
    xdotool key --delay 50 $(printf 'Down %.0s' $(seq 0 "$index")) Return
    Log "chose $item from the menu"
}
