// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Map files read back: maps laid out by our writer (some then damaged byte by byte), pictures the tests draw,
// and screens drawn into bitmaps and checked pixel by pixel.
#include "mapas.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mapwriter.h"
#include "tqvbitmap.h"
#include "tqvfilereader.h"
#include "tqvimagebank.h"
#include "tqvrandom.h"

using mapwriter::MpbBank;
using mapwriter::MpbMap;
using mapwriter::MpbOperation;
using mapwriter::MpbRect;
using mapwriter::MpbScreen;

namespace {

// A 32-bit display, so that pictures converted to the display format keep every colour exactly.
::testing::AssertionResult openDisplay() {
    // SetUp runs for every test, so a video surface left from an earlier test is reused rather
    // than opened again.
    if (SDL_GetVideoSurface() != nullptr) return ::testing::AssertionSuccess();
    // The display is opened at 32 bits per pixel with a software surface; a failure in either the
    // subsystem start or the mode change is reported with SDL's own error text.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE) == nullptr)
        return ::testing::AssertionFailure() << "no display: " << SDL_GetError();
    return ::testing::AssertionSuccess();
}

// Every pixel of the sheet has its own colour: red is x, green is y.
unsigned sheetColour(int x, int y) { return (unsigned)x << 24 | (unsigned)y << 16 | 0x40FF; }

// Each test gets its own folder from mkdtemp and an 80 x 40 sheet.bmp in it. base is that folder
// with a trailing slash, so file names are appended to it directly and the same string is handed
// to setMapFile as the base path.
class MapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed assertion in SetUp ends the test before its body runs, so no test touches a map
        // without a display.
        ASSERT_TRUE(openDisplay());
        // mkdtemp rewrites the XXXXXX in place, which is why the pattern is a writable array and
        // not a string literal.
        char pattern[] = "/tmp/zephrel_mapas_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        base = dir + "/";
        // 80 x 40 pixels is exactly 8 columns by 4 rows of the 10 x 10 frames that basicMap asks
        // for.
        writeSheet("sheet.bmp", 80, 40);
    }
    void TearDown() override {
        // dir stays empty when SetUp stopped before mkdtemp succeeded, and then nothing is
        // removed.
        if (!dir.empty()) std::system(("rm -rf '" + dir + "'").c_str());
    }

    // Because sheetColour encodes the position, the top-left pixel of any frame cut from a sheet
    // shows where it was cut: pixel (20, 10) gets 0x14 << 24 | 0x0A << 16 | 0x40FF = 0x140A40FF.
    // Coordinates must stay below 256 to fit their byte, which holds for every sheet these tests
    // write (at most 128 wide).
    void writeSheet(const std::string& name, int w, int h) {
        TQVBitmap* sheet = TQVBitmap::create(w, h, 32);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) sheet->setPixel(x, y, sheetColour(x, y));
        ASSERT_TRUE(sheet->saveToFile((base + name).c_str()));
        delete sheet;
    }

    // A one-screen map whose bank 1 is the sheet cut into 8 x 4 frames of 10 x 10.
    static MpbMap basicMap() {
        // The picture name starts with "./" because the loader drops the first two characters of a
        // stored name; "./sheet.bmp" becomes "sheet.bmp" inside the base folder.
        MpbMap map;
        MpbBank bank;
        bank.name = "tiles";
        bank.id = 1;
        bank.frameWidth = 10;
        bank.frameHeight = 10;
        bank.rows = 4;
        bank.columns = 8;
        bank.imageFile = "./sheet.bmp";
        map.banks.push_back(bank);
        MpbScreen screen;
        screen.name = "one";
        screen.id = 1;
        map.screens.push_back(screen);
        return map;
    }

    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
    // value; on failure the writer's message is printed and whatever bytes it left are returned.
    static std::vector<uint8_t> bytesOf(const MpbMap& map) {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(mapwriter::writeMap(map, bytes, &error)) << error;
        return bytes;
    }

    // Returns the bare name, not the full path, since setMapFile joins it to the base path itself.
    // An empty vector leaves an empty file.
    std::string writeBytes(const std::vector<uint8_t>& bytes, const std::string& name = "map.mpb") {
        FILE* f = std::fopen((base + name).c_str(), "wb");
        EXPECT_NE(f, nullptr);
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return name;
    }

    // Writes the map to map.mpb in the test folder and reports whether setMapFile accepted it.
    bool load(TQVGameMap& gameMap, const MpbMap& map) {
        return gameMap.setMapFile(writeBytes(bytesOf(map)).c_str(), TQVString(base.c_str()));
    }

    std::string dir;
    std::string base;
};

// Little-endian, as the reader expects: put16(b, 53, 60000) stores 0x60 then 0xEA.
void put16(std::vector<uint8_t>& b, size_t at, unsigned v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
// Byte i receives bits 8i to 8i + 7 of v, lowest byte first.
void put32(std::vector<uint8_t>& b, size_t at, unsigned v) {
    for (int i = 0; i < 4; i++) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// A copy of a good file with one field overwritten (2 or 4 bytes), or only its first bytes.
std::vector<uint8_t> patchedCopy(const std::vector<uint8_t>& good, size_t at, unsigned value, int width) {
    // The good bytes are copied so that every case in a table starts from the same undamaged file.
    std::vector<uint8_t> b = good;
    // Any width other than 2 writes four bytes.
    if (width == 2)
        put16(b, at, value);
    else
        put32(b, at, value);
    return b;
}

std::vector<uint8_t> prefixOf(const std::vector<uint8_t>& good, size_t length) {
    // length must not exceed good.size(); every caller cuts inside the file.
    return std::vector<uint8_t>(good.begin(), good.begin() + length);
}

unsigned get32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is made unsigned before its shift, so that moving a byte of 0x80 or more into
    // bit 31 never goes through a signed int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (unsigned)b[at + 3] << 24;
}
// Where the directories of a map with `banks` banks keep their record offsets.
size_t bankOffsetField(int bank) { return 55 + 86 * bank + 82; }
// Worked values: bankOffsetField(0) = 55 + 0 + 82 = 137, and screenOffsetField(1, 0) = 57 + 86 + 0
// + 34 = 177, the field read with get32 to find the first screen's record in a one-bank map.
size_t screenOffsetField(int banks, int screen) { return 57 + 86 * banks + 38 * screen + 34; }

// The state a map must show after a failed load: no flag, no file name, zeroed header fields,
// empty tables, and lookups that answer null.
void expectEmpty(TQVGameMap& map) {
    EXPECT_FALSE(map.ib_loaded);
    EXPECT_EQ(map.is_mapFile.length(), 0);
    EXPECT_EQ(map.ii_screenWidth, 0);
    EXPECT_EQ(map.ii_cellWidth, 0);
    EXPECT_EQ(map.il_backgroundColor, 0u);
    EXPECT_EQ(map.io_graphBanks.getCount(), 0);
    EXPECT_EQ(map.io_screenIndex.getCount(), 0);
    EXPECT_EQ(map.getGraphBank(1), nullptr);
    EXPECT_EQ(map.getScreen(1), nullptr);
}

// ---------------------------------------------------------------------------------------------------------

// A temporary file holding `bytes`, at its start.
FILE* fileOf(const std::vector<unsigned char>& bytes) {
    // tmpfile gives an anonymous file that disappears when closed; the rewind puts the first read
    // at offset 0.
    FILE* f = tmpfile();
    if (f == nullptr) return nullptr;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

// Trace: FE FF reads 65534 unsigned and -2 signed; 78 56 34 12 reads 0x12345678; 9A is one byte;
// the next 8 bytes a b 0 0 c d space 0 give "abcd " with the zero bytes dropped, leaving the
// offset at 2 + 2 + 4 + 1 + 8 = 17 and 3 bytes of the 20.
TEST(FileReaderTest, FieldsAreLittleEndianAndStringsDropZeroBytes) {
    FILE* f = fileOf({0xFE, 0xFF, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0x9A, 'a',
                      'b',  0,    0,    'c',  'd',  ' ',  0,    0x01, 0x02, 0x03});
    ASSERT_NE(f, nullptr);
    TQVFileReader in(f);
    EXPECT_EQ(in.fileSize(), 20);
    EXPECT_EQ(in.get2BWord(), 65534);
    EXPECT_EQ(in.get2BWordSigned(), -2);
    EXPECT_EQ(in.get4BWord(), 0x12345678u);
    EXPECT_EQ(in.getByte(), 0x9A);
    EXPECT_STREQ(in.getString(8).c_str(), "abcd ");  // no trimming at this level
    EXPECT_EQ(in.getCurrentOffset(), 17);
    EXPECT_EQ(in.bytesLeft(), 3);
    EXPECT_TRUE(in.need(3));
    unsigned char block[3] = {};
    in.getBytes(block, 3);
    EXPECT_EQ(block[2], 0x03);
    EXPECT_EQ(in.bytesLeft(), 0);
    // Back to offset 4 and reading four bytes leaves the reader at 8; skipping 9 lands on offset
    // 17, the 0x01.
    in.seekTo(4);
    EXPECT_EQ(in.get4BWord(), 0x12345678u);
    in.skip(9);
    EXPECT_EQ(in.getByte(), 0x01);
    in.seekTo(20);  // the end itself is a place
    EXPECT_FALSE(in.failed());
    std::fclose(f);
}

// A read beyond the end used to give 255s that a record could take for data. Now it reads nothing, sets the
// error, and every field after it reads 0, wherever the reader is sent.
TEST(FileReaderTest, ReadingPastTheEndFailsOnceAndForAll) {
    // Every step starts one byte before the end and asks for more than that one byte, or moves
    // outside the file.
    const struct {
        const char* what;
        void (*step)(TQVFileReader& in);
    } cases[] = {
        {"a byte after the last",
         [](TQVFileReader& in) {
             // The first read still gets the real last byte, 255; only the second one goes past
             // the end and reads 0.
             EXPECT_EQ(in.getByte(), 0xFF);
             EXPECT_EQ(in.getByte(), 0);
         }},
        {"a word across the end", [](TQVFileReader& in) { in.get2BWord(); }},
        {"a long word across the end", [](TQVFileReader& in) { in.get4BWord(); }},
        {"a block",
         [](TQVFileReader& in) {
             unsigned char block[4];
             in.getBytes(block, 4);
         }},
        {"a text", [](TQVFileReader& in) { in.getString(2); }},
        {"a skip", [](TQVFileReader& in) { in.skip(2); }},
        {"a seek beyond the end", [](TQVFileReader& in) { in.seekTo(5); }},
        {"a seek before the start", [](TQVFileReader& in) { in.seekTo(-1); }},
        {"a count of more than is left", [](TQVFileReader& in) { in.need(2); }},
    };
    // A fresh file for every case, because the error, once set, cannot be cleared.
    for (const auto& c : cases) {
        FILE* f = fileOf({1, 2, 3, 0xFF});
        ASSERT_NE(f, nullptr);
        TQVFileReader in(f);
        // Three of the four bytes skipped: exactly the 255 at offset 3 remains.
        in.skip(3);  // one byte left, 255
        ASSERT_FALSE(in.failed()) << c.what;
        c.step(in);
        EXPECT_TRUE(in.failed()) << c.what;
        // A seek back to the start after the error must not bring the data back: every later read
        // still gives 0 or an empty string.
        in.seekTo(0);
        EXPECT_EQ(in.getByte(), 0) << c.what << ": the error sticks";
        EXPECT_EQ(in.get2BWord(), 0) << c.what;
        EXPECT_STREQ(in.getString(1).c_str(), "") << c.what;
        std::fclose(f);
    }
    // Only a regular file has a size to trust.
    FILE* folder = std::fopen("/", "r");
    // Where fopen accepts a folder at all, the reader must mark itself failed at once and read
    // nothing.
    if (folder != nullptr) {
        TQVFileReader in(folder);
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(in.getByte(), 0);
        std::fclose(folder);
    }
}

// nBits gives the index of the lowest set bit, and nBitsMask(b) a mask of b low bits: 0x18 is
// binary 11000, so 3 bits and mask 7. Flags 0x00 and 0x200 (bit 9) both give 0, so only bits 0 to
// 8 are recognised.
TEST(MaskBitsTest, FlagsGiveTheLowestSetBit) {
    const struct {
        int flags, bits, mask;
    } cases[] = {{0x10, 4, 15}, {0x08, 3, 7},   {0x18, 3, 7},    {0x01, 0, 0},
                 {0x00, 0, 0},  {0x80, 7, 127}, {0x100, 8, 255}, {0x200, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(TQVGameMap::nBits(c.flags), c.bits) << "flags " << c.flags;
        EXPECT_EQ(TQVGameMap::nBitsMask(c.bits), c.mask) << "bits " << c.bits;
    }
    EXPECT_EQ(TQVGameMap::nBitsMask(-1), 0);
}

// ---------------------------------------------------------------------------------------------------------
// Header and directories

TEST_F(MapTest, HeaderFieldsAndAnyFirst32Bytes) {
    // maskBits 4 is stored as flags 0x10, and the three background bytes come back packed with a
    // full alpha byte, 0x123456FF.
    MpbMap map = basicMap();
    map.screenWidth = 320;
    map.screenHeight = 160;
    map.cellWidth = 10;
    map.cellHeight = 8;
    map.backgroundRed = 0x12;
    map.backgroundGreen = 0x34;
    map.backgroundBlue = 0x56;
    map.maskBits = 4;
    std::vector<uint8_t> bytes = bytesOf(map);
    // The uint8_t cast wraps the values past 255, so the 32 bytes run through 0xA5..0xFF and then
    // 0x00..0x04.
    for (int i = 0; i < 32; i++) bytes[i] = (uint8_t)(0xA5 + i);  // the free text holds anything
    bytes[43] = 0xFF;                                             // ignored header bytes
    put32(bytes, 44, 0xFFFFFFFF);
    put32(bytes, 49, 0xDEADBEEF);
    TQVGameMap gameMap;
    ASSERT_TRUE(gameMap.setMapFile(writeBytes(bytes).c_str(), TQVString(base.c_str())));
    EXPECT_TRUE(gameMap.ib_loaded);
    // The map file name is kept as base path plus the name handed in.
    EXPECT_STREQ(gameMap.is_mapFile.c_str(), (base + "map.mpb").c_str());
    EXPECT_STREQ(gameMap.is_basePath.c_str(), base.c_str());
    EXPECT_EQ(gameMap.ii_screenWidth, 320);
    EXPECT_EQ(gameMap.ii_screenHeight, 160);
    EXPECT_EQ(gameMap.ii_cellWidth, 10);
    EXPECT_EQ(gameMap.ii_cellHeight, 8);
    EXPECT_EQ(gameMap.ii_maskFlags, 0x10);
    EXPECT_EQ(gameMap.il_backgroundColor, 0x123456FFu);
}

TEST_F(MapTest, MapWithNoBanksAndNoScreensLoads) {
    // A default MpbMap has neither banks nor screens; the file is still a valid map.
    MpbMap map;
    TQVGameMap gameMap;
    ASSERT_TRUE(load(gameMap, map));
    EXPECT_EQ(gameMap.io_graphBanks.getCount(), 0);
    // With an empty bank table, even identifier 0 has no bank.
    EXPECT_EQ(gameMap.getGraphBank(0), nullptr);
    EXPECT_EQ(gameMap.getImageBank(0), nullptr);
    EXPECT_EQ(gameMap.getScreen(0), nullptr);
}

// Identifiers 3, 7, 1, 3: the bank table is sized by the largest identifier plus one, 8 slots, and
// the slots no bank names stay null. The second bank with identifier 3 is read later and
// overwrites the first, which is why slot 3 holds "again".
TEST_F(MapTest, BankIdentifiersIndexTheBankTableAndLaterDuplicatesWin) {
    MpbMap map = basicMap();
    MpbBank bank = map.banks[0];
    map.banks.clear();
    for (auto idName :
         std::vector<std::pair<int, const char*>>{{3, "three"}, {7, "seven"}, {1, "one"}, {3, "again"}}) {
        bank.id = idName.first;
        bank.name = idName.second;
        map.banks.push_back(bank);
    }
    TQVGameMap gameMap;
    ASSERT_TRUE(load(gameMap, map));
    EXPECT_EQ(gameMap.io_graphBanks.getCount(), 8);
    // 8 is one past the table and -1 below it; both must answer null, not read outside the table.
    for (int id : {0, 2, 4, 5, 6, 8, -1}) {
        EXPECT_EQ(gameMap.getGraphBank(id), nullptr) << id;
        EXPECT_EQ(gameMap.getImageBank(id), nullptr) << id;
    }
    ASSERT_NE(gameMap.getGraphBank(3), nullptr);
    EXPECT_STREQ(gameMap.getGraphBank(3)->is_name.c_str(), "again");
    EXPECT_STREQ(gameMap.getGraphBank(7)->is_name.c_str(), "seven");
    EXPECT_EQ(gameMap.getGraphBank(7)->ii_id, 7);
    // The image bank lookup hands back the same object the graph bank holds.
    EXPECT_EQ(gameMap.getImageBank(1), gameMap.getGraphBank(1)->io_imageBank);
}

TEST_F(MapTest, NamesLoseZeroBytesAndSurroundingBlanks) {
    MpbMap map = basicMap();
    // A name with an embedded zero byte and blanks on both sides must read back as "bank".
    map.banks[0].name = std::string("  ban\0k  ", 9);
    const struct {
        std::string stored;
        const char* read;
    } cases[] = {{std::string("ab\0\0cd", 6), "abcd"}, {"  hall  ", "hall"}, {"four", "four"}, {"", ""}};
    map.screens.clear();
    int id = 1;
    for (const auto& c : cases) {
        MpbScreen screen;
        screen.name = c.stored;
        // Identifiers 1 to 4 in file order, so entry i of the index is expected to carry
        // identifier i + 1.
        screen.id = (uint16_t)id++;
        map.screens.push_back(screen);
    }
    TQVGameMap gameMap;
    ASSERT_TRUE(load(gameMap, map));
    EXPECT_STREQ(gameMap.getGraphBank(1)->is_name.c_str(), "bank");
    ASSERT_EQ(gameMap.io_screenIndex.getCount(), 4);
    for (int i = 0; i < 4; i++) {
        TQVScreenIndex* entry = static_cast<TQVScreenIndex*>(gameMap.io_screenIndex.elementAt(i));
        EXPECT_STREQ(entry->is_name.c_str(), cases[i].read) << i;
        EXPECT_EQ(entry->ii_id, i + 1);
        // Every entry of the index records where its screen record starts; a zero offset would
        // mean the entry was not filled.
        EXPECT_NE(entry->il_offset, 0);
    }
}

TEST_F(MapTest, EmptyBasePathUsesTheFileNameAloneAndPicturesFromTheCurrentFolder) {
    MpbMap map = basicMap();
    writeBytes(bytesOf(map));
    // getcwd fills this buffer; 4096 bytes is assumed to be enough for the test's working folder.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // With an empty base path both the map file and its picture are looked up relative to the
    // working folder, so the test moves into its own folder for the load.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    TQVGameMap gameMap;
    bool loaded = gameMap.setMapFile("map.mpb", TQVString(""));
    // The name is copied out before anything else happens, so the checks below do not depend on
    // the map's own string.
    std::string mapFile = gameMap.is_mapFile.c_str();
    // The original working folder is restored before any check, so later tests and TearDown run
    // from where they started.
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(mapFile, "map.mpb");
    EXPECT_NE(gameMap.getImageBank(1), nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Banks

TEST_F(MapTest, GridBankCutsRowByRow) {
    // 4 columns by 2 rows of 20 x 20 frames cover the whole 80 x 40 sheet, 8 frames in all.
    MpbMap map = basicMap();
    map.banks[0].frameWidth = 20;
    map.banks[0].frameHeight = 20;
    map.banks[0].columns = 4;
    map.banks[0].rows = 2;
    TQVGameMap gameMap;
    ASSERT_TRUE(load(gameMap, map));
    TQVGraphBank* bank = gameMap.getGraphBank(1);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->io_imageBank->size(), 8);
    for (int i = 0; i < 8; i++) {
        TQVBitmap* frame = bank->getImage(i);
        ASSERT_NE(frame, nullptr) << i;
        EXPECT_EQ(frame->getWidth(), 20);
        // Frames are cut row by row: frame i sits at column i % 4 and row i / 4, so frame 5 starts
        // at (20, 20) and its bottom-right pixel is (39, 39).
        EXPECT_EQ(frame->getPixel(0, 0), sheetColour(i % 4 * 20, i / 4 * 20)) << i;
        EXPECT_EQ(frame->getPixel(19, 19), sheetColour(i % 4 * 20 + 19, i / 4 * 20 + 19)) << i;
    }
    // Index 8 is one past the last frame; the default bank has no transparency.
    EXPECT_EQ(bank->getImage(8), nullptr);
    EXPECT_FALSE(bank->getImage(0)->isTransparent());
}

TEST_F(MapTest, RectangleBankLeavesSlotsWithoutRectangleEmpty) {
    MpbMap map = basicMap();
    // The rectangle fields are index, x, y, width and height, as the checks below show: index 1 is
    // cut 5 wide at (2, 4). The bank has slots up to the largest index, 6 in all.
    map.banks[0].rects = {{5, 30, 10, 7, 3}, {1, 2, 4, 5, 6}, {5, 40, 20, 8, 9}};  // the second 5 replaces
    map.banks[0].transparent = true;
    map.banks[0].keyRed = 1;
    map.banks[0].keyGreen = 2;
    map.banks[0].keyBlue = 3;
    TQVGameMap gameMap;
    ASSERT_TRUE(load(gameMap, map));
    TQVGraphBank* bank = gameMap.getGraphBank(1);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->io_imageBank->size(), 6);
    // Slots that no rectangle names stay null, and index 6 is past the bank.
    for (int empty : {0, 2, 3, 4, 6}) EXPECT_EQ(bank->getImage(empty), nullptr) << empty;
    ASSERT_NE(bank->getImage(1), nullptr);
    EXPECT_EQ(bank->getImage(1)->getWidth(), 5);
    EXPECT_EQ(bank->getImage(1)->getPixel(0, 0), sheetColour(2, 4));
    ASSERT_NE(bank->getImage(5), nullptr);
    EXPECT_EQ(bank->getImage(5)->getWidth(), 8);
    EXPECT_EQ(bank->getImage(5)->getHeight(), 9);
    EXPECT_EQ(bank->getImage(5)->getPixel(0, 0), sheetColour(40, 20));
    // The key colour bytes 1, 2, 3 are packed the same way as the background, 0x010203FF, and
    // every frame of a transparent bank is marked transparent.
    EXPECT_EQ(bank->il_transparentColor, 0x010203FFu);
    EXPECT_EQ(bank->ib_transparent, 1);
    EXPECT_TRUE(bank->getImage(1)->isTransparent());
    EXPECT_TRUE(bank->getImage(5)->isTransparent());
}

// Stored picture names are trimmed of surrounding blanks, lose their first two characters and have
// backslashes turned into slashes: ".\sub\pic.bmp" becomes "sub/pic.bmp", and "  xxsheet.bmp "
// trims to "xxsheet.bmp" and then becomes "sheet.bmp". A plain "sheet.bmp" becomes "eet.bmp",
// which does not exist.
TEST_F(MapTest, PictureNamesDropTwoCharactersAndTurnBackslashes) {
    ASSERT_EQ(mkdir((base + "sub").c_str(), 0755), 0);
    writeSheet("sub/pic.bmp", 10, 10);
    // A named pipe with a picture's name must be refused rather than opened and read.
    ASSERT_EQ(mkfifo((base + "pipe.bmp").c_str(), 0600), 0);
    const struct {
        const char* stored;
        bool loads;
    } cases[] = {{".\\sub\\pic.bmp", true},
                 {"./sub/pic.bmp", true},
                 {"  xxsheet.bmp ", true},
                 {"sheet.bmp", false},
                 {".", false},
                 {"", false},
                 {"./pipe.bmp", false}};  // a pipe would stall the load for ever
    for (const auto& c : cases) {
        MpbMap map = basicMap();
        map.banks[0].imageFile = c.stored;
        // A one-frame grid, so the 10 x 10 picture in sub is large enough for a 10 x 10 frame.
        map.banks[0].columns = 1;
        map.banks[0].rows = 1;
        TQVGameMap gameMap;
        EXPECT_EQ(load(gameMap, map), c.loads) << c.stored;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Screens

TEST_F(MapTest, OperationsReadEveryFieldAndGoToTheirLayers) {
    // Fields are set near the limits of their stored widths: a bank above 255 and an image of
    // 65535 show both bytes are read, and x and y of -5 and -32768 show they are read signed.
    MpbMap map = basicMap();
    MpbOperation still;
    still.bank = 513;
    still.image = 65535;
    still.x = -5;
    still.y = -32768;
    still.countX = 7;
    still.countY = 300;
    still.stepX = 2;
    still.stepY = 3;
    still.inCells = false;
    still.type = 1;
    MpbOperation anim = still;
    anim.type = 2;
    anim.x = 32767;
    anim.firstFrame = 4;
    anim.lastFrame = 6;
    anim.frameDelay = 9;
    anim.endPause = 258;
    anim.pingPong = true;
    MpbOperation back = still;
    back.type = 0;
    back.inCells = true;
    MpbOperation odd = still;
    odd.type = 7;  // above 3: an animation in layer 3, with no animation fields in the file
    MpbOperation animBack = anim;
    animBack.type = 3;
    animBack.pingPong = false;
    // Types send operations to layers: 0 to layer 0, 1 to layer 1, 2 to layer 2, 3 and above to
    // layer 3. So the two backs fill layer 0, still layer 1, anim layer 2, and odd with animBack
    // layer 3.
    map.screens[0].operations = {still, anim, back, odd, animBack, back};
    TQVGameMap gameMap;
    ASSERT_TRUE(load(gameMap, map));
    TQVScreenMap* screen = gameMap.getScreen(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->ii_id, 1);
    EXPECT_EQ(screen->io_layer0.getCount(), 2);
    EXPECT_EQ(screen->io_layer1.getCount(), 1);
    EXPECT_EQ(screen->io_layer2.getCount(), 1);
    EXPECT_EQ(screen->io_layer3.getCount(), 2);

    auto* s = static_cast<TQVGraphOperation*>(screen->io_layer1.elementAt(0));
    EXPECT_EQ(s->ii_bank, 513);
    EXPECT_EQ(s->ii_image, 65535);
    EXPECT_EQ(s->ii_x, -5);
    EXPECT_EQ(s->ii_y, -32768);
    EXPECT_EQ(s->ii_countX, 7);
    EXPECT_EQ(s->ii_countY, 300);
    EXPECT_EQ(s->ii_stepX, 2);
    EXPECT_EQ(s->ii_stepY, 3);
    EXPECT_FALSE(s->ib_inCells);
    EXPECT_EQ(s->ii_type, 1);
    // Layer 0 starts with back, the one operation here placed in cells.
    EXPECT_TRUE(static_cast<TQVGraphOperation*>(screen->io_layer0.elementAt(0))->ib_inCells);

    // Layer 2 must hold an animation object, not a plain operation, before the cast below is
    // allowed.
    ASSERT_TRUE(screen->io_layer2.elementAt(0)->isInstanceOf((long)&TQVGraphAnimation::CLASS_ID));
    auto* a = static_cast<TQVGraphAnimation*>(screen->io_layer2.elementAt(0));
    EXPECT_EQ(a->ii_x, 32767);
    EXPECT_EQ(a->ii_image, 65535);  // the stored picture until the first tick
    EXPECT_EQ(a->ii_firstFrame, 4);
    EXPECT_EQ(a->ii_lastFrame, 6);
    EXPECT_EQ(a->ii_frameDelay, 9);
    EXPECT_EQ(a->ii_endPause, 258);
    EXPECT_TRUE(a->ib_pingPong);
    // The start frame is drawn at random inside first to last, so only the range can be checked.
    EXPECT_GE(a->ii_frame, 4);
    EXPECT_LE(a->ii_frame, 6);
    EXPECT_EQ(a->ii_delayCount, 0);
    EXPECT_EQ(a->ii_pauseCount, 0);
    EXPECT_FALSE(a->ib_reverse);

    // The record of type 7 carries no animation fields, so its frame range and start frame are all
    // zero.
    auto* o = static_cast<TQVGraphAnimation*>(screen->io_layer3.elementAt(0));
    EXPECT_EQ(o->ii_type, 7);
    EXPECT_EQ(o->ii_lastFrame, 0);
    EXPECT_EQ(o->ii_frame, 0);
    // The record after the odd one was read from the right place.
    auto* b = static_cast<TQVGraphAnimation*>(screen->io_layer3.elementAt(1));
    EXPECT_EQ(b->ii_type, 3);
    EXPECT_EQ(b->ii_endPause, 258);
    EXPECT_FALSE(b->ib_pingPong);
    // getScreen builds a new screen each call, and the caller deletes it.
    delete screen;
}

// Two index entries share identifier 4 and one entry, 9, has no record. The lookup must return the
// first entry's screen, with its one operation; operations left at their default type land in
// layer 0.
TEST_F(MapTest, ScreenLookupsTakeTheFirstEntryAndNeedARecord) {
    MpbMap map = basicMap();
    map.screens[0].id = 4;
    map.screens[0].operations.resize(1);
    MpbScreen second;
    second.id = 4;  // a later entry with the same identifier is never reached
    second.operations.resize(3);
    MpbScreen bare;
    bare.id = 9;
    bare.hasRecord = false;
    map.screens.push_back(second);
    map.screens.push_back(bare);
    TQVGameMap gameMap;
    ASSERT_TRUE(load(gameMap, map));
    TQVScreenMap* screen = gameMap.getScreen(4);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->io_layer0.getCount(), 1);
    delete screen;
    // Identifier 9 is in the index but has no record, and 5 is not in the index at all; both give
    // null.
    EXPECT_EQ(gameMap.getScreen(9), nullptr);
    EXPECT_EQ(gameMap.getScreen(5), nullptr);
    // After clear the index is gone, so even a screen found before answers null.
    gameMap.clear();
    EXPECT_EQ(gameMap.getScreen(4), nullptr);
}

TEST_F(MapTest, EachGetScreenIsAFreshObject) {
    MpbMap map = basicMap();
    MpbOperation a, b;
    // Both operations go to layer 3; only b is given bank 4.
    a.type = b.type = 3;
    a.image = 2;
    b.image = 5;
    b.bank = 4;
    map.screens[0].operations = {a, b};
    TQVGameMap gameMap;
    ASSERT_TRUE(load(gameMap, map));
    TQVScreenMap* first = gameMap.getScreen(1);
    TQVScreenMap* second = gameMap.getScreen(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    // Removes b, bank 4 image 5, from layer 3 of the first copy only.
    first->deleteGraphOperation(7, 4, 5);  // any layer number but 0, 1 and 2 is layer 3
    EXPECT_EQ(first->io_layer3.getCount(), 1);
    EXPECT_EQ(static_cast<TQVGraphOperation*>(first->io_layer3.elementAt(0))->ii_image, 2);
    first->deleteGraphOperation(3, 4, 2);  // no such pair: nothing happens
    // Layer 0 is empty in this screen, so there is nothing to remove.
    first->deleteGraphOperation(0, 1, 2);
    EXPECT_EQ(first->io_layer3.getCount(), 1);
    // The second copy and a third one read later from the file still hold both operations: deletes
    // change only the object they are made on.
    EXPECT_EQ(second->io_layer3.getCount(), 2);
    delete first;
    delete second;
    TQVScreenMap* third = gameMap.getScreen(1);
    EXPECT_EQ(third->io_layer3.getCount(), 2);
    delete third;
}

// The screen is built in memory without a map file. Three operations with the same bank and image
// differ only in x, so the one left first after a delete shows which was removed.
TEST_F(MapTest, DeleteTakesTheFirstMatchAndAnimationsMatchTheFrameShown) {
    TQVGameMap gameMap;
    TQVScreenMap screen(1);
    for (int k = 0; k < 3; k++) {
        TQVGraphOperation* op = new TQVGraphOperation();
        op->ii_bank = 2;
        op->ii_image = 6;
        op->ii_x = k;
        screen.io_layer1.addElement(op);
    }
    screen.deleteGraphOperation(1, 2, 6);
    ASSERT_EQ(screen.io_layer1.getCount(), 2);
    EXPECT_EQ(static_cast<TQVGraphOperation*>(screen.io_layer1.elementAt(0))->ii_x, 1);

    TQVGraphOperation op;
    op.ii_bank = 2;
    op.ii_image = 9;
    op.ii_firstFrame = 0;
    op.ii_lastFrame = 3;
    // An animation of frames 0 to 3 built from op; its image stays 9 until it ticks.
    TQVGraphAnimation* anim = new TQVGraphAnimation(op);
    // The constructor picks a random start frame, so it is set to 0 to make the next frame known.
    anim->ii_frame = 0;
    screen.io_layer2.addElement(anim);
    gameMap.animateGraphOperations(&screen, 2);  // now shows frame 1
    // After the tick the animation shows frame 1, so a delete by the stored image 9 finds nothing
    // and only image 1 matches.
    screen.deleteGraphOperation(2, 2, 9);
    EXPECT_EQ(screen.io_layer2.getCount(), 1);
    screen.deleteGraphOperation(2, 2, 1);
    EXPECT_EQ(screen.io_layer2.getCount(), 0);
}

// ---------------------------------------------------------------------------------------------------------
// Masks

TEST_F(MapTest, ThreeBitMaskCellsStraddleBytes) {
    // Trace of the first mask byte: 5, 3 and the top of 6 are 101 011 11, which is 0xAF.
    MpbMap map = basicMap();
    map.maskBits = 3;
    // 11 cells a row: 33 bits, so each row is 5 bytes. Those 40 bits hold 13 cells of 3 bits; the last bit
    // belongs to no cell.
    std::vector<std::vector<int>> cells = {{5, 3, 6, 1, 0, 7, 2, 4, 6, 5, 3},
                                           {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}};
    std::string error;
    ASSERT_TRUE(map.screens[0].setMaskCells(cells, 3, &error)) << error;
    std::vector<uint8_t> bytes = bytesOf(map);
    // Set the bit of row 0 that is no cell: a column 13 would read it with the top of row 1.
    size_t record = get32(bytes, screenOffsetField(1, 0));
    // The mask starts 4 bytes into the screen record; 4 more bytes reach the last byte of row 0,
    // whose lowest bit is bit 39.
    bytes[record + 4 + 4] |= 0x01;
    TQVGameMap gameMap;
    ASSERT_TRUE(gameMap.setMapFile(writeBytes(bytes).c_str(), TQVString(base.c_str())));
    TQVScreenMap* screen = gameMap.getScreen(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->ii_bitsPerCell, 3);
    EXPECT_EQ(screen->ii_cellMask, 7);
    // 33 bits need 5 bytes a row.
    EXPECT_EQ(screen->ii_maskRowBytes, 5);
    EXPECT_EQ(screen->ii_maskRows, 2);
    EXPECT_EQ(screen->ia_mask[0], 0xAF);
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 13; c++)
            EXPECT_EQ(screen->getMask(c, r), c < 11 ? cells[r][c] : 0) << c << "," << r;
    const struct {
        int column, row;
    } outside[] = {{-1, 0}, {0, -1}, {0, 2}, {13, 0}, {13, 1}, {14, 1}, {1000000, 0}, {INT32_MAX, 1}};
    // Column 13 would need bits 39 to 41 and so cross into row 1; it and every other place outside
    // the grid read 0, including columns so large that column times bits would not fit in an int.
    for (const auto& o : outside) EXPECT_EQ(screen->getMask(o.column, o.row), 0) << o.column << "," << o.row;
    delete screen;
}

TEST(MaskTest, EveryWidthReadsTheBitsOfItsCell) {
    // One row of 16 bytes of mixed bits; each cell is checked against the row read bit by bit.
    const unsigned char row[16] = {0x1E, 0x2D, 0x3C, 0x4B, 0x5A, 0x69, 0x78, 0x87,
                                   0x96, 0xA5, 0xB4, 0xC3, 0xD2, 0xE1, 0xF0, 0x0F};
    // Bits are numbered from the top of each byte: bit 0 is the 0x80 bit of row[0].
    auto bit = [&](int k) { return (row[k / 8] >> (7 - k % 8)) & 1; };
    TQVScreenMap screen(1);
    // A hand-built mask of one 16-byte row, set straight into the screen's fields.
    screen.ia_mask = new unsigned char[16];
    std::copy(row, row + 16, screen.ia_mask);
    screen.ii_width = screen.ii_maskRowBytes = 16;
    screen.ii_height = screen.ii_maskRows = 1;
    for (int bits = 1; bits <= 8; bits++) {
        screen.ii_bitsPerCell = bits;
        screen.ii_cellMask = TQVGameMap::nBitsMask(bits);
        // Only whole cells count: with 3 bits, 128 / 3 = 42 cells, and the two bits left over
        // belong to no cell, so cell 42 reads 0.
        const int cells = 128 / bits;
        for (int c = 0; c < cells; c++) {
            int expected = 0;
            for (int k = 0; k < bits; k++) expected = expected * 2 + bit(c * bits + k);
            EXPECT_EQ(screen.getMask(c, 0), expected) << bits << " bits, cell " << c;
        }
        EXPECT_EQ(screen.getMask(cells, 0), 0) << bits << " bits";
    }
    EXPECT_EQ(TQVGameMap::nBits(0x10), 4);
    screen.ii_bitsPerCell = 4;
    screen.ii_cellMask = 15;
    // With 4-bit cells, cell 0 is the high nibble of 0x1E, cell 1 its low nibble 0xE, and cell 31
    // the low nibble of 0x0F.
    EXPECT_EQ(screen.getMask(0, 0), 0x1);
    EXPECT_EQ(screen.getMask(1, 0), 0xE);
    EXPECT_EQ(screen.getMask(31, 0), 0xF);
    // A screen with no bits per cell reads 0 everywhere.
    screen.ii_bitsPerCell = 0;
    screen.ii_cellMask = 0;
    EXPECT_EQ(screen.getMask(0, 0), 0);
}

// ---------------------------------------------------------------------------------------------------------
// Animation

TEST(AnimationTest, SequencesWithDelayPauseAndPingPong) {
    const struct {
        const char* name;
        int first, last, delay, pause;
        bool pingPong;
        std::vector<int> frames;
    } cases[] = {
        {"ping-pong", 0, 2, 0, 0, true, {1, 2, 2, 1, 0, 0, 1, 2, 2, 1, 0, 0}},
        {"loop", 0, 2, 0, 0, false, {1, 2, 0, 1, 2, 0}},
        {"delay 1", 0, 2, 1, 0, false, {0, 1, 1, 2, 2, 0, 0, 1}},
        {"pause 1", 0, 2, 0, 1, false, {1, 2, 2, 0, 1, 2, 2, 0}},
        {"ping-pong with pause", 3, 4, 0, 1, true, {4, 4, 4, 3, 3, 3, 4}},
        {"single frame", 5, 5, 0, 0, true, {5, 5, 5, 5}},
        {"last below first", 6, 2, 0, 0, false, {6, 6, 6}},
    };
    TQVGameMap map;
    for (const auto& c : cases) {
        TQVGraphOperation op;
        op.ii_type = 2;
        op.ii_image = 40;
        op.ii_firstFrame = c.first;
        op.ii_lastFrame = c.last;
        op.ii_frameDelay = c.delay;
        op.ii_endPause = c.pause;
        op.ib_pingPong = c.pingPong;
        // The same sequence is expected whether the animation sits in layer 2 or layer 3.
        for (int layer : {2, 3}) {
            TQVScreenMap screen(1);
            TQVGraphAnimation* anim = new TQVGraphAnimation(op);
            EXPECT_EQ(anim->ii_image, 40);
            anim->ii_frame = c.first;
            screen.getGraphicsOperationsForType(layer)->addElement(anim);
            // Ticks of the other layers must not move this animation, and its image stays the
            // stored 40 until its own layer ticks.
            map.animateGraphOperations(&screen, layer == 2 ? 3 : 2);  // the other layer: no effect here
            map.animateGraphOperations(&screen, 0);
            map.animateGraphOperations(&screen, 1);
            EXPECT_EQ(anim->ii_image, 40) << c.name;
            std::vector<int> shown;
            for (size_t k = 0; k < c.frames.size(); k++) {
                map.animateGraphOperations(&screen, layer);
                // Every tick of its own layer copies the frame into the image that is drawn.
                EXPECT_EQ(anim->ii_image, anim->ii_frame);
                shown.push_back(anim->ii_image);
            }
            EXPECT_EQ(shown, c.frames) << c.name << " in layer " << layer;
        }
    }
}

TEST(AnimationTest, StartFrameStaysInTheRange) {
    TQVGraphOperation op;
    op.ii_firstFrame = 10;
    op.ii_lastFrame = 12;
    std::set<int> seen;
    // 200 new animations of frames 10 to 12 are expected to land on each of the three start frames
    // at least once.
    for (int k = 0; k < 200; k++) {
        TQVGraphAnimation anim(op);
        EXPECT_GE(anim.ii_frame, 10);
        EXPECT_LE(anim.ii_frame, 12);
        seen.insert(anim.ii_frame);
    }
    EXPECT_EQ(seen.size(), 3u);
}

// ---------------------------------------------------------------------------------------------------------
// Drawing

// Bank 1 frame 0 is one pixel of the sheet's (0,0) colour; frames 1..4 are single pixels of other colours.
class DrawTest : public MapTest {
  protected:
    void SetUp() override {
        MapTest::SetUp();
        // Rectangle i is the single pixel (i, 0) of the sheet, so frame i draws sheetColour(i, 0);
        // every such colour ends in 0x40FF and none can be taken for the black background.
        map = basicMap();
        map.banks[0].rects = {
            {0, 0, 0, 1, 1}, {1, 1, 0, 1, 1}, {2, 2, 0, 1, 1}, {3, 3, 0, 1, 1}, {4, 4, 0, 1, 1}};
    }

    // The pixels of the target that are not black.
    static std::set<std::pair<int, int>> litPixels(TQVBitmap& target) {
        std::set<std::pair<int, int>> lit;
        for (int y = 0; y < target.getHeight(); y++)
            for (int x = 0; x < target.getWidth(); x++)
                if (target.getPixel(x, y) != 0x000000FF) lit.insert({x, y});
        return lit;
    }

    MpbMap map;
};

// Copies are laid at offsets 0, step, 2 x step and so on while below the count, and the step is in
// cells of 10 pixels even when the position is in pixels. So "pixels" at x = 3 with count 4 and
// step 2 draws at 3 and 3 + 2 x 10 = 23, while "negative pixels" at -25 draws at -25, -15, -5, 5
// and 15, leaving only the last two on the target.
TEST_F(DrawTest, TiledCopiesInCellsAndInPixels) {
    const struct {
        const char* name;
        bool inCells;
        int x, y, countX, countY, stepX, stepY;
        std::set<std::pair<int, int>> at;
    } cases[] = {
        {"cells", true, 3, 2, 4, 1, 2, 1, {{30, 20}, {50, 20}}},
        {"pixels", false, 3, 2, 4, 1, 2, 1, {{3, 2}, {23, 2}}},
        {"single copy", true, 1, 1, 1, 1, 1, 1, {{10, 10}}},
        {"grid, columns and rows",
         true,
         0,
         0,
         3,
         3,
         1,
         2,
         {{0, 0}, {10, 0}, {20, 0}, {0, 20}, {10, 20}, {20, 20}}},
        {"extent 0", true, 1, 1, 0, 3, 1, 1, {}},
        {"negative position", true, -2, -1, 4, 2, 1, 1, {{0, 0}, {10, 0}}},
        {"negative pixels", false, -25, 5, 5, 1, 1, 1, {{5, 5}, {15, 5}}},
        {"step 0 draws once", true, 2, 2, 5, 5, 0, 0, {{20, 20}}},
        {"step 0 in one axis", true, 0, 0, 3, 4, 1, 0, {{0, 0}, {10, 0}, {20, 0}}},
        {"huge extent stays on the target",
         true,
         8,
         3,
         65535,
         65535,
         4,
         65535,
         {{80, 30}, {120, 30}, {160, 30}}},
        // 6554 cells of 10 pixels is past what a blit position can hold: it must not come round to x = 4.
        {"far beyond the target", true, 6554, 0, 1, 1, 1, 1, {}},
        {"far before the target", false, -32768, 0, 3280, 1, 1, 1, {{2, 0}, {12, 0}, {22, 0}}},
    };
    for (const auto& c : cases) {
        MpbOperation op;
        op.inCells = c.inCells;
        op.bank = 1;
        // The casts match the stored field widths; -32768 and 65535 are the extremes those widths
        // hold.
        op.x = (int16_t)c.x;
        op.y = (int16_t)c.y;
        op.countX = (uint16_t)c.countX;
        op.countY = (uint16_t)c.countY;
        op.stepX = (uint16_t)c.stepX;
        op.stepY = (uint16_t)c.stepY;
        map.screens[0].operations = {op};
        TQVGameMap gameMap;
        ASSERT_TRUE(load(gameMap, map)) << c.name;
        TQVScreenMap* screen = gameMap.getScreen(1);
        ASSERT_NE(screen, nullptr);
        // A 200 x 100 target: in "huge extent" the copies at 80, 120 and 160 fit, and the next
        // one, at 200, is already off it.
        TQVBitmap* target = TQVBitmap::create(200, 100, 32);
        target->clear(0x000000FF);
        // Drawn without the fast buffer, so layer 0 comes straight from the screen.
        gameMap.drawScreen(*target, screen, false);
        EXPECT_EQ(litPixels(*target), c.at) << c.name;
        delete target;
        delete screen;
    }
}

TEST_F(DrawTest, LayersDrawInTheOrder0_1_3_2AndMissingFramesAreSkipped) {
    // Four layers on one pixel, each in its own colour; a fifth operation names a bank that is not there and
    // a sixth a frame the bank does not have.
    std::vector<MpbOperation> ops;
    // Types 2, 3, 1, 0 get images 3, 4, 2, 1, one frame each: first and last equal the image, so
    // the animations show that frame on every tick.
    for (int type : {2, 3, 1, 0}) {
        MpbOperation op;
        op.bank = 1;
        op.type = (uint8_t)type;
        op.image = (uint16_t)(type + 1);
        op.firstFrame = op.lastFrame = op.image;
        ops.push_back(op);
    }
    // Both extra operations are copies of the layer 2 one; whatever colour layer 2 would give
    // them, they must draw nothing.
    MpbOperation noBank = ops[0];
    noBank.bank = 9;
    MpbOperation noFrame = ops[0];
    noFrame.image = noFrame.firstFrame = noFrame.lastFrame = 77;
    ops.push_back(noBank);
    ops.push_back(noFrame);
    map.screens[0].operations = ops;
    TQVGameMap gameMap;
    ASSERT_TRUE(load(gameMap, map));
    TQVScreenMap* screen = gameMap.getScreen(1);
    ASSERT_NE(screen, nullptr);
    TQVBitmap* target = TQVBitmap::create(4, 4, 32);
    // Remove the topmost layer each round: the pixel then shows the layer drawn just before it.
    const struct {
        int layer;  // drawn last in this round
    } order[] = {{2}, {3}, {1}, {0}};
    // Each round the pixel shows the top remaining layer, and then that layer's operation is
    // deleted, so the expected colours run through layers 2, 3, 1 and 0.
    for (const auto& o : order) {
        target->clear(0x000000FF);
        gameMap.drawScreen(*target, screen, false);
        EXPECT_EQ(target->getPixel(0, 0), sheetColour(o.layer + 1, 0)) << "layer " << o.layer;
        // The image given is the frame each animation shows, so the delete finds it.
        screen->deleteGraphOperation(o.layer, 1, o.layer + 1);
    }
    target->clear(0x000000FF);
    gameMap.drawScreen(*target, screen, false);
    // With the four real operations gone, the bank-9 and frame-77 operations left in layer 2 must
    // leave the pixel black.
    EXPECT_EQ(target->getPixel(0, 0), 0x000000FFu);
    delete target;
    delete screen;
}

TEST_F(DrawTest, FastBufferStandsForLayer0) {
    // backOp keeps the default type, layer 0, and draws frame 1 at cell 1, pixel (10, 0); frontOp
    // is in layer 1 and draws frame 2 at (20, 0).
    MpbOperation backOp;
    backOp.bank = 1;
    backOp.image = 1;
    backOp.x = 1;
    MpbOperation frontOp = backOp;
    frontOp.type = 1;
    frontOp.image = 2;
    frontOp.x = 2;
    map.screens[0].operations = {backOp, frontOp};
    TQVGameMap gameMap;
    ASSERT_TRUE(load(gameMap, map));
    TQVScreenMap* screen = gameMap.getScreen(1);
    ASSERT_NE(screen, nullptr);
    TQVBitmap* target = TQVBitmap::create(40, 20, 32);

    // No buffer: layer 0 is drawn directly even when asked for the buffer.
    gameMap.drawFastBuffer(screen, 0);
    target->clear(0x000000FF);
    gameMap.drawScreen(*target, screen, true);
    EXPECT_EQ(target->getPixel(10, 0), sheetColour(1, 0));
    EXPECT_EQ(target->getPixel(20, 0), sheetColour(2, 0));

    ASSERT_TRUE(gameMap.createBufferForFastDrawing(40, 20));
    // Fills the buffer with 0x0000FFFF and draws layer 0 on it, as the checks below show.
    gameMap.drawFastBuffer(screen, 0x0000FFFF);
    screen->deleteGraphOperation(0, 1, 1);  // the buffer keeps what it was given
    target->clear(0x000000FF);
    gameMap.drawScreen(*target, screen, true);
    EXPECT_EQ(target->getPixel(10, 0), sheetColour(1, 0));
    // Drawing with the buffer copies it as a whole, so even the pixel layer 0 never touched shows
    // the fill colour.
    EXPECT_EQ(target->getPixel(0, 0), 0x0000FFFFu);
    EXPECT_EQ(target->getPixel(20, 0), sheetColour(2, 0));
    target->clear(0x000000FF);
    gameMap.drawScreen(*target, screen, false);
    // Without the buffer, layer 0 is drawn from the screen, from which backOp was just deleted.
    EXPECT_EQ(target->getPixel(10, 0), 0x000000FFu);
    EXPECT_EQ(target->getPixel(20, 0), sheetColour(2, 0));

    // A zero width is refused, and the buffer made earlier is gone afterwards.
    EXPECT_FALSE(gameMap.createBufferForFastDrawing(0, 10));
    EXPECT_EQ(gameMap.io_fastBuffer, nullptr);
    gameMap.drawScreen(*target, nullptr, true);  // no screen: nothing to do
    delete target;
    delete screen;
}

// ---------------------------------------------------------------------------------------------------------
// Loading again, and damaged files

TEST_F(MapTest, SecondLoadEmptiesTheMapEvenWhenItFails) {
    // The checks run on one map object, each load after a loaded one, so any part of the old map
    // left behind would show.
    TQVGameMap gameMap;
    ASSERT_TRUE(load(gameMap, basicMap()));
    ASSERT_TRUE(gameMap.createBufferForFastDrawing(16, 16));
    EXPECT_FALSE(gameMap.setMapFile("missing.mpb", TQVString(base.c_str())));
    EXPECT_FALSE(gameMap.ib_loaded);
    EXPECT_EQ(gameMap.getGraphBank(1), nullptr);
    EXPECT_EQ(gameMap.io_graphBanks.getCount(), 0);
    // Even a load that cannot open its file removes the fast buffer together with the banks.
    EXPECT_EQ(gameMap.io_fastBuffer, nullptr);

    ASSERT_TRUE(load(gameMap, basicMap()));
    std::vector<uint8_t> bytes = bytesOf(basicMap());
    // 60 bytes stop well before the bank's record offset, which sits at byte 137 in a one-bank
    // file.
    bytes.resize(60);
    EXPECT_FALSE(gameMap.setMapFile(writeBytes(bytes, "short.mpb").c_str(), TQVString(base.c_str())));
    expectEmpty(gameMap);

    MpbMap other = basicMap();
    other.banks[0].id = 2;
    ASSERT_TRUE(load(gameMap, other));
    // A successful load replaces the old bank table: bank 1 of the earlier map is gone.
    EXPECT_EQ(gameMap.getGraphBank(1), nullptr);
    EXPECT_NE(gameMap.getGraphBank(2), nullptr);
}

TEST_F(MapTest, DamagedFilesLoadAsAnEmptyMap) {
    const MpbMap good = basicMap();
    const std::vector<uint8_t> goodBytes = bytesOf(good);
    // The bank record's own offset, read from the good file, so the fields inside it can be found.
    const size_t bankRecord = get32(goodBytes, bankOffsetField(0));
    const size_t nameLength = bankRecord + 14;
    // The rectangle count follows the picture name, which starts after its 2-byte length at
    // nameLength + 2.
    const size_t rectCount = bankRecord + 16 + good.banks[0].imageFile.size();
    auto withRects = [&](std::vector<MpbRect> rects) {
        MpbMap m = basicMap();
        m.banks[0].rects = std::move(rects);
        return bytesOf(m);
    };
    auto grid = [&](int columns, int rows, int w, int h) {
        MpbMap m = basicMap();
        m.banks[0].columns = (uint16_t)columns;
        m.banks[0].rows = (uint16_t)rows;
        m.banks[0].frameWidth = (uint16_t)w;
        m.banks[0].frameHeight = (uint16_t)h;
        return bytesOf(m);
    };
    auto patched = [&](size_t at, unsigned value, int width) {
        return patchedCopy(goodBytes, at, value, width);
    };
    auto cut = [&](size_t length) { return prefixOf(goodBytes, length); };
    // A map with no banks, cut to a given length: at 56 bytes its screen count is only partly
    // there.
    auto noBanks = [&](size_t length) {
        std::vector<uint8_t> b = bytesOf(MpbMap());
        b.resize(length);
        return b;
    };

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty file", {}},
        {"header only in part", cut(40)},
        {"no bank count", cut(54)},
        {"bank directory cut short", cut(55 + 50)},
        {"bank count beyond the file", patched(53, 60000, 2)},
        {"no screen count", noBanks(56)},
        {"screen count beyond the file", patched(55 + 86, 65535, 2)},
        {"bank record past the end", patched(bankOffsetField(0), (unsigned)goodBytes.size(), 4)},
        {"bank record far past the end", patched(bankOffsetField(0), 0xFFFFFFF0u, 4)},
        {"bank record cut short", cut(bankRecord + 10)},
        {"picture name longer than the file", patched(nameLength, 65535, 2)},
        {"rectangle count beyond the file", patched(rectCount, 65535, 2)},
        {"zero cell width", patched(36, 0, 2)},
        {"zero cell height", patched(38, 0, 2)},
        {"missing picture", patched(nameLength + 2 + 2, 'X', 2)},
        {"grid wider than the picture", grid(9, 4, 10, 10)},
        {"grid taller than the picture", grid(8, 2, 10, 21)},
        {"grid of empty frames", grid(65535, 65535, 0, 0)},
        {"grid of empty columns", grid(65535, 1, 0, 10)},
        {"rectangle outside the picture", withRects({{0, 75, 0, 10, 10}})},
        {"rectangle below the picture", withRects({{3, 0, 35, 10, 10}})},
        {"rectangle wrapping round", withRects({{0, 10, 0, 0xFFFFFFFFu, 1}})},
        {"rectangle at a negative place", withRects({{0, 0x80000000u, 0, 1, 1}})},
        {"rectangle with a huge size", withRects({{0, 1, 1, 0x7FFFFFFFu, 0x7FFFFFFFu}})},
    };
    // A good map is loaded first each time, so a refused file must also leave the earlier map
    // emptied.
    for (const auto& c : cases) {
        TQVGameMap gameMap;
        ASSERT_TRUE(load(gameMap, basicMap()));
        EXPECT_FALSE(gameMap.setMapFile(writeBytes(c.bytes, "bad.mpb").c_str(), TQVString(base.c_str())))
            << c.name;
        expectEmpty(gameMap);
    }
}

// wide.bmp is 128 x 40 pixels, so a 128 x 40 grid of one-pixel frames fits the picture and is
// refused only by the count: 5120 frames against 4096 that load. Sixteen banks of 4096 frames,
// 65536 in all, load and seventeen do not.
TEST_F(MapTest, BanksAndMapsHaveAFrameLimit) {
    writeSheet("wide.bmp", 128, 40);
    auto gridOf = [](int columns, int rows, int copies) {
        MpbMap map = basicMap();
        map.banks[0].imageFile = "./wide.bmp";
        map.banks[0].frameWidth = 1;
        map.banks[0].frameHeight = 1;
        map.banks[0].columns = (uint16_t)columns;
        map.banks[0].rows = (uint16_t)rows;
        // Every copy keeps identifier 1, so they overwrite one another in the table; the sum of
        // their frames is still what is refused.
        for (int k = 1; k < copies; k++) map.banks.push_back(map.banks[0]);
        return map;
    };
    auto rectAt = [](int index) {
        MpbMap map = basicMap();
        map.banks[0].rects = {{(uint16_t)index, 0, 0, 1, 1}};
        return map;
    };
    const struct {
        const char* name;
        MpbMap map;
        bool loads;
    } cases[] = {
        {"grid of 4096 frames", gridOf(128, 32, 1), true},
        {"grid of 5120 frames", gridOf(128, 40, 1), false},
        {"rectangle index 4095", rectAt(4095), true},
        {"rectangle index 4096", rectAt(4096), false},
        {"rectangle index 65535", rectAt(65535), false},
        {"16 banks of 4096 frames", gridOf(128, 32, 16), true},
        {"17 banks of 4096 frames", gridOf(128, 32, 17), false},
    };
    for (const auto& c : cases) {
        TQVGameMap gameMap;
        EXPECT_EQ(load(gameMap, c.map), c.loads) << c.name;
        if (!c.loads) expectEmpty(gameMap);
    }
}

// The game walks the whole cell grid (screen size over cell size) for a start cell: a header asking for a
// grid of billions of cells is refused when the map loads, not paid for in a stalled frame.
TEST_F(MapTest, CellGridsHaveALimit) {
    // The grid is screen size over cell size: 320 / 10 by 160 / 10 is 32 x 16 cells. 256 x 256 =
    // 65536 cells load, 257 x 256 and 65535 x 2 = 131070 are refused, and cells larger than the
    // screen leave a grid of no cells, which loads.
    auto grid = [](int screenW, int screenH, int cellW, int cellH) {
        MpbMap map = basicMap();
        map.screenWidth = (uint16_t)screenW;
        map.screenHeight = (uint16_t)screenH;
        map.cellWidth = (uint16_t)cellW;
        map.cellHeight = (uint16_t)cellH;
        return map;
    };
    const struct {
        const char* name;
        MpbMap map;
        bool loads;
    } cases[] = {
        {"the game's 32 x 16", grid(320, 160, 10, 10), true},
        {"256 x 256 cells", grid(2560, 2560, 10, 10), true},
        {"257 x 256 cells", grid(2570, 2560, 10, 10), false},
        {"65535 x 65535 cells of one pixel", grid(65535, 65535, 1, 1), false},
        {"65535 x 2 cells", grid(65535, 2, 1, 1), false},
        {"cells larger than the screen", grid(320, 160, 400, 400), true},
    };
    for (const auto& c : cases) {
        TQVGameMap gameMap;
        EXPECT_EQ(load(gameMap, c.map), c.loads) << c.name;
        if (!c.loads) expectEmpty(gameMap);
    }
}

// Loading has always drawn each animation's start frame once, screen by screen (the screens were built to be
// checked): a game seeded before the load, a replay or the temple's route, depends on those draws.
TEST_F(MapTest, LoadingDrawsAStartFrameForEveryAnimation) {
    // The start frames drawn are those of anim, behind, odd and the second screen's anim, four in
    // all; the plain operation is no animation, and single has a last below its first, so it draws
    // nothing.
    MpbMap map = basicMap();
    MpbOperation anim;
    anim.type = 2;
    anim.lastFrame = 3;
    MpbOperation behind = anim;
    behind.type = 3;
    MpbOperation odd;
    odd.type = 7;  // an animation of the single frame 0: it draws too
    MpbOperation single = anim;
    single.firstFrame = 5;
    single.lastFrame = 2;  // last below first: the first frame, nothing drawn
    map.screens[0].operations = {anim, MpbOperation(), behind, odd, single};
    MpbScreen second;
    second.id = 2;
    second.operations = {anim};
    map.screens.push_back(second);
    const std::string file = writeBytes(bytesOf(map));

    // The fifth number after seed 7 is taken first; reseeding and loading must leave the generator
    // exactly four numbers on, so its next number is that fifth one.
    TQVRandom::setSeed(7);
    for (int k = 0; k < 4; k++) TQVRandom::nextInt();
    const int fifth = TQVRandom::nextInt();
    TQVRandom::setSeed(7);
    TQVGameMap gameMap;
    ASSERT_TRUE(gameMap.setMapFile(file.c_str(), TQVString(base.c_str())));
    EXPECT_EQ(TQVRandom::nextInt(), fifth);
}

// A folder with a map file's name must not be taken for a map.
TEST_F(MapTest, AFolderIsNoMapFile) {
    ASSERT_EQ(mkdir((base + "folder.mpb").c_str(), 0755), 0);
    TQVGameMap gameMap;
    EXPECT_FALSE(gameMap.setMapFile("folder.mpb", TQVString(base.c_str())));
    EXPECT_FALSE(gameMap.ib_loaded);
}

// A map whose screen records are damaged or cut is refused at load: the start stops with a message instead of
// the player on the first screen whose record was lost. The screen reader keeps its own checks for a file
// that changes after the load.
TEST_F(MapTest, DamagedScreenRecordsRefuseTheMap) {
    // Screen 1 holds a 2 x 2 mask and a plain operation followed by an animation, so every part of
    // its record can be damaged.
    MpbMap good = basicMap();
    MpbOperation anim;
    anim.type = 2;
    anim.lastFrame = 3;
    good.screens[0].maskRowBytes = 2;
    good.screens[0].maskRows = 2;
    good.screens[0].mask = {1, 2, 3, 4};
    good.screens[0].operations = {MpbOperation(), anim};
    MpbScreen intact;
    intact.id = 2;
    good.screens.push_back(intact);
    // Screen 1's record goes last, so the file can be cut inside it.
    std::swap(good.screens[0], good.screens[1]);
    const std::vector<uint8_t> goodBytes = bytesOf(good);
    // After the swap screen 1 is the second index entry, and its record ends the file.
    const size_t record = get32(goodBytes, screenOffsetField(1, 1));
    const size_t end = goodBytes.size();
    // The checked size pins down the layout used by the offsets below: 4 bytes before the mask, 4
    // bytes of mask, a 2-byte operation count, then 18 bytes for the plain operation and 27 for
    // the animation.
    ASSERT_EQ(end, record + 4 + 4 + 2 + 18 + 27);

    auto patched = [&](size_t at, unsigned value, int width) {
        return patchedCopy(goodBytes, at, value, width);
    };
    auto cut = [&](size_t length) { return prefixOf(goodBytes, length); };
    // The first two damage the directory, which a loaded map already holds in memory.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool inDirectory;
    } cases[] = {
        {"record past the end", patched(screenOffsetField(1, 1), (unsigned)end, 4), true},
        {"record far past the end", patched(screenOffsetField(1, 1), 0xFFFFFFFFu, 4), true},
        {"record cut in its size", cut(record + 3), false},
        {"mask larger than the file", patched(record, 65535, 2), false},
        {"mask rows larger than the file", patched(record + 2, 40, 2), false},
        {"mask cut short", cut(record + 6), false},
        {"no operation count", cut(record + 9), false},
        {"operation count beyond the file", patched(record + 8, 65535, 2), false},
        {"operation count one too many", patched(record + 8, 3, 2), false},
        {"animation cut short", cut(end - 4), false},
    };
    // Loading any damaged file fails and leaves the map empty.
    for (const auto& c : cases) {
        TQVGameMap gameMap;
        EXPECT_FALSE(gameMap.setMapFile(writeBytes(c.bytes, "screens.mpb").c_str(), TQVString(base.c_str())))
            << c.name;
        expectEmpty(gameMap);
    }
    // The good file is loaded and then replaced on disk. getScreen reads the record again from the
    // file, so the damaged screen 1 gives null, while screen 2, whose record comes first and is
    // intact, still loads. Directory damage is skipped here, since the loaded map already holds
    // the directory.
    for (const auto& c : cases) {
        if (c.inDirectory) continue;
        TQVGameMap gameMap;
        ASSERT_TRUE(
            gameMap.setMapFile(writeBytes(goodBytes, "screens.mpb").c_str(), TQVString(base.c_str())));
        writeBytes(c.bytes, "screens.mpb");
        EXPECT_EQ(gameMap.getScreen(1), nullptr) << c.name << ", after the load";
        TQVScreenMap* other = gameMap.getScreen(2);
        EXPECT_NE(other, nullptr) << c.name << ", after the load";
        delete other;
    }

    TQVGameMap gameMap;
    ASSERT_TRUE(gameMap.setMapFile(writeBytes(goodBytes, "screens.mpb").c_str(), TQVString(base.c_str())));
    TQVScreenMap* screen = gameMap.getScreen(1);
    ASSERT_NE(screen, nullptr);
    // The last mask byte and the single animation in layer 2 show the record is read to its end.
    EXPECT_EQ(screen->ia_mask[3], 4);
    EXPECT_EQ(screen->io_layer2.getCount(), 1);
    delete screen;
}

}  // namespace
