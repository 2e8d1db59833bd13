# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Cross build for ARM Linux: Debian's armel compiler and a folder of the target's libraries (the "sysroot",
# made by scripts/arm-sysroot.sh from Debian's armel packages).
#
#   cmake -S . -B build-wiz -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabi.cmake \
#         -DZEPHREL_ARM_SYSROOT=$PWD/build-arm-sysroot -DZEPHREL_TARGET=wiz -DZEPHREL_DATA_FROM=$PWD/build/run/Data
#
# A console SDK plugs in the same way: set ZEPHREL_CROSS_PREFIX to its compiler's prefix (with its path,
# e.g. /opt/wiz/bin/arm-openwiz-linux-gnu-) and ZEPHREL_ARM_SYSROOT to the folder that holds its usr/include
# and usr/lib with SDL 1.2, SDL_image, SDL_mixer, SDL_gfx and libpng; ZEPHREL_ARM_LIBDIR names the library
# folder below usr/lib when it is not the multiarch one (an SDK's is usually usr/lib itself: set it to "").
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(ZEPHREL_CROSS_PREFIX "arm-linux-gnueabi-" CACHE STRING "Prefix of the cross compiler's programs")
set(ZEPHREL_ARM_SYSROOT "" CACHE PATH "Folder holding the target's usr/include and usr/lib")
set(ZEPHREL_ARM_LIBDIR "arm-linux-gnueabi" CACHE STRING "Library folder below usr/lib (multiarch name or empty)")
# Try-compiles run in their own projects: hand them the settings above.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZEPHREL_CROSS_PREFIX ZEPHREL_ARM_SYSROOT ZEPHREL_ARM_LIBDIR)

set(CMAKE_C_COMPILER ${ZEPHREL_CROSS_PREFIX}gcc)
set(CMAKE_CXX_COMPILER ${ZEPHREL_CROSS_PREFIX}g++)

if(ZEPHREL_ARM_SYSROOT)
  set(_libdir ${ZEPHREL_ARM_SYSROOT}/usr/lib)
  if(ZEPHREL_ARM_LIBDIR)
    set(_libdir ${_libdir}/${ZEPHREL_ARM_LIBDIR})
  endif()
  # The compiler keeps its own C library; the sysroot only adds the game's libraries, and the libraries
  # they need in turn are found at link time through -rpath-link.
  # (PulseAudio keeps its private library in a folder of its own.)
  set(_arm_libs "-L${_libdir}")
  foreach(dir ${_libdir} ${_libdir}/pulseaudio ${ZEPHREL_ARM_SYSROOT}/lib/${ZEPHREL_ARM_LIBDIR})
    string(APPEND _arm_libs " -Wl,-rpath-link,${dir}")
  endforeach()
  set(CMAKE_EXE_LINKER_FLAGS_INIT "${_arm_libs}")
  set(CMAKE_SHARED_LINKER_FLAGS_INIT "${_arm_libs}")
  set(CMAKE_MODULE_LINKER_FLAGS_INIT "${_arm_libs}")
  set(CMAKE_FIND_ROOT_PATH ${ZEPHREL_ARM_SYSROOT})
  # pkg-config reads only the target's .pc files, and puts the sysroot in front of the paths they name.
  set(ENV{PKG_CONFIG_LIBDIR} "${_libdir}/pkgconfig:${ZEPHREL_ARM_SYSROOT}/usr/share/pkgconfig")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} ${ZEPHREL_ARM_SYSROOT})
  set(ENV{PKG_CONFIG_PATH} "")
endif()

# Programs (the compiler, pkg-config) come from the build machine; libraries and headers from the target.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
