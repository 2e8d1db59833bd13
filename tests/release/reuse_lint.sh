#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# `reuse lint` on the sources: every file names its copyright and licence, and LICENSES/ holds each licence.
# In a git checkout reuse itself leaves out what git ignores; in an unpacked release the build trees inside it
# (the Makefile's build folders, among them the ARM sysroot of unpacked Debian packages, and any folder holding
# a CMakeCache.txt) are left out by linting a copy without them.
# usage: reuse_lint.sh SOURCE_DIR
set -euo pipefail
source=$(cd "$1" && pwd -P)
if [ "$(git -C "$source" rev-parse --show-toplevel 2>/dev/null)" = "$source" ]; then
  cd "$source" && exec reuse lint
fi
tmp=$(mktemp -d /tmp/zephrel-reuse-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
(cd "$source" && find . \( -type d \( -path './build' -o -path './build-*' -o -exec test -e '{}/CMakeCache.txt' \; \) \) \
  -prune -o -type f \
  ! -name 'zephrel-*.tar.gz*' -print0 | tar --null --files-from=- -cf -) | tar -C "$tmp" -xf -
cd "$tmp" && reuse lint
