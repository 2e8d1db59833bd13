#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Writes the SPDX header (copyright and licence) into every file of the repository that has none yet; run it
# again after adding files or merging branches. Files that cannot hold a header (pictures, binary test inputs,
# Debian files without comments) are covered by .reuse/dep5 instead and skipped here. Then `reuse lint`.
#   code: engine, game, tools, tests, build files, documentation, packaging   GPL-2.0-or-later
#   content: the pictures and their sources, sounds and scores, maps          CC-BY-SA-4.0
#   the game's texts (game/tesc_juego_textos.cpp, tesc_juego_escritorio.cpp) both
#   the AppStream description (its metadata licence)                          CC0-1.0
# usage: scripts/annotate-licences.sh [FILE...]   (default: every file git knows)
set -euo pipefail
cd "$(dirname "$0")/.."
# All of it is read before it runs: the script writes its own header too.
main() {
copyright="The Zantumere Zephrel Deluxe authors"
year=$(date +%Y)
# The tags are split here so that reuse does not read this script's own text as a header.
copyright_tag="SPDX-FileCopyright""Text:"
licence_tag="SPDX-License""-Identifier:"

licences_of() {
  case "$1" in
    content/CMakeLists.txt | content/*/CMakeLists.txt | content/desktop/*.cmake | content/desktop/*.rep | \
      content/desktop/*.desktop) echo GPL-2.0-or-later ;;
    content/desktop/*.metainfo.xml*) echo CC0-1.0 ;;
    content/*) echo CC-BY-SA-4.0 ;;
    game/tesc_juego_textos.cpp | game/tesc_juego_escritorio.cpp) echo GPL-2.0-or-later CC-BY-SA-4.0 ;;
    *) echo GPL-2.0-or-later ;;
  esac
}

# The Files: patterns of .reuse/dep5 (a '*' there crosses folders, as it does in [[ == ]]).
mapfile -t dep5 < <(sed -n 's/^Files: *//p' .reuse/dep5 | tr ' ' '\n' | sed '/^$/d')
in_dep5() {
  local p
  for p in "${dep5[@]}"; do
    # shellcheck disable=SC2053  # the pattern is meant to match as a glob
    [[ $1 == $p ]] && return 0
  done
  return 1
}

# A header written by hand where reuse knows no comment style or the first line must stay first.
insert_lines() {  # FILE AFTER_LINE PREFIX SUFFIX LICENCE...
  local file=$1 after=$2 prefix=$3 suffix=$4
  shift 4
  local header="$prefix$copyright_tag $year $copyright$suffix"
  local l
  for l in "$@"; do header+=$'\n'"$prefix$licence_tag $l$suffix"; done
  { head -n "$after" "$file"; printf '%s\n' "$header"; tail -n +"$((after + 1))" "$file"; } >"$file.tmp"
  cat "$file.tmp" >"$file" && rm "$file.tmp"
}

if [ $# -gt 0 ]; then files=("$@"); else mapfile -t files < <(git ls-files); fi
# Files are gathered by licences and comment style, and reuse is run once per group (it starts slowly).
declare -A groups=()
count=0
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  case "$f" in LICENSES/* | .reuse/*) continue ;; esac
  in_dep5 "$f" && continue
  grep -qF "$licence_tag" "$f" && continue
  licences=$(licences_of "$f")
  case "$f" in
    *.6.in) insert_lines "$f" 0 '.\" ' '' $licences ;;
    *.xml.in) insert_lines "$f" 1 '<!-- ' ' -->' $licences ;;
    *.cpp | *.h | *.c | *.js | *.mjs) groups["c $licences"]+="$f"$'\n' ;;
    *.md | *.html) groups["html $licences"]+="$f"$'\n' ;;
    *.css) groups["css $licences"]+="$f"$'\n' ;;
    *.json) continue ;;
    # Every other source here (shell, CMake, make, the game's own text formats) takes '#' comments.
    *) groups["python $licences"]+="$f"$'\n' ;;
  esac
  count=$((count + 1))
done
for key in "${!groups[@]}"; do
  read -r -a words <<<"$key"
  args=(--copyright "$copyright" --year "$year" --no-replace --style "${words[0]}")
  [ "${words[0]}" = c ] && args+=(--single-line)
  for l in "${words[@]:1}"; do args+=(--license "$l"); done
  mapfile -t group < <(printf '%s' "${groups[$key]}")
  reuse annotate "${args[@]}" "${group[@]}" >/dev/null
done
echo "headers written: $count"
}
main "$@"; exit $?
