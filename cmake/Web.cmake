# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The browser build: zephrel.js, zephrel.wasm and zephrel.data (the generated Data/ tree, loaded into the
# page's memory at start) beside our own page, all in one folder that any static file server can serve and
# that needs nothing from elsewhere. The Data/ tree comes from the desktop build, whose tools make it.
set(ZEPHREL_WEB_DATA "" CACHE PATH "The generated Data/ folder of a desktop build (build/run/Data)")
if(NOT EXISTS "${ZEPHREL_WEB_DATA}/mapa.mpb")
  message(FATAL_ERROR "ZEPHREL_WEB_DATA must name the Data/ folder a desktop build generated (build/run/Data)")
endif()
# The page's large icons, drawn by the desktop build beside its run folder.
set(ZEPHREL_WEB_ICONS "${ZEPHREL_WEB_DATA}/../../web-icons" CACHE PATH
  "The web page's icons a desktop build drew (build/web-icons)")
if(NOT EXISTS "${ZEPHREL_WEB_ICONS}/icon-512.png")
  message(FATAL_ERROR "ZEPHREL_WEB_ICONS must name the web-icons/ folder a desktop build drew (build/web-icons)")
endif()
set(ZEPHREL_WEB_DIR ${CMAKE_BINARY_DIR}/web)

# The page's replay entry: the same scripts as zephrel-replay, run inside the page (the browser tests).
target_sources(zephrel PRIVATE ${PROJECT_SOURCE_DIR}/tools/replay/replay_script.cpp
                               ${PROJECT_SOURCE_DIR}/tools/replay/replay_trace.cpp
                               ${PROJECT_SOURCE_DIR}/tools/replay/replay_stepper.cpp
                               ${PROJECT_SOURCE_DIR}/tools/replay/replay_web.cpp
                               ${PROJECT_SOURCE_DIR}/game/web/zephrel_web_demo.cpp)
target_include_directories(zephrel PRIVATE ${PROJECT_SOURCE_DIR}/tools/replay)

set_target_properties(zephrel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZEPHREL_WEB_DIR} SUFFIX ".js")
target_link_options(zephrel PRIVATE
  # The page starts the game on the player's first key or click (sound may only start then).
  -sINVOKE_RUN=0
  -sEXPORTED_RUNTIME_METHODS=callMain,ccall,FS,IDBFS,addRunDependency,removeRunDependency,HEAPU8
  -sALLOW_MEMORY_GROWTH=1
  # PNG pictures decoded in the program (stb_image), exactly, rather than by the browser's image decoder.
  -sSTB_IMAGE=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -lidbfs.js
  "--js-library=${PROJECT_SOURCE_DIR}/engine/web/qv_web_sdl.js"
  # The settings file of a desktop run must not travel with the data.
  "--exclude-file=*/config*"
  "--preload-file=${ZEPHREL_WEB_DATA}@/Data")
set_property(TARGET zephrel APPEND PROPERTY LINK_DEPENDS ${ZEPHREL_WEB_DATA}/mapa.mpb
                                                     ${PROJECT_SOURCE_DIR}/engine/web/qv_web_sdl.js)

# The page itself: copied beside the program, with its manifest and icons (the window's icon is the small one).
foreach(page index.html zephrel-page.js zephrel-page.css zephrel.webmanifest)
  configure_file(${PROJECT_SOURCE_DIR}/web/${page} ${ZEPHREL_WEB_DIR}/${page} COPYONLY)
endforeach()
configure_file(${ZEPHREL_WEB_DATA}/icono.png ${ZEPHREL_WEB_DIR}/icon-32.png COPYONLY)
foreach(size 192 512)
  configure_file(${ZEPHREL_WEB_ICONS}/icon-${size}.png ${ZEPHREL_WEB_DIR}/icon-${size}.png COPYONLY)
endforeach()

# The service worker, written after every build of the program: it keeps every file of the folder, in a
# cache named after the release and the files themselves.
set(ZEPHREL_WEB_KEPT index.html zephrel-page.js zephrel-page.css zephrel.webmanifest icon-32.png icon-192.png
                     icon-512.png zephrel.js zephrel.wasm zephrel.data)
string(REPLACE ";" "," _kept "${ZEPHREL_WEB_KEPT}")
add_custom_command(OUTPUT ${ZEPHREL_WEB_DIR}/zephrel-sw.js
  COMMAND ${CMAKE_COMMAND} -DDIR=${ZEPHREL_WEB_DIR} -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/zephrel-sw.js.in
    -DVERSION=${PROJECT_VERSION} -DFILES=${_kept} -P ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake
  DEPENDS zephrel ${PROJECT_SOURCE_DIR}/web/zephrel-sw.js.in ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake
    ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/web/zephrel-page.js
    ${PROJECT_SOURCE_DIR}/web/zephrel-page.css ${PROJECT_SOURCE_DIR}/web/zephrel.webmanifest
  COMMENT "Writing the web page's service worker"
  VERBATIM)
add_custom_target(zephrel_web_worker ALL DEPENDS ${ZEPHREL_WEB_DIR}/zephrel-sw.js)
