# Shared by the Linux program's end-to-end tests, sourced with two arguments
# set beforehand:
#   APP      the zomeruka executable
#   OUT_DIR  where screenshots (and, on failure, the program's log) are left
#
# The desktop itself (the X server, the window manager, waits, failures) is
# desktop.sh's, which the Windows program's test shares; here is what the
# Linux program needs besides: a private session with its own settings, a
# session bus for the accessibility bus that message boxes are read through,
# and the program's windows found by its process.

set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

# Debian package of each tool the tests drive the desktop with; message boxes
# are read over the accessibility bus (AT-SPI) with Debian's own Python.
declare -A TOOL_PACKAGES=([Xvfb]=xvfb [openbox]=openbox [xdotool]=xdotool
    [xprop]=x11-utils [xclip]=xclip [import]=imagemagick [dbus-daemon]=dbus-daemon
    [/usr/libexec/at-spi-bus-launcher]=at-spi2-core [/usr/bin/python3]=python3-dbus)
for tool in "${!TOOL_PACKAGES[@]}"; do
    RequireTool "$tool" "${TOOL_PACKAGES[$tool]}"
done
if ! /usr/bin/python3 -c 'import dbus' 2>/dev/null; then
    printf '%s: FAIL: python3-dbus is missing (apt-get install python3-dbus)\n' "$TEST_NAME" >&2
    exit 1
fi
[ -x "$APP" ] || { printf '%s: FAIL: no program at %s\n' "$TEST_NAME" "$APP" >&2; exit 1; }

# The program must see this private display only, not the caller's desktop,
# the offscreen platform that ./test sets for the QtTest suites, an input
# method of the caller's session, or the caller's settings.
unset DISPLAY QT_QPA_PLATFORM WAYLAND_DISPLAY QT_IM_MODULE XMODIFIERS DBUS_SESSION_BUS_ADDRESS
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export LC_ALL=C.UTF-8

# StartDesktop [WINDOW_MANAGER [ARGUMENT...]]: the display with openbox unless
# another window manager is given (desktop.sh's StartDisplay), and a session
# bus.
StartDesktop() {
    StartDisplay "$@"

    # A session bus of its own, on which the accessibility bus starts when
    # the program first asks for it; the program publishes its windows there.
    dbus-daemon --session --fork --print-address=3 --print-pid=4 \
        3>"$WORK/bus" 4>"$WORK/bus.pid" 2>"$WORK/bus.log" || Fail "no session bus"
    BUS_PID=$(head -n 1 "$WORK/bus.pid")
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")
    export DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    Log "desktop on $DISPLAY"
}

StartApp() {
    APP_STATUS=
    "$APP" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
}

# The program's visible windows titled ゾメルカ: the main window, and each
# message box, which carries the application title as its caption.
AppWindows() {
    xdotool search --all --onlyvisible --pid "$APP_PID" --name '^ゾメルカ$' 2>/dev/null
}

# Waits for the main window and gives it the keyboard focus; sets MAIN_WINDOW.
WaitForMainWindow() {
    MainWindowShown() {
        AppRunning || Fail "the program ended before its window appeared"
        WindowCountIs 1
    }
    WaitUntil 20 "the window titled ゾメルカ did not appear" MainWindowShown
    MAIN_WINDOW=$(AppWindows)
    # Once the window manager has framed it, the window grows to its smallest
    # frame size and centres itself again; clicks and screenshots wait for
    # that size. (Where it ends up is window_and_menu's business.)
    MainFrameAtSmallestSize() { FrameIsSmallest "$MAIN_WINDOW"; }
    WaitUntilQuiet 20 MainFrameAtSmallestSize ||
        Fail "the window's frame is $(FrameGeometry "$MAIN_WINDOW" 2>/dev/null | tr ' ' ,) (left,top,width,height), not at its smallest size 640 x 480"
    FocusWindow "$MAIN_WINDOW"
}

# FrameIsSmallest WINDOW: true once the window manager has framed WINDOW and
# the frame has the main window's smallest size, 640 x 480 (its height a few
# pixels more with a taller menu-bar font). Sets FRAME to the frame's left,
# top, width and height.
FrameIsSmallest() {
    local width height
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' || return 1
    FRAME=$(FrameGeometry "$1" 2>/dev/null) || return 1
    read -r _ _ width height <<<"$FRAME"
    [ -n "$height" ] && [ "$width" -eq 640 ] && [ "$height" -ge 480 ] && [ "$height" -le 500 ]
}

# ExpectMainFrameAtStart WINDOW: waits until the main window's frame is where
# it opens, at its smallest size and centred on the 1280 x 800 screen; fails
# with the frame last seen.
ExpectMainFrameAtStart() {
    local window=$1
    AtStart() {
        local left top width height
        FrameIsSmallest "$window" || return 1
        read -r left top width height <<<"$FRAME"
        [ $((2 * left + width - 1280)) -ge -2 ] && [ $((2 * left + width - 1280)) -le 2 ] &&
            [ $((2 * top + height - 800)) -ge -2 ] && [ $((2 * top + height - 800)) -le 2 ]
    }
    WaitUntilQuiet 20 AtStart ||
        Fail "the window's frame is $(FrameGeometry "$window" 2>/dev/null | tr ' ' ,) (left,top,width,height), not 640 x 480 centred on the 1280 x 800 screen"
}

# Prints the text of each open message box of the program, one line a box,
# line breaks inside it written as \n.
BoxTexts() { timeout 10 "$E2E_DIR/box_text.py" "$APP_PID" 2>>"$WORK/box_text.log"; }

# ExpectBoxText SECONDS TEXT: polls until the one open box shows TEXT (line
# breaks written as \n); on failure shows what the boxes showed.
ExpectBoxText() {
    local seconds=$1 expected=$2
    BoxShows() { [ "$(BoxTexts)" = "$expected" ]; }
    if ! WaitUntilQuiet "$seconds" BoxShows; then
        printf 'expected box text: %s\nboxes showed: %s\n' "$expected" "$(BoxTexts)" >&2
        cat "$WORK/box_text.log" >&2 2>/dev/null
        Fail "the message box does not show $expected"
    fi
}
