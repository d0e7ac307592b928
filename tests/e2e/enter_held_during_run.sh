#!/usr/bin/env bash
# Enter held down during a calculation that never ends: every press replaces
# the running calculation, thousands of them in a row. The program stays
# alive and keeps the newest calculation running, and Alt+F4 then ends it with
# status 0.
#
# Usage: enter_held_during_run.sh ZOMERUKA_EXECUTABLE SCREENSHOT_DIR
APP=$1 OUT_DIR=$2
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/form.sh"

PRESSES=5000
BATCH=500

StartDesktop
StartApp
WaitForMainWindow
TypeNeverEndingLoan
xdotool key Return
WaitUntil 20 "the never-ending loan did not start filling the table" NeverEndingLoanRuns

# The principal has the focus, as when the user holds Enter down there; each
# batch goes out as fast as xdotool sends, far faster than a month's yield.
ClickField Edit1
returns=$(printf 'Return %.0s' $(seq "$BATCH"))
for _ in $(seq $((PRESSES / BATCH))); do
    # shellcheck disable=SC2086 # one word per press
    xdotool key --delay 1 $returns
    AppRunning || Fail "the program died while Enter was pressed again and again"
done
Log "$PRESSES Enter presses in the principal during the run"

# Still alive and calculating: the newest run fills the table, no box is open.
WaitUntil 60 "the newest calculation does not fill the table" NeverEndingLoanRuns
Screenshot "$MAIN_WINDOW" zomeruka-enter-held

FocusWindow "$MAIN_WINDOW"
xdotool key alt+F4
ExpectExitStatusZero
Log "Alt+F4 after $PRESSES Enter presses ended the program with status 0"
