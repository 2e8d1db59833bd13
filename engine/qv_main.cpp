// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The program's entry point; everything else lives in the engine and game libraries. The options that only
// print something are answered here, before SDL or a display is touched.
#include <cstdio>
#include <cstring>

#include "qv_core.h"

#ifndef ZEPHREL_VERSION
#error "ZEPHREL_VERSION comes from the project version in CMakeLists.txt"
#endif

static const char* const gs_usage =
    "Usage: zephrel [OPTION]\n"
    "Zantumere Zephrel Deluxe, a flip-screen platform game.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n";

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zephrel %s\n", ZEPHREL_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(gs_usage, stdout);
            return 0;
        }
    }
    return QVMain(argc, argv);
}
