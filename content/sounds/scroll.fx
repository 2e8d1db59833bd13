# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: CC-BY-SA-4.0

# Stone sliding: a slab grinds upwards for as long as a secret door takes to slide away (about 50 rows at
# one row a frame), then settles.
length 1.5
peak -4
seed 11
instrument rumble wave=noise filter=lp q=0.7 attack=0.08 sustain=1 release=0.25 vibrato=13:5
instrument grind  wave=noise filter=bp q=3   attack=0.1  sustain=1 release=0.25 vibrato=23:4
instrument settle wave=sine  attack=0.002 decay=0.08 sustain=0 release=0.12 bend=5:0.02
hit rumble len=1.1 freq=260:170
hit grind  len=1.1 freq=900:650 gain=0.35
hit settle at=1.15 len=0.1 freq=65 gain=0.6
