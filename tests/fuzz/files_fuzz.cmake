# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The data-file checks fed with arbitrary bytes, built and run like the map fuzzer (included from its
# CMakeLists.txt once clang++ has been found): the sound, music and picture loaders as the game calls them,
# and the desktop settings reader. Each has seeds in files-corpus/NAME, a short run in ctest and a long one
# in `make soak`.
set(ZEPHREL_FILE_FUZZERS wav ogg picture desktop_config)
foreach(name ${ZEPHREL_FILE_FUZZERS})
  set(_fuzzer ${CMAKE_CURRENT_BINARY_DIR}/${name}_fuzz)
  if(name STREQUAL "desktop_config")
    set(_sources ${PROJECT_SOURCE_DIR}/game/zephrel_config.cpp ${PROJECT_SOURCE_DIR}/engine/qv_core.cpp
                 ${PROJECT_SOURCE_DIR}/engine/tqvfilecheck.cpp)
  else()
    set(_sources ${FUZZ_ENGINE_SOURCES})
  endif()
  add_custom_command(OUTPUT ${_fuzzer}
    COMMAND ${ZEPHREL_CLANGXX} -std=c++17 -g -O1 -w
            -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${PROJECT_SOURCE_DIR}/game -I${PROJECT_SOURCE_DIR}/engine ${SDL_CFLAGS}
            ${CMAKE_CURRENT_SOURCE_DIR}/${name}_fuzz.cpp ${_sources} ${SDL_LDFLAGS} -o ${_fuzzer}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}_fuzz.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_file.h ${_sources}
    COMMENT "Building the ${name} fuzzer with clang"
    VERBATIM)
  add_custom_target(${name}_fuzz ALL DEPENDS ${_fuzzer})
  set(_work ${CMAKE_CURRENT_BINARY_DIR}/${name}-work-corpus)
  file(MAKE_DIRECTORY ${_work})
  add_test(NAME ${name}_fuzz.replay_seeds COMMAND ${_fuzzer} -runs=0 ${CMAKE_CURRENT_SOURCE_DIR}/files-corpus/${name})
  add_test(NAME ${name}_fuzz.short_run
    COMMAND ${_fuzzer} -max_total_time=20 -rss_limit_mb=2048 -timeout=10 -print_final_stats=1
            -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}- ${_work}
            ${CMAKE_CURRENT_SOURCE_DIR}/files-corpus/${name})
  set_tests_properties(${name}_fuzz.replay_seeds ${name}_fuzz.short_run PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 300 LABELS slow)
endforeach()
