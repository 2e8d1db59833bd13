#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The AppStream description and the menu entry the build installs: valid for AppStream's two validators at
# their strictest that a game without translations can pass (no network: the placeholder home need not answer),
# named and filled from publisher.conf, and listing the releases of CHANGELOG.md with their dates, newest first.
# usage: metadata_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
conf() { sed -n "s/^$1=//p" "$source/publisher.conf"; }

metainfo=$build/desktop/$(conf APP_ID).metainfo.xml
if [ ! -f "$metainfo" ]; then
  echo "FAIL: no $metainfo (the AppStream description is named after publisher.conf's APP_ID)"
  exit 1
fi
# A pedantic remark counts too: the output must be the verdict alone.
out=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1)
[ $? = 0 ] && ! grep -q '^[EWIP]: ' <<<"$out" || fail "appstreamcli validate --pedantic --no-net: $out"
# appstream-util's strict mode as well as its relaxed one: software centres refuse a release whose description
# opens with a list or has an item over 500 characters, which the relaxed mode lets through.
for mode in validate-relax validate; do
  out=$(appstream-util $mode --nonet "$metainfo" 2>&1) || fail "appstream-util $mode: $out"
done
out=$(desktop-file-validate "$build/desktop/zephrel.desktop" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"

grep -q '@[A-Z_]*@' "$metainfo" && fail "left unfilled: $(grep -o '@[A-Z_]*@' "$metainfo" | sort -u | tr '\n' ' ')"
grep -q "<id>$(conf APP_ID)</id>" "$metainfo" || fail "the id is not publisher.conf's $(conf APP_ID)"
grep -q "<update_contact>$(conf CONTACT_EMAIL)</update_contact>" "$metainfo" || fail "no update_contact $(conf CONTACT_EMAIL)"
grep -q "<url type=\"homepage\">$(conf HOMEPAGE)</url>" "$metainfo" || fail "the homepage is not $(conf HOMEPAGE)"
grep -q "<image>$(conf SCREENSHOTS)/play.png</image>" "$metainfo" || fail "the screenshots are not under $(conf SCREENSHOTS)"

changelog=$(sed -n 's/^## \[\([0-9][0-9.]*\)\] - \([0-9-]*\)$/\1 \2/p' "$source/CHANGELOG.md")
releases=$(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' "$metainfo")
[ -n "$changelog" ] && [ "$releases" = "$changelog" ] ||
  fail "the releases of the AppStream description ($(echo $releases)) are not CHANGELOG.md's ($(echo $changelog))"

[ $failures = 0 ] && echo "metadata test passed" || echo "$failures failure(s)"
[ $failures = 0 ]
