#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The temple checker's winning route recorded as a demo, with the desktop's game scene and with the handhelds',
# and each played back in sync; the demos stay in OUT for the ARM builds and the browser.
# Usage: route.sh ZEPHREL_REPLAY ROUTE_SCRIPT OUT (run in the folder with Data/)
set -eu
replay=$1 route=$2 out=$3
mkdir -p "$out"
for scene in desktop handheld; do
    demo=$out/route-$scene.zdm
    option=
    [ "$scene" = handheld ] && option=--handheld-scene
    "$replay" --seed 1 --start normal $option --record "$demo" "$route"
    verdict=$("$replay" --demo "$demo")
    echo "$verdict" | grep -q '^in sync ([0-9]* frames)$' || { echo "FAIL: $scene: $verdict"; exit 1; }
    echo "route, $scene scene: $(wc -c <"$demo") bytes, $verdict"
done
