#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# play.sh OUT.rep ZEPHREL-REPLAY [OPTION...] -- PART.rep...: joins the parts into one script and plays it.
out=$1
shift
replay="$1"
shift
options=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  options="$options $1"
  shift
done
shift
cat "$@" >"$out" || exit 2
# shellcheck disable=SC2086
exec "$replay" $options "$out"
