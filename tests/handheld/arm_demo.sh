#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Plays demos recorded on the desktop with an ARM build's zephrel-replay under emulation: each must be in
# sync there too, its trace frame for frame the desktop's.
#   arm_demo.sh DESKTOP_REPLAY ARM_REPLAY SYSROOT OUT_DIR DEMO...
# Run it in the folder that holds Data/.
set -euo pipefail
desktop=$1 arm=$2 sysroot=$3 out=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out"
for demo in "$@"; do
  name=$(basename "$demo" .zdm)
  "$desktop" --trace --demo "$demo" >"$out/$name.desktop"
  "$here/arm_run.sh" "$sysroot" "$arm" --trace --demo "$demo" >"$out/$name.arm" || {
    echo "$name: the ARM build did not play it in sync:"
    tail -3 "$out/$name.arm"
    exit 1
  }
  if ! cmp -s "$out/$name.desktop" "$out/$name.arm"; then
    echo "$name: the ARM build's trace differs from the desktop's; first difference:"
    diff "$out/$name.desktop" "$out/$name.arm" | head -6
    exit 1
  fi
  echo "$name: $(tail -1 "$out/$name.arm") under emulation, $(($(wc -l <"$out/$name.arm") - 1)) frames traced as on the desktop"
done
