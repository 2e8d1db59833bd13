// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// In-memory description of a .mpb map file and the writer that lays it out byte for byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "../../engine/mapformat.h"

namespace mapwriter {

// One frame of a rectangle bank, in pixels of the bank's picture.
struct MpbRect {
    uint16_t index = 0;
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

// A graph bank: one picture cut into frames, either as a grid (no rects) or by rectangles.
struct MpbBank {
    std::string name;  // directory name, at most 80 bytes
    uint16_t id = 0;
    uint8_t type = 0;
    uint16_t frameWidth = 0;
    uint16_t frameHeight = 0;
    uint16_t rows = 0;
    uint16_t columns = 0;
    uint8_t keyRed = 0, keyGreen = 0, keyBlue = 0;
    bool transparent = false;
    // Stored as given. The game drops the first two characters (a "./" or ".\" prefix) and turns
    // backslashes into slashes, so pass e.g. "./Data/Graficos/templo.png".
    std::string imageFile;
    std::vector<MpbRect> rects;  // empty: grid bank
};

// Graph operation types, i.e. the layer an operation lands in.
enum : uint8_t { OP_BACK = 0, OP_FRONT = 1, OP_ANIM_FRONT = 2, OP_ANIM_BACK = 3 };

struct MpbOperation {
    uint16_t bank = 0;
    uint16_t image = 0;
    int16_t x = 0;
    int16_t y = 0;
    uint16_t countX = 1;
    uint16_t countY = 1;
    uint16_t stepX = 1;
    uint16_t stepY = 1;
    bool inCells = true;
    uint8_t type = OP_BACK;
    // Written only for types 2 and 3.
    uint16_t firstFrame = 0;
    uint16_t lastFrame = 0;
    uint16_t frameDelay = 0;
    uint16_t endPause = 0;
    bool pingPong = false;

    bool animated() const { return type == OP_ANIM_FRONT || type == OP_ANIM_BACK; }
};

struct MpbScreen {
    std::string name;  // directory name, at most 32 bytes
    uint16_t id = 0;
    bool hasRecord = true;  // false: directory entry with offset 0
    uint16_t maskRowBytes = 0;
    uint16_t maskRows = 0;
    std::vector<uint8_t> mask;  // maskRowBytes * maskRows bytes, top row first
    std::vector<MpbOperation> operations;

    // Packs a grid of cell values (rows of equal length) at `bits` bits per cell, most significant
    // bit first, cells running on across byte boundaries. Returns false (mask untouched) when a value
    // does not fit, the rows differ in length, or bits is outside 0..7.
    bool setMaskCells(const std::vector<std::vector<int>>& cells, int bits, std::string* error = nullptr);
};

struct MpbMap {
    std::string magic = "ZEPHREL MAP";  // first 32 bytes; the game skips them
    uint16_t screenWidth = 320;
    uint16_t screenHeight = 160;
    uint16_t cellWidth = 10;
    uint16_t cellHeight = 10;
    uint8_t backgroundRed = 0, backgroundGreen = 0, backgroundBlue = 0;
    int maskBits = 3;                     // 0..7; the header byte holds 1 << maskBits
    std::optional<uint8_t> rawMaskFlags;  // overrides the header byte as is (tests of odd values)
    std::vector<MpbBank> banks;           // written in this order
    std::vector<MpbScreen> screens;       // written in this order

    uint8_t maskFlags() const;
};

// Byte sizes of the fixed parts of the layout, the reader's own.
using mapformat::kAnimationSize;
using mapformat::kBankEntrySize;
using mapformat::kBankNameSize;
using mapformat::kHeaderSize;
using mapformat::kOperationSize;
using mapformat::kRectSize;
using mapformat::kScreenEntrySize;
using mapformat::kScreenNameSize;

// Number of bytes one mask row of `cells` cells takes at `bits` bits per cell.
int maskRowBytesFor(int cells, int bits);

// Lays the map out: header, bank directory, screen directory, then the bank records and the screen
// records in directory order. Returns false with a message when a field cannot hold its value
// (names too long, mask size not matching, too many entries).
bool writeMap(const MpbMap& map, std::vector<uint8_t>& out, std::string* error = nullptr);
bool writeMapFile(const MpbMap& map, const std::string& path, std::string* error = nullptr);

}  // namespace mapwriter
