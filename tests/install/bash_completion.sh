#!/bin/bash
# The bash completion of kobalin-conv and kobalin, in a plain bash (no
# bash-completion package): commands, each command's options and values,
# file names, and nothing but file names after "--".
# Usage: bash_completion.sh <dir of the completion files>
set -u
DIR=$1
# shellcheck source=/dev/null
. "$DIR/kobalin-conv"
# shellcheck source=/dev/null
. "$DIR/kobalin"
WORK=$(mktemp -d /tmp/kobalin-completion-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1
mkdir sub
touch PROG.SBS PROG.ASC notes.txt

FAILS=0
# check <function> <expected, sorted and blank-separated> <words...>: the
# last word is the one being completed.
check() {
  local fn=$1 want=$2
  shift 2
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  "$fn"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//')
  if [ "$got" != "$want" ]; then
    echo "FAIL: $* -> '$got', expected '$want'"
    FAILS=$((FAILS + 1))
  fi
}

check _kobalin_conv "--help --version check detokenize download export image import info labels renum split tape-play tape-read tape-record tape-write tokenize upload" kobalin-conv ""
check _kobalin_conv "tape-play tape-read tape-record tape-write" kobalin-conv tape
check _kobalin_conv "left right" kobalin-conv tape-read x.wav --channel ""
check _kobalin_conv "--8bit" kobalin-conv tape-write --8
check _kobalin_conv "renum" kobalin-conv re
check _kobalin_conv "detokenize download" kobalin-conv d
check _kobalin_conv "--merge --mode" kobalin-conv renum --m
check _kobalin_conv "spread step" kobalin-conv renum a.SBS --mode s
check _kobalin_conv "1 2 3" kobalin-conv upload --port ""
check _kobalin_conv "" kobalin-conv renum --step ""
check _kobalin_conv "--cp437 --help --utf8" kobalin-conv import --
check _kobalin_conv "--cp437 --help --port --sim --timeout" kobalin-conv download OUT.SBS --
check _kobalin_conv "PROG.ASC PROG.SBS" kobalin-conv import P
check _kobalin_conv "PROG.ASC PROG.SBS" kobalin-conv upload --sim P
check _kobalin_conv "" kobalin-conv tokenize -- --u
check _kobalin_conv "notes.txt" kobalin-conv export -- n
check _kobalin_conv "" kobalin-conv frobnicate --u
check _kobalin "--help --version" kobalin --
check _kobalin "PROG.SBS sub" kobalin ""
check _kobalin "" kobalin -- --h

[ $FAILS = 0 ] || exit 1
echo PASS
