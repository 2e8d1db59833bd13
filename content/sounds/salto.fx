# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: CC-BY-SA-4.0

# A jump: a bright rising "boing" that lasts the whole timed part of a long jump (15 ticks, 0.41 s): the game
# starts it again whenever it has ended before the jump turns into a fall.
peak -15
instrument spring wave=square filter=lp cutoff=2400 attack=0.005 sustain=1 release=0.06 vibrato=14:0.3
hit spring len=0.4 freq=220:740
