#!/usr/bin/env bash
# The real program on a desktop: its window opens with the application icon in
# every size and the window class its desktop file names, the version box
# opens from the menu and closes with Enter, and both Alt+F4 and the menu's
# "終了" end the program with exit status 0.
#
# Usage: window_and_menu.sh ZOMERUKA_EXECUTABLE SCREENSHOT_DIR
APP=$1 OUT_DIR=$2
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/menu.sh"

StartDesktop

StartApp
WaitForMainWindow
# Qt publishes the window icon only when the toolkit found it among the
# resources linked into the executable. Six sizes take about 350 KB, beyond
# what xprop prints unless asked for more.
icons=$(xprop -len 1000000 -id "$MAIN_WINDOW" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')
for size in 16 32 48 64 128 256; do
    [[ $icons == *"Icon ($size x $size)"* ]] ||
        Fail "the window does not carry the $size px calculator icon (found: ${icons:-none})"
done
# On X11 the desktop matches the window to its launcher by the window's class.
class=$(xprop -id "$MAIN_WINDOW" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
launcher=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")"/../../data/*.desktop)
[ -n "$class" ] && [ "$class" = "$launcher" ] ||
    Fail "the window's class '$class' is not the desktop file's StartupWMClass '$launcher'"
# The layout asks for less than the smallest frame, 640 x 480, so the window
# opens at that width (its height depends a little on the menu bar's font),
# centred on the 1280 x 800 screen.
ExpectMainFrameAtStart "$MAIN_WINDOW"
read -r left top width height <<<"$(FrameGeometry "$MAIN_WINDOW")"
[ "$width" -eq 640 ] && [ "$height" -ge 480 ] && [ "$height" -le 500 ] ||
    Fail "the window opened with a frame of ${width} x ${height}, not at its smallest size 640 x 480"
[ $((2 * left + width - 1280)) -ge -2 ] && [ $((2 * left + width - 1280)) -le 2 ] &&
    [ $((2 * top + height - 800)) -ge -2 ] && [ $((2 * top + height - 800)) -le 2 ] ||
    Fail "the window's frame at ${left},${top} (${width} x ${height}) is not centred on the screen"
Screenshot "$MAIN_WINDOW" zomeruka-window

ChooseFromMenu バージョン情報
WaitUntil 20 "the version box did not open" WindowCountIs 2
ExpectBoxText 20 "ゾメルカ\\nVer.${ZOMERUKA_VERSION:?set by CTest from the project version}"
box=$(MessageBox)
FocusWindow "$box"
Screenshot "$box" zomeruka-version
xdotool key Return
WaitUntil 20 "Enter did not close the version box" WindowCountIs 1
AppRunning || Fail "the program ended with the version box"

FocusWindow "$MAIN_WINDOW"
xdotool key alt+F4
ExpectExitStatusZero
Log "Alt+F4 ended the program with status 0"

StartApp
WaitForMainWindow
ChooseFromMenu 終了
ExpectExitStatusZero
Log "終了 ended the program with status 0"
