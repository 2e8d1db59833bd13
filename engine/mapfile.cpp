// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "mapfile.h"

#include "mapformat.h"

namespace mapfile {

using namespace mapformat;

namespace {

unsigned colourOf(TQVFileReader& in) {
    const unsigned red = in.getByte(), green = in.getByte(), blue = in.getByte();
    in.skip(1);
    return red << 24 | green << 16 | blue << 8 | 0xFF;
}

bool readHeader(TQVFileReader& in, Header& header) {
    in.seekTo(kHeaderSkip);
    header.screenWidth = in.get2BWord();
    header.screenHeight = in.get2BWord();
    header.cellWidth = in.get2BWord();
    header.cellHeight = in.get2BWord();
    header.backgroundColour = colourOf(in);
    in.skip(4);
    header.maskFlags = in.getByte();
    in.skip(4);
    if (in.failed()) return false;
    // The game counts mask cells by dividing the screen by the cell size, and walks that whole grid to find
    // a start cell: a grid far beyond any screen's would stall it for seconds.
    if (header.cellWidth == 0 || header.cellHeight == 0) return false;
    return (long long)(header.screenWidth / header.cellWidth) * (header.screenHeight / header.cellHeight) <=
           kMaxGridCells;
}

// The record a directory entry points to; the reader is left where it was found.
bool readBankRecord(TQVFileReader& in, long long offset, Bank& bank) {
    const long long entryEnd = in.getCurrentOffset();
    in.seekTo(offset);
    bank.type = in.getByte();
    bank.frameWidth = in.get2BWord();
    bank.frameHeight = in.get2BWord();
    bank.rows = in.get2BWord();
    bank.columns = in.get2BWord();
    bank.transparentColour = colourOf(in);
    bank.transparent = in.getByte() != 0;
    bank.picture = in.getString(in.get2BWord());
    const int rectCount = in.get2BWord();
    if (!in.need((long long)rectCount * kRectSize)) return false;
    bank.rects.resize(rectCount);
    int largest = 0;
    for (Rect& r : bank.rects) {
        r.index = in.get2BWord();
        r.left = in.get4BWord();
        r.top = in.get4BWord();
        r.width = in.get4BWord();
        r.height = in.get4BWord();
        if (r.index > largest) largest = r.index;
    }
    in.seekTo(entryEnd);
    if (in.failed()) return false;
    if (rectCount > 0) {
        bank.frameSlots = largest + 1;
        return bank.frameSlots <= kMaxFrames;
    }
    // A grid of frames must have frames of a size, and not too many of them.
    bank.frameSlots = (long long)bank.columns * bank.rows;
    return bank.frameSlots == 0 ||
           (bank.frameWidth >= 1 && bank.frameHeight >= 1 && bank.frameSlots <= kMaxFrames);
}

}  // namespace

bool readMap(TQVFileReader& in, Map& map) {
    if (!readHeader(in, map.header)) return false;

    const int bankCount = in.get2BWord();
    if (!in.need((long long)bankCount * kBankEntrySize)) return false;
    map.banks.resize(bankCount);
    long long frames = 0;
    for (Bank& bank : map.banks) {
        bank.name = in.getString(kBankNameSize).trim();
        bank.id = in.get2BWord();
        if (!readBankRecord(in, in.get4BWord(), bank)) return false;
        // Every bank makes its own frames, even one a later bank of the same identifier replaces.
        frames += bank.frameSlots;
        if (frames > kMaxMapFrames) return false;
    }

    const int screenCount = in.get2BWord();
    if (!in.need((long long)screenCount * kScreenEntrySize)) return false;
    map.screens.resize(screenCount);
    for (ScreenEntry& entry : map.screens) {
        entry.name = in.getString(kScreenNameSize).trim();
        entry.id = in.get2BWord();
        entry.offset = in.get4BWord();
    }
    if (in.failed()) return false;
    // A map cut short must stop the start, not the player on the first screen whose record was lost: every
    // screen the directory names is read through once here.
    map.records.resize(screenCount);
    for (int k = 0; k < screenCount; k++)
        if (map.screens[k].offset != 0 && !readScreen(in, map.screens[k].offset, map.records[k]))
            return false;
    return true;
}

bool readScreen(TQVFileReader& in, long long offset, Screen& screen) {
    in.seekTo(offset);
    screen.width = in.get2BWord();
    screen.height = in.get2BWord();
    // The mask must be in the file, and the operation count after it.
    const long long maskBytes = (long long)screen.width * screen.height;
    if (!in.need(maskBytes + 2)) return false;
    screen.mask.resize(maskBytes);
    in.getBytes(screen.mask.data(), maskBytes);
    const int count = in.get2BWord();
    if (!in.need((long long)count * kOperationSize)) return false;
    screen.operations.resize(count);
    for (Operation& o : screen.operations) {
        o.bank = in.get2BWord();
        o.image = in.get2BWord();
        o.x = in.get2BWordSigned();
        o.y = in.get2BWordSigned();
        o.countX = in.get2BWord();
        o.countY = in.get2BWord();
        o.stepX = in.get2BWord();
        o.stepY = in.get2BWord();
        o.inCells = in.getByte() != 0;
        o.type = in.getByte();
        if (o.type == 2 || o.type == 3) {
            o.firstFrame = in.get2BWord();
            o.lastFrame = in.get2BWord();
            o.frameDelay = in.get2BWord();
            o.endPause = in.get2BWord();
            o.pingPong = in.getByte() != 0;
        }
    }
    return !in.failed();
}

}  // namespace mapfile
