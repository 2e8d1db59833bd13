#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The desktop program records a demo until it is told to end (SIGTERM), the file is written on the way out,
# the headless driver and the program itself play it back in sync; damaged or foreign demos are refused
# with status 2 and a message, and no frame is played.
# Usage: program.sh ZEPHREL ZEPHREL_REPLAY WORKDIR (run in the folder with Data/)
set -u
zephrel=$1 replay=$2 work=$3
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$work"
demo=$work/program.zdm
rm -f "$demo"
fail() { echo "FAIL: $*"; exit 1; }

"$zephrel" --record "$demo" >"$work/record.out" 2>&1 &
pid=$!
sleep 3
kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "the recording program ended with status $status: $(cat "$work/record.out")"
grep -q "^zephrel: demo of [0-9]* frames written to $demo\$" "$work/record.out" || fail "$(cat "$work/record.out")"
[ -s "$demo" ] || fail "no demo written"

out=$("$replay" --demo "$demo") || fail "zephrel-replay --demo: $out"
echo "$out" | grep -q '^in sync ([0-9]* frames)$' || fail "zephrel-replay said: $out"

# Nobody presses a key: the verdict stays up for its five seconds.
out=$("$zephrel" --playdemo "$demo" 2>&1) || fail "zephrel --playdemo: $out"
echo "$out" | grep -q '^zephrel: demo in sync ([0-9]* frames)$' || fail "zephrel --playdemo said: $out"

# Damaged and foreign files.
head -c 40 "$demo" >"$work/cut.zdm"
cp Data/mapa.mpb "$work/foreign.zdm"
for case in "cut.zdm:cut short in its settings" "foreign.zdm:not a demo of this game"; do
    file=$work/${case%%:*} message=${case#*:}
    for program in "$replay --demo" "$zephrel --playdemo"; do
        out=$($program "$file" 2>&1)
        status=$?
        [ "$status" -eq 2 ] || fail "$program ${case%%:*}: status $status, not 2: $out"
        echo "$out" | grep -q "$message" || fail "$program ${case%%:*}: $out"
    done
done
echo "program.sh: recorded, played in sync twice, damaged files refused"
