#!/bin/bash
# Installs the build into a scratch prefix and runs the installed programs
# from another directory: the layout, kobalin finding Kobalin.RES in
# share/kobalin/ (its --help says which place is in use; in tmux, when it
# is there, the status line comes from that file), kobalin-conv at work.
# Usage: install_prefix.sh <build dir> <version>
set -u
BUILD=$1
VERSION=$2
WORK=$(realpath "$(mktemp -d /tmp/kobalin-install-XXXXXX)")
SOCK=kobalin-install-$$
cleanup() {
  tmux -L "$SOCK" kill-server >/dev/null 2>&1
  rm -rf "$WORK"
}
trap cleanup EXIT
FAILS=0
fail() {
  echo "FAIL: $*"
  FAILS=$((FAILS + 1))
}

PREFIX=$WORK/prefix
if ! cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1; then
  cat "$WORK/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

# The layout.
for f in bin/kobalin bin/kobalin-conv share/kobalin/Kobalin.RES share/man/man1/kobalin.1* \
  share/man/man1/kobalin-conv.1* share/bash-completion/completions/kobalin-conv \
  share/bash-completion/completions/kobalin share/doc/kobalin/README.md share/doc/kobalin/architecture.md \
  share/doc/kobalin/copyright; do
  # shellcheck disable=SC2086 # the manual pages may carry .gz
  ls "$PREFIX"/$f >/dev/null 2>&1 || fail "not installed: $f"
done
[ "$(ls "$PREFIX/bin")" = "$(printf 'kobalin\nkobalin-conv')" ] || fail "bin/ holds: $(ls "$PREFIX/bin" | tr '\n' ' ')"

# Run from another directory, which holds no resource file.
mkdir "$WORK/elsewhere"
cd "$WORK/elsewhere" || exit 1
help=$("$PREFIX/bin/kobalin" --help)
rc=$?
[ $rc = 0 ] || fail "kobalin --help: exit status $rc"
printf '%s\n' "$help" | grep -qxF "  $PREFIX/share/kobalin/Kobalin.RES  <- in use" ||
  fail "kobalin --help does not use $PREFIX/share/kobalin/Kobalin.RES:"$'\n'"$help"
[ "$("$PREFIX/bin/kobalin" --version)" = "kobalin $VERSION" ] || fail "kobalin --version"
[ "$("$PREFIX/bin/kobalin-conv" --version)" = "kobalin $VERSION" ] || fail "kobalin-conv --version"
out=$(printf '10 print "hallo"\n20 goto 10\n' | "$PREFIX/bin/kobalin-conv" import - - |
  "$PREFIX/bin/kobalin-conv" renum - - --start 100 | "$PREFIX/bin/kobalin-conv" export - -)
[ "$out" = "$(printf '100:PRINT "hallo"\r\n110:GOTO 100\r\n\r')" ] || fail "installed kobalin-conv: $out"

# The installed kobalin on a terminal: the status line of Kobalin.RES.
if command -v tmux >/dev/null 2>&1; then
  tmux -L "$SOCK" -f /dev/null new-session -d -s main -x 80 -y 25 -c "$WORK/elsewhere" \
    "env LC_ALL=C.UTF-8 '$PREFIX/bin/kobalin'; echo \$? > '$WORK/status'; sleep 30"
  seen=no
  for _ in $(seq 50); do
    tmux -L "$SOCK" capture-pane -p -t main | grep -qF "F2 Speichern" && {
      seen=yes
      break
    }
    sleep 0.1
  done
  [ $seen = yes ] || fail "the installed kobalin shows no status line of Kobalin.RES: $(tmux -L "$SOCK" capture-pane -p -t main)"
  tmux -L "$SOCK" send-keys -t main M-x
  for _ in $(seq 50); do
    [ -s "$WORK/status" ] && break
    sleep 0.1
  done
  [ "$(cat "$WORK/status" 2>/dev/null)" = 0 ] || fail "the installed kobalin did not end with Alt-X"
else
  echo "tmux is not installed: the installed kobalin is not started on a terminal"
fi

[ $FAILS = 0 ] || exit 1
echo PASS
