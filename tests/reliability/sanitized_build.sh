#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The second build tree with AddressSanitizer and UndefinedBehaviorSanitizer (ZEPHREL_SANITIZE=ON): the game,
# its tools, Data/ and the test programs, everything but the fuzzers, which carry the sanitizers already.
# Unoptimised (Debug): the sanitizers' checks make optimising slow to compile, and the runs are short. The
# tools that make Data/ run sanitized while it builds, so the options of the runs hold here too. Logs beside
# the tree; on a failure their end is printed.
#   sanitized_build.sh CMAKE SOURCE_DIR TREE JOBS
set -u
cmake=$1 source=$2 tree=$3 jobs=$4
here=$(cd "$(dirname "$0")" && pwd)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0

began=$SECONDS
"$cmake" -S "$source" -B "$tree" -DZEPHREL_SANITIZE=ON -DZEPHREL_TARGET=desktop -DZEPHREL_START=normal \
  -DCMAKE_BUILD_TYPE=Debug >"$tree.configure.log" 2>&1 || { cat "$tree.configure.log"; exit 1; }
"$cmake" --build "$tree" -j "$jobs" >"$tree.build.log" 2>&1 || { tail -80 "$tree.build.log"; exit 1; }
echo "sanitized build: $tree in $((SECONDS - began)) s"
