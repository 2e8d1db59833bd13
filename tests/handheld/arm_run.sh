#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Runs an ARM program of the game under user-mode emulation on the Wiz's core (an ARM926EJ-S), with the
# C library of Debian's armel cross compiler and the game's libraries from the ARM sysroot:
#   arm_run.sh SYSROOT [-plugin PLUGIN,ARGS] PROGRAM ARGS...
set -euo pipefail
sysroot=${1:?usage: arm_run.sh SYSROOT [-plugin PLUGIN,ARGS] PROGRAM ARGS...}
shift
qemu_options=()
if [ "${1:-}" = "-plugin" ]; then
  qemu_options=(-plugin "$2")
  shift 2
fi
libs=$sysroot/usr/lib/arm-linux-gnueabi:$sysroot/usr/lib/arm-linux-gnueabi/pulseaudio:$sysroot/lib/arm-linux-gnueabi
exec qemu-arm -cpu arm926 -L /usr/arm-linux-gnueabi -E "LD_LIBRARY_PATH=$libs" "${qemu_options[@]}" "$@"
