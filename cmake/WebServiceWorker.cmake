# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# cmake -DDIR=<web folder> -DTEMPLATE=<zephrel-sw.js.in> -DVERSION=<release> -DFILES=<a,b,...> -P this
# Writes DIR/zephrel-sw.js: the cache it fills is named after the release and a digest of the files it
# keeps, so that any new build (same release or not) replaces what a browser kept of the last one.
string(REPLACE "," ";" FILES "${FILES}")
set(_digests "")
set(_list "'./'")
foreach(_file ${FILES})
  file(SHA256 "${DIR}/${_file}" _digest)
  string(APPEND _digests "${_file}:${_digest}\n")
  string(APPEND _list ", '${_file}'")
endforeach()
string(SHA256 _all "${_digests}")
string(SUBSTRING "${_all}" 0 12 _short)
set(ZEPHREL_WEB_CACHE "zephrel-${VERSION}-${_short}")
set(ZEPHREL_WEB_FILES "${_list}")
configure_file("${TEMPLATE}" "${DIR}/zephrel-sw.js" @ONLY)
