#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The manual pages the build configures: formatted by man without a single warning, and naming the folders this
# build installs the data and the documentation in (not a path written into the page by hand).
# usage: manpages_test.sh BUILD_DIR DATA_DIR DOC_DIR
set -u
build=$1
data=$2
doc=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for page in zephrel zephrel-replay; do
  file=$build/man/$page.6
  [ -f "$file" ] || { fail "no $file"; continue; }
  # man's --warnings reports groff's complaints on standard error: lines too long, unknown requests, bad escapes.
  warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page.6: $warnings"
  text=$(MANWIDTH=200 LC_ALL=C.UTF-8 man -E UTF-8 -l "$file" 2>/dev/null)
  grep -qF "$data/Data" <<<"$text" || fail "$page.6 does not name the data folder $data/Data"
  grep -qF "$doc" <<<"$text" || fail "$page.6 does not name the documentation's folder $doc"
  grep -q '@[A-Z_]*@' "$file" && fail "$page.6 left unfilled: $(grep -o '@[A-Z_]*@' "$file" | sort -u | tr '\n' ' ')"
done

[ $failures = 0 ] && echo "manual pages test passed" || echo "$failures failure(s)"
[ $failures = 0 ]
