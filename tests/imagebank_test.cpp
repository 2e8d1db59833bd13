// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Image banks cut from pictures the tests draw themselves, checked pixel by pixel against the sheet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tqvbitmap.h"
#include "tqvimagebank.h"
#include "tqvrectangle.h"
#include "tqvvector.h"

namespace {

// A display in 32 bits, so pictures loaded "in the display format" keep every colour exactly. Opened by the
// tests that load files (a failing global set-up would only mark the tests skipped).
::testing::AssertionResult openDisplay() {
    // A video surface left open by an earlier test counts as success, so SDL video is set up at
    // most once per process and later calls cost nothing.
    if (SDL_GetVideoSurface() != nullptr) return ::testing::AssertionSuccess();
    // Only the video subsystem is started, with a 320x240 software surface at 32 bits per pixel.
    // If either step fails, the AssertionFailure carries SDL's error text, which ASSERT_TRUE
    // prints at the call site.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE) == nullptr)
        return ::testing::AssertionFailure() << "no display: " << SDL_GetError();
    return ::testing::AssertionSuccess();
}

// Every pixel of the pattern has its own colour: red is x, green is y.
unsigned patternColour(int x, int y) { return (unsigned)x << 24 | (unsigned)y << 16 | 0x80FF; }

// Each pixel gets patternColour(x, y). While x and y stay below 256 every pixel of the sheet is
// distinct, so an image cut from the wrong place shows a wrong colour. The caller owns the result
// or hands it to a bank.
TQVBitmap* makePattern(int w, int h) {
    TQVBitmap* sheet = TQVBitmap::create(w, h, 32);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) sheet->setPixel(x, y, patternColour(x, y));
    return sheet;
}

// The image shows exactly the w x h area of the pattern whose corner is (ox, oy).
void expectShowsArea(TQVBitmap* image, int ox, int oy, int w, int h) {
    // ASSERT in a void helper leaves only this helper, but a failure here still fails the calling
    // test.
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getWidth(), w);
    ASSERT_EQ(image->getHeight(), h);
    // Stops at the first wrong pixel and reports its image coordinates. For example, pixel (2,3)
    // of an area cornered at (11,16) must equal patternColour(13,19).
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            ASSERT_EQ(image->getPixel(x, y), patternColour(ox + x, oy + y)) << "at " << x << "," << y;
}

// A sheet that reports its own deletion, to see what a bank does with the picture it was given.
class CountedSheet : public TQVBitmap {
  public:
    // The counter behind deletions belongs to the test and must outlive this sheet.
    CountedSheet(int w, int h, int* deletions)
        : TQVBitmap(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0, 0, 0, 0), false),
          ii_deletions(deletions) {}
    // Each destruction adds one, so a test reads 0 while a bank still holds the sheet and 1 once
    // it has been freed.
    ~CountedSheet() override { (*ii_deletions)++; }
    int* ii_deletions;
};

// Joins gtest's temporary folder, the process id and the name, so separate test processes writing
// the same name do not overwrite each other's files.
std::string tempPath(const char* name) {
    return ::testing::TempDir() + "zephrel_bank_" + std::to_string(getpid()) + "_" + name;
}

// One layout for createStatic. With separated set, each cell is followed by a one-pixel gap both
// to the right and below.
struct GridCase {
    const char* name;
    bool separated;
    int columns, rows, cellWidth, cellHeight;
};

class StaticBankTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(StaticBankTest, EachImageShowsItsCellRowByRow) {
    const GridCase& c = GetParam();
    // A cell with its gap takes (cellWidth+gap) by (cellHeight+gap). Plain 3x2 cells of 10x15 need
    // a 30x30 sheet; Separated needs 33x32.
    const int gap = c.separated ? 1 : 0;
    TQVBitmap* sheet = makePattern(c.columns * (c.cellWidth + gap), c.rows * (c.cellHeight + gap));
    // The sheet is handed over without a copy: getSheet must return this same pointer, and
    // deleting the bank frees it.
    TQVImageBank* bank =
        TQVImageBank::createStatic(*sheet, c.columns, c.rows, c.cellWidth, c.cellHeight, c.separated);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->getSheet(), sheet);
    ASSERT_EQ(bank->size(), c.columns * c.rows);
    // Images are numbered row by row. Index r*columns+col shows the cell cornered at
    // (col*(cellWidth+gap), r*(cellHeight+gap)); in Separated, index 4 starts at (11,16).
    for (int r = 0; r < c.rows; r++)
        for (int col = 0; col < c.columns; col++)
            expectShowsArea(bank->getBitmap(r * c.columns + col), col * (c.cellWidth + gap),
                            r * (c.cellHeight + gap), c.cellWidth, c.cellHeight);
    delete bank;
}

// The name generator makes each instance carry its case's name, such as
// Grids/StaticBankTest.EachImageShowsItsCellRowByRow/Separated.
INSTANTIATE_TEST_SUITE_P(Grids, StaticBankTest,
                         ::testing::Values(GridCase{"Plain", false, 3, 2, 10, 15},
                                           GridCase{"Separated", true, 3, 2, 10, 15},
                                           GridCase{"OneRowOfGlyphs", false, 5, 1, 10, 15},
                                           GridCase{"SeparatedColumn", true, 1, 4, 6, 5}),
                         [](const ::testing::TestParamInfo<GridCase>& info) { return info.param.name; });

// In a 3-column grid, index 4 is row 1, column 1. Its corner is (10,15) without gaps and (11,16)
// with them, and the 40x40 sheet is large enough for both layouts.
TEST(StaticBank, ImageFourOfAThreeByTwoGridStartsWhereTheLayoutSays) {
    for (bool separated : {false, true}) {
        TQVImageBank* bank = TQVImageBank::createStatic(*makePattern(40, 40), 3, 2, 10, 15, separated);
        ASSERT_NE(bank, nullptr);
        TQVBitmap* four = bank->getBitmap(4);
        ASSERT_NE(four, nullptr);
        EXPECT_EQ(four->getPixel(0, 0), separated ? patternColour(11, 16) : patternColour(10, 15));
        delete bank;
    }
}

// The images are copies made when the bank is cut (the browser's SDL cannot view another picture's memory):
// a later change to the sheet leaves them as they were.
TEST(StaticBank, ImagesKeepTheSheetAsItWasWhenCut) {
    // Cell 1 covers x 10..19, so sheet pixel (12,3) is that image's pixel (2,3).
    TQVImageBank* bank = TQVImageBank::createStatic(*makePattern(20, 10), 2, 1, 10, 10, false);
    ASSERT_NE(bank, nullptr);
    // Writes to the sheet through the bank's own pointer after cutting; the image must keep the
    // pattern colour it was cut with.
    bank->getSheet()->setPixel(12, 3, 0x11223344);
    EXPECT_EQ(bank->getBitmap(1)->getPixel(2, 3), patternColour(12, 3));
    delete bank;
}

TEST(StaticBank, NoRowsGivesAnEmptyBankThatStillOwnsItsSheet) {
    int deletions = 0;
    CountedSheet* sheet = new CountedSheet(20, 20, &deletions);
    // Zero rows means no cells. The bank is still built, has no slots and keeps the sheet.
    TQVImageBank* bank = TQVImageBank::createStatic(*sheet, 4, 0, 5, 5, false);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->size(), 0);
    EXPECT_EQ(bank->getBitmap(0), nullptr);
    EXPECT_EQ(bank->getSheet(), sheet);
    // The bank is still alive, so the sheet must be too; the counter only reaches 1 when the bank
    // is deleted.
    EXPECT_EQ(deletions, 0);
    delete bank;
    EXPECT_EQ(deletions, 1);
}

struct FailingGrid {
    const char* name;
    int columns, rows, cellWidth, cellHeight;
    bool separated;
};

class StaticBankFailureTest : public ::testing::TestWithParam<FailingGrid> {};

// A grid that does not fit its picture builds no bank, and the picture handed over is freed with it.
TEST_P(StaticBankFailureTest, GridPastTheSheetFailsAndFreesTheSheet) {
    const FailingGrid& c = GetParam();
    int deletions = 0;
    // The sheet is 20x20 and each case needs more in one direction. Three 10-wide columns need 30
    // pixels, two separated 10-pixel cells need 2*11=22, and one cell 21 wide needs 21.
    CountedSheet* sheet = new CountedSheet(20, 20, &deletions);
    EXPECT_EQ(TQVImageBank::createStatic(*sheet, c.columns, c.rows, c.cellWidth, c.cellHeight, c.separated),
              nullptr);
    // A failed createStatic returns nullptr and has already deleted the sheet, so the caller must
    // not use or delete it again.
    EXPECT_EQ(deletions, 1);
}

// CellReachingPastTheEdge fails even though its only cell's corner (0,0) lies inside the sheet,
// because its width of 21 passes the 20-pixel edge.
INSTANTIATE_TEST_SUITE_P(Grids, StaticBankFailureTest,
                         ::testing::Values(FailingGrid{"CornerPastTheRightEdge", 3, 1, 10, 10, false},
                                           FailingGrid{"CornerPastTheBottom", 1, 3, 10, 10, false},
                                           FailingGrid{"SeparationPushesTheLastCellOut", 2, 2, 10, 10, true},
                                           FailingGrid{"CellReachingPastTheEdge", 1, 1, 21, 10, false}),
                         [](const ::testing::TestParamInfo<FailingGrid>& info) { return info.param.name; });

// Pictures are loaded through the display, so it is opened first. Both factories return nullptr
// when the path does not exist.
TEST(StaticBank, MissingFileGivesNull) {
    ASSERT_TRUE(openDisplay());
    EXPECT_EQ(TQVImageBank::createStatic("Data/no-such-picture.png", 1, 1, 8, 8, false), nullptr);
    TQVVector rects(10, 10, true);
    // One valid rectangle makes the missing file the only reason createDynamic can fail.
    rects.addElement(new TQVRectangle(0, 0, 4, 4));
    EXPECT_EQ(TQVImageBank::createDynamic("Data/no-such-picture.png", rects), nullptr);
}

TEST(StaticBank, FromAFileCutsThePictureAsRead) {
    ASSERT_TRUE(openDisplay());
    // The 22x32 picture is exactly a separated 2x2 grid of 10x15 cells: 2*(10+1)=22 and
    // 2*(15+1)=32.
    TQVBitmap* picture = makePattern(22, 32);
    const std::string path = tempPath("grid.bmp");
    ASSERT_TRUE(picture->saveToFile(path.c_str()));
    delete picture;
    TQVImageBank* bank = TQVImageBank::createStatic(path.c_str(), 2, 2, 10, 15, true);
    // Removing the file right away shows that createStatic has finished reading it once it
    // returns.
    unlink(path.c_str());
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(bank->size(), 4);
    expectShowsArea(bank->getBitmap(0), 0, 0, 10, 15);
    expectShowsArea(bank->getBitmap(1), 11, 0, 10, 15);
    expectShowsArea(bank->getBitmap(2), 0, 16, 10, 15);
    expectShowsArea(bank->getBitmap(3), 11, 16, 10, 15);
    delete bank;
}

// Element i of the vector becomes slot i. TQVRectangle takes (x, y, w, h), as the expectShowsArea
// calls below confirm.
TEST(DynamicBank, RectanglesCutTheirAreasAndGapsStayEmpty) {
    TQVVector rects(10, 10, true);
    rects.addElement(new TQVRectangle(0, 0, 5, 4));
    rects.addElement(nullptr);
    rects.addElement(new TQVObject());  // not a rectangle: its slot stays empty
    rects.addElement(new TQVRectangle(7, 3, 9, 6));
    rects.addElement(new TQVRectangle(31, 19, 1, 1));  // the last pixel of the sheet
    // The sheet is 32x20, so rectangle (31,19,1,1) is exactly its bottom-right pixel.
    TQVImageBank* bank = TQVImageBank::createDynamic(*makePattern(32, 20), rects);
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(bank->size(), 5);
    expectShowsArea(bank->getBitmap(0), 0, 0, 5, 4);
    EXPECT_EQ(bank->getBitmap(1), nullptr);
    EXPECT_EQ(bank->getBitmap(2), nullptr);
    expectShowsArea(bank->getBitmap(3), 7, 3, 9, 6);
    expectShowsArea(bank->getBitmap(4), 31, 19, 1, 1);
    // The rectangles stay the caller's.
    EXPECT_EQ(rects.getCount(), 5);
    delete bank;
}

TEST(DynamicBank, FromAFileCutsThePictureAsRead) {
    ASSERT_TRUE(openDisplay());
    // On the 16x12 picture, rectangle (10,4,6,8) ends exactly on the last column (15) and the last
    // row (11).
    TQVBitmap* picture = makePattern(16, 12);
    const std::string path = tempPath("frames.bmp");
    ASSERT_TRUE(picture->saveToFile(path.c_str()));
    delete picture;
    TQVVector rects(10, 10, true);
    rects.addElement(new TQVRectangle(2, 1, 6, 6));
    rects.addElement(new TQVRectangle(10, 4, 6, 8));
    TQVImageBank* bank = TQVImageBank::createDynamic(path.c_str(), rects);
    unlink(path.c_str());
    ASSERT_NE(bank, nullptr);
    expectShowsArea(bank->getBitmap(0), 2, 1, 6, 6);
    expectShowsArea(bank->getBitmap(1), 10, 4, 6, 8);
    delete bank;
}

struct FailingRect {
    const char* name;
    int x, y, w, h;
};

class DynamicBankFailureTest : public ::testing::TestWithParam<FailingRect> {};

// The first rectangle is valid. The second, lying outside the sheet, is enough to make the whole
// bank fail, and the sheet is freed as well.
TEST_P(DynamicBankFailureTest, FrameOutsideTheSheetFailsAndFreesTheSheet) {
    const FailingRect& c = GetParam();
    int deletions = 0;
    // The 20x10 sheet has columns 0..19 and rows 0..9. ReachingPastTheRight spans x 15..20 and
    // ReachingPastTheBottom spans y 5..10, each one pixel too far.
    CountedSheet* sheet = new CountedSheet(20, 10, &deletions);
    TQVVector rects(10, 10, true);
    rects.addElement(new TQVRectangle(0, 0, 4, 4));
    rects.addElement(new TQVRectangle(c.x, c.y, c.w, c.h));
    EXPECT_EQ(TQVImageBank::createDynamic(*sheet, rects), nullptr);
    EXPECT_EQ(deletions, 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, DynamicBankFailureTest,
                         ::testing::Values(FailingRect{"CornerRightOfTheSheet", 20, 0, 2, 2},
                                           FailingRect{"CornerBelowTheSheet", 0, 10, 2, 2},
                                           FailingRect{"NegativeCorner", -1, 0, 2, 2},
                                           FailingRect{"ReachingPastTheRight", 15, 0, 6, 2},
                                           FailingRect{"ReachingPastTheBottom", 0, 5, 2, 6}),
                         [](const ::testing::TestParamInfo<FailingRect>& info) { return info.param.name; });

TEST(ImageBank, LookupsOutsideTheSlotsGiveNull) {
    TQVImageBank* bank = TQVImageBank::createStatic(*makePattern(20, 10), 2, 1, 10, 10, false);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->getBitmap(-1), nullptr);
    // size() is one past the last valid index, so it gives null while size()-1 gives the last
    // image.
    EXPECT_EQ(bank->getBitmap(bank->size()), nullptr);
    EXPECT_NE(bank->getBitmap(bank->size() - 1), nullptr);
    delete bank;

    // A default-constructed bank has no slots and no sheet.
    TQVImageBank empty;
    EXPECT_EQ(empty.size(), 0);
    EXPECT_EQ(empty.getBitmap(0), nullptr);
    EXPECT_EQ(empty.getSheet(), nullptr);
}

TEST(ImageBank, ColourKeyOfOneImageLeavesTheOthersAndTheSheet) {
    // The whole sheet is filled with one colour, then every even column of row 0 gets another, so
    // image 0 holds both colours.
    TQVBitmap* sheet = TQVBitmap::create(20, 10, 32);
    sheet->clear(0xFF00FFFF);
    for (int x = 0; x < 20; x += 2) sheet->setPixel(x, 0, 0x00FF00FF);
    TQVImageBank* bank = TQVImageBank::createStatic(*sheet, 2, 1, 10, 10, false);
    ASSERT_NE(bank, nullptr);
    // The key is set on image 0's bitmap only. The pixel checks below show that it makes the fill
    // colour see-through while the row-0 marks still draw.
    bank->getBitmap(0)->setTransparentColor(0xFF00FF00);
    EXPECT_TRUE(bank->getBitmap(0)->isTransparent());
    EXPECT_FALSE(bank->getBitmap(1)->isTransparent());
    EXPECT_FALSE(sheet->isTransparent());

    // Drawn side by side on blue: the keyed image lets the blue through, its neighbour does not.
    TQVBitmap* target = TQVBitmap::create(20, 10, 32);
    target->clear(0x0000FFFF);
    target->draw(bank->getBitmap(0), 0, 0);
    target->draw(bank->getBitmap(1), 10, 0);
    // Pixel (0,0) is a mark and is drawn. Pixel (3,5) is keyed fill, so the blue shows through.
    // Pixel (13,5) is fill in unkeyed image 1 and is drawn as it is.
    EXPECT_EQ(target->getPixel(0, 0), 0x00FF00FFu);
    EXPECT_EQ(target->getPixel(3, 5), 0x0000FFFFu);
    EXPECT_EQ(target->getPixel(13, 5), 0xFF00FFFFu);
    delete target;
    // Deleting the bank also frees the sheet it was given.
    delete bank;
}

}  // namespace
