# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# `cmake --install`: the desktop game, its headless driver, the generated Data/ tree, the icon, the menu entry,
# the AppStream description and the manual page. The programs look for Data/ in the working directory first,
# then in the installed data folder, which they also find relative to themselves so any prefix works.
# The folders (GNUInstallDirs, ZEPHREL_INSTALL_DATA_DIR) are set in the top CMakeLists.txt, so that the tests
# know them too.
file(RELATIVE_PATH _zephrel_data_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${ZEPHREL_INSTALL_FULL_DATA_DIR})
target_compile_definitions(zephrel_game PRIVATE
  ZEPHREL_INSTALL_DATA_DIR="${ZEPHREL_INSTALL_FULL_DATA_DIR}"
  ZEPHREL_INSTALL_DATA_FROM_BIN="${_zephrel_data_from_bin}")

# The handheld builds are copied to the console by hand; only the desktop build installs.
if(NOT ZEPHREL_TARGET STREQUAL "desktop")
  return()
endif()

# The manual pages carry the release's number and date, and the folders this install puts the data and the
# documentation in.
foreach(page zephrel zephrel-replay)
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.6.in ${CMAKE_BINARY_DIR}/man/${page}.6 @ONLY)
endforeach()

install(TARGETS zephrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/man/zephrel.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# What the manual pages point to: the README, the changelog and the replay driver's script language.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/docs/replay.md
        ${PROJECT_SOURCE_DIR}/docs/demo-format.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(ZEPHREL_PROGRAM_ONLY)
  return()
endif()

install(TARGETS zephrel-replay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/man/zephrel-replay.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The settings a build-tree run left in Data/ are that player's, not part of the game.
install(DIRECTORY ${ZEPHREL_DATA_DIR} DESTINATION ${ZEPHREL_INSTALL_DATA_DIR}
  PATTERN config EXCLUDE
  PATTERN config.tmp EXCLUDE
  PATTERN config-desktop EXCLUDE
  PATTERN config-desktop.tmp EXCLUDE)
foreach(size 32 64 128 256)
  install(FILES ${ZEPHREL_DESKTOP_DIR}/icons/${size}/zephrel.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${ZEPHREL_DESKTOP_DIR}/zephrel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZEPHREL_DESKTOP_DIR}/${ZEPHREL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
