#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The real program asked to end by SIGTERM or SIGINT, while it is still loading, once it plays, and with
# anthems padded by a gigabyte of zeros (whose load once never ended): it must end within five seconds, with
# exit status 0, its settings file whole.
#
#   quit_signals.sh ZEPHREL RUN_DIR WORK_DIR
set -u
program=$(realpath "$1") run_dir=$2 work=$3

failures=0
for signal in TERM INT; do
    for after in 0.3 2 padded; do
        when="after ${after}s"
        rm -rf "$work"
        mkdir -p "$work"
        cp -a "$run_dir/Data" "$work/"
        rm -f "$work/Data/config" "$work/Data/config-desktop"
        if [ $after = padded ]; then
            for anthem in "$work"/Data/Idioma/Himnos/*.ogg; do truncate -s +1G "$anthem"; done
            after=2 when="with padded anthems"
        fi
        (cd "$work" && exec "$program") >"$work.out" 2>"$work.err" &
        pid=$!
        sleep "$after"
        kill -s "$signal" $pid
        waited=0
        while kill -0 $pid 2>/dev/null && [ $waited -lt 50 ]; do
            sleep 0.1
            waited=$((waited + 1))
        done
        problem=""
        if kill -0 $pid 2>/dev/null; then
            problem="still running five seconds after SIG$signal"
            kill -s KILL $pid
        fi
        wait $pid
        status=$?
        if [ -z "$problem" ] && [ $status -ne 0 ]; then
            problem="exit status $status, expected 0"
        elif [ -z "$problem" ] && [ "$(stat -c %s "$work/Data/config" 2>/dev/null)" != 53 ]; then
            problem="the settings file is not whole"
        fi
        if [ -n "$problem" ]; then
            failures=$((failures + 1))
            echo "FAIL SIG$signal $when: $problem"
            sed 's/^/    stderr: /' "$work.err" | head -10
        else
            echo "ok   SIG$signal $when: ended in $((waited / 10)).$((waited % 10))s"
        fi
    done
done
rm -rf "$work"
[ $failures -eq 0 ]
