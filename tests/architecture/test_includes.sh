#!/usr/bin/env bash
# The include check passes on the tree and fails on planted wrong-way
# includes (one per kind of mistake), naming the file and the include.
set -u
here=$(cd "$(dirname "$0")" && pwd)
check="$here/../../scripts/check-includes"
src="$here/../../src"
fail() { echo "FAIL: $*"; exit 1; }

out=$("$check" "$src") || fail "the tree has wrong-way includes:"$'\n'"$out"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
plant() {  # file, include line, what the message must name
  rm -rf "$scratch/src"
  cp -r "$src" "$scratch/src"
  printf '#include "%s"\n' "$2" >> "$scratch/src/$1"
  if out=$("$check" "$scratch/src"); then fail "planted $2 in $1 was not caught"; fi
  grep -qF "$1: includes \"$2\"" <<<"$out" || fail "the message for $2 in $1 was: $out"
}
plant model/codec.cpp ui/app/app.h              # the model must not see the application
plant tv/backend/keys.cpp tv/objects/objects.h  # the backend uses only sys
plant ui/controls/label_viewer.cpp tv/backend/keys.h  # past the view layer
plant res/mkres.cpp ui/app/app.h                # the resource builder needs no MApp
plant tv/objects/streams.cpp tv/views/view.h    # objects have no screen
plant link/kommun.cpp tv/views/view.h           # the link has no screen
plant sys/paths.cpp model/constants.h           # sys is the bottom
echo "include check: the tree passes, 7 planted includes are caught"
