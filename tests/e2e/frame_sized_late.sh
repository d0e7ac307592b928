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
# The form applies its smallest size and centres itself once it knows the
# frame: wait for the frame to be there.
ExpectMainFrameAtStart "$MAIN_WINDOW"
read -r left top width height <<<"$(FrameGeometry "$MAIN_WINDOW")"
Log "the frame sized late: ${width} x ${height} at ${left},${top}"
