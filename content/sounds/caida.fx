# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: CC-BY-SA-4.0

# Falling: a whistle sliding down, as in the cartoons; long enough for the longest fall a screen holds (from
# its top to its floor, 43 ticks, 1.16 s), since the game starts it again when it has ended in mid-fall. It is
# cut off on landing.
peak -12
instrument whistle wave=triangle attack=0.02 sustain=1 release=0.1 vibrato=9:0.3
hit whistle len=1.25 freq=1050:260
