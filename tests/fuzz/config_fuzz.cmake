# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The settings loader fed with arbitrary bytes, built and run like the map fuzzer (included from its
# CMakeLists.txt once clang++ has been found).
set(CONFIG_FUZZER ${CMAKE_CURRENT_BINARY_DIR}/config_fuzz)
add_custom_command(OUTPUT ${CONFIG_FUZZER}
  COMMAND ${ZEPHREL_CLANGXX} -std=c++17 -g -O1 -w
          -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
          -I${PROJECT_SOURCE_DIR}/game -I${PROJECT_SOURCE_DIR}/engine
          ${CMAKE_CURRENT_SOURCE_DIR}/config_fuzz.cpp ${PROJECT_SOURCE_DIR}/game/zephrel_config.cpp
          ${PROJECT_SOURCE_DIR}/engine/qv_core.cpp ${PROJECT_SOURCE_DIR}/engine/tqvfilecheck.cpp
          -o ${CONFIG_FUZZER}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/config_fuzz.cpp ${PROJECT_SOURCE_DIR}/game/zephrel_config.cpp
          ${PROJECT_SOURCE_DIR}/game/zephrel_config.h ${PROJECT_SOURCE_DIR}/engine/qv_core.cpp
          ${PROJECT_SOURCE_DIR}/engine/qv_core.h ${PROJECT_SOURCE_DIR}/engine/tqvfilecheck.cpp
          ${PROJECT_SOURCE_DIR}/engine/tqvfilecheck.h
  COMMENT "Building the settings fuzzer with clang"
  VERBATIM)
add_custom_target(config_fuzz ALL DEPENDS ${CONFIG_FUZZER})

set(CONFIG_FUZZ_WORK ${CMAKE_CURRENT_BINARY_DIR}/config-work-corpus)
file(MAKE_DIRECTORY ${CONFIG_FUZZ_WORK})
add_test(NAME config_fuzz.replay_seeds COMMAND ${CONFIG_FUZZER} -runs=0 ${CMAKE_CURRENT_SOURCE_DIR}/config-corpus)
add_test(NAME config_fuzz.short_run
  COMMAND ${CONFIG_FUZZER} -max_total_time=20 -max_len=128 -timeout=10 -print_final_stats=1
          -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/config- ${CONFIG_FUZZ_WORK}
          ${CMAKE_CURRENT_SOURCE_DIR}/config-corpus)
set_tests_properties(config_fuzz.replay_seeds config_fuzz.short_run PROPERTIES TIMEOUT 300 LABELS slow)
