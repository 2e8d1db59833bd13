#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The release's number is written once, in CMakeLists.txt; everything that shows it must agree: the program,
# the manual page and AppStream description the build makes from it, the changelogs.
# usage: version_test.sh ZEPHREL BUILD_DIR SOURCE_DIR VERSION RELEASE_DATE
set -u
program=$1
build=$2
source=$3
version=$4
date=$5
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A release tag checked out as it is, an unpacked release or a checkout without tags prints the version alone;
# any other commit says how far it is from the last release tag and which commit it is.
shown=$("$program" --version)
if [ "$(git -C "$source" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$source" && pwd -P)" ] &&
  git -C "$source" describe --tags --match 'v[0-9]*.[0-9]*.[0-9]*' >/dev/null 2>&1 &&
  ! { git -C "$source" describe --tags --exact-match --match "v$version" >/dev/null 2>&1 &&
      [ -z "$(git -C "$source" status --porcelain --untracked-files=no)" ]; }; then
  head=$(git -C "$source" rev-parse HEAD)
  [[ "$shown" =~ ^zephrel\ ${version//./\\.}\+[0-9]+\.g([0-9a-f]{7,})(\.dirty)?$ ]] && [[ $head == ${BASH_REMATCH[1]}* ]] ||
    fail "zephrel --version prints '$shown', not $version+N.g<the commit ${head:0:7}>"
else
  [ "$shown" = "zephrel $version" ] || fail "zephrel --version prints '$shown'"
fi
"$program" --help | grep -q -- --version || fail "zephrel --help does not list --version"
grep -q "^\.TH ZEPHREL 6 \"$date\" \"Zantumere Zephrel Deluxe $version\"" "$build/man/zephrel.6" ||
  fail "the manual page is not dated $date for $version"
grep -q "<release version=\"$version\" date=\"$date\"" "$build"/desktop/*.metainfo.xml ||
  fail "the AppStream description has no release $version of $date"
grep -q "^## \[$version\] - $date$" "$source/CHANGELOG.md" || fail "CHANGELOG.md has no entry '## [$version] - $date'"
# The package is the upstream release with a Debian revision (a release tarball has no debian/).
if [ -f "$source/debian/changelog" ]; then
  package_version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
  [[ "$package_version" =~ ^${version//./\\.}-[0-9]+$ ]] || fail "debian/changelog is at $package_version, not $version-N"
fi

[ $failures = 0 ] && echo "version test passed" || echo "$failures failure(s)"
[ $failures = 0 ]
