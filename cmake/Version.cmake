# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The version the programs print, worked out at every build (cmake -P):
#   cmake -DSOURCE_DIR=<top> -DVERSION=<project version> -DOUT=<header> -P Version.cmake
# A release tag vX.Y.Z checked out as it is gives X.Y.Z; any other commit of a git checkout says how far it is
# from the last release tag and which commit it is, X.Y.Z+N.gHASH (with .dirty for uncommitted changes), so a
# report names the code it came from. A release unpacked from its tarball, or a checkout without tags, gives
# the project version as it is. The header is rewritten only when the text changes, so only what includes it
# is compiled again.
set(_version ${VERSION})
find_package(Git QUIET)
if(GIT_FOUND)
  # Only a checkout of its own: a release unpacked inside some other repository is not that repository's commit.
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --show-toplevel
    OUTPUT_VARIABLE _top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE _not_git)
  get_filename_component(_source ${SOURCE_DIR} REALPATH)
  if(NOT _not_git AND _top)
    get_filename_component(_top ${_top} REALPATH)
  endif()
  if(NOT _not_git AND _top STREQUAL _source)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} describe --tags --long --dirty=.dirty --abbrev=7
        --match "v[0-9]*.[0-9]*.[0-9]*"
      OUTPUT_VARIABLE _describe OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE _no_tag)
    # v1.1.0-12-gabc1234[.dirty]
    if(NOT _no_tag AND _describe MATCHES "^v([0-9.]+)-([0-9]+)-(g[0-9a-f]+)(\\.dirty)?$")
      if(NOT CMAKE_MATCH_1 STREQUAL VERSION OR NOT CMAKE_MATCH_2 STREQUAL "0" OR CMAKE_MATCH_4)
        set(_version "${VERSION}+${CMAKE_MATCH_2}.${CMAKE_MATCH_3}${CMAKE_MATCH_4}")
      endif()
    endif()
  endif()
endif()
set(_text "// Written by cmake/Version.cmake at each build.\n#define ZEPHREL_VERSION \"${_version}\"\n")
if(EXISTS ${OUT})
  file(READ ${OUT} _old)
endif()
if(NOT _old STREQUAL _text)
  file(WRITE ${OUT} "${_text}")
endif()
