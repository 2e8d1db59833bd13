// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The writer's bytes, read back field by field at the offsets the game's reader uses.
#include "mapwriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

using namespace mapwriter;

namespace {

// Reads little-endian fields out of the written bytes: low byte first, u32 as two u16 halves, and
// s16 as two's complement, so 0xFFFD reads as -3; at() throws past the end, so output that is too
// short fails the test instead of reading outside the vector.
struct Bytes {
    const std::vector<uint8_t>& b;
    unsigned u8(size_t at) const { return b.at(at); }
    unsigned u16(size_t at) const { return b.at(at) | b.at(at + 1) << 8; }
    int s16(size_t at) const {
        int v = static_cast<int>(u16(at));
        return v >= 0x8000 ? v - 0x10000 : v;
    }
    uint32_t u32(size_t at) const { return u16(at) | static_cast<uint32_t>(u16(at + 2)) << 16; }
    // A padded text field: the text, then nothing but zero bytes.
    std::string text(size_t at, size_t n) const {
        // With no zero byte the text filled the field exactly, as an 80-byte bank name does;
        // otherwise every byte after the first zero must be zero too.
        std::string s(b.begin() + at, b.begin() + at + n);
        size_t end = s.find('\0');
        if (end == std::string::npos) return s;
        for (size_t i = end; i < n; ++i)
            if (s[i] != '\0') return "<junk after text>";
        return s.substr(0, end);
    }
};

// The cell read the way the game reads it: a bit string per row, the value's top bit first.
int readCell(const std::vector<uint8_t>& mask, int rowBytes, int bits, int column, int row) {
    int value = 0;
    for (int k = 0; k < bits; ++k) {
        int pos = column * bits + k;
        int bit = (mask[row * rowBytes + pos / 8] >> (7 - pos % 8)) & 1;
        value = value * 2 + bit;
    }
    return value;
}

// Values are picked to overflow smaller fields: rect left 70000 needs 32 bits, screen id 300 and
// endPause 258 need 16, and front.y -32768 is the lowest signed 16-bit value; 40x20 pixels in
// 10x10 cells gives the 4-column, 2-row mask set below.
MpbMap fixtureMap() {
    MpbMap map;
    map.screenWidth = 40;
    map.screenHeight = 20;
    map.cellWidth = 10;
    map.cellHeight = 10;
    map.backgroundRed = 0x12;
    map.backgroundGreen = 0x34;
    map.backgroundBlue = 0x56;
    map.maskBits = 3;

    MpbBank grid;
    grid.name = "Tiles";
    grid.id = 7;
    grid.type = 2;
    grid.frameWidth = 20;
    grid.frameHeight = 16;
    grid.rows = 3;
    grid.columns = 5;
    grid.keyRed = 255;
    grid.keyGreen = 0;
    grid.keyBlue = 254;
    grid.transparent = true;
    grid.imageFile = ".\\Data\\t.png";  // 12 bytes
    MpbBank rects;
    rects.name = "Sprites";
    rects.id = 2;
    rects.imageFile = "./s.png";  // 7 bytes
    // Rect fields in order: frame index, left, top, width, height.
    rects.rects = {{1, 0, 0, 16, 24}, {5, 70000, 3, 8, 9}};
    map.banks = {grid, rects};

    MpbScreen room;
    room.name = "Sala";
    room.id = 300;
    // EXPECT rather than ASSERT, because this helper returns a map and ASSERT needs a void
    // function.
    EXPECT_TRUE(room.setMaskCells({{5, 3, 6, 1}, {0, 0, 5, 7}}, 3));
    MpbOperation back;
    back.bank = 7;
    // Frame 14 is the last of the 3 x 5 grid.
    back.image = 14;
    back.x = -3;
    back.y = 2;
    back.countX = 4;
    back.countY = 1;
    back.stepX = 2;
    back.stepY = 1;
    back.inCells = false;
    back.type = OP_BACK;
    // front copies back and changes only its type, position and inCells.
    MpbOperation front = back;
    front.type = OP_FRONT;
    front.x = 1;
    front.y = -32768;
    front.inCells = true;
    MpbOperation animFront;
    animFront.bank = 2;
    animFront.image = 1;
    animFront.type = OP_ANIM_FRONT;
    animFront.firstFrame = 1;
    animFront.lastFrame = 5;
    animFront.frameDelay = 3;
    animFront.endPause = 258;
    animFront.pingPong = true;
    MpbOperation animBack = animFront;
    animBack.type = OP_ANIM_BACK;
    animBack.pingPong = false;
    // Static and animated operations alternate, so each record's size moves the next one's offset.
    room.operations = {back, animFront, front, animBack};

    MpbScreen hidden;
    hidden.name = "Nada";
    hidden.id = 9;
    hidden.hasRecord = false;
    map.screens = {room, hidden};
    return map;
}

}  // namespace

TEST(MapWriter, LaysOutEveryFieldOfASmallMap) {
    std::vector<uint8_t> out;
    std::string error;
    ASSERT_TRUE(writeMap(fixtureMap(), out, &error)) << error;
    Bytes f{out};

    // Header.
    EXPECT_EQ(f.u16(32), 40u);
    // Header fields start at 32, after the 32-byte magic: screen size, cell size, background
    // colour at 40 to 42, flags at 48 and the bank count at 53.
    EXPECT_EQ(f.u16(34), 20u);
    EXPECT_EQ(f.u16(36), 10u);
    EXPECT_EQ(f.u16(38), 10u);
    EXPECT_EQ(f.u8(40), 0x12u);
    EXPECT_EQ(f.u8(41), 0x34u);
    EXPECT_EQ(f.u8(42), 0x56u);
    EXPECT_EQ(f.u8(48), 0x08u) << "3 bits per cell are stored as the single bit 1 << 3";
    EXPECT_EQ(f.u16(53), 2u);

    // Bank directory at 55, 86 bytes an entry, then the screen directory.
    EXPECT_EQ(f.text(55, 80), "Tiles");
    // Each bank entry is an 80-byte name, a 2-byte id and a 4-byte record offset, 86 bytes, so the
    // second entry is at 55 + 86 = 141 and the screen count at 55 + 2 * 86 = 227.
    EXPECT_EQ(f.u16(55 + 80), 7u);
    EXPECT_EQ(f.text(141, 80), "Sprites");
    EXPECT_EQ(f.u16(141 + 80), 2u);
    EXPECT_EQ(f.u16(227), 2u);
    EXPECT_EQ(f.text(229, 32), "Sala");
    // Screen entries are 32 + 2 + 4 = 38 bytes: the second starts at 229 + 38 = 267, and the two
    // end at 305.
    EXPECT_EQ(f.u16(229 + 32), 300u);
    EXPECT_EQ(f.text(267, 32), "Nada");
    EXPECT_EQ(f.u16(267 + 32), 9u);
    EXPECT_EQ(f.u32(267 + 34), 0u) << "a screen without a record has offset 0";

    // Grid bank record right after the directories (305).
    const size_t grid = f.u32(55 + 82);
    ASSERT_EQ(grid, 305u);
    EXPECT_EQ(f.u8(grid), 2u);
    EXPECT_EQ(f.u16(grid + 1), 20u);
    EXPECT_EQ(f.u16(grid + 3), 16u);
    EXPECT_EQ(f.u16(grid + 5), 3u) << "rows come before columns";
    EXPECT_EQ(f.u16(grid + 7), 5u);
    EXPECT_EQ(f.u8(grid + 9), 255u);
    EXPECT_EQ(f.u8(grid + 10), 0u);
    EXPECT_EQ(f.u8(grid + 11), 254u);
    // Byte 12 is not checked; 13 holds the transparent flag, 14 the name length and 16 the name
    // itself.
    EXPECT_EQ(f.u8(grid + 13), 1u);
    EXPECT_EQ(f.u16(grid + 14), 12u);
    EXPECT_EQ(f.text(grid + 16, 12), ".\\Data\\t.png");
    // 16 + 12 name bytes put the rect count at 28, and the record ends at 30.
    EXPECT_EQ(f.u16(grid + 28), 0u) << "no rectangles: a grid bank";

    // Rectangle bank: 30 bytes after the grid bank.
    const size_t rects = f.u32(141 + 82);
    ASSERT_EQ(rects, grid + 30);
    EXPECT_EQ(f.u8(rects + 13), 0u);
    EXPECT_EQ(f.u16(rects + 14), 7u);
    // The 7-byte name moves the rect count to 16 + 7 = 23, with rects from 25.
    EXPECT_EQ(f.u16(rects + 23), 2u);
    const size_t r1 = rects + 25;
    EXPECT_EQ(f.u16(r1), 1u);
    EXPECT_EQ(f.u32(r1 + 10), 16u);
    EXPECT_EQ(f.u32(r1 + 14), 24u);
    // Each rect is 18 bytes: a 2-byte index and four 4-byte fields.
    const size_t r2 = r1 + 18;
    EXPECT_EQ(f.u16(r2), 5u);
    EXPECT_EQ(f.u32(r2 + 2), 70000u);
    EXPECT_EQ(f.u32(r2 + 6), 3u);
    EXPECT_EQ(f.u32(r2 + 10), 8u);
    EXPECT_EQ(f.u32(r2 + 14), 9u);

    // Screen record: 4 cells of 3 bits = 12 bits, 2 bytes a row.
    const size_t room = f.u32(229 + 34);
    // The screen record follows the last rect; its two 2-byte fields are both 2 here, then come 2
    // rows of 2 mask bytes, then the operation count at +8.
    ASSERT_EQ(room, r2 + 18);
    EXPECT_EQ(f.u16(room), 2u);
    EXPECT_EQ(f.u16(room + 2), 2u);
    // 101 011 110 001 -> 1010 1111 | 0001 0000; cell 2 (110) straddles the two bytes.
    EXPECT_EQ(f.u8(room + 4), 0xAFu);
    EXPECT_EQ(f.u8(room + 5), 0x10u);
    // 000 000 101 111 -> 0000 0010 | 1111 0000
    EXPECT_EQ(f.u8(room + 6), 0x02u);
    EXPECT_EQ(f.u8(room + 7), 0xF0u);
    EXPECT_EQ(f.u16(room + 8), 4u);

    // Operations in the order given: static 18 bytes, animated 27.
    size_t op = room + 10;
    // A static record holds bank, image, x, y, count x, count y, step x and step y as 16-bit
    // fields, then inCells at 16 and the type at 17; back is type 0.
    EXPECT_EQ(f.u16(op), 7u);
    EXPECT_EQ(f.u16(op + 2), 14u);
    EXPECT_EQ(f.s16(op + 4), -3);
    EXPECT_EQ(f.u16(op + 4), 0xFFFDu);
    EXPECT_EQ(f.s16(op + 6), 2);
    EXPECT_EQ(f.u16(op + 8), 4u);
    EXPECT_EQ(f.u16(op + 10), 1u);
    EXPECT_EQ(f.u16(op + 12), 2u);
    EXPECT_EQ(f.u16(op + 14), 1u);
    EXPECT_EQ(f.u8(op + 16), 0u);
    EXPECT_EQ(f.u8(op + 17), 0u);
    op += 18;
    EXPECT_EQ(f.u16(op), 2u);
    // animFront never set inCells, and its default is written as 1; type 2 marks anim-front, and
    // first frame, last frame, delay and pause follow from 18.
    EXPECT_EQ(f.u8(op + 16), 1u);
    EXPECT_EQ(f.u8(op + 17), 2u);
    EXPECT_EQ(f.u16(op + 18), 1u);
    EXPECT_EQ(f.u16(op + 20), 5u);
    EXPECT_EQ(f.u16(op + 22), 3u);
    EXPECT_EQ(f.u16(op + 24), 258u);
    EXPECT_EQ(f.u8(op + 26), 1u);
    op += 27;
    EXPECT_EQ(f.s16(op + 4), 1);
    EXPECT_EQ(f.s16(op + 6), -32768);
    EXPECT_EQ(f.u8(op + 16), 1u);
    // front was set to cells, so 1, and its type is 1.
    EXPECT_EQ(f.u8(op + 17), 1u);
    op += 18;
    EXPECT_EQ(f.u8(op + 17), 3u);
    // anim-back is type 3 and its pingpong byte is 0.
    EXPECT_EQ(f.u8(op + 26), 0u);
    op += 27;
    EXPECT_EQ(out.size(), op) << "nothing follows the last record";
}

// With no banks or screens the file is the 32-byte magic, header bytes up to 52 and two zero
// counts at 53 and 55: 57 bytes.
TEST(MapWriter, HeaderMagicAndIgnoredBytes) {
    std::vector<uint8_t> out;
    ASSERT_TRUE(writeMap(MpbMap{}, out));
    Bytes f{out};
    EXPECT_EQ(f.text(0, 32), "ZEPHREL MAP");
    // Of bytes 43 to 52, only 48, the flags, is left out of this check.
    for (size_t at : {43, 44, 45, 46, 47, 49, 50, 51, 52}) EXPECT_EQ(f.u8(at), 0u) << at;
    EXPECT_EQ(f.u16(53), 0u);
    EXPECT_EQ(f.u16(55), 0u);
    EXPECT_EQ(out.size(), 57u) << "an empty map is the header and two zero counts";
}

TEST(MapWriter, MaskFlagsHoldOneBitForTheWidth) {
    MpbMap map;
    for (int bits = 0; bits <= 7; ++bits) {
        map.maskBits = bits;
        EXPECT_EQ(map.maskFlags(), 1u << bits) << bits;
    }
    // maskBits is 7 after the loop, which alone would give 0x80; rawMaskFlags is written in its
    // place.
    map.rawMaskFlags = 0x18;
    std::vector<uint8_t> out;
    ASSERT_TRUE(writeMap(map, out));
    EXPECT_EQ(out[48], 0x18);
}

TEST(MapWriter, MaskPackingReadsBackAtEveryWidth) {
    // A fixed seed keeps the test repeatable; 7 columns never end on a byte boundary at 1 to 7
    // bits, while 32 columns always do.
    std::mt19937 random(1234);
    for (int bits = 0; bits <= 7; ++bits) {
        for (int columns : {1, 7, 32}) {
            std::vector<std::vector<int>> cells(3, std::vector<int>(columns));
            for (auto& row : cells)
                for (int& v : row) v = bits ? static_cast<int>(random() % (1u << bits)) : 0;
            MpbScreen screen;
            ASSERT_TRUE(screen.setMaskCells(cells, bits));
            // Rows round up to whole bytes: 7 columns of 3 bits are 21 bits, 3 bytes; with 0 bits
            // a row is 0 bytes and every cell reads back as 0.
            ASSERT_EQ(screen.maskRowBytes, (columns * bits + 7) / 8);
            ASSERT_EQ(screen.maskRows, 3);
            ASSERT_EQ(screen.mask.size(), screen.maskRowBytes * 3u);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < columns; ++c)
                    ASSERT_EQ(readCell(screen.mask, screen.maskRowBytes, bits, c, r), cells[r][c])
                        << "bits " << bits << " column " << c << " row " << r;
        }
    }
}

// At 4 bits two cells share a byte, the earlier one in the high half: 0xA and 0x5 make 0xA5, and
// cell 31 is the low half of byte 15.
TEST(MapWriter, FourBitCellsFillHalfBytes) {
    std::vector<int> row(32, 0);
    row[0] = 0xA;
    row[1] = 0x5;
    row[31] = 0xF;
    MpbScreen screen;
    ASSERT_TRUE(screen.setMaskCells({row}, 4));
    ASSERT_EQ(screen.maskRowBytes, 16);
    EXPECT_EQ(screen.mask[0], 0xA5);
    EXPECT_EQ(screen.mask[15], 0x0F);
}

TEST(MapWriter, RefusesWhatTheFileCannotHold) {
    struct Case {
        const char* what;
        void (*spoil)(MpbMap&);
    };
    static const Case cases[] = {
        {"bank name of 81 bytes", [](MpbMap& m) { m.banks[0].name = std::string(81, 'b'); }},
        {"screen name of 33 bytes", [](MpbMap& m) { m.screens[0].name = std::string(33, 's'); }},
        {"mask shorter than its size", [](MpbMap& m) { m.screens[0].mask.pop_back(); }},
        {"magic of 33 bytes", [](MpbMap& m) { m.magic = std::string(33, 'm'); }},
        {"8 bits per cell", [](MpbMap& m) { m.maskBits = 8; }},
    };
    // Each case spoils a fresh fixture; out starts as {1, 2, 3} so a refusal can be checked to
    // leave it unchanged.
    for (const Case& c : cases) {
        MpbMap map = fixtureMap();
        c.spoil(map);
        std::vector<uint8_t> out = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(writeMap(map, out, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(out.size(), 3u) << c.what << ": output left alone";
    }
    MpbMap names = fixtureMap();
    // Names that exactly fill their 80- and 32-byte fields carry no zero byte, which text()
    // accepts.
    names.banks[0].name = std::string(80, 'b');
    names.screens[0].name = std::string(32, 's');
    std::vector<uint8_t> out;
    ASSERT_TRUE(writeMap(names, out)) << "names filling their field exactly fit";
    EXPECT_EQ(Bytes{out}.text(55, 80), std::string(80, 'b'));
}

TEST(MapWriter, MaskCellsThatDoNotFitAreRefused) {
    MpbScreen screen;
    std::string error;
    // 8 needs 4 bits and -1 is negative, both outside 0..7 for 3 bits.
    EXPECT_FALSE(screen.setMaskCells({{0, 8}}, 3, &error));
    EXPECT_FALSE(screen.setMaskCells({{0, -1}}, 3, &error));
    EXPECT_FALSE(screen.setMaskCells({{0, 1}, {0}}, 3, &error)) << "rows of different lengths";
    EXPECT_FALSE(screen.setMaskCells({{0}}, 8, &error));
    EXPECT_TRUE(screen.mask.empty());
    // 0 bits gives rows of no bytes while still counting the rows.
    EXPECT_TRUE(screen.setMaskCells({{0, 0}, {0, 0}}, 0, &error)) << "0 bits per cell: empty rows";
    EXPECT_EQ(screen.maskRowBytes, 0);
    EXPECT_EQ(screen.maskRows, 2);
}

TEST(MapWriter, WritesTheSameBytesToAFile) {
    const MpbMap map = fixtureMap();
    std::vector<uint8_t> expected;
    ASSERT_TRUE(writeMap(map, expected));
    const std::string path = ::testing::TempDir() + "mapwriter_test.mpb";
    std::string error;
    ASSERT_TRUE(writeMapFile(map, path, &error)) << error;
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // One byte more than expected is requested, so a file with trailing bytes would compare
    // unequal.
    std::vector<uint8_t> read(expected.size() + 1);
    size_t got = std::fread(read.data(), 1, read.size(), file);
    std::fclose(file);
    std::remove(path.c_str());
    read.resize(got);
    EXPECT_EQ(read, expected);
    // Writing into a directory that is assumed absent must fail.
    EXPECT_FALSE(writeMapFile(map, "/nonexistent-dir/x.mpb", &error));
}
