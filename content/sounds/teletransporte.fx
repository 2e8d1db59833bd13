# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: CC-BY-SA-4.0

# A teleport: a shimmering sweep rising through two octaves and ringing out in the temple.
peak -4
seed 5
reverb 0.3 0.5
instrument sweep   wave=saw detune=15 filter=lp cutoff=3000 attack=0.05 sustain=1 release=0.2 vibrato=18:0.8
instrument shimmer wave=noise filter=bp q=4 attack=0.1 sustain=1 release=0.2
hit sweep   len=0.8 freq=150:1200
hit sweep   len=0.8 freq=225:1800 gain=0.5
hit shimmer len=0.8 freq=800:3200 gain=0.6
