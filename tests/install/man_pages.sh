#!/bin/bash
# The manual pages: each renders without a warning (groff -man -ww, and
# man -l), and they keep up with the programs: every command and option
# that kobalin-conv --help names has its section or mention in
# kobalin-conv.1 and its words in the bash completion, and kobalin.1 names
# the options of kobalin --help.
# Usage: man_pages.sh <dir of the built pages> <dir of the programs> <dir of the completion files>
set -u
MAN=$1
BIN=$2
COMPLETION=$3
command -v groff >/dev/null 2>&1 || {
  echo "groff is not installed (scripts/install-deps installs groff-base): skipped"
  exit 77
}
FAILS=0
fail() {
  echo "FAIL: $*"
  FAILS=$((FAILS + 1))
}

for page in kobalin.1 kobalin-conv.1; do
  err=$(groff -man -ww -z -Tutf8 "$MAN/$page" 2>&1)
  [ -z "$err" ] || fail "groff -man -ww $page:"$'\n'"$err"
  if command -v man >/dev/null 2>&1; then
    err=$(MANWIDTH=80 MANPAGER=cat man --warnings=w -l "$MAN/$page" 2>&1 >/dev/null)
    [ -z "$err" ] || fail "man -l $page:"$'\n'"$err"
  fi
done

# A page as plain text: no hyphenation, lines long enough for any synopsis.
text_of() { groff -man -Tascii -P-cbou -rHY=0 -rLL=250n "$MAN/$1" 2>/dev/null; }

conv_help=$("$BIN/kobalin-conv" --help)
commands=$(printf '%s\n' "$conv_help" | sed -n '/^Commands:/,/^$/p' | sed -n 's/^  \([a-z][a-z0-9-]*\)\( .*\)\{0,1\}$/\1/p')
options=$(printf '%s\n' "$conv_help" | grep -oE -- '(^|[ [|])-(-[a-z0-9][a-z0-9-]*|[a-zA-Z])\b' | sed 's/^[ [|]//' | sort -u)
[ -n "$commands" ] || fail "no commands found in kobalin-conv --help"
conv_page=$(text_of kobalin-conv.1)
conv_commands_section=$(printf '%s\n' "$conv_page" | sed -n '/^COMMANDS/,/^[A-Z]/p')
completion=$(cat "$COMPLETION/kobalin-conv")
completion_commands=${completion#*local commands=\"}
completion_commands=$(printf '%s' "${completion_commands%%\"*}" | tr -s ' \n' '  ')
for c in $commands; do
  printf '%s\n' "$conv_commands_section" | grep -qE "^   $c( |$)" || fail "kobalin-conv.1 has no section for the command $c"
  case " $completion_commands " in *" $c "*) ;; *) fail "the completion does not offer the command $c" ;; esac
done
for o in $options; do
  printf '%s\n' "$conv_page" | grep -qF -- "$o" || fail "kobalin-conv.1 does not mention $o"
  case $o in -h | -V) continue ;; esac  # short forms: the completion offers the long ones
  printf '%s\n' "$completion" | grep -qE -- "(^|[ \"])$o([ \")]|$)" || fail "the completion does not offer $o"
done

kob_page=$(text_of kobalin.1)
for o in $("$BIN/kobalin" --help | grep -oE -- '^  -(-[a-z]+|[a-zA-Z])(, --[a-z]+)?' | tr -d ','); do
  printf '%s\n' "$kob_page" | grep -qF -- "$o" || fail "kobalin.1 does not mention $o"
done

[ $FAILS = 0 ] || exit 1
echo "PASS: $(echo $commands | wc -w) commands, $(echo $options | wc -w) options"
