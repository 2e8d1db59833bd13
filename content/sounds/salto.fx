# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: CC-BY-SA-4.0

# A jump: a bright rising "boing" over the rising part of a long jump.
peak -15
instrument spring wave=square filter=lp cutoff=2400 attack=0.005 sustain=1 release=0.06 vibrato=14:0.3
hit spring len=0.3 freq=220:740
