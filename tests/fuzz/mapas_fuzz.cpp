// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Arbitrary bytes as a map file: load it, read every screen it lists, probe every mask cell, draw and
// animate. Any crash, out-of-bounds access, undefined behaviour or runaway allocation is a fault.
#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "mapas.h"
#include "tqvbitmap.h"

namespace {

std::string gs_folder;  // holds the map being tried and the picture the seed maps name
TQVBitmap* go_target = nullptr;

// Screens, mask rows and columns probed per input: enough for every real screen, bounded for huge ones.
const int kMaxScreens = 64;
const int kMaxColumns = 400;
const int kMaxRows = 200;

bool copyFile(const char* from, const std::string& to) {
    FILE* in = std::fopen(from, "rb");
    if (!in) return false;
    FILE* out = std::fopen(to.c_str(), "wb");
    if (!out) {
        std::fclose(in);
        return false;
    }
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) std::fwrite(buffer, 1, n, out);
    std::fclose(in);
    return std::fclose(out) == 0;
}

void probeMask(TQVScreenMap* screen) {
    const int bits = screen->ii_bitsPerCell > 0 ? screen->ii_bitsPerCell : 1;
    long columns = 8L * screen->ii_maskRowBytes / bits + 2;
    long rows = screen->ii_maskRows + 1;
    if (columns > kMaxColumns) columns = kMaxColumns;
    if (rows > kMaxRows) rows = kMaxRows;
    volatile int sum = 0;
    for (long r = -1; r <= rows; r++)
        for (long c = -1; c <= columns; c++) sum += screen->getMask((int)c, (int)r);
    sum +=
        screen->getMask(INT32_MAX, 0) + screen->getMask(0, INT32_MAX) + screen->getMask(INT32_MIN, INT32_MIN);
    (void)sum;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE) == nullptr) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        std::exit(1);
    }
    char pattern[] = "/tmp/zephrel_mapas_fuzz_XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::exit(1);
    gs_folder = std::string(pattern) + "/";
    if (!copyFile(ZEPHREL_FUZZ_PICTURE, gs_folder + "tiny.bmp")) {
        std::fprintf(stderr, "cannot copy %s\n", ZEPHREL_FUZZ_PICTURE);
        std::exit(1);
    }
    go_target = TQVBitmap::create(320, 160, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = gs_folder + "map.mpb";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    TQVGameMap map;
    if (!map.setMapFile("map.mpb", TQVString(gs_folder.c_str()))) {
        if (map.ib_loaded || map.getScreen(0) != nullptr || map.io_graphBanks.getCount() != 0) std::abort();
        return 0;
    }
    for (int id = 0; id < map.io_graphBanks.getCount(); id++) {
        TQVGraphBank* bank = map.getGraphBank(id);
        if (bank && bank->io_imageBank == nullptr) std::abort();  // a loaded bank always has its frames
    }
    map.createBufferForFastDrawing(320, 160);
    const int entries = map.io_screenIndex.getCount();
    for (int k = 0; k < entries && k < kMaxScreens; k++) {
        TQVScreenIndex* entry = static_cast<TQVScreenIndex*>(map.io_screenIndex.elementAt(k));
        TQVScreenMap* screen = map.getScreen(entry->ii_id);
        if (screen == nullptr) continue;
        probeMask(screen);
        map.drawFastBuffer(screen, 0);
        go_target->clear(0u);
        map.drawScreen(*go_target, screen, k % 2 == 0);
        for (int tick = 0; tick < 4; tick++) {
            map.animateGraphOperations(screen, 2);
            map.animateGraphOperations(screen, 3);
        }
        map.drawScreen(*go_target, screen, false);
        TQVGraphOperation* first = static_cast<TQVGraphOperation*>(screen->io_layer0.elementAt(0));
        if (first) screen->deleteGraphOperation(0, first->ii_bank, first->ii_image);
        screen->deleteGraphOperation(7, 0, 0);
        map.drawScreen(*go_target, screen, true);
        delete screen;
    }
    return 0;
}
