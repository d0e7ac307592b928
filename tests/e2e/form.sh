# The main window's input fields and schedule table, reached as a user does.
#
# The table copies its selected cells to the clipboard with Ctrl+C, one line a
# row and a tab between cells, so Ctrl+A and Ctrl+C in the table and xclip give
# its text: every row below the header row, columns 1 to 7 (the row labels of
# column 0 are header cells and are not copied).

# Places inside the window, relative to its client area. The input panel is
# 200 px wide and sits under the menu bar; the table fills the rest.
MENU_BAR_HEIGHT=21
# The middle of each field, from its left and top in the panel (or in the
# bonus group box, at 8,170 in the panel).
declare -A FIELD_X=([Edit1]=100 [Edit2]=100 [Edit3]=100 [Edit4]=100 [Edit5]=100)
declare -A FIELD_Y=([Edit1]=36 [Edit2]=77 [Edit3]=119 [Edit4]=213 [Edit5]=255)
# Inside the table, well away from its header cells: a click there gives the
# table the focus and starts nothing.
TABLE_X=420 TABLE_Y=300

# The field's own top and bottom are 10 px from its middle, so the menu bar may
# differ from MENU_BAR_HEIGHT by a few pixels under another style.
ClickField() {
    local field=$1
    xdotool mousemove --window "$MAIN_WINDOW" "${FIELD_X[$field]}" \
        $((MENU_BAR_HEIGHT + FIELD_Y[$field])) click 1
}

# Prints the table's text and leaves the focus in the table. Ctrl+C is
# handled asynchronously, so the clipboard may still hold an earlier copy:
# callers poll until the text is what they expect.
TableText() {
    xdotool mousemove --window "$MAIN_WINDOW" "$TABLE_X" "$TABLE_Y" click 1
    # Ctrl+End and Ctrl+Home leave one cell selected again, as a user would.
    xdotool key ctrl+a ctrl+c ctrl+End ctrl+Home
    # Windows ends the copied lines with CR LF.
    timeout 10 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | tr -d '\r'
}

# Prints the table's text as copied now, never an earlier copy: the clipboard
# gets a mark first, and this polls until the table's copy has replaced it.
FreshTableText() {
    local text
    printf 'stale' | xclip -selection clipboard
    CopiedNow() {
        text=$(TableText)
        [ -n "$text" ] && [ "$text" != stale ]
    }
    WaitUntil 20 "the table's text did not reach the clipboard" CopiedNow
    printf '%s\n' "$text"
}

# TableIs LINE...: the table holds these rows, then the empty spare row that
# follows the last month.
TableIs() {
    local expected
    expected=$(printf '%s\n' "$@" $'\t\t\t\t\t\t')
    [ "$(TableText)" = "$expected" ]
}

# ExpectTable SECONDS WHAT LINE...: polls until the table holds exactly the
# given rows and the spare row; on failure shows both.
ExpectTable() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until TableIs "$@"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            printf 'expected:\n' >&2
            printf '%s\n' "$@" | cat -A >&2
            printf 'table:\n' >&2
            TableText | head -n 40 | cat -A >&2
            Fail "$what"
        fi
        sleep 0.2
    done
}

# Types a loan whose balance never moves into the fields, from the principal on
# (which must have the focus, its text selected), and leaves the focus in the
# first bonus amount, where Enter starts a calculation. 1000000 yen at 12 %
# earns exactly 10000 a month, the repayment. A first bonus of 1 yen lets the
# check pass, but with both bonus months 0 no bonus is ever paid.
TypeNeverEndingLoan() {
    local field
    xdotool type --delay 20 1000000
    for field in 12 10000 1 0 0 0; do
        xdotool key Tab
        xdotool type --delay 20 "$field"
    done
    xdotool key shift+Tab shift+Tab shift+Tab
}
NEVER_ENDING_FIRST_ROW=$'1000000\t1010000\t10000\t10000\t10000\t\t'

# The never-ending loan is being calculated: its first month is in the table
# and no message box is open.
NeverEndingLoanRuns() {
    local text
    text=$(TableText)
    WindowCountIs 1 || Fail "a message box opened during the never-ending loan"
    [ "$(head -n 1 <<<"$text")" = "$NEVER_ENDING_FIRST_ROW" ]
}
