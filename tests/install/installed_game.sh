# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# What the install test and the package test share, sourced by both: a throw-away folder, the failure count,
# and the player's side of an installed game.
# usage: . installed_game.sh NAME   (NAME names the temporary folder)

tmp=$(mktemp -d "/tmp/zephrel-$1-XXXXXX")
failures=0
cleanup() { chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { if "$@"; then :; else fail "$*"; fi; }

# From here on the install below ROOT is read-only, as a system package is for a player, who starts the game
# from an empty folder of their own ($empty) with a home and settings folder of their own. unchanged_install
# then fails the test if anything below ROOT changed.
play_as_player() {  # ROOT
  installed_root=$1
  chmod -R a-w "$installed_root"
  installed_before=$(installed_snapshot)
  export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/xdg SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  mkdir -p "$HOME"
  empty=$tmp/empty
  mkdir "$empty"
  cd "$empty" || exit 1
}
installed_snapshot() { (cd "$installed_root" && find . -printf '%p %s %T@\n' | sort); }
unchanged_install() {
  [ "$(installed_snapshot)" = "$installed_before" ] ||
    { diff <(echo "$installed_before") <(installed_snapshot); fail "the install was changed"; }
}

# The last line: the verdict, and the exit status.
verdict() {  # WHAT
  [ "$failures" = 0 ] && echo "$1 passed" || echo "$failures failure(s)"
  [ "$failures" = 0 ]
}
