# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The demo reader fed with arbitrary bytes (included from the map fuzzer's CMakeLists.txt once clang++ has
# been found). Seeds: demos the driver recorded (tests/fuzz/demo-corpus).
zephrel_fuzzer(demo
  SOURCES ${PROJECT_SOURCE_DIR}/game/demo.cpp ${PROJECT_SOURCE_DIR}/engine/tqvfilecheck.cpp
  SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/demo-corpus
  OPTIONS -max_len=8192)
