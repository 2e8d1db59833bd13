# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The replay script parser fed with arbitrary bytes (included from the map fuzzer's CMakeLists.txt once
# clang++ has been found). Seeds: real scripts of the repository (tests/fuzz/replay-corpus).
zephrel_fuzzer(replay
  SOURCES ${PROJECT_SOURCE_DIR}/tools/replay/replay_script.cpp
  SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/replay-corpus
  OPTIONS -max_len=4096)
