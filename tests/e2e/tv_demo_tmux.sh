#!/bin/sh
# Runs tv_demo in a detached tmux session of 80x25: checks that menu bar,
# desktop, status line and windows are drawn, that Alt-letters, F10,
# Ctrl-PgDn, an Alt digit and mouse clicks act, and that Alt-X ends the
# program with the terminal given back. Exit 77 (skipped) without tmux.
set -u
bin=$1
TMUX_NAME=tvdemo
session=demo
. "$(dirname "$0")/tmux_lib.sh"

tm new-session -d -s "$session" -x 80 -y 25 \
  "stty -g >'$dir/before'; LANG=C.UTF-8 '$bin'; echo EXIT=\$?; stty -g >'$dir/after'; sleep 120"

# Everything drawn: menu bar, status line, desktop, both windows, the
# front one (Zwei) active with its close icon.
expect " File  Window  Help"
expect "Alt-X Exit  F3 New  F6 Next  Alt-F3 Close"
screen | sed -n 12p | grep -F -q "░" || fail "no desktop pattern"
expect "Eins Zeile 1"
expect "Zwei Zeile 1"
r=$(row_of " Zwei ")
screen | sed -n "${r}p" | grep -F -q "[■]" || fail "front window not active"

# Alt-W opens the Window menu; Esc twice closes it.
tm send-keys -t "$session" M-w
expect "Cascade"
tm send-keys -t "$session" Escape
expect_gone "Cascade"
tm send-keys -t "$session" Escape
# A lone Esc is told from the start of a key sequence by a short pause:
# give it that pause before the next key.
sleep 0.5

# F10 opens the bar; Right, Right, Enter opens Help; Enter runs About.
tm send-keys -t "$session" F10
sleep 0.2
tm send-keys -t "$session" Right Right Enter
expect "About"
tm send-keys -t "$session" Enter
expect "Kobalin view demo"
expect " Information "
tm send-keys -t "$session" Enter
expect_gone "Kobalin view demo"

# Ctrl-PgDn scrolls the front window to its last line.
tm send-keys -t "$session" C-NPage
expect "Zwei Zeile 200"

# Alt-1 brings window Eins to the front: its title row gets the icons.
tm send-keys -t "$session" M-1
i=0
while :; do
  r=$(row_of " Eins ")
  screen | sed -n "${r}p" | grep -F -q "[■]" && break
  i=$((i + 1))
  [ $i -lt 50 ] || fail "Alt-1 did not select window 1"
  sleep 0.1
done

# A click on the status line's "F3 New" opens a third window.
click 15 25
expect " Neu 3 "
expect "Neu 3 Zeile 1"

# A click on the close icon of that window closes it again: its frame's
# top row is the row with its title, the icon at columns 3 to 5 of it.
r=$(row_of " Neu 3 ")
line=$(screen | sed -n "${r}p")
# The window starts where its top-left corner is.
col=$(printf '%s\n' "$line" | sed 's/╔.*//' | wc -m)
click $((col + 3)) "$r"
expect_gone " Neu 3 "

# Alt-X ends the program and gives the terminal back.
tm send-keys -t "$session" M-x
expect "EXIT=0"
expect "tv_demo: ended"
[ "$(flag mouse_any_flag)" = 0 ] || fail "mouse reporting still on"
[ "$(flag alternate_on)" = 0 ] || fail "still on the alternate screen"
[ "$(flag cursor_flag)" = 1 ] || fail "cursor still hidden"
i=0
while [ ! -s "$dir/after" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
cmp -s "$dir/before" "$dir/after" || fail "terminal modes not restored"

echo "PASS"
exit 0
