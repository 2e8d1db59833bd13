// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// zephrel-pixelart: turns the picture sources of content/pictures into the game's PNG files, and draws review
// sheets of the generated banks.
//
//   zephrel-pixelart render SOURCE.pix OUT.png
//   zephrel-pixelart contact CATALOGUE RUN_DIR OUT_DIR
//   zephrel-pixelart screen MAP.mpb RUN_DIR ID OUT.png      (MAP relative to RUN_DIR)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "contact.h"
#include "png_io.h"
#include "script.h"

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    std::string error;
    if (mode == "render" && argc == 4) {
        pixelart::Script script;
        if (!script.run(argv[2], error) ||
            !pixelart::writePng(argv[3], script.canvas(), script.withAlpha(), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (mode == "contact" && argc == 5) {
        if (!pixelart::writeContactSheets(argv[2], argv[3], argv[4], error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (mode == "screen" && argc == 6) {
        if (!pixelart::writeScreenPreview(argv[2], argv[3], std::atoi(argv[4]), argv[5], error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr,
                 "usage: zephrel-pixelart render SOURCE.pix OUT.png\n"
                 "       zephrel-pixelart contact CATALOGUE RUN_DIR OUT_DIR\n"
                 "       zephrel-pixelart screen MAP.mpb RUN_DIR ID OUT.png\n");
    return 2;
}
