#!/bin/bash
# kobalin's options as a table, without a terminal (setsid: no controlling
# terminal at all): --help and --version answer on standard output with
# status 0 and never touch a terminal; a usage error goes to standard error
# with status 2; with program files and no terminal, the usual message and
# status 1.
# Usage: e2e_app_args.sh <kobalin> <version>
set -u
KOBALIN=$1
VERSION=$2
WORK=$(mktemp -d /tmp/kobalin-args-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
FAILS=0

# check <status> <stream: out|err> <first line> <words...>; a first line
# ending in ": " need only begin the stream's first line.
check() {
  local want_status=$1 stream=$2 first=$3
  shift 3
  setsid -w "$KOBALIN" "$@" </dev/null >"$WORK/out" 2>"$WORK/err"
  local status=$? other=err
  [ "$stream" = err ] && other=out
  local got
  got=$(head -1 "$WORK/$stream")
  [ "${first%: }" != "$first" ] && got=${got:0:${#first}}
  if [ "$status" != "$want_status" ] || [ "$got" != "$first" ] || [ -s "$WORK/$other" ]; then
    echo "FAIL: kobalin $*: status $status (want $want_status), $stream '$got' (want '$first'), $other: $(cat "$WORK/$other")"
    FAILS=$((FAILS + 1))
  fi
  if grep -q $'\e' "$WORK/out" "$WORK/err"; then
    echo "FAIL: kobalin $*: terminal control sequences in the output"
    FAILS=$((FAILS + 1))
  fi
}

usage="Usage: kobalin [OPTION]... [FILE.SBS]..."
check 0 out "$usage" --help
check 0 out "$usage" -h
check 0 out "$usage" A.SBS B.SBS --help
check 0 out "kobalin $VERSION" --version
check 0 out "kobalin $VERSION" -V
check 0 out "kobalin $VERSION" --version --help
check 2 err "kobalin: unknown option '-x'" -x
check 2 err "kobalin: unknown option '--bogus'" --bogus --help
check 2 err "kobalin: unknown option '--help=yes'" --help=yes
check 2 err "kobalin: '-': programs are read from files; standard input is the terminal" -
check 1 err "kobalin: no usable terminal: " A.SBS
check 1 err "kobalin: no usable terminal: " -- --help
# The usage error's second line points to --help.
setsid -w "$KOBALIN" -x </dev/null 2>"$WORK/err" >/dev/null
[ "$(sed -n 2p "$WORK/err")" = "Try 'kobalin --help'." ] || {
  echo "FAIL: second line of the usage error: $(sed -n 2p "$WORK/err")"
  FAILS=$((FAILS + 1))
}

[ $FAILS = 0 ] || exit 1
echo PASS
