#!/usr/bin/env bash
# The table's context menu on a real desktop: after a calculation a
# right-click in the table opens it (screenshot), its last entry opens the
# summary window with the balance chart (screenshot), and Ctrl+S in the table
# saves the schedule as CSV through the file dialog, by typing a path into it.
#
# Usage: schedule_commands.sh ZOMERUKA_EXECUTABLE SCREENSHOT_DIR
APP=$1 OUT_DIR=$2
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/form.sh"
source "$(dirname "$0")/menu.sh"

# The program's visible window titled exactly $1. (xdotool's --name pattern
# does not tell these Japanese titles apart.)
WindowNamed() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        if [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1" ]; then
            echo "$window"
            return 0
        fi
    done
    return 1
}

StartDesktop
StartApp
WaitForMainWindow

# 40 million yen at 1.2 % paying 116800 a month: 35 years, 420 months.
xdotool type --delay 20 40000000
for field in 1.2 116800; do
    xdotool key Tab
    xdotool type --delay 20 "$field"
done
xdotool key Return
# 420 months and the spare row; the copied text ends without a line break.
WaitUntil 20 "the 35-year schedule did not fill the table" \
    eval '[ "$(TableText | wc -l)" -eq 420 ]'

# The Menu key and Shift+F10 in the table open its context menu, Esc closes
# it; a right-click opens it at the mouse.
before=$(VisibleWindowCount)
MenuOpen() { [ "$(VisibleWindowCount)" -gt "$before" ]; }
MenuClosed() { [ "$(VisibleWindowCount)" -eq "$before" ]; }
for keys in Menu shift+F10; do
    xdotool key "$keys"
    WaitUntil 20 "$keys in the table opened no menu" MenuOpen
    xdotool key Escape
    WaitUntil 20 "Esc did not close the menu opened by $keys" MenuClosed
done
xdotool mousemove --window "$MAIN_WINDOW" "$TABLE_X" "$TABLE_Y" click 3
WaitUntil 20 "a right-click in the table opened no menu" MenuOpen
read -r left top width height <<<"$(FrameGeometry "$MAIN_WINDOW")"
# The menu is a window of its own, over and below the main window: take the
# screen around both.
import -window root -crop "$((width + 60))x$((height + 120))+${left}+${top}" \
    "$OUT_DIR/zomeruka-context-menu.png" || Fail "no screenshot of the context menu"
Log "screenshot $OUT_DIR/zomeruka-context-menu.png"

# Qt leaves popup menus out of the application's accessible tree, so this
# menu's entries cannot be looked up by their text as the menu bar's are: Up
# from the top picks the last entry, プランの比較; six more Ups pass the
# borrowing-capacity, refinancing, rate-change, prepayment and term tools and
# the separator to 返済の概要.
xdotool key --delay 50 Up Up Up Up Up Up Up Return
WaitUntil 20 "返済の概要 did not open its window" eval 'WindowNamed 返済の概要 >/dev/null'
summary=$(WindowNamed 返済の概要)
FocusWindow "$summary"
Screenshot "$summary" zomeruka-summary

# Ctrl+S in the table: the file dialog offers a name with the principal and
# the rate, selected in its name field; a typed path replaces it.
FocusWindow "$MAIN_WINDOW"
xdotool mousemove --window "$MAIN_WINDOW" "$TABLE_X" "$TABLE_Y" click 1
xdotool key ctrl+s
# Qt's own dialog takes the focus when it opens.
DialogFocused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(WindowNamed CSVファイルに保存)" ]; }
WaitUntil 20 "Ctrl+S in the table opened no file dialog" DialogFocused
csv="$WORK/schedule.csv"
xdotool type --delay 20 "$csv"
xdotool key Return
WaitUntil 20 "no CSV file at $csv" test -s "$csv"
[ "$(head -c 3 "$csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] || Fail "the CSV has no byte-order mark"
[ "$(wc -l <"$csv")" -eq 421 ] || Fail "the CSV does not hold a title line and 420 months"
grep -q $'^420,35,12,' "$csv" || Fail "the CSV's last month is not month 12 of year 35"
Log "saved $csv"

FocusWindow "$MAIN_WINDOW"
xdotool key alt+F4
ExpectExitStatusZero
Log "closed with status 0"
