#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Installs the Debian packages the build needs, only those missing: as root directly, else through sudo.
#   install-deps.sh play   what building the game and its Data/ and playing need (make play)
#   install-deps.sh [all]  that and what the tests need: GoogleTest, clang, clang-format, valgrind, ... (make test)
set -euo pipefail

profile=${1:-all}
play=(
  build-essential cmake pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev libsdl1.2-compat
  libpng-dev libvorbis-dev
)
tests=(
  libgtest-dev
  clang libclang-rt-14-dev clang-format
  desktop-file-utils appstream imagemagick
  valgrind time xvfb
  gcc-arm-linux-gnueabi g++-arm-linux-gnueabi qemu-user
  git reuse python3 dpkg-dev debhelper fakeroot lintian appstream-util autopkgtest man-db
  # The web build and its tests: emscripten (with its browser SDL), headless Chromium driven by node, zip.
  emscripten chromium nodejs zip
)
case "$profile" in
  play) packages=("${play[@]}") ;;
  all) packages=("${play[@]}" "${tests[@]}") ;;
  *)
    echo "usage: install-deps.sh [play|all]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
