# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: CC-BY-SA-4.0

# Footsteps, two to a loop: played over and over while the hero walks, so both ends are silent. One loop is
# one walk cycle of the hero (four pictures of three ticks at 27 ms: 0.324 s), each heel on a picture with a
# foot forward, so the steps keep time with the feet.
loop
length 0.324
peak -6
seed 3
instrument heel  wave=sine  attack=0.002 decay=0.025 sustain=0 release=0.04 bend=7:0.01
instrument scuff wave=noise filter=bp q=1.5 attack=0.003 decay=0.02 sustain=0 release=0.03
hit heel  at=0.02  len=0.05 freq=110
hit scuff at=0.02  len=0.04 freq=1400 gain=0.7
hit heel  at=0.182 len=0.05 freq=100 gain=0.9
hit scuff at=0.182 len=0.04 freq=1200 gain=0.6
