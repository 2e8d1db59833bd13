#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Every C and C++ source of the engine, the game, the tools, the tests and the benchmarks laid out as the
# repository's .clang-format says, by clang-format 14 (another version lays some lines out otherwise). Build
# folders inside the source tree (build*, or any folder holding a CMakeCache.txt) are left out. Fails naming
# each file that drifts, with clang-format's own diff of the first few.
# usage: format_check.sh CLANG_FORMAT SOURCE_DIR
set -euo pipefail
clang_format=$1
cd "$2"

version=$("$clang_format" --version)
case "$version" in
  *" version 14."*) ;;
  *)
    echo "format_check: $clang_format is not clang-format 14 ($version); scripts/install-deps.sh installs it" >&2
    exit 1
    ;;
esac

mapfile -t files < <(find engine game tools tests bench \
  \( -type d \( -name 'build*' -o -exec test -e '{}/CMakeCache.txt' \; \) \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print | LC_ALL=C sort)
[ ${#files[@]} -gt 0 ] || { echo "format_check: no sources found under $PWD" >&2; exit 1; }

# One call for all files; each drifting line is reported as "FILE:LINE:COLUMN: error: ...".
status=0
report=$("$clang_format" --dry-run --Werror "${files[@]}" 2>&1) || status=$?
mapfile -t drift < <(printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | LC_ALL=C sort -u)
if [ $status -ne 0 ] && [ ${#drift[@]} -eq 0 ]; then
  printf '%s\n' "$report" >&2
  exit 1
fi
if [ ${#drift[@]} -eq 0 ]; then
  echo "format_check: ${#files[@]} files as .clang-format lays them out"
  exit 0
fi

echo "format_check: ${#drift[@]} of ${#files[@]} files drift from .clang-format:"
printf '  %s\n' "${drift[@]}"
for f in "${drift[@]:0:3}"; do
  "$clang_format" "$f" | diff -u --label "$f" --label "$f (clang-format)" "$f" - || true
done
echo "Reformat them with: clang-format -i ${drift[*]}"
exit 1
