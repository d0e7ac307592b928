#!/usr/bin/env bash
# Closing the window while a loan that is never repaid is being calculated
# ends the calculation and the program, with status 0 and no message: a run
# must not keep the program alive without its window.
#
# Usage: close_during_run.sh ZOMERUKA_EXECUTABLE SCREENSHOT_DIR
APP=$1 OUT_DIR=$2
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/menu.sh"
source "$(dirname "$0")/form.sh"

CloseDuringRun() {
    local how=$1
    StartApp
    WaitForMainWindow
    TypeNeverEndingLoan
    xdotool key Return
    WaitUntil 20 "the never-ending loan did not start filling the table" NeverEndingLoanRuns
    "$how"
    ExpectExitStatusZero
    Log "$how during a run ended the program with status 0"
}

# The run yields once a month, so the window takes these while it goes on.
AltF4() { xdotool key alt+F4; }
Exit() { ChooseFromMenu 終了; }

StartDesktop
CloseDuringRun AltF4
CloseDuringRun Exit
