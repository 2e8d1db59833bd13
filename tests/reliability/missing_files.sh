#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Every data file missing, cut short, garbled, replaced by a named pipe, and lying (its magic kept, its header
# or length made hostile) in turn: the game must not crash
# or block, must say on standard error which file it could not use (fonts, sounds and music once each), and
# must end with a failure, naming the map and why, when a map is unusable. A pipe is treated as a missing
# file.
#
#   missing_files.sh REPLAY RUN_DIR WORK_DIR SCRIPT [FILE-PATTERN]
#
# REPLAY is the headless driver, RUN_DIR the run folder whose Data/ is copied, WORK_DIR a scratch folder
# (emptied first), SCRIPT the replay script played each time; FILE-PATTERN (a grep pattern) limits the
# files tried ("!PATTERN": the files it does not match).
set -u
replay=$(realpath "$1") run_dir=$2 work=$3 script=$(realpath "$4") only=${5:-}

rm -rf "$work"
mkdir -p "$work/pristine" "$work/run"
cp -a "$run_dir/Data" "$work/pristine/"
rm -f "$work/pristine/Data/config" "$work/pristine/Data/config.tmp"
# A settings file as the game writes it from its defaults, so that it too can go missing or bad.
printf '\x00\x00\x00\x00\x00\x00\x00\x00\x00\x14\x01\x00\x00\x13\x01\x00\x00\x79\x00\x00\x00\x78\x00\x00\x00\x1b\x00\x00\x00\x0d\x00\x00\x00\x11\x01\x00\x00\x12\x01\x00\x00\x3e\x00\x00\x00\x3c\x00\x00\x00\x80\x00\x00\x00' \
    >"$work/pristine/Data/config"
# The driver sits beside its data (a hard link where possible): with the temple map gone it must not find
# the build's own Data/ beside the original program.
ln "$replay" "$work/run/zephrel-replay" 2>/dev/null || cp "$replay" "$work/run/zephrel-replay"

# What standard error must name when FILE cannot be used (nothing for the settings, which fall back to
# their defaults).
expected() {
    case $1 in
        Data/config) echo "" ;;
        # Pictures of a map's banks make that map unreadable; the temple's stone and ornaments also make
        # the language screen, the first to be read.
        Data/Idioma.mpb | Data/Idioma/banderas.png | Data/Idioma/cursor.png | Data/Graficos/templo-*)
            echo "Data/Idioma.mpb" ;;
        Data/mapa.mpb | Data/Graficos/*) echo "Data/mapa.mpb" ;;
        *) echo "$1" ;;
    esac
}

# Fonts, sounds, music and anthems warn once, however often the game tries them.
once() {
    case $1 in
        Data/Fonts/* | Data/Sonidos/* | Data/Idioma/Himnos/* | Data/Idioma/qvlogo.png) return 0 ;;
        *) return 1 ;;
    esac
}

damage() {  # damage KIND FILE
    case $1 in
        missing) rm -f "$2" ;;
        # The first 20 bytes: every header is cut.
        truncated) head -c 20 "$2" >"$2.cut" && mv "$2.cut" "$2" ;;
        # Every byte changed: signatures, sizes and counts are all wrong.
        garbled) perl -0777 -pi -e 'tr/\x00-\xff/\x5a-\xff\x00-\x59/' "$2" ;;
        # Nobody ever writes into it: opening it for reading would wait for ever.
        pipe) rm -f "$2" && mkfifo "$2" ;;
        # The signature kept and the header lying: a sound at a rate of 0, a picture of 12000 pixels a side
        # (its checksum made right), music followed by 32 MB of zeros, a map cut in the middle of its
        # records, settings that never end.
        lying)
            case $2 in
                *.wav) perl -0777 -pi -e 'substr($_, 24, 4) = pack("V", 0)' "$2" ;;
                *.png) perl -MCompress::Zlib -0777 -pi -e 'substr($_, 16, 8) = pack("NN", 12000, 12000);
                           substr($_, 29, 4) = pack("N", crc32(substr($_, 12, 17)))' "$2" ;;
                *.ogg) truncate -s +32M "$2" ;;
                *.mpb) head -c $(($(stat -c %s "$2") / 2)) "$2" >"$2.cut" && mv "$2.cut" "$2" ;;
                *) rm -f "$2" && ln -s /dev/zero "$2" ;;
            esac ;;
    esac
}

# Why a map itself cannot be used, as the message must say.
cause() {  # cause KIND
    case $1 in
        missing) echo "No such file or directory" ;;
        pipe) echo "not a regular file" ;;
        *) echo "a damaged map" ;;
    esac
}

failures=0 cases=0
files=$(cd "$work/pristine" && find Data -type f | LC_ALL=C sort)
case $only in
    "") ;;
    !*) files=$(printf '%s\n' "$files" | grep -v -e "${only#!}") ;;
    *) files=$(printf '%s\n' "$files" | grep -e "$only") ;;
esac
for file in $files; do
    for kind in missing truncated garbled pipe lying; do
        cases=$((cases + 1))
        # Only the damaged file differs from the pristine copy; it is put back after each case.
        [ -d "$work/run/Data" ] || cp -a "$work/pristine/Data" "$work/run/"
        damage $kind "$work/run/$file"
        (cd "$work/run" && timeout 120 ./zephrel-replay "$script") >"$work/out" 2>"$work/err"
        status=$?
        problem=""
        want=$(expected "$file")
        # Without a plain temple map the game finds no Data/ folder at all and says where it looked.
        nodata=false
        [ "$file" = Data/mapa.mpb ] && [ $kind = missing -o $kind = pipe ] && nodata=true
        if [ $status -eq 124 ]; then
            problem="blocked: still running after two minutes"
        elif [ $status -ge 128 ]; then
            problem="killed by signal $((status - 128))"
        elif [ "$want" = Data/mapa.mpb -o "$want" = Data/Idioma.mpb ]; then
            # The game cannot start without its maps: a failure, as the program's exit status says too.
            [ $status -eq 3 ] || problem="exit status $status, expected 3"
        elif [ $status -ne 0 ]; then
            problem="exit status $status"
        fi
        if [ -z "$problem" ] && [ -n "$want" ]; then
            $nodata && want="(with mapa.mpb)"
            count=$(grep -c -F -- "$want" "$work/err")
            if [ "$count" -eq 0 ]; then
                problem="standard error does not name $want"
            elif once "$file" && [ "$count" -ne 1 ]; then
                problem="$want named $count times, expected once"
            fi
        fi
        # A picture of a map's banks is named as well as its map.
        case $file in
            Data/Graficos/* | Data/Idioma/banderas.png | Data/Idioma/cursor.png)
                [ -z "$problem" ] && ! grep -q -F -- "$file" "$work/err" &&
                    problem="standard error does not name $file" ;;
        esac
        # A map the game cannot read ends it: the rest of the script is never played.
        if [ -z "$problem" ] && [ "$want" = Data/mapa.mpb -o "$want" = Data/Idioma.mpb ] &&
            ! grep -q -e "the game ended" -e "cannot find the game's Data" "$work/err"; then
            problem="the game went on without $want"
        fi
        # And says why: what the system reports of the map itself, or that a picture it names failed.
        if [ -z "$problem" ] && [ "$file" = Data/mapa.mpb -o "$file" = Data/Idioma.mpb ] && ! $nodata &&
            ! grep -q -F -- "$want: $(cause $kind)" "$work/err"; then
            problem="standard error does not say why $want cannot be used ($(cause $kind))"
        fi
        case $file in
            Data/Graficos/* | Data/Idioma/banderas.png | Data/Idioma/cursor.png)
                [ -z "$problem" ] && ! grep -q -F -- "$want: a damaged map, or a picture it names" "$work/err" &&
                    problem="standard error does not say that a picture of $want failed" ;;
        esac
        if [ -n "$problem" ]; then
            failures=$((failures + 1))
            echo "FAIL $kind $file: $problem"
            sed 's/^/    stderr: /' "$work/err" | head -20
        else
            echo "ok   $kind $file: $(head -1 "$work/err")"
        fi
        # Removed first: copying onto a pipe would wait for a reader.
        rm -f "$work/run/$file"
        cp -a "$work/pristine/$file" "$work/run/$file"
        rm -f "$work/run/Data/config.tmp"
    done
done
echo "$cases cases, $failures failed"
[ $failures -eq 0 ]
