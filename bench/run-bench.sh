#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Measures the game against the handheld's budget and prints the figures: instructions per frame under
# callgrind, the unpaced frame rate over the whole temple route, the time to the first painted frame and the
# peak resident memory. Usage: bench/run-bench.sh BUILD_DIR (built with its default targets).
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
run=$build/run
out=$build/bench
mkdir -p "$out"
rm -f "$out"/cg.* "$out"/frames-*.txt
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$run"

# The whole game, as the temple checker finds it for seed 1, plus some frames of the ending page.
./zephrel-temple-check route --seed 1 --route "$out/route.rep" >/dev/null
{ cat "$out/route.rep"; echo "wait 200"; } >"$out/route-ending.rep"

callgrind() {  # NAME SCRIPT
  valgrind --tool=callgrind --collect-atstart=no --separate-threads=yes \
    --callgrind-out-file="$out/cg.$1" ./zephrel-bench --seed 1 --start normal --handheld-scene \
    --callgrind-out "$out/cg.$1" --keep-worst --records "$out/frames-$1.txt" "$2" >/dev/null 2>"$out/valgrind-$1.log" ||
    { echo "callgrind run '$1' failed, see $out/valgrind-$1.log" >&2; exit 1; }
}
echo "== Instructions per frame (callgrind, main thread, frames only; $(basename "$build"))"
callgrind route "$out/route-ending.rep"
callgrind menus "$here/menus.rep"
./zephrel-bench --report "$out/frames-route.txt" "$out/frames-menus.txt"
echo "(the dearest frame of each row is kept for profiling: callgrind_annotate --inclusive=yes $out/cg.<run>.worst-<row>)"

echo
echo "== Unpaced frames per second over the whole route (best of 3)"
best=0
for i in 1 2 3; do
  fps=$(./zephrel-replay --seed 1 --start normal --handheld-scene --frames-per-second "$out/route.rep" | sed -n 's/.*frames-per-second=//p')
  echo "  run $i: $fps frames/s"
  best=$(awk -v a="$best" -v b="$fps" 'BEGIN { print (b > a) ? b : a }')
done
awk -v f="$best" 'BEGIN { printf "frames per second %s target >= 2000: %s\n", f, (f >= 2000) ? "PASS" : "MISS" }'

echo
echo "== Start to first painted frame (median of 5)"
for i in 1 2 3 4 5; do ./zephrel-bench --first-frame | sed -n 's/first-frame-ms=\([0-9.]*\).*/\1/p'; done |
  sort -n | awk '{ v[NR] = $1 } END { m = v[3]; printf "first frame %s ms target <= 100: %s\n", m, (m <= 100) ? "PASS" : "MISS" }'

echo
echo "== Peak resident memory over the whole route"
/usr/bin/time -v ./zephrel-replay --seed 1 --start normal --handheld-scene "$out/route.rep" 2>"$out/time.txt" >/dev/null
awk -F': ' '/Maximum resident set size/ { kb = $2; printf "peak RSS %.1f MB (%d kB) target <= 23 MB: %s\n", kb / 1024, kb, (kb <= 23 * 1024) ? "PASS" : "MISS" }' "$out/time.txt"

echo
bash "$here/desktop-cost.sh" "$build"
