#!/usr/bin/env bash
# A user's calculation from the keyboard: a loan typed into the fields and
# started with Enter fills the table; a loan that is never repaid runs until
# Esc stops it with "中断しました"; the program then closes with status 0.
#
# Usage: calculate_and_interrupt.sh ZOMERUKA_EXECUTABLE SCREENSHOT_DIR
APP=$1 OUT_DIR=$2
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/form.sh"

StartDesktop
StartApp
WaitForMainWindow

# The focus starts in the principal; Tab walks principal, rate, repayment.
xdotool type --delay 20 100000
xdotool key Tab
xdotool type --delay 20 12
xdotool key Tab
xdotool type --delay 20 30000
xdotool key Return

# 100000 yen at 12 % paying 30000 a month: four months, the last one paying
# the rest. (Column 0, the row labels, is not copied.)
ExpectTable 20 "the table does not show the four months of 100000 / 12 / 30000" \
    $'100000\t101000\t1000\t1000\t30000\t\t' \
    $'71000\t71710\t710\t1710\t30000\t\t' \
    $'41710\t42127\t417\t2127\t30000\t\t' \
    $'12127\t12248\t121\t2248\t12248\t\t'
WindowCountIs 1 || Fail "a message box opened after a calculation that finished"

# 1000000 yen at 2.5 % paying 80000 a month, with bonuses of 100000 in month 7
# and 50000 in month 12 (the month fields keep 7 and 12): twelve months; the
# twelfth closes the first year and shows its balances and interest total in
# Japanese notation.
ClickField Edit1
xdotool key ctrl+a
xdotool type --delay 20 1000000
for field in 2.5 80000 100000 50000; do
    xdotool key Tab
    xdotool type --delay 20 "$field"
done
xdotool key Return
ExpectTable 20 "the table does not show the year of 1000000 / 2.5 / 80000 with bonuses" \
    $'1000000\t1002083\t2083\t2083\t80000\t\t' \
    $'922083\t924004\t1921\t4004\t80000\t\t' \
    $'844004\t845762\t1758\t5762\t80000\t\t' \
    $'765762\t767357\t1595\t7357\t80000\t\t' \
    $'687357\t688788\t1431\t8788\t80000\t\t' \
    $'608788\t610056\t1268\t10056\t80000\t\t' \
    $'530056\t531160\t1104\t11160\t180000\t\t' \
    $'351160\t351891\t731\t11891\t80000\t\t' \
    $'271891\t272457\t566\t12457\t80000\t\t' \
    $'192457\t192857\t400\t12857\t80000\t\t' \
    $'112857\t113092\t235\t13092\t80000\t\t' \
    $'3万3092円\t3万3160円\t68\t1万3160円\t33160\t\t'
WindowCountIs 1 || Fail "a message box opened after a calculation that finished"
Screenshot "$MAIN_WINDOW" zomeruka-table

# A loan that is never repaid fills the table until Esc in a field stops it.
ClickField Edit1
xdotool key ctrl+a
TypeNeverEndingLoan
xdotool key Return
WaitUntil 20 "the never-ending loan did not start filling the table" NeverEndingLoanRuns
# Months written before Esc (and the spare row); the run goes on meanwhile.
rows_before_esc=$(TableText | wc -l)
ClickField Edit3
xdotool key Escape
WaitUntil 20 "no message box after Esc during a run" WindowCountIs 2
ExpectBoxText 20 "中断しました"
box=$(MessageBox)
FocusWindow "$box"
Screenshot "$box" zomeruka-interrupted
xdotool key Return
WaitUntil 20 "Enter did not close the message box" WindowCountIs 1
AppRunning || Fail "the program ended with the message box"

# The run stopped where Esc found it and kept what it had written: at least
# the months seen before Esc, each one the same month of the unchanging
# balance with 10000 more interest in total (every twelfth month, which closes
# a year, shows its balances and total in Japanese notation), then the spare
# row, which carries the mark 中断しました in its label (not copied). A run
# that went on to the table's last row would have 1048575 rows here and
# another message.
table=$(FreshTableText)
rows=$(wc -l <<<"$table")
[ "$rows" -ge "$rows_before_esc" ] ||
    Fail "Esc lost rows: $rows_before_esc before it, $rows after"
[ "$rows" -lt 1048575 ] || Fail "Esc did not stop the run before the table's last row"
[ "$(tail -n 1 <<<"$table")" = $'\t\t\t\t\t\t' ] ||
    Fail "the table does not end in the spare row after Esc"
bad=$(head -n -1 <<<"$table" | awk -F '\t' '
    NR % 12 == 0 && ($1 != "100万0000円" || $2 != "101万0000円" || $4 !~ /円$/) { print NR; exit }
    NR % 12 != 0 && ($1 != 1000000 || $2 != 1010000 || $4 != 10000 * NR) { print NR; exit }
    $3 != 10000 || $5 != 10000 { print NR; exit }')
[ -z "$bad" ] || Fail "month $bad of the never-ending loan is wrong: $(sed -n "${bad}p" <<<"$table")"
Log "Esc stopped the run after $((rows - 1)) months ($((rows_before_esc - 1)) seen before Esc)"

FocusWindow "$MAIN_WINDOW"
xdotool key alt+F4
ExpectExitStatusZero
Log "closed with status 0"
