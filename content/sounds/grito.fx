# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: CC-BY-SA-4.0

# The hero's cry as he dies: an "aah" falling in pitch, about as long as his fade-out (26 frames).
peak -4
instrument mouth  wave=saw filter=bp cutoff=800  q=4 attack=0.02 sustain=1 release=0.15 vibrato=7:0.4
instrument throat wave=saw filter=bp cutoff=1250 q=5 attack=0.02 sustain=1 release=0.15 vibrato=7:0.4
hit mouth  len=0.55 freq=620:220
hit throat len=0.55 freq=620:220 gain=0.7
