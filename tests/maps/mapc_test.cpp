// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The map source compiler, driven from in-memory files: one complete source checked value by value,
// and a table of faulty sources that must be refused with the right file and line.
#include <gtest/gtest.h>

#include <map>

#include "mapc_compiler.h"

using namespace mapwriter;

namespace {

using Files = std::map<std::string, std::string>;

// The lambda captures the map by reference, so the Files object must outlive every call the
// compiler makes through it; a path missing from the map makes the loader return false, which
// compileMap reports as "cannot read PATH", as the missing-manifest and missing-include cases
// show.
mapc::SourceLoader loaderFor(const Files& files) {
    return [&files](const std::string& path, std::string& contents) {
        auto found = files.find(path);
        if (found == files.end()) return false;
        contents = found->second;
        return true;
    };
}

// Cells are packed as one bit string per row, top bit of each value first, and column c starts at
// bit c * bits; with 3 bits, column 2 takes positions 6 and 7 of byte 0 and position 8, the top
// bit of byte 1.
int readCell(const MpbScreen& s, int bits, int column, int row) {
    int value = 0;
    for (int k = 0; k < bits; ++k) {
        int pos = column * bits + k;
        value = value * 2 + ((s.mask[row * s.maskRowBytes + pos / 8] >> (7 - pos % 8)) & 1);
    }
    return value;
}

// The numbers checked below come from these sources: 40x30 pixels in 10x10 cells gives a 4x3 mask,
// TILES resolves to bank 4, WALL to 3, WALL+4 to 7 and ROW to 2; the mask characters read as '.'
// 0, '#' 1, '^' 2, 'T' 3, 'D' 4, 'S' 5, 'P' 6, '~' is made 7 by mask-char, and digits stand for
// themselves, while the blank line and the trailing "# first row" add no cells.
const Files kGood = {
    {"src/temple.map",
     "# A small temple\n"
     "screen-size 40 30\n"
     "cell-size 10 10\n"
     "background 0x102030\n"
     "mask-bits 3\n"
     "define TILES 4\n"
     "include banks/all.banks\n"
     "mask-char ~ 7\n"
     "screen 12 \"Entrada\" rooms/entrada.screen\n"
     "screen 3 Vacia none   # directory entry only\n"
     "screen 5 \"  Otra sala\" \"rooms/otra.screen\"\n"},
    {"src/banks/all.banks",
     "bank TILES \"Baldosas\"\n"
     "    image Data/Graficos/tiles.png\n"
     "    frame-size 10 12\n"
     "    grid 4 2        # 8 frames\n"
     "    key 255 0 254\n"
     "    define WALL 3\n"
     "end\n"
     "\n"
     "bank 9 \"Sprites\"\n"
     "    image \".\\Data\\spr.png\"\n"
     "    rect 0 0 0 16 16\n"
     "    rect 4 16 0 16 17\n"
     "    rect 5 0x20 0 16 16\n"
     "    type 3\n"
     "end\n"},
    {"src/rooms/entrada.screen",
     "define ROW 2\n"
     "mask\n"
     "#.^T    # first row\n"
     "\n"
     "DSP~\n"
     "7..1\n"
     "end\n"
     "back       TILES WALL   cell 0 ROW  tile 4 1 step 2 1\n"
     "front      TILES WALL+4 pixel -5 -10\n"
     "anim-back  9     4      cell 1 1    frames 4 5 delay 2 pause 1 pingpong\n"
     "anim-front TILES 0      cell 3 0    frames 0 7\n"},
    {"src/rooms/otra.screen", "back 9 0 pixel 0 0\n"},
};

}  // namespace

TEST(MapCompiler, CompilesACompleteSource) {
    mapc::CompileResult result;
    mapc::CompileError error;
    // ASSERT rather than EXPECT, because every check below reads the compiled map, and on failure
    // error.text() names the file and line that stopped the compile.
    ASSERT_TRUE(mapc::compileMap("src/temple.map", result, error, loaderFor(kGood))) << error.text();
    const MpbMap& map = result.map;

    EXPECT_EQ(map.screenWidth, 40);
    EXPECT_EQ(map.screenHeight, 30);
    EXPECT_EQ(map.backgroundRed, 0x10);
    EXPECT_EQ(map.backgroundGreen, 0x20);
    EXPECT_EQ(map.backgroundBlue, 0x30);
    // 3 mask bits are stored as the single flag 1 << 3.
    EXPECT_EQ(map.maskFlags(), 0x08);
    // Every file read, in the order read: the manifest, its include, then the screen files in
    // manifest order; the screen given as none reads no file.
    EXPECT_EQ(result.inputs, (std::vector<std::string>{"src/temple.map", "src/banks/all.banks",
                                                       "src/rooms/entrada.screen", "src/rooms/otra.screen"}));

    ASSERT_EQ(map.banks.size(), 2u);
    const MpbBank& tiles = map.banks[0];
    EXPECT_EQ(tiles.id, 4);
    EXPECT_EQ(tiles.name, "Baldosas");
    // The bank file's plain relative name gains a "./" prefix.
    EXPECT_EQ(tiles.imageFile, "./Data/Graficos/tiles.png") << "the game drops the first two characters";
    EXPECT_EQ(tiles.frameWidth, 10);
    EXPECT_EQ(tiles.frameHeight, 12);
    EXPECT_EQ(tiles.columns, 4);
    EXPECT_EQ(tiles.rows, 2);
    // The key statement makes the bank transparent; the Sprites bank has none and stays opaque.
    EXPECT_TRUE(tiles.transparent);
    EXPECT_EQ(tiles.keyBlue, 254);
    // Frames of a grid bank come from frame-size and grid, so no rects are stored.
    EXPECT_TRUE(tiles.rects.empty());
    const MpbBank& sprites = map.banks[1];
    EXPECT_EQ(sprites.id, 9);
    EXPECT_EQ(sprites.imageFile, ".\\Data\\spr.png") << "a name with its prefix stays as written";
    EXPECT_EQ(sprites.type, 3);
    EXPECT_FALSE(sprites.transparent);
    ASSERT_EQ(sprites.rects.size(), 3u);
    // Rects keep declaration order and each keeps its own frame index, so the second rect is frame
    // 4, not 1; its fields are index, left, top, width, height.
    EXPECT_EQ(sprites.rects[1].index, 4);
    EXPECT_EQ(sprites.rects[1].left, 16u);
    EXPECT_EQ(sprites.rects[1].height, 17u);
    // 0x20 in the source is read as hex, giving 32.
    EXPECT_EQ(sprites.rects[2].left, 32u);

    ASSERT_EQ(map.screens.size(), 3u);
    EXPECT_EQ(map.screens[0].id, 12);
    EXPECT_EQ(map.screens[1].id, 3);
    // none as the file gives a directory entry with no screen record.
    EXPECT_FALSE(map.screens[1].hasRecord);
    // Quotes keep the leading spaces of a name.
    EXPECT_EQ(map.screens[2].name, "  Otra sala");

    const MpbScreen& room = map.screens[0];
    EXPECT_EQ(room.name, "Entrada");
    // 3 rows from 30 / 10, and 4 cells of 3 bits are 12 bits, rounded up to 2 bytes a row.
    ASSERT_EQ(room.maskRows, 3);
    ASSERT_EQ(room.maskRowBytes, 2);
    const int expected[3][4] = {{1, 0, 2, 3}, {4, 5, 6, 7}, {7, 0, 0, 1}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(readCell(room, 3, c, r), expected[r][c]) << c << "," << r;

    // Operations keep their order in the screen file.
    ASSERT_EQ(room.operations.size(), 4u);
    const MpbOperation& back = room.operations[0];
    EXPECT_EQ(back.type, OP_BACK);
    EXPECT_EQ(back.bank, 4);
    EXPECT_EQ(back.image, 3);
    EXPECT_TRUE(back.inCells);
    EXPECT_EQ(back.x, 0);
    EXPECT_EQ(back.y, 2);
    // tile 4 1 gives the counts, step 2 1 the steps.
    EXPECT_EQ(back.countX, 4);
    EXPECT_EQ(back.countY, 1);
    EXPECT_EQ(back.stepX, 2);
    EXPECT_EQ(back.stepY, 1);
    const MpbOperation& front = room.operations[1];
    EXPECT_EQ(front.type, OP_FRONT);
    EXPECT_EQ(front.image, 7);
    EXPECT_FALSE(front.inCells);
    EXPECT_EQ(front.x, -5);
    EXPECT_EQ(front.y, -10);
    // Without tile and step, a single copy with step 1 is the default.
    EXPECT_EQ(front.countX, 1);
    EXPECT_EQ(front.stepX, 1);
    const MpbOperation& animBack = room.operations[2];
    EXPECT_EQ(animBack.type, OP_ANIM_BACK);
    EXPECT_EQ(animBack.firstFrame, 4);
    EXPECT_EQ(animBack.lastFrame, 5);
    EXPECT_EQ(animBack.frameDelay, 2);
    EXPECT_EQ(animBack.endPause, 1);
    EXPECT_TRUE(animBack.pingPong);
    const MpbOperation& animFront = room.operations[3];
    EXPECT_EQ(animFront.type, OP_ANIM_FRONT);
    // frames 0 7 covers all 8 frames of the 4 x 2 grid bank.
    EXPECT_EQ(animFront.lastFrame, 7);
    EXPECT_FALSE(animFront.pingPong);

    const MpbScreen& other = map.screens[2];
    // A screen file with no mask block still gets a mask sized from the screen, 3 rows here.
    EXPECT_EQ(other.maskRows, 3);
    for (uint8_t b : other.mask) EXPECT_EQ(b, 0) << "no mask block: every cell empty";
}

// Compiles and writes the same source twice and compares the bytes, so output that varied between
// runs would fail here.
TEST(MapCompiler, OutputIsDeterministic) {
    std::vector<uint8_t> first, second;
    for (auto* out : {&first, &second}) {
        mapc::CompileResult result;
        mapc::CompileError error;
        ASSERT_TRUE(mapc::compileMap("src/temple.map", result, error, loaderFor(kGood)));
        ASSERT_TRUE(writeMap(result.map, *out));
    }
    EXPECT_EQ(first, second);
}

TEST(MapCompiler, RefusesBadSourcesNamingFileAndLine) {
    // Manifest lines 1-2 header, 3-7 a 2x2-frame grid bank, 8 the screen: screens are 2x2 cells.
    const std::string header = "screen-size 20 20\ncell-size 10 10\n";
    // A 2 x 2 grid has frames 0 to 3, so frame 4 is the first one out of range; the bank takes
    // five lines.
    const std::string bank = "bank 1 T\n image a.png\n frame-size 10 10\n grid 2 2\nend\n";
    const std::string good = header + bank + "screen 1 A s.screen\n";
    const std::string mask = "mask\n#.\n.S\nend\n";
    struct Case {
        const char* what;
        std::string manifest;
        std::string screen;
        const char* where;    // "file:line"
        const char* message;  // part of the message
    };
    // A block that is never closed, such as a bank or mask without end, is reported at its opening
    // line; too few mask rows points at the end line, and too many at the first extra row; in the
    // too-wide case 'S' stands for 5, as in the complete source, which 2 mask bits cannot hold.
    const Case cases[] = {
        {"unknown statement", header + "colour 1 2 3\n", "", "m.map:3", "unknown statement 'colour'"},
        {"unterminated string", "screen 1 \"A s.screen\n", "", "m.map:1", "unterminated string"},
        {"unknown constant", header + "define A B\n", "", "m.map:3", "unknown constant 'B'"},
        {"cell width 0", "cell-size 0 10\n", "", "m.map:1", "cell width 0 is outside 1..65535"},
        {"eight mask bits", "mask-bits 8\n", "", "m.map:1", "outside 0..7"},
        {"bad number", "mask-bits 3x\n", "", "m.map:1", "bad number: 3x"},
        {"header given twice", header + "cell-size 5 5\n", "", "m.map:3", "given twice"},
        {"header after a bank", bank + "mask-bits 3\n", "", "m.map:6", "must come before"},
        {"duplicate bank", bank + bank, "", "m.map:6", "bank 1 is already declared"},
        {"bank without image", "bank 1 T\n grid 1 1\n frame-size 1 1\nend\n", "", "m.map:1", "has no image"},
        {"bank without end", "bank 1 T\n image a.png\n", "", "m.map:1", "has no 'end'"},
        {"grid bank without grid", "bank 1 T\n image a.png\n frame-size 1 1\nend\n", "", "m.map:1",
         "needs frame-size and grid"},
        {"empty grid", "bank 1 T\n image a.png\n frame-size 1 1\n grid 0 3\nend\n", "", "m.map:1",
         "empty grid"},
        {"rect twice", "bank 1 T\n image a.png\n rect 2 0 0 1 1\n rect 2 1 1 1 1\nend\n", "", "m.map:4",
         "frame 2 already has a rect"},
        {"absolute picture", "bank 1 T\n image /tmp/a.png\n", "", "m.map:2", "relative to the run folder"},
        {"unknown bank statement", "bank 1 T\n colour 1\n", "", "m.map:2", "unknown bank statement"},
        {"bank name of 81 bytes", "bank 1 " + std::string(81, 'n') + "\n", "", "m.map:1", "longer than 80"},
        {"screen name of 33 bytes", "screen 1 " + std::string(33, 'n') + " none\n", "", "m.map:1",
         "longer than 32"},
        {"duplicate screen", good + "screen 1 B none\n", "", "m.map:9", "screen 1 is already declared"},
        {"screen id too large", "screen 65536 A none\n", "", "m.map:1", "screen id 65536"},
        {"missing screen file", header + bank + "screen 1 A gone.screen\n", "", "m.map:8",
         "cannot read gone.screen"},
        {"missing include", "\ninclude nope.banks\n", "", "m.map:2", "cannot read nope.banks"},
        {"include loop", "include m.map\n", "", "m.map:1", "nested too deeply"},
        {"stray end", "end\n", "", "m.map:1", "'end' without a block"},
        {"mask row too short", good, "mask\n#\n..\nend\n", "s.screen:2",
         "mask row has 1 cells, the screen needs 2"},
        {"mask too few rows", good, "mask\n..\nend\n", "s.screen:3", "mask has 1 rows, the screen needs 2"},
        {"mask too many rows", good, "mask\n..\n..\n..\nend\n", "s.screen:4", "more than 2 rows"},
        {"mask without end", good, "mask\n..\n..\n", "s.screen:1", "mask has no 'end'"},
        {"unknown mask character", good, "mask\n.x\n..\nend\n", "s.screen:2", "unknown mask character 'x'"},
        {"mask value too wide", header + "mask-bits 2\n" + bank + "screen 1 A s.screen\n",
         "mask\n.S\n..\nend\n", "s.screen:2", "does not fit in 2 bits"},
        {"second mask", good, mask + mask, "s.screen:5", "second mask block"},
        {"unknown layer", good, "middle 1 0 cell 0 0\n", "s.screen:1", "unknown statement 'middle'"},
        {"operation too short", good, "back 1 0 cell 0\n", "s.screen:1", "usage: LAYER"},
        {"undeclared bank", good, "\nback 2 0 cell 0 0\n", "s.screen:2", "bank 2 is not declared"},
        {"frame beyond the grid", good, "back 1 4 cell 0 0\n", "s.screen:1", "bank 1 has no frame 4"},
        {"frame without a rect",
         "bank 1 T\n image a.png\n rect 0 0 0 1 1\n rect 2 0 0 1 1\nend\nscreen 1 A s.screen\n",
         "anim-front 1 0 cell 0 0 frames 0 2\n", "s.screen:1", "bank 1 has no frame 1"},
        {"neither cell nor pixel", good, "back 1 0 at 0 0\n", "s.screen:1", "expected 'cell' or 'pixel'"},
        {"position beyond 16 bits", good, "back 1 0 pixel 40000 0\n", "s.screen:1", "x 40000"},
        {"step of zero", good, "back 1 0 cell 0 0 tile 4 1 step 0 1\n", "s.screen:1", "step 0"},
        {"animation option on a static layer", good, "front 1 0 cell 0 0 delay 2\n", "s.screen:1",
         "'delay' is only for anim-front and anim-back"},
        {"frames backwards", good, "anim-back 1 0 cell 0 0 frames 3 1\n", "s.screen:1",
         "last frame comes before"},
        {"option twice", good, "back 1 0 cell 0 0 tile 1 1 tile 2 2\n", "s.screen:1", "'tile' given twice"},
        {"option short of values", good, "back 1 0 cell 0 0 tile 3\n", "s.screen:1", "'tile' needs 2 values"},
        {"unknown option", good, "back 1 0 cell 0 0 flip\n", "s.screen:1", "unknown option 'flip'"},
        {"local constant hides a global one", "define X 1\n" + bank + "screen 1 A s.screen\n", "define X 2\n",
         "s.screen:1", "'X' is already defined"},
        {"string where a number goes", good, "back 1 \"0\" cell 0 0\n", "s.screen:1", "not a string"},
    };
    // Each case compiles its own manifest and screen; s.screen is always present, and empty when
    // the manifest never names it.
    for (const Case& c : cases) {
        Files files = {{"m.map", c.manifest}, {"s.screen", c.screen}};
        mapc::CompileResult result;
        mapc::CompileError error;
        ASSERT_FALSE(mapc::compileMap("m.map", result, error, loaderFor(files))) << c.what;
        // The location must match exactly, while the message need only contain the expected text.
        EXPECT_EQ(error.file + ":" + std::to_string(error.line), c.where) << c.what << ": " << error.text();
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.what << ": " << error.text();
        // text() must start with the same file:line followed by ": ".
        EXPECT_EQ(error.text().rfind(std::string(c.where) + ": ", 0), 0u) << c.what;
        // A refused compile must leave no banks or screens in the result.
        EXPECT_TRUE(result.map.banks.empty() && result.map.screens.empty())
            << c.what << ": nothing half-built";
    }
}

// When the manifest itself cannot be read there is no line, so text() is only the file name and
// the message.
TEST(MapCompiler, MissingManifestIsAnError) {
    Files none;
    mapc::CompileResult result;
    mapc::CompileError error;
    ASSERT_FALSE(mapc::compileMap("nowhere.map", result, error, loaderFor(none)));
    EXPECT_EQ(error.text(), "nowhere.map: cannot read nowhere.map");
}
