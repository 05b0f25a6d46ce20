# Shared part of the tmux end-to-end scripts (POSIX sh, sourced): a private
# tmux server with no user configuration, a scratch directory, reading and
# waiting on the screen, keys and mouse, and the clean-up on exit.
#
# Set before sourcing (all optional):
#   TMUX_NAME   a word for the socket and scratch directory names
#   FAIL_MODE   "exit": the first failure ends the script (the default);
#               "count": failures are counted and told by finish
#   KEY_PAUSE   seconds to let the program react after keys/text (0.2)
#   CLICK_PAUSE the same after a click (0)
# Gives: $dir (scratch, removed on exit), $session (the session the helpers
# act on; a script may switch it), tm, and the functions below. Without tmux
# the script is skipped (exit 77).

command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed: skipped"; exit 77; }

TMUX_SOCK="kobalin-${TMUX_NAME:-e2e}-$$"
dir=$(mktemp -d "/tmp/kobalin-${TMUX_NAME:-e2e}-XXXXXX")
session=${session:-main}
FAILS=0

# Our own server: the user's sessions and configuration play no part.
tm() { tmux -L "$TMUX_SOCK" -f /dev/null "$@"; }
tmux_cleanup() { tm kill-server >/dev/null 2>&1; rm -rf "$dir"; }
trap tmux_cleanup EXIT

screen() { tm capture-pane -p -t "$session" 2>/dev/null; }
# A pane option such as cursor_flag or alternate_on.
flag() { tm display-message -p -t "$session" "#{$1}"; }

# Prints the failure with the screen (and fail_details, when the script
# defines it), then ends the script or counts it.
fail() {
  echo "FAIL: $*"
  echo "--- screen:"
  screen
  if command -v fail_details >/dev/null 2>&1; then fail_details; fi
  FAILS=$((FAILS + 1))
  [ "${FAIL_MODE:-exit}" = count ] || exit 1
  return 1
}
# The end of a counting script: its failures make it fail.
finish() {
  if [ "$FAILS" -ne 0 ]; then
    echo "$FAILS check(s) failed"
    exit 1
  fi
  echo "${1:-PASS}"
  exit 0
}

# Waits up to five seconds for a fixed string on the screen, or its going.
expect() {
  _tl_i=0
  while [ $_tl_i -lt 50 ]; do
    screen | grep -F -q -- "$1" && return 0
    sleep 0.1
    _tl_i=$((_tl_i + 1))
  done
  fail "screen never showed: $1"
}
expect_gone() {
  _tl_i=0
  while [ $_tl_i -lt 50 ]; do
    screen | grep -F -q -- "$1" || return 0
    sleep 0.1
    _tl_i=$((_tl_i + 1))
  done
  fail "screen still shows: $1"
}

# start_session <width> <height> <directory> <shell command>
start_session() { tm new-session -d -s "$session" -x "$1" -y "$2" -c "$3" "$4"; }
keys() { tm send-keys -t "$session" "$@"; sleep "${KEY_PAUSE:-0.2}"; }
text() { tm send-keys -t "$session" -l "$1"; sleep "${KEY_PAUSE:-0.2}"; }

# Left button press and release at a 1-based column and row, as SGR mouse
# reports.
tmux_hex() { printf '%s' "$1" | od -An -tx1; }
press() { tm send-keys -t "$session" -H 1b 5b 3c 30 3b $(tmux_hex "$1") 3b $(tmux_hex "$2") 4d; }
release() { tm send-keys -t "$session" -H 1b 5b 3c 30 3b $(tmux_hex "$1") 3b $(tmux_hex "$2") 6d; }
click() { press "$1" "$2"; release "$1" "$2"; sleep "${CLICK_PAUSE:-0}"; }

# The 1-based row, and column, of the first occurrence of a fixed string;
# columns count characters, not bytes.
row_of() { screen | grep -n -F -- "$1" | head -1 | cut -d: -f1; }
col_of() {
  _tl_line=$(screen | grep -F -- "$1" | head -1)
  _tl_pre=${_tl_line%%"$1"*}
  echo $(($(printf '%s' "$_tl_pre" | LC_ALL=C.UTF-8 wc -m) + 1))
}
# Clicks on the first character of a text on the screen.
click_on() {
  _tl_r=$(row_of "$1")
  [ -n "$_tl_r" ] || { fail "nothing to click: $1"; return 1; }
  click "$(col_of "$1")" "$_tl_r"
}
double_click_on() {
  _tl_r=$(row_of "$1")
  [ -n "$_tl_r" ] || { fail "nothing to click: $1"; return 1; }
  _tl_c=$(col_of "$1")
  click "$_tl_c" "$_tl_r"; click "$_tl_c" "$_tl_r"
}

# Program files and dialogs, for the scripts that edit programs.
hexof() { od -An -tx1 -v "$1" | tr -s ' \n' ' '; }
# Replaces the text of the focused input line.
field() { keys End BSpace BSpace BSpace BSpace BSpace BSpace; text "$1"; }
# same_as <program file> <line>...: the file holds exactly the program of
# these typed lines, as $SBSOF (the sbs-of helper) makes it.
same_as() {
  _tl_f=$1
  shift
  printf '%s\n' "$@" > "$dir/expected.txt"
  "$SBSOF" "$dir/expected.txt" "$dir/expected.SBS" || { fail "sbs-of failed"; return; }
  [ "$(hexof "$_tl_f")" = "$(hexof "$dir/expected.SBS")" ] || fail "$_tl_f differs from the expected program"
}
# Saves the active NONAME window under a name through the save-as dialog.
save_as() {
  keys F2
  expect "Save program as"
  text "$1"; keys Enter
  expect "$1.SBS"
  sleep 0.3
}
