// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Bitmap fonts loaded from glyph strips the tests draw and save themselves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "tqvbitmap.h"
#include "tqvfont.h"
#include "tqvimagebank.h"

namespace {

// A display in 32 bits, so pictures loaded "in the display format" keep every colour exactly. Opened by the
// tests that load files (a failing global set-up would only mark the tests skipped).
::testing::AssertionResult openDisplay() {
    if (SDL_GetVideoSurface() != nullptr) return ::testing::AssertionSuccess();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE) == nullptr)
        return ::testing::AssertionFailure() << "no display: " << SDL_GetError();
    return ::testing::AssertionSuccess();
}

const int kW = 10, kH = 15, kGlyphs = 5;
const unsigned kBackground = 0x000000FF;
const unsigned kKey = 0xFF00FFFF;
// Glyph n is filled with its own colour, except its top-left pixel, which is the key colour.
const unsigned kGlyphColour[kGlyphs] = {0xC00000FF, 0x00C000FF, 0x0000C0FF, 0xC0C000FF, 0x00C0C0FF};
// 'A' appears twice, as glyphs 0 and 4: only the first may ever be drawn.
const char kCharset[] =
    "AB C"
    "A";

class FontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(openDisplay());
        path = ::testing::TempDir() + "zephrel_font_" + std::to_string(getpid()) + ".bmp";
        TQVBitmap* strip = TQVBitmap::create(kW * kGlyphs, kH, 32);
        for (int g = 0; g < kGlyphs; g++)
            for (int y = 0; y < kH; y++)
                for (int x = 0; x < kW; x++)
                    strip->setPixel(g * kW + x, y, x == 0 && y == 0 ? kKey : kGlyphColour[g]);
        ASSERT_TRUE(strip->saveToFile(path.c_str()));
        delete strip;
        target = TQVBitmap::create(320, 40, 32);
        target->clear(kBackground);
    }
    void TearDown() override {
        delete target;
        unlink(path.c_str());
    }
    void loadFont(TQVFont& font, unsigned transparent = 0) {
        ASSERT_TRUE(font.load(path.c_str(), kW, kH, kGlyphs, 1, false, transparent));
        font.setCharacters(kCharset);
    }
    // Colour of the middle of the glyph cell whose top-left corner is (x, y) on the target.
    unsigned cellAt(int x, int y) { return target->getPixel(x + kW / 2, y + kH / 2); }

    std::string path;
    TQVBitmap* target = nullptr;
};

TEST_F(FontTest, TextWidthCountsEveryByte) {
    TQVFont font;
    loadFont(font);
    struct Case {
        const char* text;
        int spacing;
        int width;
    };
    const Case cases[] = {{"AB", 0, 20}, {"AB", 2, 22},     {"", 0, 0},
                          {"", 2, -2},   {"A\x01Z", 0, 30}, {"ABC", 3, 36}};
    for (const Case& c : cases) {
        font.setSpaceBetweenChars(c.spacing);
        EXPECT_EQ(font.getTextWidth(c.text), c.width) << "'" << c.text << "' spacing " << c.spacing;
    }
    EXPECT_EQ(font.getTextHeight(), kH);
}

TEST_F(FontTest, EachCharacterDrawsTheFirstGlyphItAppearsAt) {
    TQVFont font;
    loadFont(font);
    font.drawText(*target, "AB CA", 0, 5, nullptr, 320);
    const unsigned expected[] = {kGlyphColour[0], kGlyphColour[1], kGlyphColour[2], kGlyphColour[3],
                                 kGlyphColour[0]};
    for (int i = 0; i < 5; i++) EXPECT_EQ(cellAt(i * kW, 5), expected[i]) << "character " << i;
    // Without a colour key the whole cell is copied, its corner pixel included.
    EXPECT_EQ(target->getPixel(0, 5), kKey);
    EXPECT_EQ(target->getPixel(50, 5), kBackground);
}

TEST_F(FontTest, SpacingMovesThePen) {
    TQVFont font;
    loadFont(font);
    font.setSpaceBetweenChars(2);
    font.drawText(*target, "BB", 0, 0, nullptr, 0);
    EXPECT_EQ(target->getPixel(9, 5), kGlyphColour[1]);
    EXPECT_EQ(target->getPixel(10, 5), kBackground);
    EXPECT_EQ(target->getPixel(11, 5), kBackground);
    EXPECT_EQ(target->getPixel(12, 5), kGlyphColour[1]);
}

TEST_F(FontTest, BytesOutsideTheSetLeaveAGap) {
    TQVFont font;
    loadFont(font);
    font.drawText(*target, "AzB", 0, 0, nullptr, 320);
    EXPECT_EQ(cellAt(0, 0), kGlyphColour[0]);
    for (int x = 10; x < 20; x++) EXPECT_EQ(target->getPixel(x, 5), kBackground) << x;
    EXPECT_EQ(cellAt(20, 0), kGlyphColour[1]);
}

TEST_F(FontTest, CentresInTheBand) {
    TQVFont font;
    loadFont(font);
    font.drawText(*target, "AB", -1, 0, nullptr, 320);
    EXPECT_EQ(target->getPixel(149, 5), kBackground);
    EXPECT_EQ(target->getPixel(150, 5), kGlyphColour[0]);
    EXPECT_EQ(target->getPixel(160, 5), kGlyphColour[1]);
    EXPECT_EQ(target->getPixel(169, 5), kGlyphColour[1]);
    EXPECT_EQ(target->getPixel(170, 5), kBackground);

    // Wider than the band: starts left of it, truncating toward zero, (5 - 30) / 2 = -12.
    target->clear(kBackground);
    font.drawText(*target, "ABA", -1, 0, nullptr, 5);
    // A covers -12..-3, B -2..7, A 8..17 (flooring to -13 would put B's last column at 6).
    EXPECT_EQ(target->getPixel(0, 5), kGlyphColour[1]);
    EXPECT_EQ(target->getPixel(7, 5), kGlyphColour[1]);
    EXPECT_EQ(target->getPixel(8, 5), kGlyphColour[0]);
    EXPECT_EQ(target->getPixel(17, 5), kGlyphColour[0]);
    EXPECT_EQ(target->getPixel(18, 5), kBackground);
}

TEST_F(FontTest, WaveTableMovesGlyphsWhoseLeftEdgeIsInTheBand) {
    TQVFont font;
    loadFont(font);
    int offsets[320];
    for (int i = 0; i < 320; i++) offsets[i] = i % 7;
    offsets[150] = 3;
    offsets[160] = 9;
    font.drawText(*target, "AB", -1, 10, offsets, 320);
    // The glyphs' top rows: A at 150 moved by 3, B at 160 moved by 9.
    EXPECT_EQ(target->getPixel(155, 12), kBackground);
    EXPECT_EQ(target->getPixel(155, 13), kGlyphColour[0]);
    EXPECT_EQ(target->getPixel(165, 18), kBackground);
    EXPECT_EQ(target->getPixel(165, 19), kGlyphColour[1]);

    // In a band of 20 the glyph at -10 and the one at 20 stay on the line; the one at 10 follows the table.
    target->clear(kBackground);
    // One entry past the band, to see that the glyph at 20 does not read it.
    int narrow[21] = {0};
    narrow[10] = 4;
    narrow[20] = 6;
    font.drawText(*target, "ACAB", -1, 10, narrow, 20);
    EXPECT_EQ(target->getPixel(5, 10), kGlyphColour[3]);  // C at 0
    EXPECT_EQ(target->getPixel(15, 13), kBackground);     // A at 10, moved down by 4
    EXPECT_EQ(target->getPixel(15, 14), kGlyphColour[0]);
    EXPECT_EQ(target->getPixel(25, 10), kGlyphColour[1]);  // B at 20, beyond the band

    // A glyph starting left of the band (at (5 - 20) / 2 = -7) must not read before the table.
    target->clear(kBackground);
    int withGuard[20] = {0};
    withGuard[0] = 5;  // what a read at -7 would find
    font.drawText(*target, "AC", -1, 10, withGuard + 7, 5);
    EXPECT_EQ(target->getPixel(1, 10), kGlyphColour[0]);
    EXPECT_EQ(target->getPixel(4, 10), kGlyphColour[3]);
}

TEST_F(FontTest, PlateFillsTheCellOfEveryGlyphDrawnAndFollowsTheWave) {
    const unsigned kPicture = 0x406080FF, kPlate = 0x101010FF;
    TQVFont font;
    loadFont(font, kKey);
    int offsets[320] = {0};
    offsets[20] = 3;
    target->clear(kPicture);
    // A at 0, a byte outside the set at 10, B at 20 moved down by 3.
    font.drawTextOnPlate(*target, "AzB", 0, 10, offsets, 320, kPlate);
    EXPECT_EQ(target->getPixel(0, 10), kPlate);  // A's keyed corner shows the plate, not the picture
    EXPECT_EQ(cellAt(0, 10), kGlyphColour[0]);
    EXPECT_EQ(target->getPixel(0, 9), kPicture);
    EXPECT_EQ(target->getPixel(9, 25), kPicture);
    EXPECT_EQ(target->getPixel(15, 15), kPicture);  // no glyph, no plate
    EXPECT_EQ(target->getPixel(20, 12), kPicture);
    EXPECT_EQ(target->getPixel(20, 13), kPlate);
    EXPECT_EQ(target->getPixel(29, 27), kGlyphColour[1]);
    EXPECT_EQ(target->getPixel(20, 28), kPicture);

    // Without a plate the keyed corner shows the picture.
    target->clear(kPicture);
    font.drawText(*target, "A", 0, 10, nullptr, 320);
    EXPECT_EQ(target->getPixel(0, 10), kPicture);
}

TEST_F(FontTest, TransparentColourKeysEveryGlyph) {
    TQVFont font;
    loadFont(font, kKey);
    for (int g = 0; g < kGlyphs; g++) EXPECT_TRUE(font.getGlyphs()->getBitmap(g)->isTransparent()) << g;
    font.drawText(*target, "AB", 0, 0, nullptr, 320);
    EXPECT_EQ(target->getPixel(0, 0), kBackground);
    EXPECT_EQ(target->getPixel(10, 0), kBackground);
    EXPECT_EQ(target->getPixel(1, 0), kGlyphColour[0]);

    TQVFont plain;
    loadFont(plain, 0);
    for (int g = 0; g < kGlyphs; g++) EXPECT_FALSE(plain.getGlyphs()->getBitmap(g)->isTransparent()) << g;
}

TEST_F(FontTest, AlphaAppliesToEveryGlyphUntilDisabled) {
    TQVFont font;
    loadFont(font);
    font.setAlpha(128);
    for (int g = 0; g < kGlyphs; g++) EXPECT_TRUE(font.getGlyphs()->getBitmap(g)->isAlpha()) << g;
    font.drawText(*target, "AB C", 0, 0, nullptr, 320);
    // Half of 0xC0 over black, for every glyph drawn.
    for (int i : {0, 1, 3}) {
        unsigned pixel = cellAt(i * kW, 0);
        unsigned strongest = std::max({pixel >> 24, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF});
        EXPECT_NEAR((int)strongest, 0x60, 2) << "glyph at " << i;
    }
    font.disableAlpha();
    for (int g = 0; g < kGlyphs; g++) EXPECT_FALSE(font.getGlyphs()->getBitmap(g)->isAlpha()) << g;
}

TEST_F(FontTest, LoadReplacesTheGlyphsAndAFailingLoadLeavesNone) {
    TQVFont font;
    loadFont(font);
    TQVImageBank* first = font.getGlyphs();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(font.load(path.c_str(), 5, 5, 2, 3, false, 0));
    EXPECT_EQ(font.getGlyphs()->size(), 6);
    EXPECT_EQ(font.getCharWidth(), 5);
    EXPECT_EQ(font.getTextHeight(), 5);

    EXPECT_FALSE(font.load("Data/Fonts/no-such-font.png", kW, kH, kGlyphs, 1, false, 0));
    EXPECT_EQ(font.getGlyphs(), nullptr);
    font.drawText(*target, "AB", 0, 0, nullptr, 320);
    for (int x = 0; x < 30; x++) ASSERT_EQ(target->getPixel(x, 2), kBackground) << x;
}

TEST_F(FontTest, GridLargerThanThePictureFailsToLoad) {
    TQVFont font;
    EXPECT_FALSE(font.load(path.c_str(), kW, kH, kGlyphs + 1, 1, false, 0));
    EXPECT_EQ(font.getGlyphs(), nullptr);
}

TEST(FontWithoutGlyphs, DrawsNothingAndKeepsItsDefaults) {
    TQVFont font;
    EXPECT_EQ(font.getGlyphs(), nullptr);
    EXPECT_STREQ(font.getCharacters(), "");
    EXPECT_EQ(font.getTextWidth("ABC"), 0);
    TQVBitmap* target = TQVBitmap::create(40, 20, 32);
    target->clear(kBackground);
    font.setAlpha(100);
    font.drawText(*target, "ABC", -1, 0, nullptr, 40);
    for (int x = 0; x < 40; x++) ASSERT_EQ(target->getPixel(x, 5), kBackground);
    delete target;
}

}  // namespace
