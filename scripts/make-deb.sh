#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Builds the Debian packages with Debian's own tools (dpkg-buildpackage, debhelper's CMake support) and checks
# them with lintian, which must report no error and no warning.
# usage: make-deb.sh SOURCE_DIR OUT_DIR [JOBS]
# The sources are copied into OUT_DIR/zephrel-VERSION, keeping their times: git's files (tracked, and new ones
# not ignored) in a checkout, every file but the build trees in an unpacked release. The packages land in OUT_DIR.
# The package's own build folder (obj-*) in that copy is kept between runs and the build does not clean it
# first (-nc), so a second run rebuilds only what changed; the first run builds everything.
set -euo pipefail
src=$(cd "$1" && pwd -P)
mkdir -p "$2"
out=$(cd "$2" && pwd)
jobs=${3:-2}

version=$(sed -n 's/^project([^)]* VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
package_version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
if [ "$package_version" != "$version" ]; then
  echo "debian/changelog is at $package_version but CMakeLists.txt at $version: add a changelog entry" >&2
  exit 1
fi

list_sources() {
  # A checkout of its own, not a release unpacked inside some other repository.
  if [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$src" ]; then
    # Tracked files deleted in the working tree are listed too; only those present are copied.
    git -C "$src" ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' f; do [ -f "$src/$f" ] && printf '%s\0' "$f"; done
  else
    (cd "$src" && find . \( -name .git -o -type d -exec test -e '{}/CMakeCache.txt' \; \) -prune \
      -o -type f ! -name 'zephrel-*.tar.gz' -print0)
  fi
}

tree=$out/zephrel-$version
mkdir -p "$tree"
find "$tree" -mindepth 1 -maxdepth 1 ! -name 'obj-*' -exec rm -rf {} +
rm -f "$out"/zephrel*.deb "$out"/zephrel*.changes "$out"/zephrel*.buildinfo
list_sources | tar -C "$src" --null --files-from=- -cf - | tar -C "$tree" -xf -

cd "$tree"
dpkg-buildpackage -us -uc -b -nc -j"$jobs"
changes=$(ls "$out"/zephrel_"$version"_*.changes)
echo "lintian $changes"
lintian --display-info --fail-on error,warning "$changes"
echo "lintian: no errors, no warnings"
