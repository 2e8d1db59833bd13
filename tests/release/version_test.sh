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

[ "$("$program" --version)" = "zephrel $version" ] || fail "zephrel --version prints '$("$program" --version)'"
"$program" --help | grep -q -- --version || fail "zephrel --help does not list --version"
grep -q "^\.TH ZEPHREL 6 \"$date\" \"Zantumere Zephrel Deluxe $version\"" "$build/man/zephrel.6" ||
  fail "the manual page is not dated $date for $version"
grep -q "<release version=\"$version\" date=\"$date\"" "$build"/desktop/*.metainfo.xml ||
  fail "the AppStream description has no release $version of $date"
grep -q "^## \[$version\] - $date$" "$source/CHANGELOG.md" || fail "CHANGELOG.md has no entry '## [$version] - $date'"
package_version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
[ "$package_version" = "$version" ] || fail "debian/changelog is at $package_version"

[ $failures = 0 ] && echo "version test passed" || echo "$failures failure(s)"
[ $failures = 0 ]
