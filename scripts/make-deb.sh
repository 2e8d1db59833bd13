#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Builds the Debian source package (3.0 (quilt): the upstream tarball and debian/) and the binary packages with
# Debian's own tools (dpkg-buildpackage, debhelper's CMake support), then checks them all with lintian at its
# most demanding (the full .changes, pedantic and experimental tags shown), which must report no error and no
# warning.
# usage: make-deb.sh SOURCE_DIR OUT_DIR [JOBS]
# The upstream tarball zephrel_VERSION.orig.tar.gz is the one `make dist` writes (without debian/), when the
# checkout is clean; with uncommitted changes, or in an unpacked tree, it is a tarball of the files as they are
# but debian/ (said so), so the packages test what is being worked on. The sources are copied into OUT_DIR/zephrel-VERSION keeping their
# times; the package's own build folder (obj-*) there is kept between runs and the build does not clean it
# first (-nc), so a second run rebuilds only what changed.
set -euo pipefail
src=$(cd "$1" && pwd -P)
mkdir -p "$2"
out=$(cd "$2" && pwd)
jobs=${3:-2}

if [ ! -f "$src/debian/changelog" ]; then
  echo "no debian/ in $src: a release tarball leaves it out (the packaging is in the project's repository)" >&2
  exit 1
fi
version=$(sed -n 's/^project([^)]* VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
package_version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
if [ "${package_version%-*}" != "$version" ] || [ "${package_version%-*}" = "$package_version" ]; then
  echo "debian/changelog is at $package_version but CMakeLists.txt at $version: add an entry $version-1" >&2
  exit 1
fi

own_checkout() { [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$src" ]; }
list_sources() {
  if own_checkout; then
    # Tracked files deleted in the working tree are listed too; only those present are copied.
    git -C "$src" ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' f; do [ -f "$src/$f" ] && printf '%s\0' "$f"; done
  else
    (cd "$src" && find . \( -name .git -o -type d -exec test -e '{}/CMakeCache.txt' \; \) -prune \
      -o -type f ! -name 'zephrel-*.tar.gz*' -print0)
  fi
}

tree=$out/zephrel-$version
orig=$out/zephrel_$version.orig.tar.gz
mkdir -p "$tree"
find "$tree" -mindepth 1 -maxdepth 1 ! -name 'obj-*' -exec rm -rf {} +
rm -f "$out"/zephrel*.deb "$out"/zephrel*.changes "$out"/zephrel*.buildinfo "$out"/zephrel*.dsc \
  "$out"/zephrel*.debian.tar.* "$out"/zephrel*.orig.tar.* "$out"/zephrel-*.tar.gz*
list_sources | tar -C "$src" --null --files-from=- -cf - | tar -C "$tree" -xf -

if own_checkout && [ -z "$(git -C "$src" status --porcelain)" ]; then
  make -s -C "$src" dist DIST="$out" >/dev/null
  cp "$out/zephrel-$version.tar.gz" "$orig"
  echo "upstream tarball: make dist of $(git -C "$src" rev-parse --short HEAD)"
else
  # Sorted, owned by nobody in particular and dated by the changelog, so the same files give the same bytes.
  date=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Timestamp)
  (cd "$tree" && find . \( -path ./obj-\* -o -path ./debian \) -prune -o -type f -print0 | LC_ALL=C sort -z |
    tar --null --files-from=- --no-recursion --transform "s,^\.,zephrel-$version," --mtime=@"$date" \
      --owner=0 --group=0 --numeric-owner -cf -) | gzip -9n >"$orig"
  echo "upstream tarball: the files as they are (not a release's: uncommitted changes, or no checkout)"
fi

cd "$tree"
# The kept build folder is no part of the source.
# The source package and the binary ones (-nc alone would build only the binaries).
dpkg-buildpackage --build=full -us -uc -nc -j"$jobs" --source-option=--extend-diff-ignore='^obj-'
changes=$(ls "$out"/zephrel_"$package_version"_*.changes)
echo "lintian -EviIL +pedantic $changes"
lintian -EviIL +pedantic --fail-on error,warning "$changes"
echo "lintian: no errors, no warnings"
