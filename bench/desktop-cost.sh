#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The desktop game's CPU time against the floor: on an Xvfb display of its own (1280x1024, 24-bit), for SDL 1.2
# and sdl12-compat, in a window (scale 4) and in full screen, zephrel-floor (a 320x240 16-bit picture enlarged
# through a colour table, shown and paced at 36 frames a second: the least a frame can cost) and the real game
# with its own pacing (zephrel-bench --paced: the idle menu, then the winning route's play) each run for the
# same measured seconds; prints each process's CPU time as a share of one core, and the game's over the
# floor's. Usage: bench/desktop-cost.sh BUILD_DIR [SECONDS] (built with its default targets).
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
seconds=${2:-8}
run=$build/run
out=$build/bench
mkdir -p "$out"
cd "$run"

for tool in Xvfb; do
  command -v "$tool" >/dev/null || { echo "desktop-cost: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
compat=$(dpkg -L libsdl1.2-compat 2>/dev/null | grep '/libSDL-1.2.so.0$' | head -n 1 || true)
[ -n "$compat" ] || { echo "desktop-cost: libsdl1.2-compat is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
compat_dir=$(dirname "$compat")

[ -f "$out/route.rep" ] ||
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./zephrel-temple-check route --seed 1 --route "$out/route.rep" >/dev/null

# A display of our own, on the first number nobody holds.
xvfb=
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null || true' EXIT
for n in $(seq 90 160); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset 2>"$out/xvfb.log" &
  xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  if kill -0 $xvfb 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
    export DISPLAY=":$n"
    break
  fi
  kill $xvfb 2>/dev/null || true
  xvfb=
done
[ -n "$xvfb" ] || { echo "desktop-cost: Xvfb did not start, see $out/xvfb.log" >&2; exit 1; }
# Sound is mixed as with a sound card (SDL's dummy device takes the samples at the real rate): the game's
# whole cost, music and effects included, against a floor that has none.
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

field() { sed -n "s/.*$1=\([^ ]*\).*/\1/p"; }  # FIELD < line
# One measured span: "% of a core, frames a second, CPU ms a frame" from a line with cpu-ms, seconds, frames.
span() {
  local line=$1
  awk -v c="$(echo "$line" | field cpu-ms)" -v s="$(echo "$line" | field seconds)" -v n="$(echo "$line" | field frames)" \
    'BEGIN { if (s <= 0 || n <= 0) { print "0 0 0"; exit } printf "%.1f %.1f %.2f\n", c / s / 10, n / s, c / n }'
}

rm -f "$out/desktop-cost.log"
echo "== Desktop CPU time against the floor (Xvfb 1280x1024x24, $seconds paced seconds each)"
echo "   (% of one core; fps: frames shown a second; ratio: the game's over the floor's, per second and per frame)"
printf '%-13s %-12s %-5s %-13s %7s %6s %7s %6s %7s %7s\n' library display span window floor fps game fps ratio/s ratio/f
worst=0
for lib in sdl1.2 sdl12-compat; do
  libpath=${LD_LIBRARY_PATH:-}
  [ "$lib" = sdl12-compat ] && libpath=$compat_dir${libpath:+:$libpath}
  for display in window full-screen; do
    flag=()
    [ "$display" = full-screen ] && flag=(--full-screen)
    floor=$(LD_LIBRARY_PATH=$libpath ./zephrel-floor --seconds "$seconds" "${flag[@]}" 2>>"$out/desktop-cost.log") ||
      { echo "desktop-cost: zephrel-floor failed ($lib, $display), see $out/desktop-cost.log" >&2; exit 1; }
    game=$(LD_LIBRARY_PATH=$libpath ./zephrel-bench --seed 1 --start normal --paced "$seconds" "${flag[@]}" \
      "$out/route.rep" 2>>"$out/desktop-cost.log") ||
      { echo "desktop-cost: zephrel-bench --paced failed ($lib, $display), see $out/desktop-cost.log" >&2; exit 1; }
    printf '%s %s: %s\n' "$lib" "$display" "$floor" "$lib" "$display" "$game" >>"$out/desktop-cost.log"
    read -r f ffps fms <<<"$(span "$floor")"
    window="$(echo "$game" | grep '^display' | field size)x$(echo "$game" | grep '^display' | field depth)"
    for part in menu play; do
      read -r g gfps gms <<<"$(span "$(echo "$game" | grep "^$part ")")"
      rs=$(awk -v a="$g" -v b="$f" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }')
      rf=$(awk -v a="$gms" -v b="$fms" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }')
      printf '%-13s %-12s %-5s %-13s %6s%% %6s %6s%% %6s %7s %7s\n' "$lib" "$display" "$part" "$window" "$f" "$ffps" \
        "$g" "$gfps" "$rs" "$rf"
      worst=$(awk -v w="$worst" -v a="$rs" -v b="$rf" 'BEGIN { m = (a > b) ? a : b; print (m > w) ? m : w }')
    done
  done
done
awk -v w="$worst" 'BEGIN { printf "desktop CPU time at most %s times the floor, target <= 2: %s\n", w, (w <= 2) ? "PASS" : "MISS" }'
