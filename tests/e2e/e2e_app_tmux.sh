#!/bin/bash
# End-to-end test of kobalin in a detached tmux session of 80x25, started in
# an empty directory as a new user would: once without Kobalin.RES, once
# with it beside the program.
# Usage: e2e_app_tmux.sh <kobalin> <Kobalin.RES> <sbs-of helper>
set -u
KOBALIN=$1
RESFILE=$2
SBSOF=$3
# A UTF-8 terminal, as the program is meant for.
export LC_ALL=C.UTF-8

TMUX_NAME=e2e
FAIL_MODE=count
KEY_PAUSE=0.15
. "$(dirname "$0")/tmux_lib.sh"
WORK=$dir

start() {  # start <program> <dir>
  rm -f "$WORK/status"
  start_session 80 25 "$2" "$1; echo \$? > '$WORK/status'; sleep 60"
}
wait_exit() {
  for _ in $(seq 50); do
    [ -s "$WORK/status" ] && break
    sleep 0.1
  done
  [ "$(cat "$WORK/status" 2>/dev/null)" = "0" ] || fail "exit status $(cat "$WORK/status" 2>/dev/null)"
  tm kill-session -t "$session" 2>/dev/null
}

# ---- without the resource file -------------------------------------------
mkdir -p "$WORK/plain/bin" "$WORK/plain/run"
cp "$KOBALIN" "$WORK/plain/bin/kobalin"
start "$WORK/plain/bin/kobalin" "$WORK/plain/run"
expect "Alt-X Exit"
expect "Resourcendatei nicht gefunden!!"
keys M-x
wait_exit

# ---- with the resource file beside the program ---------------------------
mkdir -p "$WORK/inst/bin" "$WORK/inst/run"
cp "$KOBALIN" "$RESFILE" "$WORK/inst/bin/"
RUN=$WORK/inst/run
start "$WORK/inst/bin/kobalin" "$RUN"
expect "F2 Speichern"

# A new window from the menu.
keys M-d
expect "Neu"
keys n
expect "NONAME00.SBS"

# Lines typed starting with their number.
text '10 PRINT "HALLO"'; keys Enter
expect '10:PRINT "HALLO"'
text '20 GOTO 10'; keys Enter
text '30 END'; keys Enter
expect '30:END'

# Edit line 20 with a double click on its row (screen row 4, 1-based).
click 5 4; click 5 4
expect "BASIC-Zeile"
keys End; text '0'; keys Enter
expect_gone "BASIC-Zeile"
expect '20:GOTO 100'

# Edit line 10 with Enter.
keys C-PageUp
keys Enter
expect "BASIC-Zeile"
keys End; text ';1'; keys Enter
expect '10:PRINT "HALLO";1'

# Delete line 30.
keys Down Down
keys C-y
expect_gone '30:END'

# F2 on a new window asks for a name.
keys F2
expect "Save program as"
text 'TEST'; keys Enter
expect "TEST.SBS"
sleep 0.3
if [ -f "$RUN/TEST.SBS" ]; then
  printf '10 PRINT "HALLO";1\n20 GOTO 100\n' > "$WORK/expected.txt"
  "$SBSOF" "$WORK/expected.txt" "$WORK/expected.SBS" || fail "sbs-of failed"
  [ "$(hexof "$RUN/TEST.SBS")" = "$(hexof "$WORK/expected.SBS")" ] ||
    fail "TEST.SBS: $(hexof "$RUN/TEST.SBS") expected $(hexof "$WORK/expected.SBS")"
  case "$(hexof "$RUN/TEST.SBS")" in
    " e9 03 01 00 05 00 0a 00 ea 03 02 00 "*) ;;
    *) fail "TEST.SBS does not start as a program of one area with two lines" ;;
  esac
else
  fail "TEST.SBS was not written"
fi

# Export as text through the file menu.
keys M-d
expect "ASCII"
keys a
expect "Save program as"
keys Enter
sleep 0.5
printf '10:PRINT "HALLO";1\r\n20:GOTO 100\r\n\r\n' > "$WORK/expected.ASC"
if [ -f "$RUN/TEST.ASC" ]; then
  cmp -s "$RUN/TEST.ASC" "$WORK/expected.ASC" || fail "TEST.ASC: $(hexof "$RUN/TEST.ASC")"
else
  fail "TEST.ASC was not written"
fi

# A new window goes in front; opening the saved program again with F3
# brings its window back to the front instead of a second copy.
keys M-d
expect "Neu"
keys n
expect "NONAME01.SBS"
keys F3
expect "Append program"
text 'TEST.SBS'; keys Enter
expect_gone "Append program"
sleep 0.3
[ "$(screen | grep -c 'TEST.SBS')" -eq 1 ] || fail "TEST.SBS shown in more than one window"
screen | grep -q '╔.*TEST.SBS' || fail "the window of TEST.SBS is not in front"
expect '20:GOTO 100'

# Change it, then quit: the close question comes; No leaves the file.
text '40 END'; keys Enter
expect '40:END'
keys M-x
expect "has been modified!"
keys n
wait_exit
[ "$(hexof "$RUN/TEST.SBS")" = "$(hexof "$WORK/expected.SBS")" ] || fail "TEST.SBS changed by No"

finish "all end-to-end checks passed"
