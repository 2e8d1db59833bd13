# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The data-file checks fed with arbitrary bytes (included from the map fuzzer's CMakeLists.txt once clang++
# has been found): the sound, music and picture loaders as the game calls them, and the desktop settings
# reader. Each has seeds in files-corpus/NAME.
foreach(name wav ogg picture)
  zephrel_fuzzer(${name}
    SOURCES ${FUZZ_ENGINE_SOURCES}
    SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/files-corpus/${name}
    OPTIONS -rss_limit_mb=2048
    ENVIRONMENT SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)
endforeach()
zephrel_fuzzer(desktop_config
  SOURCES ${PROJECT_SOURCE_DIR}/game/zephrel_config.cpp ${PROJECT_SOURCE_DIR}/engine/qv_core.cpp
          ${PROJECT_SOURCE_DIR}/engine/tqvfilecheck.cpp
  SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/files-corpus/desktop_config
  OPTIONS -rss_limit_mb=2048
  ENVIRONMENT SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)
