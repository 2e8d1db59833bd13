#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The Debian packages `make deb` built, unpacked into a throw-away root (dpkg -x, as dpkg would install them),
# then played from an empty folder: the installed program finds the installed data, keeps the player's settings
# in XDG_CONFIG_HOME, and writes nothing into the install. Before that, debian/tests run by autopkgtest.
# usage: package_test.sh DEB_DIR SOURCE_DIR VERSION
set -u
debs=$1
source=$(cd "$2" && pwd)
version=$3
. "$source/tests/install/installed_game.sh" package
# The packages are the upstream release with a Debian revision (debian/changelog).
deb_version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)

game=$(ls "$debs"/zephrel_"$deb_version"_*.deb 2>/dev/null | head -1)
data=$debs/zephrel-data_${deb_version}_all.deb
if [ ! -f "$game" ] || [ ! -f "$data" ]; then
  echo "FAIL: no zephrel and zephrel-data $deb_version packages in $debs: run 'make deb' (make test does)"
  exit 1
fi

# The split of a Debian game: the program for one architecture, the data for all.
[ "$(dpkg-deb -f "$game" Version)" = "$deb_version" ] || fail "zephrel is version $(dpkg-deb -f "$game" Version)"
[ "$(dpkg-deb -f "$data" Architecture)" = all ] || fail "zephrel-data is not architecture-independent"
dpkg-deb -f "$game" Depends | grep -q "zephrel-data (= $deb_version)" || fail "zephrel does not depend on its data"
dpkg-deb -c "$data" | grep -q '/usr/games/' && fail "zephrel-data holds programs"
dpkg-deb -c "$game" | grep -q '/usr/share/games/zephrel/Data/' && fail "zephrel holds the data"

root=$tmp/root
mkdir "$root"
dpkg -x "$game" "$root" && dpkg -x "$data" "$root" || { fail "dpkg -x"; exit 1; }
for f in usr/games/zephrel usr/games/zephrel-replay usr/share/games/zephrel/Data/mapa.mpb \
         usr/share/applications/zephrel.desktop usr/share/man/man6/zephrel.6.gz \
         usr/share/icons/hicolor/256x256/apps/zephrel.png \
         usr/share/man/man6/zephrel-replay.6.gz usr/share/doc/zephrel/changelog.gz \
         usr/share/doc/zephrel/copyright usr/share/doc/zephrel-data/copyright; do
  check test -s "$root/$f"
done
# What the manual pages point to, compressed or not as Debian's tools chose.
for f in README.md replay.md demo-format.md; do
  [ -s "$root/usr/share/doc/zephrel/$f" ] || [ -s "$root/usr/share/doc/zephrel/$f.gz" ] ||
    fail "no $f in /usr/share/doc/zephrel"
done
zcat "$root/usr/share/doc/zephrel/changelog.gz" | grep -q "^## \[1.0.0\]" || fail "changelog.gz is not CHANGELOG.md"
zcat "$root/usr/share/man/man6/zephrel.6.gz" | grep -q '/usr/share/games/zephrel/Data' ||
  fail "the manual page does not name the package's data folder"

# The release's number everywhere it is shown.
[ "$("$root/usr/games/zephrel" --version)" = "zephrel $version" ] || fail "zephrel --version: $("$root/usr/games/zephrel" --version)"
zcat "$root/usr/share/man/man6/zephrel.6.gz" | grep -q "^\.TH ZEPHREL 6 .*Zantumere Zephrel Deluxe $version" ||
  fail "the manual page does not carry $version"
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml 2>/dev/null | head -1)
check test -n "$metainfo"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream releases do not name $version"

# The menu entry and the AppStream description validate as installed.
desktop-file-validate "$root/usr/share/applications/zephrel.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" >"$tmp/appstream.log" 2>&1 || { cat "$tmp/appstream.log"; fail "appstreamcli validate"; }
appstream-util validate --nonet "$metainfo" >"$tmp/appstream-util.log" 2>&1 ||
  { cat "$tmp/appstream-util.log"; fail "appstream-util validate"; }

# The copyright file carries the whole CC-BY-SA-4.0 text (Debian ships none), the same as LICENSES/ (whose two
# tabs are spaces there: lintian wants no tabs in a licence text).
# The stand-alone licence paragraph (after a blank line), the last of the file.
awk 'on; prev == "" && $0 == "License: CC-BY-SA-4.0" { on = 1 } { prev = $0 }' \
  "$root/usr/share/doc/zephrel/copyright" | sed 's/^ \.$//; s/^ //' >"$tmp/cc-by-sa.txt"
diff -q <(expand "$source/LICENSES/CC-BY-SA-4.0.txt" | sed 's/[[:space:]]*$//') <(sed 's/[[:space:]]*$//' "$tmp/cc-by-sa.txt") >/dev/null ||
  fail "debian/copyright's CC-BY-SA-4.0 text differs from LICENSES/CC-BY-SA-4.0.txt"

# debian/tests as a distribution runs them: autopkgtest on this machine (its null runner) installs the packages
# with their test's needs, plays the installed game from an empty folder, and the packages are purged after.
installed() { dpkg-query -W -f '${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
dsc=$debs/zephrel_$deb_version.dsc
if ! command -v autopkgtest >/dev/null; then
  fail "autopkgtest is not installed (scripts/install-deps.sh all installs it)"
elif [ "$(id -u)" != 0 ]; then
  fail "autopkgtest's null runner installs the packages on this machine: it needs root"
elif installed zephrel || installed zephrel-data; then
  fail "zephrel is installed on this machine: autopkgtest would replace it (remove it first)"
elif [ ! -f "$dsc" ]; then
  fail "no source package $dsc: run 'make deb'"
else
  autopkgtest --no-built-binaries --summary-file="$tmp/autopkgtest.summary" "$dsc" "$game" "$data" --- null \
    >"$tmp/autopkgtest.log" 2>&1 || { tail -40 "$tmp/autopkgtest.log"; fail "autopkgtest"; }
  grep -q '^installed-game *PASS' "$tmp/autopkgtest.summary" || fail "autopkgtest: $(cat "$tmp/autopkgtest.summary")"
  for p in zephrel zephrel-data; do
    if installed "$p"; then dpkg --purge "$p" >/dev/null || fail "$p could not be purged"; fi
  done
fi

play_as_player "$root"
"$root/usr/games/zephrel-replay" --player-settings "$source/tests/release/package.rep" >"$tmp/play.log" 2>&1 ||
  { cat "$tmp/play.log"; fail "the installed game did not play the script"; }
config=$XDG_CONFIG_HOME/zephrel/config
[ "$(stat -c %s "$config" 2>/dev/null)" = 53 ] || fail "no 53-byte settings file in $config"
[ "$(od -An -tu1 -j1 -N1 "$config" 2>/dev/null | tr -d ' ')" = 1 ] || fail "$config does not hold English"
[ "$(ls -A "$empty" | tr '\n' ' ')" = "menu.png play.png " ] || fail "in the start folder: $(ls -A "$empty")"
unchanged_install
check test ! -e "$HOME/.config"

verdict "package test"
