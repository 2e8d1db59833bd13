#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Installs the build into a temporary prefix and plays the installed game from an empty folder: it must find its
# data, keep the player's settings in XDG_CONFIG_HOME, and write nothing into the read-only install.
# usage: install_test.sh BUILD_DIR SOURCE_DIR CONFIGURED_DATA_DIR
set -u
build=$1
source=$2
configured_data=$3
scripts=$source/tests/install
. "$scripts/installed_game.sh" install

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; exit 1; }
share=$prefix/share

# What the install holds.
for f in bin/zephrel bin/zephrel-replay share/zephrel/Data/mapa.mpb share/zephrel/Data/Idioma.mpb \
         share/zephrel/Data/Fonts/FuenteBlue.png share/applications/zephrel.desktop share/man/man6/zephrel.6; do
  check test -s "$prefix/$f"
done
check test ! -e "$share/zephrel/Data/config"
for size in 32 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/zephrel.png
  # The PNG header holds the width and height as big-endian numbers at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | awk '{print $3*256+$4, $7*256+$8}')
  [ "$dims" = "$size $size" ] || fail "icon $icon is '$dims', not $size x $size"
done
metainfo=$(ls "$share"/metainfo/*.metainfo.xml 2>/dev/null | head -1)
check test -n "$metainfo"

# Debian's own validators.
desktop-file-validate "$share/applications/zephrel.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" >"$tmp/appstream.log" 2>&1 || { cat "$tmp/appstream.log"; fail "appstreamcli validate"; }
if command -v man >/dev/null; then
  man --warnings -l "$share/man/man6/zephrel.6" >/dev/null 2>"$tmp/man.log" && [ ! -s "$tmp/man.log" ] ||
    { cat "$tmp/man.log"; fail "the manual page does not format cleanly"; }
fi

play_as_player "$prefix"

# The installed driver finds the data from an empty folder and plays the language screen into the game;
# its picture lands where it was started.
"$prefix/bin/zephrel-replay" "$scripts/confirm.rep" >"$tmp/confirm.log" 2>&1 || { cat "$tmp/confirm.log"; fail "installed zephrel-replay did not play the language screen"; }
check test -s "$empty/language.png"
check test ! -e "$XDG_CONFIG_HOME/zephrel/config"

# A settings change through the game's own save lands in XDG_CONFIG_HOME, a 53-byte file holding it.
"$prefix/bin/zephrel-replay" --player-settings "$scripts/change-language.rep" >"$tmp/change.log" 2>&1 || { cat "$tmp/change.log"; fail "settings change"; }
config=$XDG_CONFIG_HOME/zephrel/config
check test -f "$config"
[ "$(stat -c %s "$config" 2>/dev/null)" = 53 ] || fail "$config is not 53 bytes"
[ "$(od -An -tu1 -j1 -N1 "$config" 2>/dev/null | tr -d ' ')" = 1 ] || fail "$config does not hold language 1"

# The game itself starts from the empty folder too and keeps running (stopped after two seconds): it finds its
# data and reads the settings just saved.
timeout 2 "$prefix/bin/zephrel" >"$tmp/zephrel.log" 2>&1
status=$?
[ $status = 124 ] || { cat "$tmp/zephrel.log"; fail "installed zephrel ended with status $status instead of running"; }

# Neither program wrote into the install or left anything in the folder it was started from.
unchanged_install
[ "$(ls -A "$empty")" = language.png ] || fail "left in the start folder: $(ls -A "$empty")"
check test ! -e "$HOME/.config"

# A program with no data anywhere says where it looked (unless a system-wide copy answers instead).
mkdir -p "$tmp/lonely"
cp "$prefix/bin/zephrel-replay" "$tmp/lonely/"
if [ ! -d "$configured_data/Data" ]; then
  "$tmp/lonely/zephrel-replay" "$scripts/confirm.rep" >"$tmp/lonely.log" 2>&1
  status=$?
  [ $status = 3 ] || fail "no data: status $status, expected 3"
  grep -q "Data/" "$tmp/lonely.log" && grep -qF "$empty" "$tmp/lonely.log" && grep -qF "$tmp/lonely" "$tmp/lonely.log" ||
    { cat "$tmp/lonely.log"; fail "the message does not name the places looked at"; }
fi

verdict "install test"
