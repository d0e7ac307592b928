#!/usr/bin/env bash
# The first frame when the window manager sizes it late, as a busy openbox
# does: it puts the window into a 1 x 1 frame window and gives that frame its
# size only a moment later. The window must still open at its smallest frame,
# 640 x 480, centred on the 1280 x 800 screen; measuring the unfinished frame
# once made it 1273 x 959, partly off the screen.
#
# Usage: frame_sized_late.sh ZOMERUKA_EXECUTABLE SLOW_FRAMER SCREENSHOT_DIR
APP=$1 FRAMER=$2 OUT_DIR=$3
source "$(dirname "$0")/session.sh"

# Longer than the form waits between two looks at its frame, so that it
# certainly looks at the unfinished one.
StartDesktop "$FRAMER" 1
StartApp
MainWindowShown() {
    AppRunning || Fail "the program ended before its window appeared"
    WindowCountIs 1
}
WaitUntil 20 "the window titled ゾメルカ did not appear" MainWindowShown
MAIN_WINDOW=$(AppWindows)
FrameSized() { xprop -id "$MAIN_WINDOW" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }
WaitUntil 20 "the window manager never finished the frame" FrameSized
# The form applies its smallest size and centres itself once it knows the
# frame; wait until the frame stays where it is.
previous=
FrameSettled() {
    local now
    now=$(FrameGeometry "$MAIN_WINDOW") || return 1
    [ "$now" = "$previous" ] && return 0
    previous=$now
    sleep 0.4
    return 1
}
WaitUntil 20 "the window kept moving or resizing" FrameSettled

read -r left top width height <<<"$previous"
[ "$width" -eq 640 ] && [ "$height" -ge 480 ] && [ "$height" -le 500 ] ||
    Fail "the window opened with a frame of ${width} x ${height}, not at its smallest size 640 x 480"
[ $((2 * left + width - 1280)) -ge -2 ] && [ $((2 * left + width - 1280)) -le 2 ] &&
    [ $((2 * top + height - 800)) -ge -2 ] && [ $((2 * top + height - 800)) -le 2 ] ||
    Fail "the window's frame at ${left},${top} (${width} x ${height}) is not centred on the screen"
Log "the frame sized late: ${width} x ${height} at ${left},${top}"
