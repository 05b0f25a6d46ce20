#!/bin/bash
# The terminal around kobalin, in a detached tmux session: a resize while a
# dialog and its label popup are open, a terminal of 20x5, a missing
# resource file, and an unknown terminal type. Each case checks that the
# program keeps working or ends cleanly, and that the terminal is given back
# as it was (modes, alternate screen, mouse reporting).
# Usage: e2e_terminal_tmux.sh <case> <kobalin> <Kobalin.RES>
#   case: resize | tiny | nores | badterm
set -u
CASE=$1
KOBALIN=$2
RESFILE=$3
export LC_ALL=C.UTF-8

command -v tmux >/dev/null || { echo "tmux is not installed"; exit 77; }

WORK=$(mktemp -d /tmp/kobalin-term-XXXXXX)
SESSION=kobalin-term-$$
FAILS=0
cleanup() {
  tmux kill-session -t "$SESSION" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; FAILS=$((FAILS + 1)); }
screen() { tmux capture-pane -p -t "$SESSION" 2>/dev/null; }
keys() { tmux send-keys -t "$SESSION" "$@"; sleep 0.2; }
text() { tmux send-keys -t "$SESSION" -l "$1"; sleep 0.2; }
# Waits up to 5 s for a text on the screen.
wait_for() {
  for _ in $(seq 50); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "screen never showed: $1"
  screen
  return 1
}
wait_gone() {
  for _ in $(seq 50); do
    screen | grep -qF -- "$1" || return 0
    sleep 0.1
  done
  fail "screen still shows: $1"
  screen
  return 1
}
# A left-button click as the terminal reports it (SGR mouse, 1-based cells).
click() {
  tmux send-keys -t "$SESSION" -l $'\e[<0;'"$1;$2"'M'
  tmux send-keys -t "$SESSION" -l $'\e[<0;'"$1;$2"'m'
  sleep 0.2
}
# Clicks the first cell that shows the text.
click_on() {
  local s row line pre
  s=$(screen)
  row=$(printf '%s\n' "$s" | grep -nF -- "$1" | head -1 | cut -d: -f1)
  [ -n "$row" ] || { fail "nothing to click: $1"; return 1; }
  line=$(printf '%s\n' "$s" | sed -n "${row}p")
  pre=${line%%"$1"*}
  click $((${#pre} + 1)) "$row"
}
resize() { tmux resize-window -t "$SESSION" -x "$1" -y "$2"; sleep 0.4; }
# start <width> <height> <dir> [environment assignments...]: runs kobalin
# between two snapshots of the terminal modes; its status and standard
# error go to files.
start() {
  local w=$1 h=$2 dir=$3
  shift 3
  rm -f "$WORK/status" "$WORK/before" "$WORK/after" "$WORK/stderr"
  tmux new-session -d -s "$SESSION" -x "$w" -y "$h" -c "$dir" \
    "stty -g > '$WORK/before'; env $* '$KOBALIN_RUN' 2> '$WORK/stderr'; echo \$? > '$WORK/status'; stty -g > '$WORK/after'; sleep 60"
}
running() { [ ! -s "$WORK/status" ]; }
# wait_exit <expected status or "nonzero">
wait_exit() {
  for _ in $(seq 50); do
    [ -s "$WORK/after" ] && break
    sleep 0.1
  done
  local st
  st=$(cat "$WORK/status" 2>/dev/null)
  if [ -z "$st" ]; then
    fail "kobalin did not end"
  elif [ "$1" = nonzero ]; then
    [ "$st" != 0 ] || fail "exit status 0, expected a failure"
  else
    [ "$st" = "$1" ] || fail "exit status $st, expected $1"
  fi
  cmp -s "$WORK/before" "$WORK/after" ||
    fail "terminal modes not restored: $(cat "$WORK/before") -> $(cat "$WORK/after")"
  local flags
  flags=$(tmux display -p -t "$SESSION" '#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag}')
  [ "$flags" = "0 0 0" ] || fail "terminal left in alternate screen or mouse mode (alternate, mouse, sgr: $flags)"
}
# An installed copy: the program and, unless told otherwise, its resources.
install() {  # install <with resources: yes|no>
  mkdir -p "$WORK/bin" "$WORK/run"
  cp "$KOBALIN" "$WORK/bin/kobalin"
  [ "$1" = yes ] && cp "$RESFILE" "$WORK/bin/"
  KOBALIN_RUN=$WORK/bin/kobalin
}

case "$CASE" in
resize)
  install yes
  start 80 25 "$WORK/run"
  wait_for "F2 Speichern"
  keys M-d; wait_for "Neu"; keys n
  wait_for "NONAME00.SBS"
  text '10 "AB" PRINT 1'; keys Enter
  text '20 "CD":GOTO 10'; keys Enter
  wait_for '20:"CD":GOTO 10'
  # Go to line, then the label popup beside its field.
  keys C-g
  wait_for "Gehe zu Zeile"
  click_on "↓"
  wait_for "AB    "
  # Larger, then smaller than the dialog, then back.
  resize 100 30
  wait_for "Gehe zu Zeile"
  wait_for "CD    "
  [ "$(screen | wc -l)" -eq 30 ] || fail "screen not 30 rows after the resize"
  screen | tail -1 | grep -qF "Alt-X" || fail "status line not on the new bottom row"
  resize 50 15
  wait_for "Gehe zu"
  screen | tail -1 | grep -qF "Alt-X" || fail "status line not on the bottom row of 15"
  resize 80 25
  # The popup and the dialog still answer: choose CD, go there.
  keys Down; keys Enter
  wait_for "20    "
  keys Enter
  wait_gone "Gehe zu Zeile"
  text '30 END'; keys Enter
  wait_for '30:END'
  keys M-x
  wait_for "has been modified!"
  keys n
  wait_exit 0
  ;;
tiny)
  install yes
  start 20 5 "$WORK/run"
  sleep 1
  if running; then
    # Still running: it must be usable at this size.
    wait_for "Alt-X"
    keys M-d; wait_for "Neu"; keys n
    text '10 PRINT 1'; keys Enter
    wait_for '10:PRINT 1'
    keys C-g; sleep 0.3; keys Escape; sleep 0.3
    running || fail "ended in a dialog on 20x5"
    # Growing gives the normal screen.
    resize 80 25
    wait_for "F2 Speichern"
    wait_for '10:PRINT 1'
    resize 20 5
    keys M-x; sleep 0.3
    screen | grep -qF "modified" && keys n
    keys n
    wait_exit 0
  else
    # Ended at once: cleanly, with a message that says why.
    wait_exit nonzero
    [ -s "$WORK/stderr" ] || fail "ended on 20x5 without a message"
  fi
  ;;
nores)
  install no
  start 80 25 "$WORK/run"
  wait_for "Alt-X Exit"
  wait_for "Resourcendatei nicht gefunden!!"
  # Usable without menus: a resize redraws the fallback status line.
  resize 60 20
  wait_for "Resourcendatei nicht gefunden!!"
  screen | tail -1 | grep -qF "Alt-X Exit" || fail "fallback status line not on the bottom row"
  keys M-x
  wait_exit 0
  ;;
badterm)
  install yes
  start 80 25 "$WORK/run" TERM=no-such-term
  wait_exit nonzero
  grep -qF 'kobalin: no usable terminal: unknown terminal type "no-such-term"' "$WORK/stderr" ||
    fail "message does not say the terminal type is unknown: $(cat "$WORK/stderr")"
  [ "$(wc -l < "$WORK/stderr")" -eq 1 ] || fail "more than the one message: $(cat "$WORK/stderr")"
  ;;
*)
  echo "unknown case $CASE"
  exit 2
  ;;
esac

if [ "$FAILS" -ne 0 ]; then
  echo "$CASE: $FAILS failure(s)"
  exit 1
fi
echo "$CASE: all terminal checks passed"
