// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Writes the fuzzer's seed maps and the tiny picture they name. Run once by hand when the seeds should
// change: zephrel-fuzz-seeds <folder>  (the folder gets tiny.bmp and corpus/*.mpb).
#include <cstdio>
#include <string>
#include <vector>

#include "mapwriter.h"

using namespace mapwriter;

namespace {

// An 8 x 8 picture in 24 bits, every pixel its own colour, laid out by hand as a BMP file.
bool writeTinyPicture(const std::string& path) {
    const int w = 8, h = 8, rowBytes = w * 3, pixels = rowBytes * h;
    std::vector<unsigned char> b;
    auto u16 = [&](unsigned v) {
        b.push_back(v & 0xFF);
        b.push_back((v >> 8) & 0xFF);
    };
    auto u32 = [&](unsigned v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    b.push_back('B');
    b.push_back('M');
    u32(54 + pixels);
    u32(0);
    u32(54);
    u32(40);
    u32(w);
    u32(h);
    u16(1);
    u16(24);
    u32(0);
    u32(pixels);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (int y = h - 1; y >= 0; y--)  // bottom row first
        for (int x = 0; x < w; x++) {
            b.push_back((unsigned char)(x * 30));            // blue
            b.push_back((unsigned char)(y * 30));            // green
            b.push_back((unsigned char)(x == y ? 255 : 0));  // red
        }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return std::fclose(f) == 0 && ok;
}

MpbBank gridBank(uint16_t id) {
    MpbBank bank;
    bank.name = "grid";
    bank.id = id;
    bank.frameWidth = 2;
    bank.frameHeight = 2;
    bank.rows = 4;
    bank.columns = 4;
    bank.imageFile = ".\\tiny.bmp";
    return bank;
}

MpbBank rectBank(uint16_t id) {
    MpbBank bank;
    bank.name = "rects";
    bank.id = id;
    bank.transparent = true;
    bank.imageFile = "./tiny.bmp";
    bank.rects = {{0, 0, 0, 8, 8}, {2, 1, 1, 3, 2}, {5, 4, 4, 4, 4}};
    return bank;
}

MpbOperation op(uint8_t type, uint16_t bank, uint16_t image, int16_t x, int16_t y, uint16_t countX = 1,
                uint16_t countY = 1, bool inCells = true) {
    MpbOperation o;
    o.type = type;
    o.bank = bank;
    o.image = image;
    o.x = x;
    o.y = y;
    o.countX = countX;
    o.countY = countY;
    o.inCells = inCells;
    return o;
}

MpbOperation anim(uint8_t type, uint16_t bank, uint16_t first, uint16_t last, uint16_t delay, uint16_t pause,
                  bool pingPong) {
    MpbOperation o = op(type, bank, first, 4, 3);
    o.firstFrame = first;
    o.lastFrame = last;
    o.frameDelay = delay;
    o.endPause = pause;
    o.pingPong = pingPong;
    return o;
}

// A mask of `columns` x `rows` cells with values cycling below 2^bits.
void fillMask(MpbScreen& screen, int columns, int rows, int bits) {
    std::vector<std::vector<int>> cells(rows, std::vector<int>(columns));
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns; c++) cells[r][c] = bits ? (r * 3 + c) % (1 << bits) : 0;
    screen.setMaskCells(cells, bits);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    if (!writeTinyPicture(dir + "/tiny.bmp")) return 1;

    std::vector<std::pair<std::string, MpbMap>> seeds;
    {
        // Every layer on one screen, a 3-bit mask whose cells straddle bytes.
        MpbMap m;
        m.screenWidth = 80;
        m.screenHeight = 40;
        m.cellWidth = 10;
        m.cellHeight = 10;
        m.maskBits = 3;
        m.banks = {gridBank(1)};
        MpbScreen s;
        s.name = "layers";
        s.id = 1;
        fillMask(s, 8, 4, 3);
        s.operations = {op(0, 1, 3, 0, 0, 8, 4), op(1, 1, 7, -2, 1, 3, 1, false),
                        anim(2, 1, 0, 3, 0, 0, true), anim(3, 1, 4, 9, 1, 2, false)};
        m.screens = {s};
        seeds.push_back({"layers", m});
    }
    {
        // Rectangle bank with gaps and a colour key; a screen without record; banks 2 and 5.
        MpbMap m;
        m.maskBits = 4;
        m.backgroundRed = 200;
        m.banks = {rectBank(5), gridBank(2)};
        MpbScreen a;
        a.name = "rects";
        a.id = 3;
        fillMask(a, 6, 2, 4);
        a.operations = {op(0, 5, 2, 1, 1, 4, 2), op(1, 2, 15, 100, 50, 1, 1, false),
                        anim(2, 5, 0, 5, 2, 1, true)};
        MpbScreen b;
        b.name = "none";
        b.id = 4;
        b.hasRecord = false;
        m.screens = {a, b};
        seeds.push_back({"rects", m});
    }
    {
        // Nothing at all.
        MpbMap m;
        seeds.push_back({"empty", m});
    }
    {
        // Wide tiling with steps, a 7-bit mask, two screens sharing a bank.
        MpbMap m;
        m.maskBits = 7;
        m.banks = {gridBank(0)};
        MpbScreen a;
        a.name = "tiles";
        a.id = 1;
        fillMask(a, 5, 3, 7);
        MpbOperation wide = op(0, 0, 1, 0, 0, 32, 16);
        wide.stepX = 3;
        wide.stepY = 2;
        a.operations = {wide, op(3, 0, 2, -1, -1, 2, 2)};
        MpbScreen b = a;
        b.name = "again";
        b.id = 2;
        b.operations = {anim(2, 0, 6, 6, 0, 0, false)};
        m.screens = {a, b};
        seeds.push_back({"tiles", m});
    }

    for (const auto& seed : seeds) {
        std::string error;
        if (!writeMapFile(seed.second, dir + "/corpus/" + seed.first + ".mpb", &error)) {
            std::fprintf(stderr, "%s: %s\n", seed.first.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
