#!/bin/bash
# kobalin started with program files: each opens in its own window, a name
# that does not exist opens a new empty program of that name, a file that
# holds no program is refused in a box and the others still open.
# Usage: e2e_start_files_tmux.sh <kobalin> <Kobalin.RES> <sbs-of helper>
set -u
KOBALIN=$1
RESFILE=$2
SBSOF=$3

TMUX_NAME=start
FAIL_MODE=count
. "$(dirname "$0")/tmux_lib.sh"
WORK=$dir

mkdir -p "$WORK/bin" "$WORK/run/sub"
cp "$KOBALIN" "$RESFILE" "$WORK/bin/"
printf '10 PRINT "EINS"\n20 END\n' > "$WORK/a.txt"
"$SBSOF" "$WORK/a.txt" "$WORK/run/A.SBS" || fail "sbs-of failed"
echo "not a program" > "$WORK/run/notes.txt"

start_session 80 25 "$WORK/run" \
  "'$WORK/bin/kobalin' A.SBS sub/NEU.SBS notes.txt -- --help; echo \$? > '$WORK/status'; sleep 60"
expect "notes.txt ist keine lesbare"
keys Enter
expect_gone "keine lesbare"
# The last window opened is in front: the file named --help after "--".
expect "--help"
expect "NEU.SBS"
expect "A.SBS"
keys M-1
expect '10:PRINT "EINS"'
keys M-2
expect_gone '10:PRINT "EINS"'
screen | grep -q "NEU.SBS" || fail "window 2 is not NEU.SBS"
keys M-x
for _ in $(seq 50); do
  [ -s "$WORK/status" ] && break
  sleep 0.1
done
[ "$(cat "$WORK/status" 2>/dev/null)" = 0 ] || fail "exit status $(cat "$WORK/status" 2>/dev/null)"
[ ! -e "$WORK/run/sub/NEU.SBS" ] || fail "the new program was written without a save"
[ "$(cat "$WORK/run/notes.txt")" = "not a program" ] || fail "notes.txt changed"
finish
