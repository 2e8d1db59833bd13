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

# The script with a `shot` whenever another SHOT_EVERY frames have run; long waits are cut into pieces
# for it (a wait is only frames with nothing held, so the pieces play the same). Holds stay whole: cutting
# one would press its keys again.
with_shots() {
  awk -v dir="$1" -v every="$every" '
    function shoot() { while (f >= next_shot) { printf "shot %s/%07d.png\n", dir, f; next_shot += every } }
    BEGIN { f = 0; next_shot = every }
    $1 == "wait" { n = $2; while (n > 0) { k = n < every ? n : every; print "wait " k; f += k; n -= k; shoot() } next }
    $1 == "hold" { print; f += $3; shoot(); next }
    $1 == "press" { print; f += 2; shoot(); next }
    { print }' "$script"
}
with_shots "$out/desktop" >"$out/desktop.rep"
with_shots "$out/arm" >"$out/arm.rep"

"$desktop" --trace "$@" "$out/desktop.rep" >"$out/desktop.trace"
start=$(date +%s)
"$here/arm_run.sh" "$sysroot" "$arm" --trace "$@" "$out/arm.rep" >"$out/arm.trace"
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
