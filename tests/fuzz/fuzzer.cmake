# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# zephrel_fuzzer(NAME SOURCES file... SEEDS dir [OPTIONS libfuzzer-option...] [ENVIRONMENT var=value...])
# A fuzzer NAME_fuzz built with clang, libFuzzer and the sanitizers from tests/fuzz/NAME_fuzz.cpp and the
# project sources given (the engine library is built by the project's compiler, so a fuzzer compiles the
# sources it needs itself, instrumented, in one clang call), and its two ctest tests: every seed in SEEDS
# once, then a 20-second run growing a corpus in the build folder (a crash leaves its input there).
function(zephrel_fuzzer name)
  cmake_parse_arguments(F "" "SEEDS" "SOURCES;OPTIONS;ENVIRONMENT" ${ARGN})
  set(fuzzer ${CMAKE_CURRENT_BINARY_DIR}/${name}_fuzz)
  set(headers)
  foreach(src ${F_SOURCES})
    string(REGEX REPLACE "\\.cpp$" ".h" header ${src})
    if(EXISTS ${header})
      list(APPEND headers ${header})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${fuzzer}
    COMMAND ${ZEPHREL_CLANGXX} -std=c++17 -g -O1 -w
            -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${PROJECT_SOURCE_DIR}/tools/replay -I${PROJECT_SOURCE_DIR}/game -I${PROJECT_SOURCE_DIR}/engine
            ${SDL_CFLAGS} ${CMAKE_CURRENT_SOURCE_DIR}/${name}_fuzz.cpp ${F_SOURCES} ${SDL_LDFLAGS} -o ${fuzzer}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}_fuzz.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_file.h ${F_SOURCES}
            ${headers}
    COMMENT "Building the ${name} fuzzer with clang"
    VERBATIM)
  add_custom_target(${name}_fuzz ALL DEPENDS ${fuzzer})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}-work-corpus)
  file(MAKE_DIRECTORY ${work})
  add_test(NAME ${name}_fuzz.replay_seeds COMMAND ${fuzzer} -runs=0 ${F_SEEDS})
  add_test(NAME ${name}_fuzz.short_run
    COMMAND ${fuzzer} -max_total_time=20 ${F_OPTIONS} -timeout=10 -print_final_stats=1
            -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}- ${work} ${F_SEEDS})
  set_tests_properties(${name}_fuzz.replay_seeds ${name}_fuzz.short_run PROPERTIES
    TIMEOUT 300 LABELS slow ENVIRONMENT "${F_ENVIRONMENT}")
endfunction()
