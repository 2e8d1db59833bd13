# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: CC-BY-SA-4.0

# Falling: a whistle sliding down, as in the cartoons.
peak -12
instrument whistle wave=triangle attack=0.02 sustain=1 release=0.1 vibrato=9:0.3
hit whistle len=0.7 freq=1050:260
