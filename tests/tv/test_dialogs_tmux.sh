#!/bin/sh
# Runs tvdialogs_demo in a detached tmux session of 80x25 and drives a
# dialog and the file dialog by keys and mouse; the demo logs each result.
# Exit 77 (skipped) without tmux.
set -u
bin=$1
command -v tmux >/dev/null 2>&1 || { echo "tmux not installed: skipped"; exit 77; }

sock="kobalin-tvdialogs-$$"
dir=$(mktemp -d)
session=dlg
tm() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1; rm -rf "$dir"; }
trap cleanup EXIT

mkdir "$dir/work" "$dir/work/sub"
: >"$dir/work/alpha.SBS"; : >"$dir/work/beta.SBS"; : >"$dir/work/notes.txt"
: >"$dir/work/sub/inner.SBS"
work=$(cd "$dir/work" && pwd -P)
log="$dir/results"

screen() { tm capture-pane -p -t "$session"; }
fail() {
  echo "FAIL: $*"
  echo "--- screen:"
  screen 2>/dev/null
  echo "--- results:"
  cat "$log" 2>/dev/null
  exit 1
}
expect() {
  i=0
  while [ $i -lt 50 ]; do
    screen | grep -F -q -- "$1" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "screen never showed: $1"
}
expect_gone() {
  i=0
  while [ $i -lt 50 ]; do
    screen | grep -F -q -- "$1" || return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "screen still shows: $1"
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
# 1-based row and column of the first occurrence of a fixed string.
row_of() { screen | grep -n -F -- "$1" | head -1 | cut -d: -f1; }
col_of() {
  before=$(screen | sed -n "$(row_of "$1")p" | sed "s|$1.*||" | LC_ALL=C.UTF-8 wc -m)
  echo "$before"  # wc counts the line end: this is the text's 1-based column
}
hex() { printf '%s' "$1" | od -An -tx1; }
press() { tm send-keys -t "$session" -H 1b 5b 3c 30 3b $(hex "$1") 3b $(hex "$2") 4d; }
release() { tm send-keys -t "$session" -H 1b 5b 3c 30 3b $(hex "$1") 3b $(hex "$2") 6d; }
click() { press "$1" "$2"; release "$1" "$2"; }
# Clicks on the first character of a text on the screen.
click_on() { click "$(col_of "$1")" "$(row_of "$1")"; }
double_click_on() {
  c=$(col_of "$1"); r=$(row_of "$1")
  click "$c" "$r"; click "$c" "$r"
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
