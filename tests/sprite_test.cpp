// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The sprite base: the mirrored reading of sequences, the shared frame step, boxes and mirrored drawing.
#include <gtest/gtest.h>

#include <vector>

#include "tqvbitmap.h"
#include "tqvimagebank.h"
#include "tqvsprite.h"

namespace {

// Four distinct values, so each test can see which end of the sequence a frame was read from:
// entry 0 is 7 and the last entry is 9.
const int kSequence[] = {7, 3, 5, 9};
const int kLength = 4;

// setAnimSequence chooses the image at once. A plain sprite shows entry 0, and a mirrored one
// shows the last entry.
TEST(SpriteSequence, StartsOnTheFirstEntryOrOnTheLastWhenMirrored) {
    TQVSprite plain(nullptr);
    plain.setAnimSequence(kSequence, kLength);
    EXPECT_EQ(plain.ii_image, 7);

    TQVSprite mirrored(nullptr);
    mirrored.ib_flipX = true;
    // Nonzero frame and tick counts are set before the call, so the checks below can tell which
    // counters setAnimSequence resets and which it leaves alone.
    mirrored.ii_frame = 2;
    mirrored.ii_frameTicks = 2;
    mirrored.setAnimSequence(kSequence, kLength);
    EXPECT_EQ(mirrored.ii_image, 9);  // at once, before any animate
    EXPECT_EQ(mirrored.ii_frame, 0);
    EXPECT_EQ(mirrored.ii_frameTicks, 2);  // the tick counter is left alone
    EXPECT_EQ(mirrored.ii_animLength, kLength);
}

// While mirrored, frame f reads entry length-1-f. Frame 1 reads index 2, which is 5, and frame 3
// reads index 0, which is 7. Unmirrored, frame f reads entry f.
TEST(SpriteSequence, AnimateReadsFromTheEndWhileMirrored) {
    struct Case {
        bool flipX;
        int frame;
        int image;
    };
    const Case cases[] = {{false, 0, 7}, {false, 1, 3}, {false, 3, 9},
                          {true, 0, 9},  {true, 1, 5},  {true, 3, 7}};
    for (const Case& c : cases) {
        TQVSprite sprite(nullptr);
        sprite.setAnimSequence(kSequence, kLength);
        sprite.ib_flipX = c.flipX;
        sprite.ii_frame = c.frame;
        // animate only maps the current frame to an image. Moving the frame forward is stepFrame's
        // job.
        sprite.animate();
        EXPECT_EQ(sprite.ii_image, c.image) << "flipX " << c.flipX << " frame " << c.frame;
        EXPECT_EQ(sprite.ii_frame, c.frame) << "animate does not advance the frame";
    }
}

// A sprite with no sequence set must leave ii_image as it is when animate runs.
TEST(SpriteSequence, AnimateWithoutASequenceKeepsTheImage) {
    TQVSprite sprite(nullptr);
    sprite.ii_image = 42;
    sprite.animate();
    EXPECT_EQ(sprite.ii_image, 42);
}

// With delay 3, ii_frame moves on every fourth call. It reads 0 after calls 1-3, because the
// starting position counts, then 1 after calls 4-7, and it wraps from 3 back to 0 at call 16. With
// delay 0 it advances on every call and wraps after the fourth.
TEST(SpriteFrameStep, HoldsEachPositionDelayPlusOneTicksAndLoops) {
    struct Case {
        int delay;
        std::vector<int> frames;  // ii_frame after each step, from frame 0 with no ticks counted
    };
    const Case cases[] = {
        {0, {1, 2, 3, 0, 1, 2}},
        {3, {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 0}},
    };
    for (const Case& c : cases) {
        TQVSprite sprite(nullptr);
        sprite.setAnimSequence(kSequence, kLength);
        sprite.ii_frameDelay = c.delay;
        for (size_t tick = 0; tick < c.frames.size(); tick++) {
            sprite.stepFrame();
            EXPECT_EQ(sprite.ii_frame, c.frames[tick]) << "delay " << c.delay << " tick " << tick;
        }
    }
}

// Box a covers x 0..19. A box starting at 20 only touches a's edge and does not collide, while one
// starting at 19 shares a column. (20, 19) overlaps vertically but not horizontally, so it misses.
TEST(SpriteBox, CollidesOnlyWhenTheBoxesOverlap) {
    struct Case {
        int otherX, otherY;
        bool collides;
    };
    const Case cases[] = {
        {20, 0, false}, {19, 0, true}, {-20, 0, false}, {-19, 0, true},
        {0, 20, false}, {0, 19, true}, {19, 19, true},  {20, 19, false},
    };
    for (const Case& c : cases) {
        TQVSprite a(nullptr), b(nullptr);
        a.io_rect.setBounds(0, 0, 20, 20);
        b.io_rect.setBounds(c.otherX, c.otherY, 20, 20);
        EXPECT_EQ(a.isCollisioningWith(b), c.collides) << c.otherX << "," << c.otherY;
        // The check runs both ways because a collision must not depend on which sprite asks.
        EXPECT_EQ(b.isCollisioningWith(a), c.collides) << c.otherX << "," << c.otherY;
    }
}

// putAt moves only the box's corner. The width and height set by setBounds stay, so a's box now
// reaches b's box at (100, 50).
TEST(SpriteBox, PutAtMovesTheBoxAndKeepsItsSize) {
    TQVSprite a(nullptr), b(nullptr);
    a.io_rect.setBounds(0, 0, 20, 20);
    b.io_rect.setBounds(100, 50, 20, 20);
    EXPECT_FALSE(a.isCollisioningWith(b));
    a.putAt(90, 45);
    EXPECT_EQ(a.io_rect.ii_x, 90);
    EXPECT_EQ(a.io_rect.ii_y, 45);
    EXPECT_EQ(a.io_rect.ii_width, 20);
    EXPECT_EQ(a.io_rect.ii_height, 20);
    EXPECT_TRUE(a.isCollisioningWith(b));
}

// Two 4 x 3 images: image 0 red with a green left column and a blue top row corner, image 1 white.
class SpriteDrawTest : public ::testing::Test {
  protected:
    static constexpr unsigned kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kWhite = 0xFFFFFFFF,
                              kBlack = 0x000000FF;
    void SetUp() override {
        // The sheet is 8 x 3. Its left 4 x 3 half is painted, and the right half keeps the white
        // from clear, which gives image 1.
        TQVBitmap* sheet = TQVBitmap::create(8, 3, 32);
        sheet->clear(kWhite);
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 4; x++) sheet->setPixel(x, y, x == 0 ? kGreen : kRed);
        sheet->setPixel(3, 0, kBlue);
        bank = TQVImageBank::createStatic(*sheet, 2, 1, 4, 3, false);
        ASSERT_NE(bank, nullptr);
        // The target starts black, so any pixel the sprite does not draw still reads kBlack.
        target = TQVBitmap::create(20, 10, 32);
        target->clear(kBlack);
    }
    void TearDown() override {
        delete target;
        delete bank;
    }
    TQVImageBank* bank = nullptr;
    TQVBitmap* target = nullptr;
};

// At (5, 2), image 0 covers x 5..8 and y 2..4. That puts green on column 5, blue at the top-right
// corner (8, 2) and red inside, with black at x 4 and x 9 just outside.
TEST_F(SpriteDrawTest, DrawsTheChosenImageAtItsPosition) {
    TQVSprite sprite(bank);
    sprite.putAt(5, 2);
    EXPECT_TRUE(sprite.draw(*target));
    EXPECT_EQ(target->getPixel(5, 2), kGreen);
    EXPECT_EQ(target->getPixel(8, 2), kBlue);
    EXPECT_EQ(target->getPixel(6, 4), kRed);
    EXPECT_EQ(target->getPixel(4, 2), kBlack);
    EXPECT_EQ(target->getPixel(9, 2), kBlack);

    // Only ii_image changes, and the second draw paints the white image over the same place.
    sprite.ii_image = 1;
    sprite.draw(*target);
    EXPECT_EQ(target->getPixel(5, 2), kWhite);
}

// flipX moves the green column from offset 0 to offset 3 and the blue corner from x 0 to x 3.
// flipY moves the blue corner from row 0 to row 2 and leaves the full-height green column in
// place.
TEST_F(SpriteDrawTest, DrawsMirroredAsAsked) {
    struct Case {
        bool flipX, flipY;
        int greenX, blueX, blueY;  // where the left column and the corner pixel land, relative to (5, 2)
    };
    const Case cases[] = {
        {false, false, 0, 3, 0}, {true, false, 3, 0, 0}, {false, true, 0, 3, 2}, {true, true, 3, 0, 2}};
    for (const Case& c : cases) {
        target->clear(kBlack);
        TQVSprite sprite(bank);
        sprite.putAt(5, 2);
        sprite.ib_flipX = c.flipX;
        sprite.ib_flipY = c.flipY;
        sprite.draw(*target);
        for (int y = 0; y < 3; y++) {
            EXPECT_EQ(target->getPixel(5 + c.greenX, 2 + y), kGreen)
                << "flip " << c.flipX << c.flipY << " row " << y;
        }
        EXPECT_EQ(target->getPixel(5 + c.blueX, 2 + c.blueY), kBlue) << "flip " << c.flipX << c.flipY;
        // (6, 3) lies inside the red area in all four orientations.
        EXPECT_EQ(target->getPixel(5 + 1, 2 + 1), kRed);
        EXPECT_EQ(target->getPixel(9, 2), kBlack);
    }
}

// With no bank, or with image 5 when the bank has only two images, draw still returns true and
// leaves every target pixel black.
TEST_F(SpriteDrawTest, WithoutABankOrAPictureNothingIsDrawn) {
    TQVSprite noBank(nullptr);
    EXPECT_TRUE(noBank.draw(*target));
    TQVSprite missingImage(bank);
    missingImage.ii_image = 5;
    EXPECT_TRUE(missingImage.draw(*target));
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 20; x++) ASSERT_EQ(target->getPixel(x, y), kBlack);
}

}  // namespace
