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

TMUX_NAME=term
FAIL_MODE=count
CLICK_PAUSE=0.2
. "$(dirname "$0")/tmux_lib.sh"
WORK=$dir

resize() { tm resize-window -t "$session" -x "$1" -y "$2"; sleep 0.4; }
# start <width> <height> <dir> [environment assignments...]: runs kobalin
# between two snapshots of the terminal modes; its status and standard
# error go to files.
start() {
  local w=$1 h=$2 cwd=$3
  shift 3
  rm -f "$WORK/status" "$WORK/before" "$WORK/after" "$WORK/stderr"
  start_session "$w" "$h" "$cwd" \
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
  flags=$(tm display -p -t "$session" '#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag}')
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
  expect "F2 Speichern"
  keys M-d; expect "Neu"; keys n
  expect "NONAME00.SBS"
  text '10 "AB" PRINT 1'; keys Enter
  text '20 "CD":GOTO 10'; keys Enter
  expect '20:"CD":GOTO 10'
  # Go to line, then the label popup beside its field.
  keys C-g
  expect "Gehe zu Zeile"
  click_on "↓"
  expect "AB    "
  # Larger, then smaller than the dialog, then back.
  resize 100 30
  expect "Gehe zu Zeile"
  expect "CD    "
  [ "$(screen | wc -l)" -eq 30 ] || fail "screen not 30 rows after the resize"
  screen | tail -1 | grep -qF "Alt-X" || fail "status line not on the new bottom row"
  resize 50 15
  expect "Gehe zu"
  screen | tail -1 | grep -qF "Alt-X" || fail "status line not on the bottom row of 15"
  resize 80 25
  # The popup and the dialog still answer: choose CD, go there.
  keys Down; keys Enter
  expect "20    "
  keys Enter
  expect_gone "Gehe zu Zeile"
  text '30 END'; keys Enter
  expect '30:END'
  keys M-x
  expect "has been modified!"
  keys n
  wait_exit 0
  ;;
tiny)
  install yes
  start 20 5 "$WORK/run"
  sleep 1
  if running; then
    # Still running: it must be usable at this size.
    expect "Alt-X"
    keys M-d; expect "Neu"; keys n
    text '10 PRINT 1'; keys Enter
    expect '10:PRINT 1'
    keys C-g; sleep 0.3; keys Escape; sleep 0.3
    running || fail "ended in a dialog on 20x5"
    # Growing gives the normal screen.
    resize 80 25
    expect "F2 Speichern"
    expect '10:PRINT 1'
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
  expect "Alt-X Exit"
  expect "Resourcendatei nicht gefunden!!"
  # Usable without menus: a resize redraws the fallback status line.
  resize 60 20
  expect "Resourcendatei nicht gefunden!!"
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

finish "$CASE: all terminal checks passed"
