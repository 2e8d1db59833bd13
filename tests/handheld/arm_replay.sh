#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Plays one replay script on the desktop build and on an ARM build under emulation, then compares them:
# the trace line of every frame, and a picture every SHOT_EVERY frames byte for byte.
#   arm_replay.sh DESKTOP_REPLAY ARM_REPLAY SYSROOT SCRIPT OUT_DIR SHOT_EVERY [zephrel-replay options...]
# Run it in the folder that holds Data/: both programs play the same files.
set -euo pipefail
desktop=$1 arm=$2 sysroot=$3 script=$4 out=$5 every=$6
shift 6
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out/desktop" "$out/arm"

# A picture after every SHOT_EVERY-th frame, named by its frame, from both programs.
"$desktop" --trace --shot-every "$every" "$out/desktop" "$@" "$script" >"$out/desktop.trace"
start=$(date +%s)
"$here/arm_run.sh" "$sysroot" "$arm" --trace --shot-every "$every" "$out/arm" "$@" "$script" >"$out/arm.trace"
seconds=$(($(date +%s) - start))

frames=$(wc -l <"$out/desktop.trace")
if ! cmp -s "$out/desktop.trace" "$out/arm.trace"; then
  echo "the ARM build's trace differs from the desktop's ($frames frames on the desktop); first difference:"
  diff "$out/desktop.trace" "$out/arm.trace" | head -6
  exit 1
fi
[ "$frames" -gt 0 ] || { echo "no frames were played"; exit 1; }
shots=0
for picture in "$out"/desktop/*.png; do
  [ -e "$picture" ] || continue
  if ! cmp -s "$picture" "$out/arm/$(basename "$picture")"; then
    echo "picture $(basename "$picture") differs between the desktop and the ARM build"
    exit 1
  fi
  shots=$((shots + 1))
done
arm_shots=$(find "$out/arm" -name '*.png' | wc -l)
[ "$shots" -eq "$arm_shots" ] || { echo "the desktop saved $shots pictures, the ARM build $arm_shots"; exit 1; }
echo "$frames frames with identical traces, $shots identical pictures ($(basename "$(dirname "$(dirname "$arm")")"), $seconds s under emulation)"
