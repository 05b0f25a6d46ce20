#!/bin/bash
# End-to-end test of the cassette link in kobalin: a typed program saved as a
# sound file through the SHARP menu, loaded back into a new window, saved as
# a program file and compared byte for byte.
# Usage: e2e_tape_tmux.sh <kobalin> <Kobalin.RES> <sbs-of helper>
set -u
KOBALIN=$1
RESFILE=$2
SBSOF=$3

TMUX_NAME=e2e-tape
FAIL_MODE=count
KEY_PAUSE=0.15
. "$(dirname "$0")/tmux_lib.sh"
WORK=$dir

mkdir -p "$WORK/bin" "$WORK/run"
cp "$KOBALIN" "$RESFILE" "$WORK/bin/"
RUN=$WORK/run
start_session 80 25 "$RUN" "$WORK/bin/kobalin; echo \$? > '$WORK/status'; sleep 60"
expect "F2 Speichern"

keys M-d
expect "Neu"
keys n
expect "NONAME00.SBS"
text '10 PRINT "BAND"'; keys Enter
text '20 GOTO 10'; keys Enter
expect '20:GOTO 10'

# SHARP, Als Tonaufnahme speichern: the file, then the name.
keys M-s
expect "Als Tonaufnahme speichern"
keys a
expect "Als Tonaufnahme speichern"
text 'PROG.WAV'; keys Enter
expect "Tonaufnahme"
expect "NONAME0"
keys C-y
text 'band'; keys Enter
expect_gone "CLOAD"
sleep 0.3
[ -s "$RUN/PROG.WAV" ] || fail "PROG.WAV was not written"

# SHARP, Tonaufnahme laden: a new window with the same program.
keys M-s
expect "Tonaufnahme laden"
keys t
expect "Tonaufnahme laden"
text 'PROG.WAV'; keys Enter
expect "NONAME01.SBS"
expect '10:PRINT "BAND"'

keys F2
expect "Save program as"
text 'BACK'; keys Enter
expect "BACK.SBS"
sleep 0.3
printf '10 PRINT "BAND"\n20 GOTO 10\n' > "$WORK/expected.txt"
"$SBSOF" "$WORK/expected.txt" "$WORK/expected.SBS" || fail "sbs-of failed"
if [ -f "$RUN/BACK.SBS" ]; then
  [ "$(hexof "$RUN/BACK.SBS")" = "$(hexof "$WORK/expected.SBS")" ] ||
    fail "BACK.SBS: $(hexof "$RUN/BACK.SBS") expected $(hexof "$WORK/expected.SBS")"
else
  fail "BACK.SBS was not written"
fi

# Leave without saving the first window.
keys M-x
expect "has been modified!"
keys n
for _ in $(seq 50); do
  [ -s "$WORK/status" ] && break
  sleep 0.1
done
[ "$(cat "$WORK/status" 2>/dev/null)" = "0" ] || fail "exit status $(cat "$WORK/status" 2>/dev/null)"
finish "cassette end-to-end checks passed"
