#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The three fuzzers side by side for SECONDS each (the map reader, the settings loader and the replay script
# parser), growing corpora in the build folder; a crash leaves its input there too. Prints each fuzzer's
# final figures.
#
#   fuzz_long.sh BUILD_DIR SECONDS
set -u
build=$(realpath "$1") seconds=$2
src=$(cd "$(dirname "$0")/../fuzz" && pwd)
out=$build/long-runs/fuzz
mkdir -p "$out/mapas-corpus" "$out/config-corpus" "$out/replay-corpus"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

"$build/tests/fuzz/mapas_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/mapas-" "$out/mapas-corpus" "$src/corpus" >"$out/mapas.log" 2>&1 &
mapas=$!
"$build/tests/fuzz/config_fuzz" -max_total_time="$seconds" -max_len=128 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/config-" "$out/config-corpus" "$src/config-corpus" >"$out/config.log" 2>&1 &
config=$!
"$build/tests/fuzz/replay_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/replay-" "$out/replay-corpus" "$src/replay-corpus" >"$out/replay.log" 2>&1 &
replay=$!
wait $mapas
mapas_status=$?
wait $config
config_status=$?
wait $replay
replay_status=$?

for name in mapas config replay; do
    echo "$name fuzzer:"
    grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb|ERROR|SUMMARY|Done" \
        "$out/$name.log" | sed 's/^/    /'
done
echo "mapas exit status $mapas_status, config exit status $config_status," \
    "replay exit status $replay_status (logs in $out)"
[ $mapas_status -eq 0 ] && [ $config_status -eq 0 ] && [ $replay_status -eq 0 ]
