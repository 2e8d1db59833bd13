#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Every ctest test carries exactly one of the labels unit, e2e and slow, so that `make check` (unit and e2e)
# runs what it should and nothing slow slips into it. Fails naming each test without one, or with two.
# usage: labels_check.sh CTEST BUILD_DIR
set -euo pipefail
ctest=$1
cd "$2"

names() { "$ctest" -N "$@" | sed -n 's/^ *Test *#[0-9]*: //p' | LC_ALL=C sort; }
all=$(names)
# ctest adds the tests that set up a selected test's fixtures to a labelled selection: -FS and -FC keep them out,
# so that each test counts under its own label only.
tagged=$(for label in unit e2e slow; do names -L "^$label\$" -FS '.*' -FC '.*'; done | LC_ALL=C sort)
missing=$(LC_ALL=C comm -23 <(printf '%s\n' "$all") <(printf '%s\n' "$tagged" | uniq))
twice=$(printf '%s\n' "$tagged" | uniq -d)
if [ -z "$missing" ] && [ -z "$twice" ]; then
  echo "labels_check: $(printf '%s\n' "$all" | wc -l) tests, each labelled unit, e2e or slow"
  exit 0
fi
[ -z "$missing" ] || printf 'labels_check: no unit, e2e or slow label:\n%s\n' "$missing" | sed '2,$s/^/  /'
[ -z "$twice" ] || printf 'labels_check: more than one of unit, e2e and slow:\n%s\n' "$twice" | sed '2,$s/^/  /'
echo "Give each its label (HACKING.md, \"Test labels\")."
exit 1
