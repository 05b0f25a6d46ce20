#!/bin/bash
# kobalin without a controlling terminal: a clear message and exit status 1.
out=$(setsid -w "$1" </dev/null 2>&1 >/dev/null)
rc=$?
[ "$rc" = 1 ] || { echo "exit status $rc, expected 1"; exit 1; }
case "$out" in
  "kobalin: no usable terminal: "*) echo "ok: $out" ;;
  *) echo "unexpected message: $out"; exit 1 ;;
esac
