# Shared by the end-to-end tests, sourced with two arguments set beforehand:
#   APP      the zomeruka executable
#   OUT_DIR  where screenshots (and, on failure, the program's log) are left
#
# Each test gets an X server of its own (Xvfb, on the first free display
# number, which it picks itself through -displayfd so that tests may run in
# parallel), and openbox on it: without a window manager Alt+F4 does nothing
# and a new window gets no focus. Everything started here is stopped on exit.
#
# Waits poll with generous upper bounds; a slow machine makes a test slower,
# never red.

set -uo pipefail

TEST_NAME=$(basename "$0" .sh)

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Debian package of each tool the tests drive the desktop with; message boxes
# are read over the accessibility bus (AT-SPI) with Debian's own Python.
declare -A TOOL_PACKAGES=([Xvfb]=xvfb [openbox]=openbox [xdotool]=xdotool
    [xprop]=x11-utils [xclip]=xclip [import]=imagemagick [dbus-daemon]=dbus-daemon
    [/usr/libexec/at-spi-bus-launcher]=at-spi2-core [/usr/bin/python3]=python3-dbus)
for tool in "${!TOOL_PACKAGES[@]}"; do
    if ! command -v "$tool" >/dev/null; then
        printf '%s: FAIL: %s is missing (apt-get install %s)\n' \
            "$TEST_NAME" "$tool" "${TOOL_PACKAGES[$tool]}" >&2
        exit 1
    fi
done
if ! /usr/bin/python3 -c 'import dbus' 2>/dev/null; then
    printf '%s: FAIL: python3-dbus is missing (apt-get install python3-dbus)\n' "$TEST_NAME" >&2
    exit 1
fi
[ -x "$APP" ] || { printf '%s: FAIL: no program at %s\n' "$TEST_NAME" "$APP" >&2; exit 1; }
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zomeruka-e2e.XXXXXX")
XVFB_PID=
WM_PID=
BUS_PID=
APP_PID=
APP_STATUS=

# The program must see this private display only, not the caller's desktop,
# the offscreen platform that ./test sets for the QtTest suites, an input
# method of the caller's session, or the caller's settings.
unset DISPLAY QT_QPA_PLATFORM WAYLAND_DISPLAY QT_IM_MODULE XMODIFIERS DBUS_SESSION_BUS_ADDRESS
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export LC_ALL=C.UTF-8
mkdir -p "$OUT_DIR"

StopProcess() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

Cleanup() {
    StopProcess "$APP_PID"
    StopProcess "$WM_PID"
    # The accessibility bus and its registry end with the session bus.
    StopProcess "$BUS_PID"
    StopProcess "$XVFB_PID"
    rm -rf "$WORK"
}
trap Cleanup EXIT
trap 'exit 130' INT TERM

Log() { printf '%s: %s\n' "$TEST_NAME" "$*"; }

Fail() {
    printf '%s: FAIL: %s\n' "$TEST_NAME" "$*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        import -window root "$OUT_DIR/$TEST_NAME-failure.png" 2>/dev/null &&
            printf 'screen at the failure: %s\n' "$OUT_DIR/$TEST_NAME-failure.png" >&2
    fi
    if [ -s "$WORK/app.log" ]; then
        printf -- '--- program output ---\n' >&2
        cat "$WORK/app.log" >&2
    fi
    exit 1
}

# WaitUntil SECONDS WHAT COMMAND...: polls COMMAND every 0.1 s until it
# succeeds; fails the test with WHAT after SECONDS.
WaitUntil() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || Fail "$what (waited ${seconds} s)"
        sleep 0.1
    done
}

# WaitUntilQuiet SECONDS COMMAND...: as WaitUntil, but returns 1 at the
# deadline instead of failing, for callers that explain the failure.
WaitUntilQuiet() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# StartDesktop [WINDOW_MANAGER [ARGUMENT...]]: openbox unless another window
# manager is given.
StartDesktop() {
    [ $# -gt 0 ] || set -- openbox --sm-disable
    local manager
    manager=$(basename "$1")
    Xvfb -displayfd 9 -screen 0 1280x800x24 -nolisten tcp -noreset \
        9>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    DisplayReady() {
        kill -0 "$XVFB_PID" 2>/dev/null || { cat "$WORK/xvfb.log" >&2; Fail "Xvfb did not start"; }
        grep -q '^[0-9]' "$WORK/display"
    }
    WaitUntil 20 "Xvfb reports no display number" DisplayReady
    export DISPLAY=":$(head -n 1 "$WORK/display")"

    "$@" >"$WORK/wm.log" 2>&1 &
    WM_PID=$!
    WindowManagerReady() {
        kill -0 "$WM_PID" 2>/dev/null || { cat "$WORK/wm.log" >&2; Fail "$manager did not start"; }
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
    }
    WaitUntil 20 "$manager did not take the screen" WindowManagerReady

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

# A zombie still answers kill -0, so look at the process state instead.
AppRunning() {
    local state
    state=$(awk '{ print $3 }' "/proc/$APP_PID/stat" 2>/dev/null) || return 1
    [ "$state" != Z ]
}

# The program's visible windows titled ゾメルカ: the main window, and each
# message box, which carries the application title as its caption.
AppWindows() {
    xdotool search --all --onlyvisible --pid "$APP_PID" --name '^ゾメルカ$' 2>/dev/null
}

AppWindowCount() { AppWindows | wc -l; }

WindowCountIs() { [ "$(AppWindowCount)" -eq "$1" ]; }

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

FocusWindow() {
    local window=$1
    FocusIs() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
    xdotool windowactivate "$window" 2>/dev/null
    WaitUntil 20 "window $window did not get the focus" FocusIs
}

# Prints the left, top, width and height of a window with the window
# manager's frame around it.
FrameGeometry() {
    local window=$1 info extents
    info=$(xwininfo -id "$window") || return 1
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ' ')
    local x y w h l r t b
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/^ *Width: *//p' <<<"$info")
    h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# The message box is the window titled ゾメルカ that is not the main window.
MessageBox() { AppWindows | grep -vx "$MAIN_WINDOW"; }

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

# Waits for the program to end on its own and checks that it returned 0.
ExpectExitStatusZero() {
    WaitUntil 20 "the program did not end" eval '! AppRunning'
    wait "$APP_PID"
    APP_STATUS=$?
    APP_PID=
    [ "$APP_STATUS" -eq 0 ] || Fail "the program ended with status $APP_STATUS"
}

Screenshot() {
    local window=$1 name=$2
    import -window "$window" "$OUT_DIR/$name.png" || Fail "no screenshot of window $window"
    Log "screenshot $OUT_DIR/$name.png"
}
