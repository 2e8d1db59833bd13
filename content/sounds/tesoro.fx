# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: CC-BY-SA-4.0

# A treasure taken or laid down: a rising arpeggio of small bells, each with a glassy overtone.
peak -5
reverb 0.2 0.4
instrument bell  wave=sine attack=0.002 decay=0.25 sustain=0 release=0.3
instrument glass wave=sine attack=0.001 decay=0.08 sustain=0 release=0.1
hit bell  at=0    len=0.4 freq=E6
hit glass at=0    len=0.2 freq=3632 gain=0.25
hit bell  at=0.07 len=0.4 freq=G#6
hit glass at=0.07 len=0.2 freq=4576 gain=0.25
hit bell  at=0.14 len=0.4 freq=B6
hit bell  at=0.21 len=0.5 freq=E7 gain=0.8
