#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Every fuzzer for SECONDS, two side by side (one per core), growing corpora in the build folder; a crash
# leaves its input there too. Prints each fuzzer's final figures.
#
#   fuzz_long.sh BUILD_DIR SECONDS
set -u
build=$(realpath "$1") seconds=$2
src=$(cd "$(dirname "$0")/../fuzz" && pwd)
out=$build/long-runs/fuzz
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# name, its committed seeds, its own options.
fuzzers=(
    "mapas $src/corpus -rss_limit_mb=2048"
    "config $src/config-corpus -max_len=128"
    "wav $src/files-corpus/wav -rss_limit_mb=2048"
    "ogg $src/files-corpus/ogg -rss_limit_mb=2048"
    "picture $src/files-corpus/picture -rss_limit_mb=2048"
    "desktop_config $src/files-corpus/desktop_config -max_len=4096"
    "replay $src/replay-corpus -max_len=4096"
)

run() {  # run NAME SEEDS OPTIONS...
    local name=$1 seeds=$2
    shift 2
    mkdir -p "$out/$name-corpus"
    "$build/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 "$@" \
        -artifact_prefix="$out/$name-" "$out/$name-corpus" "$seeds" >"$out/$name.log" 2>&1
    echo "$name $?" >>"$out/status"
}

rm -f "$out/status"
for ((i = 0; i < ${#fuzzers[@]}; i += 2)); do
    run ${fuzzers[i]} &
    [ $((i + 1)) -lt ${#fuzzers[@]} ] && run ${fuzzers[i + 1]} &
    wait
done

failed=0
for entry in "${fuzzers[@]}"; do
    name=${entry%% *}
    echo "$name fuzzer:"
    grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb|ERROR|SUMMARY|Done" \
        "$out/$name.log" | sed 's/^/    /'
    status=$(awk -v n="$name" '$1 == n { print $2 }' "$out/status")
    echo "    exit status $status"
    [ "$status" = 0 ] || failed=1
done
echo "logs in $out"
[ $failed -eq 0 ]
