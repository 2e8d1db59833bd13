// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A map file (.mpb) read into plain records and checked, before anything is built from it or any picture
// loaded (docs/map-format.md lays the file out; mapas.h builds the map from these records).
#ifndef MAPFILE_H
#define MAPFILE_H

#include <vector>

#include "tqvfilereader.h"
#include "tqvstring.h"

namespace mapfile {

struct Header {
    int screenWidth = 0, screenHeight = 0;
    int cellWidth = 0, cellHeight = 0;
    unsigned backgroundColour = 0;  // 0xRRGGBBFF
    int maskFlags = 0;
};

// One frame of a rectangle bank, in pixels of the picture.
struct Rect {
    int index = 0;
    long long left = 0, top = 0, width = 0, height = 0;
};

// A bank's directory entry and its record.
struct Bank {
    TQVString name;
    int id = 0;
    int type = 0;
    int frameWidth = 0, frameHeight = 0;
    int rows = 0, columns = 0;
    unsigned transparentColour = 0;  // 0xRRGGBBFF
    bool transparent = false;
    TQVString picture;         // as stored: a two-character folder prefix, maybe backslashes
    std::vector<Rect> rects;   // none: a grid bank
    long long frameSlots = 0;  // the frames the bank is cut into: the grid's, or the largest index + 1
};

struct ScreenEntry {
    TQVString name;
    int id = 0;
    long long offset = 0;  // 0: the screen has no record
};

struct Operation {
    int bank = 0, image = 0;
    int x = 0, y = 0;
    int countX = 0, countY = 0;
    int stepX = 0, stepY = 0;
    bool inCells = false;
    int type = 0;
    // Types 2 and 3 only.
    int firstFrame = 0, lastFrame = 0, frameDelay = 0, endPause = 0;
    bool pingPong = false;
};

struct Screen {
    int width = 0, height = 0;  // bytes per mask row, mask rows
    std::vector<unsigned char> mask;
    std::vector<Operation> operations;
};

struct Map {
    Header header;
    std::vector<Bank> banks;  // in directory order
    std::vector<ScreenEntry> screens;
    std::vector<Screen> records;  // the record of each entry of `screens` (an empty one where it has none)
};

// Most frame slots one bank may have (grid columns x rows, or the largest rectangle index + 1): far more
// than any picture of ours is cut into, and few enough that a damaged record cannot ask for millions.
const long kMaxFrames = 4096;
// What all the banks of one map may hold together.
const long kMaxMapFrames = 65536;
// Cells of the grid a screen is divided into (screen size over cell size): a 256 x 256 grid, where the
// game's screens have 32 x 16.
const long kMaxGridCells = 65536;

// The header, both directories, every bank record and every screen record the directory names, read from
// the start of the file and checked; false (with `map` partly filled) when the file does not hold together.
bool readMap(TQVFileReader& in, Map& map);
// One screen record at `offset`; false when it does not fit in the file.
bool readScreen(TQVFileReader& in, long long offset, Screen& screen);

}  // namespace mapfile

#endif
