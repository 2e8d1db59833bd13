#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# startup.sh ZEPHREL DATA: how the game starts where something is missing. With neither a display nor a
# terminal (and no driver chosen) it refuses at once, on standard error, instead of drawing text to nobody; SDL
# failing to start is said on standard error too, with a failure;
# with no sound device it says so once and plays silent, naming no sound file. It plays in a folder of its
# own, whose Data/ links to the real one's files, so the settings it writes land there.
game=$1
data=$2
dir=$(mktemp -d) || exit 2
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/Data"
for f in "$data"/*; do
  case $(basename "$f") in config*) ;; *) ln -s "$f" "$dir/Data/" ;; esac
done
cd "$dir" || exit 2
fail=0

env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy HOME="$dir" \
  timeout 20 "$game" </dev/null >out 2>err
status=$?
if [ "$status" -ne 255 ] || ! grep -q "no display to open a window on" err || [ -s out ]; then
  echo "no display, no terminal: status $status, stdout $(wc -c <out) bytes, stderr:"; cat err
  fail=1
fi

SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy HOME="$dir" timeout 20 "$game" </dev/null >out 2>err
status=$?
if [ "$status" -ne 255 ] || ! grep -q "could not initialize SDL" err || [ -s out ]; then
  echo "a video driver that does not exist: status $status, stdout:"; cat out; echo "stderr:"; cat err
  fail=1
fi

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=no-such-device HOME="$dir" timeout 3 "$game" </dev/null >out 2>err
status=$?
said=$(grep -c "no sound device" err)
if [ "$status" -ne 124 ] || [ "$said" -ne 1 ] || grep -q "Sonidos" err; then
  echo "no sound device: status $status (124 is still playing), said $said times, stderr:"; cat err
  fail=1
fi
exit $fail
