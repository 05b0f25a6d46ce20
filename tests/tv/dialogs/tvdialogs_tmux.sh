#!/bin/sh
# Runs tvdialogs_demo in a detached tmux session of 80x25 and drives a
# dialog and the file dialog by keys and mouse; the demo logs each result.
# Exit 77 (skipped) without tmux.
set -u
bin=$1
TMUX_NAME=tvdialogs
session=dlg
. "$(dirname "$0")/../../e2e/tmux_lib.sh"

mkdir "$dir/work" "$dir/work/sub"
: >"$dir/work/alpha.SBS"; : >"$dir/work/beta.SBS"; : >"$dir/work/notes.txt"
: >"$dir/work/sub/inner.SBS"
work=$(cd "$dir/work" && pwd -P)
log="$dir/results"

fail_details() {
  echo "--- results:"
  cat "$log" 2>/dev/null
}
# Waits for result line n (1-based) and checks it.
result() {
  i=0
  while [ $i -lt 50 ]; do
    [ "$(sed -n "$1p" "$log" 2>/dev/null)" = "$2" ] && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "result $1 is not: $2"
}

tm new-session -d -s "$session" -x 80 -y 25 -c "$work" \
  "LANG=C.UTF-8 '$bin' '$log'; echo EXIT=\$?; sleep 120"
expect "F2 Dialog"

# The dialog: type a name, Tab to the radio buttons, Down, a click on a
# check box, Enter presses OK.
tm send-keys -t "$session" F2
expect "Demo dialog"
tm send-keys -t "$session" -l "Hallo"
tm send-keys -t "$session" Tab Down
sleep 0.2
click_on "Beta"
sleep 0.2
tm send-keys -t "$session" Enter
expect_gone "Demo dialog"
result 1 "dialog 10 name=Hallo radio=1 check=2"

# Esc cancels; a click on Cancel does too.
tm send-keys -t "$session" F2
expect "Demo dialog"
tm send-keys -t "$session" Escape
expect_gone "Demo dialog"
result 2 "dialog 11 name= radio=0 check=0"
tm send-keys -t "$session" F2
expect "Demo dialog"
click_on "Cancel"
expect_gone "Demo dialog"
result 3 "dialog 11 name= radio=0 check=0"

# The file dialog lists the .SBS files, then the directories.
tm send-keys -t "$session" F3
expect "Open program"
expect "alpha.SBS"
expect "sub/"
screen | grep -F -q "notes.txt" && fail "notes.txt listed for *.SBS"
# A click on beta.SBS, then on Open.
click_on "beta.SBS"
sleep 0.2
click_on "Open  "
expect_gone "Open program"
result 4 "file 800 path=$work/beta.SBS"

# A typed name without extension gets the wildcard's and the full path.
tm send-keys -t "$session" F3
expect "Open program"
tm send-keys -t "$session" C-y
tm send-keys -t "$session" -l "neu"
tm send-keys -t "$session" Enter
expect_gone "Open program"
result 5 "file 800 path=$work/neu.SBS"

# A double click enters a directory; Enter opens the file focused there.
tm send-keys -t "$session" F3
expect "Open program"
double_click_on "sub/"
expect "inner.SBS"
tm send-keys -t "$session" Enter
expect_gone "Open program"
result 6 "file 800 path=$work/sub/inner.SBS"

tm send-keys -t "$session" M-x
expect "EXIT=0"
echo "PASS"
exit 0
