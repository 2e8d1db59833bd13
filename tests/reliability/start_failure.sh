#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The real program, started on data whose language map (the first map it reads) is unusable: it must end at
# once with exit status 255 and say on standard error which file it could not use and why.
#
#   start_failure.sh ZEPHREL RUN_DIR WORK_DIR
set -u
program=$(realpath "$1") run_dir=$2 work=$3

failures=0
for kind in missing pipe garbled; do
    rm -rf "$work"
    mkdir -p "$work"
    cp -a "$run_dir/Data" "$work/"
    map="$work/Data/Idioma.mpb"
    case $kind in
        missing) rm -f "$map"; cause="No such file or directory" ;;
        pipe) rm -f "$map" && mkfifo "$map"; cause="not a regular file" ;;
        garbled) printf 'not a map' >"$map"; cause="a damaged map" ;;
    esac
    (cd "$work" && timeout 60 "$program") >"$work.out" 2>"$work.err"
    status=$?
    problem=""
    if [ $status -eq 124 ]; then
        problem="still running after a minute"
    elif [ $status -ne 255 ]; then
        problem="exit status $status, expected 255"
    elif ! grep -q -F -- "Data/Idioma.mpb: $cause" "$work.err"; then
        problem="standard error does not say 'Data/Idioma.mpb: $cause'"
    fi
    if [ -n "$problem" ]; then
        failures=$((failures + 1))
        echo "FAIL $kind: $problem"
        sed 's/^/    stderr: /' "$work.err" | head -10
    else
        echo "ok   $kind: $(head -1 "$work.err")"
    fi
done
rm -rf "$work"
[ $failures -eq 0 ]
