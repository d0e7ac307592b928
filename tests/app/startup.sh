#!/usr/bin/env bash
# The real program's start-up check. Without a window system, or with display
# variables that name no server, it must end at once with status 1 and say
# why, in Japanese and English, instead of being aborted inside Qt; with a
# platform that needs no display it must start.
# (With a real X display the end-to-end tests start it.)
#
# Usage: startup.sh ZOMERUKA_EXECUTABLE
set -uo pipefail
APP=$1
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zomeruka-startup.XXXXXX")
PID=
cleanup() {
    [ -n "$PID" ] && kill -KILL "$PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
    echo "startup: FAIL: $*" >&2
    [ -s "$WORK/stderr" ] && sed 's/^/  | /' "$WORK/stderr" >&2
    exit 1
}
[ -x "$APP" ] || fail "no program at $APP"

# Nothing of the caller's desktop: only what each case names.
export XDG_RUNTIME_DIR="$WORK"
without_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)

# Runs the program with the display variables removed and then `assignments`
# made, and expects it to end at once with status 1 and its message. `timeout`
# only keeps a wrongly started window from holding the test until its own time
# limit.
expect_refusal() {
    local what=$1 status
    shift
    "${without_display[@]}" "$@" timeout 60 "$APP" >/dev/null 2>"$WORK/stderr" </dev/null
    status=$?
    [ "$status" -eq 1 ] || fail "$what: exit status $status, not 1"
    # The message is read as UTF-8 whatever locale the program ran in.
    LC_ALL=C.UTF-8 grep -q 'ゾメルカを起動できません' "$WORK/stderr" || fail "$what: no Japanese message"
    grep -q 'zomeruka cannot start: there is no display' "$WORK/stderr" ||
        fail "$what: no English message"
    echo "startup: $what: status 1 with the message"
}

# No display at all, and platforms that need a display they do not have.
expect_refusal "no display variables"
expect_refusal "QT_QPA_PLATFORM=xcb without DISPLAY" QT_QPA_PLATFORM=xcb
expect_refusal "QT_QPA_PLATFORM='wayland;xcb' without either" "QT_QPA_PLATFORM=wayland;xcb"

# Display variables that name no server: an X display number that nothing
# listens on, and a Wayland socket that does not exist.
free=4711
while grep -q "/tmp/.X11-unix/X$free\$" /proc/net/unix || [ -e "/tmp/.X11-unix/X$free" ]; do
    free=$((free + 1))
done
expect_refusal "DISPLAY=:$free with no X server" "DISPLAY=:$free"
expect_refusal "WAYLAND_DISPLAY with no compositor" QT_QPA_PLATFORM=wayland \
    WAYLAND_DISPLAY=zomeruka-no-compositor

# Offscreen needs no display: the program must get past the check and start
# Qt's platform, then wait in its event loop until it is ended from outside.
"${without_display[@]}" QT_QPA_PLATFORM=offscreen "$APP" >/dev/null 2>"$WORK/stderr" </dev/null &
PID=$!
started=
for _ in $(seq 300); do
    kill -0 "$PID" 2>/dev/null || break
    if grep -q 'libqoffscreen' "/proc/$PID/maps" 2>/dev/null &&
        [ "$(awk '{print $3}' "/proc/$PID/stat" 2>/dev/null)" = S ]; then
        started=yes
        break
    fi
    sleep 0.1
done
if [ -z "$started" ]; then
    wait "$PID"
    status=$?
    PID=
    fail "with QT_QPA_PLATFORM=offscreen the program did not start (exit status $status)"
fi
grep -q 'cannot start' "$WORK/stderr" && fail "with QT_QPA_PLATFORM=offscreen it refused to start"
kill -TERM "$PID"
wait "$PID"
status=$?
PID=
[ "$status" -eq 143 ] || fail "with QT_QPA_PLATFORM=offscreen it ended with status $status before it was stopped"
echo "startup: QT_QPA_PLATFORM=offscreen without a display: started, waited, stopped from outside"
