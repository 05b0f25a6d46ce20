#!/bin/bash
# Builds the Debian package with cpack from the build directory, checks its
# name, its dependencies and its layout, unpacks it into a scratch root and
# runs the unpacked programs from another directory: kobalin-conv
# --version, kobalin --help, which must name the unpacked Kobalin.RES as the
# one in use, and the manual pages.
# Usage: deb_package.sh <build dir> <version>
set -u
BUILD=$1
VERSION=$2
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-query; do
  command -v $tool >/dev/null 2>&1 || {
    echo "$tool is not installed (scripts/install-deps installs it): skipped"
    exit 77
  }
done
WORK=$(realpath "$(mktemp -d /tmp/kobalin-deb-XXXXXX)")
trap 'rm -rf "$WORK"' EXIT
FAILS=0
fail() {
  echo "FAIL: $*"
  FAILS=$((FAILS + 1))
}

if ! (cd "$BUILD" && cpack -G DEB -B "$WORK/out") >"$WORK/cpack.log" 2>&1; then
  cat "$WORK/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
fi
DEB=$WORK/out/kobalin_${VERSION}_$(dpkg --print-architecture).deb
[ -f "$DEB" ] || {
  echo "FAIL: no $DEB; cpack made: $(ls "$WORK/out")"
  exit 1
}

# Dependencies: found by dpkg-shlibdeps, so each is a package this machine
# has (the programs run here), the terminal library among them.
depends=$(dpkg-deb -f "$DEB" Depends)
echo "Depends: $depends"
names=$(printf '%s' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//')
# The C++ runtime is a dependency only when the programs link it shared.
cxx=
readelf -d "$BUILD/bin/kobalin" | grep -q 'NEEDED.*libstdc++' && cxx=libstdc++6
for pkg in libc6 libncursesw6 $cxx libsndfile1 libasound2; do
  printf '%s\n' "$names" | grep -qxF "$pkg" || fail "Depends lacks $pkg"
done
[ -n "$cxx" ] || ! printf '%s\n' "$names" | grep -qxF libstdc++6 || fail "Depends names libstdc++6, which the programs do not use"
for name in $names; do
  dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" || fail "dependency $name is no installed package"
done
[ "$(dpkg-deb -f "$DEB" Package)" = kobalin ] || fail "package name"
[ "$(dpkg-deb -f "$DEB" Version)" = "$VERSION" ] || fail "package version"

# The layout under /usr.
dpkg-deb -c "$DEB" | awk '{print $6}' | sed 's|^\./||' | grep -v '/$' | sort >"$WORK/files"
sort >"$WORK/expected" <<EOT
usr/bin/kobalin
usr/bin/kobalin-conv
usr/share/bash-completion/completions/kobalin
usr/share/bash-completion/completions/kobalin-conv
usr/share/doc/kobalin/README.md
usr/share/doc/kobalin/architecture.md
usr/share/doc/kobalin/copyright
usr/share/kobalin/Kobalin.RES
usr/share/man/man1/kobalin-conv.1.gz
usr/share/man/man1/kobalin.1.gz
EOT
diff "$WORK/expected" "$WORK/files" >"$WORK/diff" || fail "package files differ:"$'\n'"$(cat "$WORK/diff")"

# Unpacked into a scratch root, run from elsewhere.
ROOT=$WORK/root
dpkg-deb -x "$DEB" "$ROOT" || fail "dpkg-deb -x"
mkdir "$WORK/elsewhere"
cd "$WORK/elsewhere" || exit 1
[ "$("$ROOT/usr/bin/kobalin-conv" --version)" = "kobalin $VERSION" ] || fail "unpacked kobalin-conv --version"
help=$("$ROOT/usr/bin/kobalin" --help)
rc=$?
[ $rc = 0 ] || fail "unpacked kobalin --help: exit status $rc"
printf '%s\n' "$help" | grep -qxF "  $ROOT/usr/share/kobalin/Kobalin.RES  <- in use" ||
  fail "the unpacked kobalin does not use its Kobalin.RES:"$'\n'"$help"
if command -v man >/dev/null 2>&1; then
  for page in kobalin kobalin-conv; do
    err=$(MANWIDTH=80 MANPAGER=cat man --warnings=w -l "$ROOT/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$err" ] || fail "man -l $page.1.gz: $err"
  done
fi

[ $FAILS = 0 ] || exit 1
echo PASS
