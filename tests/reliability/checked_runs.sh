#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The real game under a memory checker: the winning route from the language screen to the ending (with a
# hero nothing kills), the attract tour for a number of frames, and a short game. Any invalid access, use of
# an uninitialised value, definite leak or undefined behaviour fails the run.
#
#   checked_runs.sh valgrind|sanitizers REPLAY CHECKER RUN_DIR WORK TOUR_FRAMES [route]
#
# valgrind: REPLAY is the ordinary driver, run under memcheck with sdl.supp beside this script.
# sanitizers: REPLAY was built with -fsanitize=address,undefined; the first report ends it.
# CHECKER (the temple checker) writes the route for seed 1; "route" plays it too.
set -u
mode=$1 replay=$(realpath "$2") checker=$(realpath "$3") run_dir=$4 work=$5 tour_frames=$6 route=${7:-}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")

case $mode in
    valgrind)
        wrap=(valgrind --error-exitcode=99 --leak-check=full --show-leak-kinds=definite
              --errors-for-leak-kinds=definite --track-origins=yes --num-callers=40
              --suppressions="$here/sdl.supp")
        ;;
    sanitizers)
        wrap=()
        export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1:detect_stack_use_after_return=1
        export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
        export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0
        ;;
    *)
        echo "unknown mode $mode" >&2
        exit 2
        ;;
esac

cat >"$work/tour.rep" <<EOF
# The menu left alone: the tour starts after 400 frames, then runs (and comes round again).
wait 3
press ENTER
wait 2
expect state 0
wait 401
expect state 1000
wait $tour_frames
EOF

failures=0
play() {  # play NAME ARGS...: one run of the driver, its log kept in WORK/NAME.log
    local name=$1
    shift
    local began=$SECONDS
    (cd "$run_dir" && "${wrap[@]}" "$replay" "$@") >"$work/$name.log" 2>&1
    local status=$?
    local summary
    if [ $mode = valgrind ]; then
        summary=$(grep -h -E "ERROR SUMMARY|definitely lost" "$work/$name.log" | sed 's/^==[0-9]*== *//' | tr '\n' ' ')
    else
        summary=$(grep -h -E "^(SUMMARY|=+ERROR)|runtime error" "$work/$name.log" | head -3 | tr '\n' ' ')
    fi
    if [ $status -ne 0 ]; then
        failures=$((failures + 1))
        echo "FAIL $name: exit status $status ($((SECONDS - began)) s) $summary"
        tail -60 "$work/$name.log"
    else
        echo "ok   $name ($((SECONDS - began)) s) $summary"
    fi
}

if [ "$route" = route ]; then
    if ! (cd "$run_dir" && "$checker" route --harmless --seed 1 --route "$work/route.rep") \
        >"$work/checker.log" 2>&1; then
        echo "FAIL the temple checker found no route"
        cat "$work/checker.log"
        exit 1
    fi
    play route --seed 1 --start harmless "$work/route.rep"
fi
play tour "$work/tour.rep"
play short-game "$here/short-game.rep"
[ $failures -eq 0 ]
