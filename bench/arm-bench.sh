#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The ARM builds' figures under emulation (qemu-arm -cpu arm926, the Wiz's core): instructions per frame of
# the route and of the menus, counted by bench/qemu's plugin between entries of TQVGame::runFrame on the
# game's thread, and the cost of decoding the music on ARM. Usage:
#   bench/arm-bench.sh NATIVE_BUILD ARM_SYSROOT ARM_BUILD...
# NATIVE_BUILD gives Data/, the plugin, the route (bench/run-bench.sh writes it) and the report.
set -euo pipefail
build=$(cd "$1" && pwd)
sysroot=$(cd "$2" && pwd)
shift 2
arms=()
for a in "$@"; do arms+=("$(cd "$a" && pwd)"); done
here=$(cd "$(dirname "$0")" && pwd)
arm_run=$here/../tests/handheld/arm_run.sh
plugin=$build/bench/libzephrel-frame-count.so
run=$build/run
out=$build/bench/arm
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$run"
if [ ! -f "$build/bench/route-ending.rep" ]; then
  ./zephrel-temple-check route --seed 1 --route "$build/bench/route.rep" >/dev/null
  { cat "$build/bench/route.rep"; echo "wait 200"; } >"$build/bench/route-ending.rep"
fi

# Labels each frame as zephrel-bench does (state, screen; enter- and load- frames) from the desktop
# build's trace, which the tests prove identical to the ARM builds', and pairs it with the ARM count of the
# same frame: count k lies between the k-th and the (k+1)-th entry, so the last frame has none.
records() {  # TRACE COUNTS
  awk '
    function field(name,   i, kv) { for (i = 1; i <= NF; i++) { split($i, kv, "="); if (kv[1] == name) return kv[2] } return "" }
    BEGIN { names["0"] = "menu"; names["7"] = "play"; names["500"] = "instructions"; names["501"] = "about"
            names["800"] = "ending"; names["1000"] = "tour"; names["10000"] = "cheat" }
    NR == FNR { if ($1 ~ /^[0-9]+$/) cost[++n] = $1; next }
    {
      k++
      scene = field("scene"); st = field("state")
      state = scene == "language" ? "language" : (st in names ? names[st] : "state-" st)
      screen = (state == "play" || state == "tour") ? field("screen") : "-"
      label = state
      if (scene != lastScene || (state == "menu" && lastState != "" && lastState != "menu")) label = "load-" state
      else if (state != lastState || screen != lastScreen) label = "enter-" state
      shown = (label != state) ? "-" : screen
      lastState = state; lastScreen = screen; lastScene = scene
      if (k <= n) print label, shown, cost[k]
    }' "$2" "$1"
}

for arm in "${arms[@]}"; do
  name=$(sed -n 's/^ZEPHREL_TARGET:STRING=//p' "$arm/CMakeCache.txt")
  echo "== $name: ARM instructions per frame under qemu-arm -cpu arm926 (game thread, frames only)"
  for script in route "$here/menus.rep"; do
    base=$(basename "$script" .rep)
    [ "$script" = route ] && script=$build/bench/route-ending.rep
    ./zephrel-replay --seed 1 --start normal --handheld-scene --trace "$script" >"$out/$name-$base.trace"
    "$arm_run" "$sysroot" -plugin "$plugin,symbol=_ZN7TQVGame8runFrameEv,out=$out/$name-$base.counts" \
      "$arm/run/zephrel-replay" --seed 1 --start normal --handheld-scene "$script" >/dev/null
    records "$out/$name-$base.trace" "$out/$name-$base.counts" >"$out/$name-$base.records"
  done
  # The verdicts are the desktop's targets; on ARM the figures stand against the GP2X's 5.4 M-cycle frame.
  ./zephrel-bench --report "$out/$name-route.records" "$out/$name-menus.records" || true
  echo
  echo "== $name: decoding the music on ARM (instructions per second of music, and their share of a 27 ms frame)"
  for meter in zephrel-music-cost zephrel-music-cost-integer; do
    [ -x "$arm/run/$meter" ] || continue
    for music in Data/Sonidos/musica.ogg Data-console/Sonidos/musica.ogg; do
      [ -f "$music" ] || continue
      "$arm_run" "$sysroot" -plugin "$plugin,symbol=zephrel_decode_second,out=$out/$name-$meter.counts" \
        "$arm/run/$meter" "$music" 10 >"$out/$name-$meter.txt"
      grep -E '^[0-9]+$' "$out/$name-$meter.counts" | sort -n | awk -v m="$meter" -v f="$music" -v what="$(cat "$out/$name-$meter.txt")" '
        { v[NR] = $1 } END { s = v[int((NR + 1) / 2)]
          printf "%-28s %-34s %s: %.1f M per second, %.2f M per 27 ms frame = %.0f%% of the GP2X frame (5.4 M)\n",
            m, f, what, s / 1e6, s * 0.027 / 1e6, 100 * s * 0.027 / 5.4e6 }'
    done
  done
  echo
done
