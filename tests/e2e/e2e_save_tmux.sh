#!/bin/bash
# End-to-end test of the emergency copies: kobalin in a tmux pane with one
# opened and one new program, both modified; closing the pane (a hang-up)
# writes both beside their files as .save before the program ends, and the
# next start offers the copy when the file is opened. SIGTERM does the same.
# Usage: e2e_save_tmux.sh <kobalin> <Kobalin.RES> <sbs-of helper>
set -u
KOBALIN=$1
RESFILE=$2
SBSOF=$3

TMUX_NAME=e2esave
FAIL_MODE=count
KEY_PAUSE=0.15
. "$(dirname "$0")/tmux_lib.sh"
WORK=$dir
BIN=$WORK/bin
RUN=$WORK/run
mkdir -p "$BIN" "$RUN"
cp "$KOBALIN" "$RESFILE" "$BIN/"
sbs() { printf "$1" > "$WORK/in.txt"; "$SBSOF" "$WORK/in.txt" "$2" || fail "sbs-of failed on $1"; }
# The program runs as the pane's own process, so closing the pane hangs it up.
start() { start_session 80 25 "$RUN" "exec '$BIN/kobalin' 2> '$WORK/stderr.$1'"; }
pid_of() { pgrep -f -x "$BIN/kobalin" | head -1; }
wait_gone() {  # wait_gone <pid>
  for _ in $(seq 50); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  fail "kobalin (pid $1) is still running"
}
same() {  # same <file> <expected file>
  [ -f "$1" ] || { fail "$(basename "$1") was not written"; return; }
  [ "$(hexof "$1")" = "$(hexof "$2")" ] || fail "$(basename "$1"): $(hexof "$1") expected $(hexof "$2")"
}

sbs '10 PRINT 1\n' "$RUN/TEST.SBS"
cp "$RUN/TEST.SBS" "$WORK/original.SBS"
sbs '10 PRINT 1\n20 END\n' "$WORK/test-edited.SBS"
sbs '5 BEEP 1\n' "$WORK/noname.SBS"

# ---- a hang-up with two modified programs ---------------------------------
start 1
expect "F2 Speichern"
PID=$(pid_of)
[ -n "$PID" ] || fail "kobalin did not start"
keys F3
expect "Append program"
text 'TEST.SBS'; keys Enter
expect '10:PRINT 1'
text '20 END'; keys Enter
expect '20:END'
keys M-d
expect "Neu"
keys n
expect "NONAME00.SBS"
text '5 BEEP 1'; keys Enter
expect '5:BEEP 1'
tm kill-pane -t "$session"
wait_gone "$PID"
same "$RUN/TEST.SBS.save" "$WORK/test-edited.SBS"
same "$RUN/NONAME00.SBS.save" "$WORK/noname.SBS"
same "$RUN/TEST.SBS" "$WORK/original.SBS"
grep -q "TEST.SBS: unsaved changes written to $RUN/TEST.SBS.save" "$WORK/stderr.1" ||
  fail "no word on standard error: $(cat "$WORK/stderr.1")"
ls -a "$RUN" | grep -q '^\.kob' && fail "a temporary file was left: $(ls -a "$RUN")"

# ---- the next start offers the copy ---------------------------------------
start 2
expect "F2 Speichern"
keys F3
expect "Append program"
text 'TEST.SBS'; keys Enter
expect "TEST.SBS.save enthält nicht"
expect "Diese Fassung öffnen?"
keys y
expect '20:END'
# Saved to its file, the copy is no longer needed.
keys F2
sleep 0.3
same "$RUN/TEST.SBS" "$WORK/test-edited.SBS"
[ -e "$RUN/TEST.SBS.save" ] && fail "TEST.SBS.save is still there after the save"

# ---- SIGTERM: a second copy does not replace the first --------------------
PID=$(pid_of)
keys M-d
expect "Neu"
keys n
expect "NONAME00.SBS.save"
expect "Diese Fassung öffnen?"
keys n
expect "NONAME00.SBS"
text '7 WAIT 7'; keys Enter
expect '7:WAIT 7'
kill -TERM "$PID"
wait_gone "$PID"
sbs '7 WAIT 7\n' "$WORK/noname2.SBS"
same "$RUN/NONAME00.SBS.save" "$WORK/noname.SBS"
same "$RUN/NONAME00.SBS.save.1" "$WORK/noname2.SBS"

finish "emergency copies written, offered and kept"
