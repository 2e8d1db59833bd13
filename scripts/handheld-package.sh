#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Makes the folder a player copies to the console's SD card, one per console build:
#   scripts/handheld-package.sh NATIVE_BUILD OUT_DIR ARM_BUILD...
# Each holds the ARM program, the native build's Data/ (the content is made on the build machine), the
# launcher the console's menu starts (.gpe), its icon and a short text on how to install it.
set -euo pipefail
native=$(cd "$1" && pwd)
out=$2
shift 2
strip=${ZEPHREL_CROSS_PREFIX:-arm-linux-gnueabi-}strip

for build in "$@"; do
  target=$(sed -n 's/^ZEPHREL_TARGET:STRING=//p' "$build/CMakeCache.txt")
  dir=$out/$target/zephrel
  rm -rf "$dir"
  mkdir -p "$dir"
  "$strip" -o "$dir/zephrel" "$build/run/zephrel"
  # The settings a run of the build tree left behind belong to that player, not to the game.
  cp -r "$native/run/Data" "$dir/Data"
  rm -f "$dir/Data/config" "$dir/Data/config.tmp"
  # The console version of a file (a cheaper music) replaces the desktop's.
  if [ -d "$native/run/Data-console" ]; then cp -r "$native/run/Data-console/." "$dir/Data/"; fi
  cp "$native/desktop/icons/32/zephrel.png" "$dir/zephrel.png"
  cat >"$dir/zephrel.gpe" <<'GPE'
#!/bin/sh
# Started by the console's menu: the game reads Data/ from its working directory, and hands the console
# back to the menu (/usr/gp2x/gp2xmenu) when it ends.
cd "$(dirname "$0")" || exit 1
exec ./zephrel "$@"
GPE
  # Demos in the game's folder: one launcher records a game into demo.zdm, the other plays demo.zdm back (a
  # demo made on a computer, or on the console); demo.txt tells whether it stayed in sync.
  cat >"$dir/zephrel-record.gpe" <<'GPE'
#!/bin/sh
# Records the game into demo.zdm beside it, written when the game ends.
cd "$(dirname "$0")" || exit 1
exec ./zephrel --record demo.zdm
GPE
  cat >"$dir/zephrel-demo.gpe" <<'GPE'
#!/bin/sh
# Plays demo.zdm beside it; any button stops it; the verdict is shown and kept in demo.txt.
cd "$(dirname "$0")" || exit 1
exec ./zephrel --playdemo demo.zdm >demo.txt 2>&1
GPE
  chmod 755 "$dir/zephrel.gpe" "$dir/zephrel-record.gpe" "$dir/zephrel-demo.gpe" "$dir/zephrel"
  if [ "$target" = wiz ]; then
    # The Wiz menu lists the games of /game/*.ini.
    cat >"$out/$target/zephrel.ini" <<'INI'
[info]
name="Zantumere Zephrel"
path="/zephrel/zephrel.gpe"
icon="/zephrel/zephrel.png"
INI
  fi
  {
    echo "Zantumere Zephrel Deluxe for the $(echo "$target" | tr a-z A-Z)"
    echo
    if [ "$target" = wiz ]; then
      echo "Copy the folder zephrel/ and the file zephrel.ini into the folder game/ of the SD card."
      echo "The game then shows in the console's Games menu."
    else
      echo "Copy the folder zephrel/ anywhere on the SD card, e.g. into game/. Start zephrel.gpe"
      echo "from the console's Game menu (its icon is zephrel.png)."
    fi
    echo
    echo "Keep Data/ beside the program: the game reads it, and keeps its settings in Data/config."
    echo "Demos: zephrel-record.gpe plays a game and records it into demo.zdm beside the program;"
    echo "zephrel-demo.gpe plays demo.zdm back (any button stops it) and says whether it stayed in sync,"
    echo "on the screen and in demo.txt. A demo recorded here plays on a computer (zephrel --playdemo)"
    echo "and the other way round."
    echo "Controls: joypad to walk and in menus, Y long jump, X short jump, Select to confirm, Start to"
    echo "abandon a game or quit, volume buttons for the volume."
    echo
    echo "This program was built with $("${ZEPHREL_CROSS_PREFIX:-arm-linux-gnueabi-}gcc" --version | head -1)."
    echo "Built with Debian's armel compiler it needs an ARMv5 Linux with glibc 2.36 and SDL 1.2; a real"
    echo "console runs only a build made with its own SDK's compiler and libraries (see README)."
  } >"$dir/INSTALL.txt"
  echo "handheld: $dir ($(du -sh "$dir" | cut -f1))"
done
