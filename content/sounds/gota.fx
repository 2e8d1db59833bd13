# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: CC-BY-SA-4.0

# A water drop: a short rising "plink" and a fainter second one. Also the menu cursor's click.
peak -5
instrument drop wave=sine attack=0.001 decay=0.03 sustain=0 release=0.04
hit drop at=0    len=0.05 freq=700:1900
hit drop at=0.09 len=0.04 freq=950:2200 gain=0.3
