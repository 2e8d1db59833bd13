#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The unit tests (ctest's label unit: the gtest programs and the map compiler's command line) once more, in
# the sanitized build tree (sanitized_build.sh): the first invalid access, leak or undefined behaviour ends
# the test program that made it, and the test fails. The house's source checks are left to the main tree.
#   sanitized_unit_tests.sh CTEST TREE JOBS
set -u
ctest=$1 tree=$2 jobs=$3
here=$(cd "$(dirname "$0")" && pwd)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

cd "$tree" || exit 1
exec "$ctest" -L '^unit$' -E '^style\.|^release\.reuse_lint$' -j "$jobs" --output-on-failure --no-tests=error
