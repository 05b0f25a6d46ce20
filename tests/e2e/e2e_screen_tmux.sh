#!/bin/bash
# What a user sees of the screen on a real terminal, in a detached tmux
# session: job control (SIGTSTP and SIGCONT from outside; Ctrl-Z stays the undo key)
# with the terminal's modes checked, a monochrome terminal whose menu
# selection must show in the cell attributes, a locale without UTF-8, a
# small terminal of 40x12, a dialog that outlives a shrink and a regrow,
# and printing in the background.
# Usage: e2e_screen_tmux.sh <case> <kobalin> <Kobalin.RES>
#   case: stop | vt100 | ascii | small | shrink | print
set -u
CASE=$1
KOBALIN=$2
RESFILE=$3
export LC_ALL=C.UTF-8

TMUX_NAME=screen
FAIL_MODE=count
. "$(dirname "$0")/tmux_lib.sh"
WORK=$dir
mkdir -p "$WORK/bin" "$WORK/run"
cp "$KOBALIN" "$RESFILE" "$WORK/bin/"
RUN=$WORK/run

resize() { tm resize-window -t "$session" -x "$1" -y "$2"; sleep 0.4; }
# start <width> <height> [environment assignments...]: kobalin between two
# snapshots of the terminal modes, as a job of a shell with job control
# (in an orphaned process group the system would discard every stop). When
# the job stops, the shell writes "stopped" to $WORK/state and waits for
# $WORK/go to bring it back to the foreground.
start() {
  local w=$1 h=$2
  shift 2
  rm -f "$WORK/status" "$WORK/before" "$WORK/after" "$WORK/state" "$WORK/go"
  cat > "$WORK/job.sh" <<JOB
set -m
stty -g > '$WORK/before'
env $* '$WORK/bin/kobalin' &
fg %1 > /dev/null
st=\$?
# Straight on, not in a loop: bash leaves a loop whose job stops.
step() {
  if [ \$st -ge 128 ] && kill -0 %1 2> /dev/null; then
    echo stopped > '$WORK/state'
    until [ -e '$WORK/go' ]; do sleep 0.1; done
    rm -f '$WORK/go'
    echo running > '$WORK/state'
    fg %1 > /dev/null
    st=\$?
  fi
}
step
step
step
echo \$st > '$WORK/status'
stty -g > '$WORK/after'
sleep 60
JOB
  start_session "$w" "$h" "$RUN" "bash '$WORK/job.sh'"
}
wait_exit() {
  for _ in $(seq 50); do
    [ -s "$WORK/after" ] && break
    sleep 0.1
  done
  [ "$(cat "$WORK/status" 2>/dev/null)" = 0 ] || fail "exit status $(cat "$WORK/status" 2>/dev/null)"
  cmp -s "$WORK/before" "$WORK/after" || fail "terminal modes not restored"
  [ "$(screen_flags)" = "0 0 0" ] || fail "terminal left in program modes (alternate, mouse, sgr: $(screen_flags))"
}
kobalin_pid() { pgrep -x kobalin -P "$(pgrep -P "$(flag pane_pid)" -x bash | head -1),$(flag pane_pid)" | head -1; }
pane_modes() { stty -F "$(flag pane_tty)" -g; }
# The pane's alternate screen, mouse reporting and SGR mouse flags.
screen_flags() { tm display -p -t "$session" '#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag}'; }
wait_job() {
  for _ in $(seq 50); do
    [ "$(cat "$WORK/state" 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the job never became $1"
}
# wait_state <pid> <T|S>: the process stopped (T) or running or sleeping.
wait_state() {
  for _ in $(seq 50); do
    case "$(ps -o stat= -p "$1" 2>/dev/null)" in
      T*) [ "$2" = T ] && return 0 ;;
      ?*) [ "$2" != T ] && return 0 ;;
    esac
    sleep 0.1
  done
  fail "process $1 never reached state $2 (now: $(ps -o stat= -p "$1"))"
}
# The terminal as the shell had it: no alternate screen, no mouse
# reports, the modes from before the program started.
expect_given_back() {
  sleep 0.3
  [ "$(screen_flags)" = "0 0 0" ] || fail "$1: terminal still in program modes (alternate, mouse, sgr: $(screen_flags))"
  [ "$(pane_modes)" = "$(cat "$WORK/before")" ] || fail "$1: terminal modes not those from before the program"
}
expect_taken_again() {
  sleep 0.3
  [ "$(screen_flags)" = "1 1 1" ] || fail "$1: program modes not set again (alternate, mouse, sgr: $(screen_flags))"
  [ "$(pane_modes)" = "$RUNNING_MODES" ] || fail "$1: terminal modes not the program's again"
  expect "F2 Speichern"
}
# expect_reversed <text> <yes|no>: whether the screen row showing text has
# cells in reverse video (SGR 7), as capture-pane -e tells.
expect_reversed() {
  local row line
  row=$(row_of "$1")
  [ -n "$row" ] || { fail "no row shows $1"; return; }
  line=$(tm capture-pane -p -e -t "$session" | sed -n "${row}p")
  if printf '%s' "$line" | grep -qE $'\e\\[([0-9]*;)*7(;[0-9]*)*m'; then
    [ "$2" = yes ] || fail "row of $1 is reversed: $(printf '%q' "$line")"
  else
    [ "$2" = no ] || fail "row of $1 is not reversed: $(printf '%q' "$line")"
  fi
}

case "$CASE" in
stop)
  start 80 25
  expect "F2 Speichern"
  pid=$(kobalin_pid)
  [ -n "$pid" ] || fail "no kobalin process"
  RUNNING_MODES=$(pane_modes)
  # SIGTSTP from outside, then back to the foreground (SIGCONT).
  kill -TSTP "$pid"
  wait_job stopped
  wait_state "$pid" T
  expect_given_back "SIGTSTP"
  touch "$WORK/go"
  wait_job running
  wait_state "$pid" S
  expect_taken_again "SIGCONT"
  keys M-d; expect "Neu"; keys Escape; keys Escape
  # Ctrl-Z is the program's undo key: the job keeps running.
  keys C-z
  sleep 0.3
  wait_state "$pid" S
  keys M-d; expect "Neu"; keys Escape; keys Escape
  keys M-x
  wait_exit
  ;;
vt100)
  start 80 25 TERM=vt100
  expect "F2 Speichern"
  keys M-d
  expect "Neu"
  # The open menu's selected item is in reverse video, its neighbour not.
  expect_reversed "Neu  " yes
  expect_reversed "ffnen..." no
  keys Down
  expect_reversed "Neu  " no
  expect_reversed "ffnen..." yes
  keys Escape; keys Escape
  keys M-x
  wait_exit
  ;;
ascii)
  start 80 25 LC_ALL=C
  expect "F2 Speichern"
  keys M-d; expect "Neu"; keys n
  expect "NONAME00.SBS"
  # Only ASCII reaches a terminal whose locale has nothing else: frames
  # in +-|, umlauts as their plain letters.
  screen | LC_ALL=C grep -q '[^ -~]' && fail "bytes beyond ASCII on the screen"
  screen | grep -qE '^\+.*NONAME00\.SBS.*\+' || fail "window frame not drawn in ASCII"
  screen | grep -qF "F3 Offnen" || fail "umlaut not shown as its letter"
  keys M-x
  wait_exit
  ;;
small)
  start 40 12
  expect "Alt-X"
  keys M-d; expect "Neu"; keys n
  expect "NONAME00.SBS"
  # A line typed into the line dialog, which is wider than the screen: its
  # field (from its start) and its OK button are seen.
  text '1'
  expect "Zeile (Nummer und Text):"
  expect "OK"
  text '0 PRINT 1'; keys Enter
  expect_gone "Zeile (Nummer und Text):"
  expect '10:PRINT 1'
  # F3: the name field, the Open button and the title are seen.
  keys F3
  expect "Append program"
  expect "Name"
  expect "Open"
  keys Escape
  expect_gone "Append program"
  # The menus beyond the screen's edge are reached.
  keys M-h
  expect "ber Kobalin"
  keys Escape; keys Escape
  keys M-x
  expect "modified"
  keys n
  wait_exit
  ;;
shrink)
  start 80 25
  expect "F2 Speichern"
  keys M-d; expect "Neu"; keys n
  expect "NONAME00.SBS"
  # The file dialog (its field and Open button seen on 40 columns) and the
  # line dialog (its field and OK button), each through a shrink below its
  # size and back.
  for open in F3 1; do
    if [ "$open" = F3 ]; then
      keys F3; title="Append program"; field="Name"; button="Open"
    else
      text 1; title="BASIC-Zeile"; field="Zeile (Nummer und Text):"; button="OK"
    fi
    expect "$title"
    before=$(screen)
    resize 40 12
    expect "$field"
    expect "$button"
    resize 30 8
    expect "$field"
    resize 80 25
    expect "$title"
    sleep 0.3
    # Back in its designed place and shape: the very screen from before.
    [ "$(screen)" = "$before" ] || fail "$title not as before after the regrow"
    keys Escape
    expect_gone "$title"
  done
  keys M-x
  wait_exit
  ;;
print)
  cat > "$WORK/slow-print" <<'PRINT'
#!/bin/sh
sleep 2
cat > "$(dirname "$0")/printed"
PRINT
  cat > "$WORK/hanging-print" <<'PRINT'
#!/bin/sh
trap '' TERM
while :; do sleep 1; done
PRINT
  chmod +x "$WORK/slow-print" "$WORK/hanging-print"
  printf 'port=1\ntimeout=10\nprint=%s\nprinttimeout=3\n' "$WORK/slow-print" > "$RUN/Kobalin.kcf"
  start 80 25
  expect "F2 Speichern"
  keys M-d; expect "Neu"; keys n
  expect "NONAME00.SBS"
  text '10 PRINT 1'; keys Enter
  expect '10:PRINT 1'
  # A print that takes two seconds: the screen goes on meanwhile.
  keys M-d; expect "Drucken"; keys d
  expect "Drucken ..."
  text '20 END'; keys Enter
  expect '20:END'
  screen | grep -qF "Drucken ..." || fail "the note went before the print ended"
  expect "Gedruckt"
  # The program as it was when the print began.
  [ "$(cat "$WORK/printed" 2>/dev/null)" = "$(printf '10:PRINT 1\r\n\r')" ] ||
    fail "printed text: $(od -c "$WORK/printed" | head -3)"
  # One that hangs and will not end when asked: offered for cancelling
  # after the time-out, then ended for good.
  keys M-x; expect "modified"; keys n
  wait_exit
  tm kill-session -t "$session"
  sed -i "s|^print=.*|print=$WORK/hanging-print|" "$RUN/Kobalin.kcf"
  start 80 25
  expect "F2 Speichern"
  keys M-d; expect "Neu"; keys n
  text '10 END'; keys Enter
  keys M-d; expect "Drucken"; keys d
  expect "Drucken ..."
  expect "Abbrechen?"
  keys y
  expect "wurde abgebrochen"
  keys Enter
  expect_gone "Drucken ..."
  ps -eo pid,args | grep -F "$WORK/hanging-print" | grep -v grep && fail "the hanging print command still runs"
  keys M-x; expect "modified"; keys n
  wait_exit
  ;;
*)
  echo "unknown case $CASE"
  exit 2
  ;;
esac

finish "$CASE: all screen checks passed"
