#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Prepares the libraries an ARM build of the game links and runs with, from Debian's armel packages:
# scripts/arm-sysroot.sh FOLDER. The packages are downloaded (not installed: armel -dev packages cannot sit
# beside the desktop's) and unpacked into FOLDER, with every library they need in turn. The C and C++
# libraries come from the cross compiler's own packages instead. Run again, it does nothing unless the
# package list changed.
set -euo pipefail
dest=$(mkdir -p "${1:?usage: arm-sysroot.sh FOLDER}" && cd "$1" && pwd)
arch=armel

# What the game and its headless driver link against (headers and .so links), and the decoders the music
# cost is measured with.
dev_packages=(libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev libpng-dev zlib1g-dev
  libvorbis-dev libogg-dev libvorbisidec-dev)
# What they load at run time; the libraries these need are added below.
run_packages=(libsdl1.2debian libsdl-image1.2 libsdl-mixer1.2 libsdl-gfx1.2-5 libpng16-16 zlib1g
  libvorbisfile3 libvorbisidec1)
# Left out: what the cross compiler provides (libc6-armel-cross, libstdc++6-armel-cross, ...), the tools that
# packages need only to install themselves, and the SDL 1.2 that runs over SDL 2 (sdl12-compat: an
# alternative to the real SDL 1.2, whose libSDL-1.2.so.0 link it would replace; SDL 2 itself stays, for
# libmikmod's sake).
skip='^(libc6|libgcc-s1|libstdc\+\+6|libc6-dev|libcrypt1|libcrypt-dev|linux-libc-dev|libgcc-12-dev|libstdc\+\+-12-dev|dpkg|tar|install-info|sysvinit-utils|libsdl1\.2-compat.*)$'

stamp=$dest/.packages
wanted="${dev_packages[*]} ${run_packages[*]} $skip"
if [ -f "$stamp" ] && [ "$(head -1 "$stamp")" = "$wanted" ]; then exit 0; fi
# A changed list starts from an empty folder (the downloaded packages are kept).
find "$dest" -mindepth 1 -maxdepth 1 ! -name debs -exec rm -rf {} +

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; elif command -v sudo >/dev/null; then sudo "$@"; else
    echo "arm-sysroot: '$*' needs root or sudo" >&2
    exit 1
  fi
}

# apt must know the armel packages: add the architecture and read its lists once.
if ! dpkg --print-foreign-architectures | grep -qx "$arch" ||
  ! apt-cache show "libsdl1.2debian:$arch" >/dev/null 2>&1; then
  echo "arm-sysroot: adding Debian's $arch packages to apt's lists"
  as_root flock /tmp/apt.lock sh -c "dpkg --add-architecture $arch && apt-get update -qq"
fi

# Every package the runtime libraries depend on, recursively (all alternatives: harmless extra files).
closure=$(apt-cache depends --recurse --important --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances $(printf "%s:$arch " "${run_packages[@]}") |
  sed -n "s/^\([a-z0-9][a-z0-9.+-]*\):$arch\$/\1/p" | sort -u | grep -Ev "$skip" || true)
packages=$(printf '%s\n' "${dev_packages[@]}" $closure | sort -u)

debs=$dest/debs
mkdir -p "$debs"
(
  cd "$debs"
  need=()
  for p in $packages; do compgen -G "${p}_*_$arch.deb" >/dev/null || need+=("$p:$arch"); done
  if [ ${#need[@]} -gt 0 ]; then
    echo "arm-sysroot: downloading ${#need[@]} $arch packages"
    flock /tmp/apt.lock apt-get download -qq "${need[@]}"
  fi
)
for p in $packages; do
  for deb in "$debs/${p}"_*_"$arch".deb; do dpkg -x "$deb" "$dest"; done
done

# Absolute links inside the packages (libfoo.so -> /lib/...) must point into the folder, not at the build
# machine's own files.
find "$dest" -type l -lname '/*' | while read -r link; do
  target=$(readlink "$link")
  ln -sfn "$dest$target" "$link"
done
{ echo "$wanted"; echo "$packages"; } >"$stamp"
echo "arm-sysroot: $(echo "$packages" | wc -l) packages in $dest"
