#!/usr/bin/env bash
# The real program as a screen reader meets it over AT-SPI: a session bus and
# the accessibility bus started as a desktop starts them, the screen-reader
# switch turned on as a screen reader turns it on, and the program's tree of
# roles, names and label links read back with pyatspi. Then a principal typed
# into the first field: its label echoes the amount, the field keeps its name.
#
# Usage: accessibility.sh ZOMERUKA_EXECUTABLE SCREENSHOT_DIR
APP=$1 OUT_DIR=$2
source "$(dirname "$0")/session.sh"

TREE="$(dirname "$0")/accessible_tree.py"
LAUNCHER=/usr/libexec/at-spi-bus-launcher
# pyatspi is a package of Debian's own Python, whatever python3 is first on PATH.
PYTHON=/usr/bin/python3
"$PYTHON" -c 'import pyatspi' 2>/dev/null ||
    Fail "pyatspi is missing (apt-get install python3-pyatspi)"
[ -x "$LAUNCHER" ] || Fail "no $LAUNCHER (apt-get install at-spi2-core)"
command -v dbus-daemon >/dev/null || Fail "dbus-daemon is missing (apt-get install dbus-daemon)"
command -v dbus-send >/dev/null || Fail "dbus-send is missing (apt-get install dbus-bin)"

BUS_PID=
LAUNCHER_PID=
trap 'StopProcess "$APP_PID"; APP_PID=; StopProcess "$LAUNCHER_PID"; StopProcess "$BUS_PID"; Cleanup' EXIT

StartAccessibilityBus() {
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$WORK/bus" \
        >"$WORK/dbus.log" 2>&1 &
    BUS_PID=$!
    BusReady() {
        kill -0 "$BUS_PID" 2>/dev/null || { cat "$WORK/dbus.log" >&2; Fail "dbus-daemon did not start"; }
        grep -q '^unix:' "$WORK/bus"
    }
    WaitUntil 20 "dbus-daemon reports no address" BusReady
    export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")

    "$LAUNCHER" --launch-immediately >"$WORK/launcher.log" 2>&1 &
    LAUNCHER_PID=$!
    LauncherReady() {
        kill -0 "$LAUNCHER_PID" 2>/dev/null || { cat "$WORK/launcher.log" >&2; Fail "at-spi-bus-launcher did not start"; }
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
    }
    WaitUntil 20 "at-spi-bus-launcher did not take its name on the session bus" LauncherReady
    # What a screen reader sets when it starts; applications read it at start.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
        string:ScreenReaderEnabled variant:boolean:true >/dev/null ||
        Fail "the screen-reader switch could not be turned on"
}

# Prints the program's accessible tree; fails the test when it cannot be read.
Tree() {
    timeout 60 "$PYTHON" "$TREE" "$APP_PID" 20 2>"$WORK/tree.log" || {
        cat "$WORK/tree.log" >&2
        Fail "the program's accessible tree could not be read"
    }
}

StartDesktop
StartAccessibilityBus
StartApp
WaitForMainWindow

expected='frame "ゾメルカ"
  filler ""
    panel "入力"
      label "元本"
      text "元本" <- "元本"
      label "金利(%)"
      text "金利(%)" <- "金利(%)"
      label "返済"
      text "返済" <- "返済"
      label "月々の最低支払い金額"
      label "0円"
      panel "ボーナス加算額"
        label "1回目:" <- "ボーナス加算額"
        text "1回目ボーナス" <- "1回目:", "ボーナス加算額"
        label "2回目:" <- "ボーナス加算額"
        text "2回目ボーナス" <- "2回目:", "ボーナス加算額"
        label "支払い開始より～ヶ月目" <- "ボーナス加算額"
        label "1回目" <- "ボーナス加算額"
        text "1回目の月" (支払い開始より～ヶ月目) <- "1回目", "ボーナス加算額"
        label "2回目" <- "ボーナス加算額"
        text "2回目の月" (支払い開始より～ヶ月目) <- "2回目", "ボーナス加算額"
      push button "計算"
    table "返済表"
  menu bar "メニュー"
    menu item "アプリケーション"
      popup menu "アプリケーション"
        menu item "バージョン情報"
        menu item "終了"'
tree=$(Tree)
[ "$tree" = "$expected" ] ||
    Fail "the accessible tree differs from the expected one:
$(diff <(echo "$expected") <(echo "$tree"))"
Log "the accessible tree names every control"

# The focus is in the principal field at start.
xdotool type --delay 50 10000000
echoed='      label "元本 :1000万0000円"
      text "元本" <- "元本 :1000万0000円"'
Echoed() { [[ $(Tree) == *"$echoed"* ]]; }
WaitUntil 20 "the principal's label did not echo the amount, or the field lost its name" Echoed
Screenshot "$MAIN_WINDOW" zomeruka-accessibility

xdotool key alt+F4
ExpectExitStatusZero
Log "passed"
