#!/usr/bin/env bash
# The real Windows program in Wine, with Qt's Windows platform plugin, on an X
# server of its own (Xvfb) with openbox: the window opens at its size with its
# title, a typed loan fills the table, Esc stops a never-ending run with its
# box, the version box opens from the menu, and Alt+F4 ends the program with
# status 0.
#
# The desktop, the waits and the main window's fields and table are the Linux
# tests' own (tests/e2e/desktop.sh and form.sh). What differs is Wine's:
# Wine gives the Windows clipboard to X, so the table's Ctrl+C and a message
# box's Ctrl+C are read with xclip, where the Linux tests read boxes over the
# accessibility bus, which a Windows program under Wine does not join; and
# Wine's windows carry the process id of Wine, not of the program started
# here. (The Linux session, with its private settings and its session bus, is
# the Linux program's: session.sh is not used.)
#
# Usage: e2e.sh WINE_RUN PROGRAM.EXE OUT_DIR
#   WINE_RUN  the build's Wine wrapper, or "wine" for an installed program
WINE_RUN=$1 APP=$2 OUT_DIR=$3
TEST_NAME=windows-$(basename "$APP" .exe)
E2E_DIR=$(cd "$(dirname "$0")/../e2e" && pwd)
source "$E2E_DIR/desktop.sh"
source "$E2E_DIR/form.sh"

declare -A TOOL_PACKAGES=([Xvfb]=xvfb [openbox]=openbox [xdotool]=xdotool
    [xprop]=x11-utils [xwininfo]=x11-utils [xclip]=xclip [import]=imagemagick
    [wineserver]=wine)
for tool in "${!TOOL_PACKAGES[@]}"; do
    RequireTool "$tool" "${TOOL_PACKAGES[$tool]}"
done
[ -f "$APP" ] || Fail "no program at $APP"

# The program's windows titled ゾメルカ, on this display of the test's own:
# the main window and each message box.
AppWindows() { xdotool search --onlyvisible --name '^ゾメルカ$' 2>/dev/null; }
# Every visible window on the display, named or not (a drop-down menu is not).
VisibleWindows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }

# ExpectCopiedText SECONDS WHAT TEXT: polls Ctrl+C in the focused window until
# the clipboard holds TEXT somewhere in it (a Windows message box copies its
# caption, text and buttons).
ExpectCopiedText() {
    local seconds=$1 what=$2 expected=$3 text=
    Copied() {
        xdotool key ctrl+c
        text=$(timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | tr -d '\r')
        [[ $text == *"$expected"* ]]
    }
    WaitUntilQuiet "$seconds" Copied || Fail "$what: it copies '$text'"
}

# The program must see this display only and pick Qt's Windows platform.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
StartDisplay
Log "display $DISPLAY"

# Wine's desktop belongs to the prefix's server, and one started without a
# display (by an offscreen test, or a silent installer) can create no window:
# the program starts a server of its own, on this display.
[ -n "${ZOMERUKA_WINEPREFIX:-}" ] && export WINEPREFIX=$ZOMERUKA_WINEPREFIX
if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1
    timeout 60 wineserver -w >/dev/null 2>&1
fi

"$WINE_RUN" "$APP" >"$WORK/app.log" 2>&1 &
APP_PID=$!
MainWindowShown() {
    AppRunning || Fail "the program ended before its window appeared"
    WindowCountIs 1
}
# Wine starts its services first: longer than a Linux program.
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
Screenshot "$MAIN_WINDOW" "$TEST_NAME-window"
Log "the window opened at ${WIDTH} x ${HEIGHT} (client area)"

# The focus starts in the principal; Tab walks principal, rate, repayment.
xdotool type --delay 30 100000
xdotool key Tab
xdotool type --delay 30 12
xdotool key Tab
xdotool type --delay 30 30000
xdotool key Return
ExpectTable 30 "the table does not show the four months of 100000 / 12 / 30000" \
    $'100000\t101000\t1000\t1000\t30000\t\t' \
    $'71000\t71710\t710\t1710\t30000\t\t' \
    $'41710\t42127\t417\t2127\t30000\t\t' \
    $'12127\t12248\t121\t2248\t12248\t\t'
Screenshot "$MAIN_WINDOW" "$TEST_NAME-table"
Log "a typed loan filled the table"

# A loan that never ends, started with Enter in the first bonus amount, runs
# until Esc in a field stops it.
ClickField Edit1
xdotool key ctrl+a
TypeNeverEndingLoan
xdotool key Return
WaitUntil 30 "the never-ending loan did not start filling the table" NeverEndingLoanRuns
ClickField Edit3
xdotool key Escape
WaitUntil 20 "no message box after Esc during a run" WindowCountIs 2
box=$(MessageBox)
FocusWindow "$box"
Screenshot "$box" "$TEST_NAME-interrupted"
ExpectCopiedText 20 "the box after Esc does not say 中断しました" 中断しました
xdotool key Return
WaitUntil 20 "Enter did not close the message box" WindowCountIs 1
Log "Esc stopped the never-ending run with 中断しました"

# The version box, from the menu アプリケーション (its first entry): the
# keys go to the drop-down once it is there.
FocusWindow "$MAIN_WINDOW"
# The drop-down is a window that was not there before the click.
windows_before=$(VisibleWindows)
MenuOpen() { [ -n "$(comm -13 <(printf '%s\n' "$windows_before") <(VisibleWindows))" ]; }
xdotool mousemove --window "$MAIN_WINDOW" 40 10 click 1
WaitUntil 20 "the menu アプリケーション did not open" MenuOpen
xdotool key Down Return
WaitUntil 20 "the version box did not open" WindowCountIs 2
box=$(MessageBox)
FocusWindow "$box"
ExpectCopiedText 20 "the version box shows no version" Ver.
xdotool key Return
WaitUntil 20 "Enter did not close the version box" WindowCountIs 1
Log "the version box opened and closed"

FocusWindow "$MAIN_WINDOW"
xdotool key alt+F4
ExpectExitStatusZero 30
Log "Alt+F4 ended the program with status 0"
