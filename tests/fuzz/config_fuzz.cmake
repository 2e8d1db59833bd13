# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The settings loader fed with arbitrary bytes (included from the map fuzzer's CMakeLists.txt once clang++ has
# been found).
zephrel_fuzzer(config
  SOURCES ${PROJECT_SOURCE_DIR}/game/zephrel_config.cpp ${PROJECT_SOURCE_DIR}/engine/qv_core.cpp
          ${PROJECT_SOURCE_DIR}/engine/tqvfilecheck.cpp
  SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/config-corpus
  OPTIONS -max_len=128)
