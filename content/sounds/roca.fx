# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: CC-BY-SA-4.0

# A rock crashing on the floor: a low thump, a burst of rubble and small stones rolling away.
peak -3
seed 7
instrument thump  wave=sine  attack=0.002 decay=0.08 sustain=0 release=0.1 bend=12:0.03
instrument crash  wave=noise filter=lp q=0.8 attack=0.002 decay=0.1 sustain=0 release=0.2
instrument pebble wave=noise filter=bp q=3 attack=0.001 decay=0.015 sustain=0 release=0.03
hit thump  at=0    len=0.2  freq=70
hit crash  at=0    len=0.3  freq=2500:250
hit pebble at=0.06 len=0.03 freq=1900 repeat=9 every=0.043 step=-1 gain=0.6
