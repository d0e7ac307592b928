#!/usr/bin/env bash
# The real Windows program in Wine, with Qt's Windows platform plugin, on an X
# server of its own (Xvfb) with openbox: the window opens at its size with its
# title, a typed loan fills the table, Esc stops a never-ending run with its
# box, the version box opens from the menu, and Alt+F4 ends the program with
# status 0. Wine gives the Windows clipboard to X, so the table's Ctrl+C and a
# message box's Ctrl+C are read with xclip.
#
# Usage: e2e.sh WINE_RUN PROGRAM.EXE OUT_DIR
#   WINE_RUN  the build's Wine wrapper, or "wine" for an installed program
set -uo pipefail
WINE_RUN=$1 APP=$2 OUT_DIR=$3
TEST_NAME=windows-$(basename "$APP" .exe)
mkdir -p "$OUT_DIR"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zomeruka-wine-e2e.XXXXXX")
XVFB_PID= WM_PID= APP_PID=

Stop() {
    [ -n "$1" ] && kill "$1" 2>/dev/null && wait "$1" 2>/dev/null
    return 0
}
Cleanup() {
    Stop "$APP_PID"
    Stop "$WM_PID"
    Stop "$XVFB_PID"
    rm -rf "$WORK"
}
trap Cleanup EXIT

Log() { printf '%s: %s\n' "$TEST_NAME" "$*"; }
Fail() {
    printf '%s: FAIL: %s\n' "$TEST_NAME" "$*" >&2
    [ -n "${DISPLAY:-}" ] && import -window root "$OUT_DIR/$TEST_NAME-failure.png" 2>/dev/null &&
        printf 'screen at the failure: %s\n' "$OUT_DIR/$TEST_NAME-failure.png" >&2
    [ -s "$WORK/app.log" ] && { printf -- '--- program output ---\n' >&2; tail -n 40 "$WORK/app.log" >&2; }
    exit 1
}
# WaitUntil SECONDS WHAT COMMAND...: polls COMMAND until it succeeds.
WaitUntil() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || Fail "$what (waited ${seconds} s)"
        sleep 0.2
    done
}

# The program must see this display only and pick Qt's Windows platform.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
Xvfb -displayfd 9 -screen 0 1280x800x24 -nolisten tcp -noreset 9>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
DisplayReady() { grep -q '^[0-9]' "$WORK/display"; }
WaitUntil 20 "Xvfb reports no display number" DisplayReady
export DISPLAY=":$(head -n 1 "$WORK/display")"
openbox --sm-disable >"$WORK/wm.log" 2>&1 &
WM_PID=$!
WindowManagerReady() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
WaitUntil 20 "openbox did not take the screen" WindowManagerReady

# Wine's desktop belongs to the prefix's server, and one started without a
# display (by an offscreen test, or a silent installer) can create no window:
# the program starts a server of its own, on this display.
[ -n "${ZOMERUKA_WINEPREFIX:-}" ] && export WINEPREFIX=$ZOMERUKA_WINEPREFIX
if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1
    timeout 60 wineserver -w >/dev/null 2>&1
fi

AppRunning() { kill -0 "$APP_PID" 2>/dev/null; }
# The program's windows titled ゾメルカ: the main window and each message box.
AppWindows() { xdotool search --all --onlyvisible --name '^ゾメルカ$' 2>/dev/null; }
WindowCountIs() { [ "$(AppWindows | wc -l)" -eq "$1" ]; }
FocusWindow() {
    local window=$1
    FocusIs() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
    xdotool windowactivate "$window" 2>/dev/null
    WaitUntil 20 "window $window did not get the focus" FocusIs
}
Screenshot() { import -window "$1" "$OUT_DIR/$TEST_NAME-$2.png" 2>/dev/null; }
# What Ctrl+C copies in the focused widget, once it has replaced a mark.
Copied() {
    printf 'stale' | xclip -selection clipboard
    local text= deadline=$((SECONDS + 20))
    while [ "$SECONDS" -lt "$deadline" ]; do
        xdotool key "$@"
        sleep 0.3
        text=$(timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | tr -d '\r')
        [ -n "$text" ] && [ "$text" != stale ] && break
    done
    printf '%s\n' "$text"
}

"$WINE_RUN" "$APP" >"$WORK/app.log" 2>&1 &
APP_PID=$!
MainWindowShown() {
    AppRunning || Fail "the program ended before its window appeared"
    WindowCountIs 1
}
WaitUntil 90 "the window titled ゾメルカ did not appear" MainWindowShown
MAIN_WINDOW=$(AppWindows)
# The window opens at its smallest size, 640 x 480 with the frame of the
# window manager, whose title bar is outside the client area.
SizeIs() {
    eval "$(xdotool getwindowgeometry --shell "$MAIN_WINDOW")"
    [ "$WIDTH" -ge 620 ] && [ "$WIDTH" -le 640 ] && [ "$HEIGHT" -ge 440 ] && [ "$HEIGHT" -le 480 ]
}
WaitUntil 20 "the window did not open at 640 x 480 (now $(xdotool getwindowgeometry "$MAIN_WINDOW" | tail -n 1))" SizeIs
FocusWindow "$MAIN_WINDOW"
Screenshot "$MAIN_WINDOW" window
Log "the window opened at ${WIDTH} x ${HEIGHT} (client area)"

# The focus starts in the principal; Tab walks principal, rate, repayment.
xdotool type --delay 30 100000
xdotool key Tab
xdotool type --delay 30 12
xdotool key Tab
xdotool type --delay 30 30000
xdotool key Return
expected=$'100000\t101000\t1000\t1000\t30000\t\t\n71000\t71710\t710\t1710\t30000\t\t\n41710\t42127\t417\t2127\t30000\t\t\n12127\t12248\t121\t2248\t12248\t\t\n\t\t\t\t\t\t'
TableIsFilled() {
    xdotool mousemove --window "$MAIN_WINDOW" 420 320 click 1
    [ "$(Copied ctrl+a ctrl+c)" = "$expected" ]
}
WaitUntil 30 "the table does not show the four months of 100000 / 12 / 30000" TableIsFilled
Screenshot "$MAIN_WINDOW" table
Log "a typed loan filled the table"

# A loan that never ends: 1000000 yen at 12 % earns 10000 a month, the
# repayment; a first bonus of 1 yen passes the check, but both bonus months
# are 0. Enter in the first bonus amount starts it (the month fields take no
# Enter), Esc stops it.
xdotool mousemove --window "$MAIN_WINDOW" 100 57 click 1
xdotool key ctrl+a
xdotool type --delay 30 1000000
for field in 12 10000 1 0 0 0; do
    xdotool key Tab
    xdotool type --delay 30 "$field"
done
xdotool key shift+Tab shift+Tab shift+Tab Return
sleep 1
xdotool key Escape
WaitUntil 20 "no message box after Esc during a run" WindowCountIs 2
box=$(AppWindows | grep -vx "$MAIN_WINDOW")
FocusWindow "$box"
Screenshot "$box" interrupted
text=$(Copied ctrl+c)
[[ $text == *中断しました* ]] || Fail "the box after Esc says '$text', not 中断しました"
xdotool key Return
WaitUntil 20 "Enter did not close the message box" WindowCountIs 1
Log "Esc stopped the never-ending run with 中断しました"

# The version box, from the menu アプリケーション (its first entry).
FocusWindow "$MAIN_WINDOW"
xdotool mousemove --window "$MAIN_WINDOW" 40 10 click 1
sleep 0.5
xdotool key Down Return
WaitUntil 20 "the version box did not open" WindowCountIs 2
box=$(AppWindows | grep -vx "$MAIN_WINDOW")
FocusWindow "$box"
text=$(Copied ctrl+c)
[[ $text == *Ver.* ]] || Fail "the version box says '$text'"
xdotool key Return
WaitUntil 20 "Enter did not close the version box" WindowCountIs 1
Log "the version box opened and closed"

FocusWindow "$MAIN_WINDOW"
xdotool key alt+F4
Ended() { ! AppRunning; }
WaitUntil 30 "Alt+F4 did not end the program" Ended
wait "$APP_PID"
status=$?
APP_PID=
[ "$status" -eq 0 ] || Fail "the program ended with status $status"
Log "Alt+F4 ended the program with status 0"
