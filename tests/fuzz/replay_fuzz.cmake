# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The replay script parser fed with arbitrary bytes, built and run like the map fuzzer (included from its
# CMakeLists.txt once clang++ has been found). Seeds: real scripts of the repository (tests/fuzz/replay-corpus).
set(REPLAY_FUZZER ${CMAKE_CURRENT_BINARY_DIR}/replay_fuzz)
add_custom_command(OUTPUT ${REPLAY_FUZZER}
  COMMAND ${ZEPHREL_CLANGXX} -std=c++17 -g -O1 -w
          -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
          -I${PROJECT_SOURCE_DIR}/tools/replay -I${PROJECT_SOURCE_DIR}/game -I${PROJECT_SOURCE_DIR}/engine
          ${SDL_CFLAGS}
          ${CMAKE_CURRENT_SOURCE_DIR}/replay_fuzz.cpp ${PROJECT_SOURCE_DIR}/tools/replay/replay_script.cpp
          -o ${REPLAY_FUZZER}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/replay_fuzz.cpp ${PROJECT_SOURCE_DIR}/tools/replay/replay_script.cpp
          ${PROJECT_SOURCE_DIR}/tools/replay/replay_script.h
  COMMENT "Building the replay script fuzzer with clang"
  VERBATIM)
add_custom_target(replay_fuzz ALL DEPENDS ${REPLAY_FUZZER})

set(REPLAY_FUZZ_WORK ${CMAKE_CURRENT_BINARY_DIR}/replay-work-corpus)
file(MAKE_DIRECTORY ${REPLAY_FUZZ_WORK})
add_test(NAME replay_fuzz.replay_seeds COMMAND ${REPLAY_FUZZER} -runs=0 ${CMAKE_CURRENT_SOURCE_DIR}/replay-corpus)
add_test(NAME replay_fuzz.short_run
  COMMAND ${REPLAY_FUZZER} -max_total_time=20 -max_len=4096 -timeout=10 -print_final_stats=1
          -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/replay- ${REPLAY_FUZZ_WORK}
          ${CMAKE_CURRENT_SOURCE_DIR}/replay-corpus)
set_tests_properties(replay_fuzz.replay_seeds replay_fuzz.short_run PROPERTIES TIMEOUT 300 LABELS slow)
