#!/bin/bash
# End-to-end test of kobalin's editing helps in a detached tmux session of
# 80x25: type lines, renumber, undo and redo, find, mark a block and cut it,
# undo the cut, save, and compare the file; help and the start hint on the
# way.
# Usage: e2e_edit_tmux.sh <kobalin> <Kobalin.RES> <sbs-of helper>
set -u
export LC_ALL=C.UTF-8
KOBALIN=$1
RESFILE=$2
SBSOF=$3

TMUX_NAME=e2e-edit
FAIL_MODE=count
. "$(dirname "$0")/tmux_lib.sh"

mkdir -p "$dir/bin" "$dir/run"
cp "$KOBALIN" "$RESFILE" "$dir/bin/"
RUN=$dir/run
start_session 80 25 "$RUN" "$dir/bin/kobalin; echo \$? > '$dir/status'; sleep 60"
expect "F2 Speichern"
expect "F3 öffnet ein Programm, Alt-S die Verbindung"

# The screen row (0-based) the cursor is on, and the one of a text.
cursor_row() { tm display -p -t "$session" '#{cursor_y}'; }
row0_of() { echo $(($(row_of "$1") - 1)); }

# ---- type a program ------------------------------------------------------------
keys M-d; expect "Neu"; keys n
expect "NONAME00.SBS"
expect_gone "F3 öffnet ein Programm"
for l in '10 GOSUB 100' '20 PRINT "HALLO"' '30 GOTO 10' '100 RETURN'; do
  text "$l"; keys Enter
done
expect '100:RETURN'

# ---- help for the program view ---------------------------------------------------
keys F1
expect "Hilfe: Programmfenster"
expect "Alt-Backspace"
keys Escape
expect_gone "Hilfe: Programmfenster"

# ---- renumber, undo, redo -------------------------------------------------------
keys C-r
expect "Renummerieren"
keys M-o; field 1000
keys Enter
expect_gone "Renummerieren"
expect '1000:GOSUB 1090'
expect '1020:GOTO 1000'
keys C-z
expect '10:GOSUB 100'
expect_gone '1000:GOSUB 1090'
keys M-b; expect "Wiederholen"; keys w
expect '1000:GOSUB 1090'
expect '1090:RETURN'
keys M-BSpace
expect '10:GOSUB 100'
keys M-b; expect "Wiederholen"; keys w
expect '1000:GOSUB 1090'

# ---- find ----------------------------------------------------------------------
keys C-PageUp
keys C-f
expect "Suchen"
text "hallo"; keys Enter
expect_gone "Suchen"
sleep 0.2
[ "$(cursor_row)" = "$(row0_of '1010:PRINT "HALLO"')" ] || fail "the cursor is not on the line found"

# ---- mark a block, cut it, undo the cut ------------------------------------------
keys C-PageUp
keys S-Down S-Down
keys C-x
expect "Ausschneiden"
# The marked range fills the dialog.
expect "von Zeile:        1000"
expect "bis Zeile:        1020"
keys Enter
expect_gone "Ausschneiden"
expect_gone '1000:GOSUB 1090'
expect_gone '1020:GOTO 1000'
expect '1090:RETURN'
keys C-z
expect '1000:GOSUB 1090'
expect '1010:PRINT "HALLO"'
expect '1020:GOTO 1000'

# ---- save and compare ------------------------------------------------------------
save_as EDIT
if [ -f "$RUN/EDIT.SBS" ]; then
  same_as "$RUN/EDIT.SBS" '1000 GOSUB 1090' '1010 PRINT "HALLO"' '1020 GOTO 1000' '1090 RETURN'
else
  fail "EDIT.SBS was not written"
fi

# ---- the saved program, undo and the modified mark: nothing to ask on quitting ---
keys M-x
for _ in $(seq 30); do
  [ -s "$dir/status" ] && break
  sleep 0.1
done
screen | grep -qF "modified" && fail "the saved program counts as modified"
[ "$(cat "$dir/status" 2>/dev/null)" = "0" ] || fail "exit status $(cat "$dir/status" 2>/dev/null)"

finish "all checks passed"
