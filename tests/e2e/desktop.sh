# The desktop an end-to-end test drives, shared by the Linux program's tests
# (through session.sh) and the Windows program's in Wine: an X server of the
# test's own (Xvfb, on the first free display number, which it picks itself
# through -displayfd so that tests may run in parallel) with openbox on it
# (without a window manager Alt+F4 does nothing and a new window gets no
# focus), waits with deadlines, and what the test leaves behind on failure.
# Everything started here is stopped on exit.
#
# Sourced with APP and OUT_DIR set beforehand (TEST_NAME too, if the script's
# name is not the test's). The sourcing script defines AppWindows, the
# program's visible windows titled ゾメルカ, and sets APP_PID when it starts
# the program.
#
# Waits poll with generous upper bounds; a slow machine makes a test slower,
# never red.

set -uo pipefail

TEST_NAME=${TEST_NAME:-$(basename "$0" .sh)}

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

WORK=$(mktemp -d "${TMPDIR:-/tmp}/zomeruka-e2e.XXXXXX")
XVFB_PID=
WM_PID=
BUS_PID=
APP_PID=
APP_STATUS=
mkdir -p "$OUT_DIR"

# RequireTool TOOL PACKAGE: fails the test, naming the Debian package, when
# TOOL is missing.
RequireTool() {
    command -v "$1" >/dev/null && return 0
    printf '%s: FAIL: %s is missing (apt-get install %s)\n' "$TEST_NAME" "$1" "$2" >&2
    exit 1
}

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

# StartDisplay [WINDOW_MANAGER [ARGUMENT...]]: Xvfb, and openbox on it unless
# another window manager is given; exports DISPLAY.
StartDisplay() {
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
}

# A zombie still answers kill -0, so look at the process state instead.
AppRunning() {
    local state
    state=$(awk '{ print $3 }' "/proc/$APP_PID/stat" 2>/dev/null) || return 1
    [ "$state" != Z ]
}

AppWindowCount() { AppWindows | wc -l; }

WindowCountIs() { [ "$(AppWindowCount)" -eq "$1" ]; }

# The message box is the window titled ゾメルカ that is not the main window.
MessageBox() { AppWindows | grep -vx "$MAIN_WINDOW"; }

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

# ExpectExitStatusZero [SECONDS]: waits for the program to end on its own
# (20 s unless told) and checks that it returned 0.
ExpectExitStatusZero() {
    WaitUntil "${1:-20}" "the program did not end" eval '! AppRunning'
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
