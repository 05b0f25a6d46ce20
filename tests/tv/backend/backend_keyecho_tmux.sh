#!/bin/sh
# Runs keyecho in a detached tmux session of 80x25, sends keys and a mouse
# click, resizes the window, runs a child process, reads the screen back,
# and checks that the terminal is given back after Alt-X, after SIGTERM and
# after a run-time error. Exit 77 (skipped) without tmux.
set -u
bin=$1
TMUX_NAME=keyecho
session=keys
. "$(dirname "$0")/../../e2e/tmux_lib.sh"

# start NAME [REDIRECTION]: keyecho in a new session, its terminal modes
# saved before and after.
start() {
  session=$1
  tm new-session -d -s "$session" -x 80 -y 25 \
    "stty -g >'$dir/$session.before'; LANG=C.UTF-8 '$bin' '$dir/$session.child' ${2:-}; echo EXIT=\$?; stty -g >'$dir/$session.after'; sleep 120"
  expect "ready"
}

check_restored() {
  [ "$(flag mouse_any_flag)" = 0 ] || fail "mouse reporting still on"
  [ "$(flag mouse_sgr_flag)" = 0 ] || fail "SGR mouse mode still on"
  [ "$(flag alternate_on)" = 0 ] || fail "still on the alternate screen"
  [ "$(flag cursor_flag)" = 1 ] || fail "cursor still hidden"
  i=0
  while [ ! -s "$dir/$session.after" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
  cmp -s "$dir/$session.before" "$dir/$session.after" || fail "terminal modes not restored"
}

# --- keys, glyphs, mouse, Alt-X
start keys
screen | head -1 | grep -F -q "╔══╗ ♥♦♣♠ üÜö ☺☻⌂ ready" || fail "glyphs of row 0"
screen | tail -1 | grep -q "█$" || fail "last cell of the screen"
[ "$(flag cursor_flag)" = 1 ] || fail "cursor not shown"
[ "$(flag cursor_y)" = 24 ] || fail "cursor not on the last row"
[ "$(flag mouse_any_flag)" = 1 ] || fail "mouse reporting not enabled"
[ "$(flag mouse_sgr_flag)" = 1 ] || fail "SGR mouse mode not enabled"

tm send-keys -t keys M-a
expect "key 1E00 c00 s08 AltA"
tm send-keys -t keys M-f
expect "key 2100 c00 s08 AltF"
tm send-keys -t keys F10
expect "key 4400 c00 s00 F10"
tm send-keys -t keys C-NPage
expect "key 7600 c00 s04 CtrlPgDn"
tm send-keys -t keys BTab
expect "key 0F00 c00 s03 ShiftTab"
tm send-keys -t keys M-3
expect "key 7A00 c00 s08 Alt3"
tm send-keys -t keys -l "ü"
expect "key 0081 c81 s00"
tm send-keys -t keys Escape
expect "key 011B c1B s00 Esc"
# A left click at column 11, row 6 (1-based), as an SGR mouse report; then
# a second one at once: a double click.
click="1b 5b 3c 30 3b 31 31 3b 36 4d 1b 5b 3c 30 3b 31 31 3b 36 6d"
tm send-keys -t keys -H $click
expect "down b1 10,5"
expect "up b1 10,5"
tm send-keys -t keys -H $click
expect "down b1 10,5 double"

# A resize reaches the program as an event with the new size, and the
# next flush redraws the whole (larger) screen.
tm resize-window -t keys -x 100 -y 30
expect "resize 100x30"
screen | head -1 | grep -F -q "╔══╗ ♥♦♣♠" || fail "no full redraw after resize"

# Around a child process the terminal is in its own modes, then ours again.
tm send-keys -t keys C-p
expect "child ran"
cmp -s "$dir/keys.before" "$dir/keys.child" || fail "child did not get the terminal's own modes"
[ "$(flag mouse_any_flag)" = 1 ] || fail "mouse reporting not back after the child"
tm send-keys -t keys M-a
expect "key 1E00 c00 s08 AltA"

tm send-keys -t keys M-x
expect "EXIT=0"
expect "keyecho: terminal given back"
check_restored

# --- SIGTERM gives the terminal back, then ends the program as it would;
# the screen works with standard output redirected
start term ">'$dir/term.stdout'"
pid=$(screen | head -1 | sed -n 's/.*pid \([0-9][0-9]*\).*/\1/p')
[ -n "$pid" ] || fail "no pid on screen"
kill -TERM "$pid"
expect "EXIT=143"
check_restored

# --- a run-time error gives the terminal back before its message
start fatal
tm send-keys -t fatal C-r
expect "EXIT=215"
expect "run-time error on request"
check_restored

# --- an unknown terminal type is refused with a message, terminal untouched
session=bogus
tm new-session -d -s bogus -x 80 -y 25 \
  "stty -g >'$dir/bogus.before'; TERM=kobalin-no-such-term '$bin'; echo EXIT=\$?; stty -g >'$dir/bogus.after'; sleep 120"
expect 'keyecho: unknown terminal type "kobalin-no-such-term"'
expect "EXIT=2"
check_restored
# A terminal without cursor addressing is refused the same way.
session=dumb
tm new-session -d -s dumb -x 80 -y 25 \
  "stty -g >'$dir/dumb.before'; TERM=dumb '$bin'; echo EXIT=\$?; stty -g >'$dir/dumb.after'; sleep 120"
expect 'keyecho: terminal "dumb" cannot address the cursor'
expect "EXIT=2"
check_restored

echo "PASS"
exit 0
