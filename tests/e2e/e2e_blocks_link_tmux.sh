#!/bin/bash
# End-to-end test of kobalin in a detached tmux session of 80x25, as a new
# user would: renumber a program with references through the dialog, go to
# a line by its label with the mouse, use the simulated pocket computer for
# an upload and a download, cut a block and insert it twice, open a link
# without a device, and import text files.
# Usage: e2e_blocks_link_tmux.sh <kobalin> <Kobalin.RES> <sbs-of helper>
set -u
export LC_ALL=C.UTF-8
KOBALIN=$1
RESFILE=$2
SBSOF=$3

TMUX_NAME=e2e2
FAIL_MODE=count
CLICK_PAUSE=0.05
. "$(dirname "$0")/tmux_lib.sh"
WORK=$dir

# The 1-based column and row of the first screen line holding a text after
# an optional prefix that must come right before it: "col row".
find_text() {
  local n=0 line
  while IFS= read -r line; do
    n=$((n + 1))
    case "$line" in
      *"$1"*)
        local before=${line%%"$1"*}
        echo "$(( ${#before} + 1 + ${2:-0} )) $n"
        return 0
        ;;
    esac
  done < <(screen)
  return 1
}

mkdir -p "$WORK/bin" "$WORK/run"
cp "$KOBALIN" "$RESFILE" "$WORK/bin/"
RUN=$WORK/run
start_session 80 25 "$RUN" "$WORK/bin/kobalin; echo \$? > '$WORK/status'; sleep 60"
expect "F2 Speichern"

# ---- renumbering with references through the dialog -----------------------
keys M-d; expect "Neu"; keys n
expect "NONAME00.SBS"
for l in '10 GOSUB 100' '20 ON X GOTO 100,110' '100 PRINT' '110 IF A THEN 100'; do
  text "$l"; keys Enter
done
expect '110:IF A THEN 100'
keys C-r
expect "Renummerieren"
field 100          # source from
keys M-i; field 110  # source to
keys M-o; field 500  # target from
keys Enter
expect_gone "Renummerieren"
expect '10:GOSUB 500'
expect '20:ON X GOTO 500,510'
expect '510:IF A THEN 500'
save_as RENUM
if [ -f "$RUN/RENUM.SBS" ]; then
  same_as "$RUN/RENUM.SBS" '10 GOSUB 500' '20 ON X GOTO 500,510' '500 PRINT' '510 IF A THEN 500'
else
  fail "RENUM.SBS was not written"
fi

# ---- the simulated pocket computer: settings, upload, close, download ------
keys M-s; expect "Konfiguration"; keys k
expect "Kommunikation"
keys M-s   # the simulated pocket computer
keys Enter
expect_gone "Zeitfaktor"
sleep 0.3
grep -q "port=sim" "$RUN/Kobalin.kcf" 2>/dev/null || fail "Kobalin.kcf does not keep the simulated port"
keys M-s; expect "Konfiguration"; keys v
sleep 0.3
screen | grep -qF "Fehler" && fail "opening the simulated link showed an error"
keys M-s; expect "Konfiguration"; keys s
sleep 1
screen | grep -qF "Fehler" && fail "the upload showed an error"
keys M-s; expect "Konfiguration"; keys b
expect "beenden?"
keys M-y
expect_gone "beenden?"
sleep 0.3
[ "$(stat -c %s "$RUN/SHARP.MEM" 2>/dev/null)" = "65536" ] || fail "SHARP.MEM was not written"
keys M-s; expect "Konfiguration"; keys v
sleep 0.3
keys M-s; expect "Konfiguration"; keys l
expect "NONAME01.SBS"
expect '510:IF A THEN 500'
save_as DOWN
[ "$(hexof "$RUN/DOWN.SBS")" = "$(hexof "$RUN/RENUM.SBS")" ] || fail "the downloaded program differs from the uploaded one"
keys M-s; expect "Konfiguration"; keys b
expect "beenden?"
keys M-n
expect_gone "beenden?"

# ---- go to a line by choosing its label in the popup with the mouse -------
keys M-d; expect "Neu"; keys n
expect "NONAME02.SBS"
for l in '10 "ANF" A=1' '20 B=2' '30 "SUB" C=3' '40 D=4'; do
  text "$l"; keys Enter
done
expect '40:D=4'
keys C-PageUp
keys C-g
expect "Gehe zu Zeile"
pos=$(find_text "▐↓▌" 1) || fail "no label chooser in the go-to dialog"
click ${pos:-1 1}
expect "║ SUB"
pos=$(find_text "║ SUB" 2) || fail "no label SUB in the popup"
click ${pos:-1 1}; click ${pos:-1 1}
expect_gone "║ ANF"
expect "Zeile:    30"
keys Enter
expect_gone "Gehe zu Zeile"
sleep 0.2
row=$(find_text '30:"SUB"C=3' | cut -d' ' -f2)
cy=$(tm display -p -t "$session" '#{cursor_y}')
[ "$cy" = "$((row - 1))" ] || fail "the cursor is on screen row $cy, not on line 30 (row $((row - 1)))"

# ---- cut a block and insert it twice ---------------------------------------
keys M-d; expect "Neu"; keys n
expect "NONAME03.SBS"
for l in '10 A=1' '20 B=2' '30 C=3'; do
  text "$l"; keys Enter
done
expect '30:C=3'
keys C-x
expect "Ausschneiden"
field 20
keys M-b; field 30
keys Enter
expect_gone "Ausschneiden"
expect_gone '20:B=2'
for target in 100 200; do
  keys C-v
  expect "Einf"
  field $target
  keys Enter
  expect "$target:B=2"
done
save_as BLOCK
if [ -f "$RUN/BLOCK.SBS" ]; then
  same_as "$RUN/BLOCK.SBS" '10 A=1' '100 B=2' '110 C=3' '200 B=2' '210 C=3'
else
  fail "BLOCK.SBS was not written"
fi

# ---- a link with no device shows the box and the application goes on ------
keys M-s; expect "Konfiguration"; keys k
expect "Kommunikation"
keys M-1
keys Enter
expect_gone "Zeitfaktor"
keys M-s; expect "Konfiguration"; keys v
if [ -e /dev/parport0 ]; then
  echo "note: /dev/parport0 exists here; the no-device box is not checked"
else
  expect "LPT1"
  expect "simulierte"
  keys Enter
  expect_gone "simulierte"
fi
keys M-d; expect "Neu"; keys n
expect "NONAME04.SBS"

# ---- text import: a good file opens a window, a refused one is listed -------
printf '10 PRINT "IMPORT"\r\n20 END\r\n' > "$RUN/GOOD.ASC"
printf '10 A=1\nKEINE NUMMER\n' > "$RUN/BAD.ASC"
keys M-d; expect "Neu"; keys i
expect "Import text"
text GOOD.ASC; keys Enter
expect '10:PRINT "IMPORT"'
expect '20:END'
keys M-d; expect "Neu"; keys i
expect "Import text"
text BAD.ASC; keys Enter
expect "Zeile 2:"
expect "nichts importiert"
keys Enter
expect_gone "nichts importiert"

# ---- quit, declining to save the unsaved windows ---------------------------
keys M-x
for _ in $(seq 10); do
  sleep 0.3
  [ -s "$WORK/status" ] && break
  screen | grep -qF "modified" && keys M-n
done
for _ in $(seq 30); do
  [ -s "$WORK/status" ] && break
  sleep 0.1
done
[ "$(cat "$WORK/status" 2>/dev/null)" = "0" ] || fail "exit status $(cat "$WORK/status" 2>/dev/null)"

finish "all checks passed"
