// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The patrolling creatures: kinds and their sequences, start state, the slow movers, clamping at the limits,
// turning by mirroring, by flipping upside down or by exchanging sequences, and the see-through balls.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TSprHorizontal.h"
#include "TSprHorizontalConFlip.h"
#include "TSprVertical.h"
#include "TSprVerticalFlip.h"
#include "criatura.h"
#include "tqvbitmap.h"
#include "tqvimagebank.h"

namespace {

// Kind -> first picture and sequence length; a kind the class does not know shows picture 0 and no sequence.
struct KindCase {
    int kind;
    // Picture shown straight after construction, before any animate(); 0 when the class does not
    // know the kind.
    int firstImage;
    // Number of entries in the chosen sequence; 0 goes with no sequence pointer at all.
    int length;
};

// Builds one sprite of the given class per case and checks only what the constructor picked from
// the kind. The arguments are bank, kind, column, row, lower and upper limit cell, speed and frame
// delay. A cell is 10 pixels, as the start tests below show.
template <class Sprite>
void expectKinds(const std::vector<KindCase>& cases) {
    for (const KindCase& c : cases) {
        // No bank is needed, because construction only looks the kind up. Column, row, limits and
        // speed are the same for every case.
        Sprite sprite(nullptr, c.kind, 5, 5, 1, 20, 1, 0);
        EXPECT_EQ(sprite.ii_image, c.firstImage) << "kind " << c.kind;
        EXPECT_EQ(sprite.ii_animLength, c.length) << "kind " << c.kind;
        // A zero length must come with a null sequence pointer, and any other length with a
        // non-null one.
        EXPECT_EQ(sprite.ia_anim == nullptr, c.length == 0) << "kind " << c.kind;
    }
}

TEST(CreatureKinds, EachKindPicksItsSequence) {
    // The trailing entries with picture 0, such as 28 and 80 here, are kinds this class does not
    // handle.
    expectKinds<TSprVertical>({{16, 25, 3},  {17, 42, 3},  {18, 59, 3},  {19, 76, 3},  {20, 154, 8},
                               {21, 137, 8}, {22, 171, 8}, {23, 205, 8}, {24, 222, 8}, {25, 239, 8},
                               {26, 150, 8}, {27, 184, 8}, {73, 28, 4},  {74, 45, 4},  {75, 62, 4},
                               {76, 79, 4},  {77, 210, 6}, {78, 227, 6}, {79, 244, 6}, {85, 191, 10},
                               {28, 0, 0},   {80, 0, 0}});
    expectKinds<TSprHorizontal>({{29, 28, 4},   {30, 45, 4},   {40, 62, 4},  {50, 79, 4},  {51, 150, 8},
                                 {52, 184, 8},  {53, 145, 8},  {54, 162, 8}, {55, 179, 8}, {56, 205, 8},
                                 {57, 222, 8},  {58, 239, 8},  {59, 210, 6}, {60, 227, 6}, {61, 244, 6},
                                 {62, 191, 10}, {63, 196, 10}, {64, 154, 8}, {65, 137, 8}, {66, 171, 8},
                                 {82, 250, 6},  {31, 0, 0},    {81, 0, 0}});
    // Kind 16 is known to the vertical patroller above but not to this class, so the same number
    // gives picture 0 here.
    expectKinds<TSprHorizontalConFlip>({{6, 31, 6},
                                        {7, 48, 6},
                                        {8, 65, 6},
                                        {9, 82, 6},
                                        {10, 96, 8},
                                        {11, 113, 8},
                                        {12, 130, 8},
                                        {13, 97, 6},
                                        {14, 114, 6},
                                        {15, 131, 6},
                                        {16, 0, 0}});
    // Fish start down, so on their sinking sequence.
    expectKinds<TSprVerticalFlip>(
        {{67, 92, 8}, {68, 109, 8}, {69, 126, 8}, {70, 89, 4}, {71, 106, 4}, {72, 123, 4}, {73, 0, 0}});
}

TEST(CreatureKinds, FishCarryTheirOtherSequenceAndSlugsNone) {
    // Kind 71 keeps both of its table sequences: the one it starts on and the other it changes to
    // when it turns.
    TSprVerticalFlip fish(nullptr, 71, 5, 5, 1, 20, 1, 0);
    EXPECT_EQ(fish.ia_anim, criatura::findKind(71)->anim);
    EXPECT_EQ(fish.ia_animAlt, criatura::findKind(71)->alt);
    EXPECT_NE(fish.ia_animAlt, nullptr);
    // Kind 68 has no second sequence in the table, so its pointer for it stays null.
    TSprVerticalFlip slug(nullptr, 68, 5, 5, 1, 20, 1, 0);
    EXPECT_EQ(slug.ia_anim, criatura::findKind(68)->anim);
    EXPECT_EQ(slug.ia_animAlt, nullptr);
}

// The patrollers without turning pictures: speed -> direction, move period and step.
TEST(CreatureStart, SpeedGivesDirectionPeriodAndStep) {
    struct Case {
        int speed, delay;
        bool forward;
        int period, step;
    };
    // Speeds up to 100 in size move that many pixels each move tick (period 0). Above 100 the step
    // is 1 and the period is the size minus 100: 103 gives period 3, -101 gives period 1. A
    // negative sign only clears the forward flag, and 0 counts as forward with step 0.
    const Case cases[] = {
        {3, 0, true, 0, 3},   {-3, 2, false, 0, 3}, {0, 1, true, 0, 0},     {100, 0, true, 0, 100},
        {102, 0, true, 2, 1}, {103, 4, true, 3, 1}, {-102, 0, false, 2, 1}, {-101, 0, false, 1, 1},
    };
    for (const Case& c : cases) {
        // Column 7 and row 4 put the sprite at (70, 40), and limit cells 2 and 12 become pixels 20
        // and 120.
        TSprVertical v(nullptr, 20, 7, 4, 2, 12, c.speed, c.delay);
        EXPECT_EQ(v.ib_forward, c.forward) << "vertical speed " << c.speed;
        EXPECT_EQ(v.ii_movePeriod, c.period) << "vertical speed " << c.speed;
        EXPECT_EQ(v.ii_step, c.step) << "vertical speed " << c.speed;
        // The frame delay is stored as given, whatever the speed.
        EXPECT_EQ(v.ii_frameDelay, c.delay);
        EXPECT_EQ(v.ii_minY, 20);
        EXPECT_EQ(v.ii_maxY, 120);

        TSprHorizontal h(nullptr, 56, 7, 4, 2, 12, c.speed, c.delay);
        EXPECT_EQ(h.ib_forward, c.forward) << "horizontal speed " << c.speed;
        EXPECT_EQ(h.ii_movePeriod, c.period) << "horizontal speed " << c.speed;
        EXPECT_EQ(h.ii_step, c.step) << "horizontal speed " << c.speed;
        EXPECT_EQ(h.ii_minX, 20);
        EXPECT_EQ(h.ii_maxX, 120);

        // Viewed through the base class, both patrollers start with a 20 by 20 rectangle, on frame
        // 0 and state 0, and not flipped either way.
        for (TQVSprite* s : {(TQVSprite*)&v, (TQVSprite*)&h}) {
            EXPECT_EQ(s->io_rect.ii_x, 70);
            EXPECT_EQ(s->io_rect.ii_y, 40);
            EXPECT_EQ(s->io_rect.ii_width, 20);
            EXPECT_EQ(s->io_rect.ii_height, 20);
            EXPECT_EQ(s->ii_frame, 0);
            EXPECT_EQ(s->ii_state, 0);
            EXPECT_FALSE(s->ib_flipX);
            EXPECT_FALSE(s->ib_flipY);
        }
    }
}

TEST(CreatureStart, TurningCreaturesTakeTheSizeOfTheSpeed) {
    struct Case {
        int kind, speed;
        bool flipX, flipY;
        int direction, firstImage;
    };
    // Direction: the snake's mirror flag, the vertical creature's ii_direction (1 down).
    const Case cases[] = {
        {6, 2, false, false, -1, 31}, {6, -2, true, false, -1, 32},   // mirrored at once: last entry
        {70, 3, false, false, 1, 89}, {70, -3, false, false, 0, 86},  // fish going up: rising sequence
        {67, 3, false, false, 1, 92}, {67, -3, false, true, 0, 92},   // slug going up: upside down
    };
    for (const Case& c : cases) {
        std::unique_ptr<TQVSprite> s;
        // The snake class has no direction field, so -1 stays as the expected value for snake
        // cases.
        int step = 0, direction = -1;
        // Kinds below 16 in these cases are snakes, and the rest are the vertical flipping kinds.
        if (c.kind < 16) {
            auto* snake = new TSprHorizontalConFlip(nullptr, c.kind, 8, 3, 2, 20, c.speed, 1);
            step = snake->ii_step;
            s.reset(snake);
        } else {
            auto* flip = new TSprVerticalFlip(nullptr, c.kind, 8, 3, 2, 20, c.speed, 1);
            // The vertical flipping class keeps the speed's size in its speed field, while the
            // snake keeps it in its step field.
            step = flip->ii_speed;
            direction = flip->ii_direction;
            s.reset(flip);
        }
        // Snake cases use speed ±2 and the others ±3, so the expected size is 3 minus 1 for a
        // snake.
        EXPECT_EQ(step, 3 - (c.kind < 16)) << "kind " << c.kind << " speed " << c.speed;
        EXPECT_EQ(direction, c.direction) << "kind " << c.kind << " speed " << c.speed;
        EXPECT_EQ(s->ib_flipX, c.flipX) << "kind " << c.kind << " speed " << c.speed;
        EXPECT_EQ(s->ib_flipY, c.flipY) << "kind " << c.kind << " speed " << c.speed;
        EXPECT_EQ(s->ii_image, c.firstImage) << "kind " << c.kind << " speed " << c.speed;
        EXPECT_EQ(s->ii_frame, 0);
        EXPECT_EQ(s->ii_frameDelay, 1);
        // Column 8 and row 3 give (80, 30), whichever way the creature starts.
        EXPECT_EQ(s->io_rect.ii_x, 80);
        EXPECT_EQ(s->io_rect.ii_y, 30);
    }
}

// Positions after each animate().
std::vector<int> traceX(TQVSprite& s, int ticks) {
    // Records the position after each tick, so element 0 already holds the result of the first
    // move and not the start position.
    std::vector<int> out;
    for (int i = 0; i < ticks; i++) {
        s.animate();
        out.push_back(s.io_rect.ii_x);
    }
    return out;
}
std::vector<int> traceY(TQVSprite& s, int ticks) {
    std::vector<int> out;
    for (int i = 0; i < ticks; i++) {
        s.animate();
        out.push_back(s.io_rect.ii_y);
    }
    return out;
}

// A move that would pass a limit ends on the limit in that same tick. A creature that lands
// exactly on a limit spends its next move turning in place, so 200 appears twice.
TEST(CreatureMotion, ClampsOntoTheLimitInTheSameTick) {
    struct Case {
        const char* what;
        int startX, speed;
        std::vector<int> xs;
    };
    // Limits 100 and 200 (cells 10 and 20).
    const Case cases[] = {
        {"passes the right limit by 1", 199, 2, {200, 198, 196}},
        {"reaches the right limit exactly, turns on the next move", 196, 2, {198, 200, 200, 198}},
        {"passes the left limit by 1", 101, -2, {100, 102, 104}},
        {"reaches the left limit exactly", 104, -2, {102, 100, 100, 102}},
        {"a long step passes both limits", 190, 60, {200, 140, 100, 160, 200}},
    };
    for (const Case& c : cases) {
        // The same table runs through all four classes. Kinds 56, 23, 6 and 67 are known to their
        // classes, and putAt overrides the start cell.
        TSprHorizontal h(nullptr, 56, 0, 7, 10, 20, c.speed, 0);
        h.putAt(c.startX, 70);
        EXPECT_EQ(traceX(h, (int)c.xs.size()), c.xs) << c.what;
        TSprVertical v(nullptr, 23, 7, 0, 10, 20, c.speed, 0);
        v.putAt(70, c.startX);
        EXPECT_EQ(traceY(v, (int)c.xs.size()), c.xs) << c.what;
        TSprHorizontalConFlip snake(nullptr, 6, 0, 7, 10, 20, c.speed, 0);
        snake.putAt(c.startX, 70);
        EXPECT_EQ(traceX(snake, (int)c.xs.size()), c.xs) << c.what;
        TSprVerticalFlip slug(nullptr, 67, 7, 0, 10, 20, c.speed, 0);
        slug.putAt(70, c.startX);
        EXPECT_EQ(traceY(slug, (int)c.xs.size()), c.xs) << c.what;
    }
}

// Column 3 and row 5 put the vertical sprite at y 50 with limits 0 to 200. For the horizontal
// sprite the column and row are swapped, so it starts at x 50.
TEST(CreatureMotion, SlowMoversStepOnePixelEveryFewTicks) {
    struct Case {
        int speed;
        std::vector<int> ys;
    };
    // From y = 50 between 0 and 200.
    const Case cases[] = {
        {102, {50, 51, 51, 52, 52, 53}},
        {103, {50, 50, 51, 51, 51, 52, 52}},
        {-102, {50, 49, 49, 48, 48, 47}},
        {101, {51, 52, 53}},
    };
    for (const Case& c : cases) {
        // With speed 102 the first tick holds and the second moves, so the period counts ticks
        // before moving. Speed 101 moves on every tick.
        TSprVertical v(nullptr, 16, 3, 5, 0, 20, c.speed, 0);
        EXPECT_EQ(traceY(v, (int)c.ys.size()), c.ys) << "speed " << c.speed;
        TSprHorizontal h(nullptr, 29, 5, 3, 0, 20, c.speed, 0);
        EXPECT_EQ(traceX(h, (int)c.ys.size()), c.ys) << "speed " << c.speed;
    }
}

// The turn at the top uses one of the every-second-tick moves without moving. The sprite reaches
// 40 on tick 2, turns on tick 4 and only leaves on tick 6.
TEST(CreatureMotion, SlowMoverTurnsAtTheLimitAndKeepsItsPace) {
    // Top 40, start 41, going up one pixel every second tick.
    TSprVertical v(nullptr, 16, 3, 0, 4, 20, -102, 0);
    v.putAt(30, 41);
    EXPECT_EQ(traceY(v, 8), (std::vector<int>{41, 40, 40, 40, 40, 41, 41, 42}));
}

// The upper and lower limits are both cell 12, so nothing could move anyway. With speed 0 the
// frame still advances every tick and wraps after six pictures, back from 255 to 250.
TEST(CreatureMotion, SpeedZeroStaysAndKeepsAnimating) {
    TSprHorizontal h(nullptr, 82, 12, 6, 12, 12, 0, 0);
    std::vector<int> images;
    for (int i = 0; i < 7; i++) {
        h.animate();
        EXPECT_EQ(h.io_rect.ii_x, 120);
        EXPECT_EQ(h.io_rect.ii_y, 60);
        images.push_back(h.ii_image);
    }
    EXPECT_EQ(images, (std::vector<int>{251, 252, 253, 254, 255, 250, 251}));
}

// Delay 2 shows each picture for 3 ticks. The first picture is already on screen from
// construction, so it appears in only two entries of the trace.
TEST(CreatureMotion, FrameDelayHoldsEachPicture) {
    TSprVertical v(nullptr, 17, 3, 5, 0, 20, 1, 2);
    std::vector<int> images;
    for (int i = 0; i < 9; i++) {
        v.animate();
        images.push_back(v.ii_image);
    }
    EXPECT_EQ(images, (std::vector<int>{42, 42, 43, 43, 43, 44, 44, 44, 42}));
}

// The snake turns by mirroring: its sequence then plays from the end.
TEST(CreatureTurning, SnakeMirrorsAtEachEnd) {
    // Mirrored, frame f shows entry (6 - 1 - f) of the sequence. On the turning tick the snake
    // stays at 200 and only the flag and the reading order change.
    TSprHorizontalConFlip snake(nullptr, 13, 18, 5, 10, 20, 10, 0);  // mummy: 97..102
    struct Tick {
        int x;
        bool flipX;
        int image;
    };
    const std::vector<Tick> expected = {
        {190, false, 98}, {200, false, 99}, {200, true, 99},   // frame 3 read from the end: entry 2
        {190, true, 98},  {180, true, 97},  {170, true, 102},  // frame 5 then 0: entries 0, 5
    };
    for (size_t i = 0; i < expected.size(); i++) {
        snake.animate();
        EXPECT_EQ(snake.io_rect.ii_x, expected[i].x) << "tick " << i;
        EXPECT_EQ(snake.ib_flipX, expected[i].flipX) << "tick " << i;
        EXPECT_EQ(snake.ii_image, expected[i].image) << "tick " << i;
    }
}

TEST(CreatureTurning, FishExchangesSequencesWithoutFlipping) {
    // Kind 70 made going up: rising sequence 86 87 88 87, then sinking 89 90 91 90 from the top.
    TSprVerticalFlip fish(nullptr, 70, 4, 4, 3, 5, -5, 0);
    struct Tick {
        int y, direction, image;
    };
    // Frame numbers keep counting across the turn. Only the sequence they index changes: frame 3
    // of the sinking sequence is 90, and the bottom turn shows frame 0 of the rising one.
    const std::vector<Tick> expected = {
        {35, 0, 87}, {30, 0, 88}, {30, 1, 90},  // clamped at the top: same frame, sinking sequence
        {35, 1, 89}, {40, 1, 90}, {45, 1, 91}, {50, 1, 90}, {50, 0, 86},
    };
    for (size_t i = 0; i < expected.size(); i++) {
        fish.animate();
        EXPECT_EQ(fish.io_rect.ii_y, expected[i].y) << "tick " << i;
        EXPECT_EQ(fish.ii_direction, expected[i].direction) << "tick " << i;
        EXPECT_EQ(fish.ii_image, expected[i].image) << "tick " << i;
        EXPECT_FALSE(fish.ib_flipY) << "tick " << i;
        EXPECT_FALSE(fish.ib_flipX) << "tick " << i;
    }
}

// Unlike the fish, the slug keeps the single sequence it was made with. It shows climbing only by
// the vertical flip, which speed -10 already sets at construction.
TEST(CreatureTurning, SlugIsUpsideDownOnEveryOtherLeg) {
    struct Case {
        int speed;
        std::vector<bool> flipY;  // after each tick
    };
    // Between 40 and 60 from 50, 10 pixels a tick: a turn every second tick.
    const Case cases[] = {
        {10, {false, true, true, true, false, false, false}},
        {-10, {true, false, false, false, true, true, true}},
    };
    for (const Case& c : cases) {
        // Column 2, row 5 between cells 4 and 6 gives y 50 between 40 and 60, so each leg takes
        // two moves plus the turning tick.
        TSprVerticalFlip slug(nullptr, 69, 2, 5, 4, 6, c.speed, 0);
        std::vector<int> images;
        for (size_t i = 0; i < c.flipY.size(); i++) {
            slug.animate();
            EXPECT_EQ(slug.ib_flipY, c.flipY[i]) << "speed " << c.speed << " tick " << i;
            EXPECT_EQ(slug.ia_anim, criatura::findKind(69)->anim);
            images.push_back(slug.ii_image);
        }
        // It animates on every leg, whichever way it started.
        EXPECT_EQ(images, (std::vector<int>{127, 128, 129, 130, 129, 128, 127})) << "speed " << c.speed;
    }
}

// A bank of 256 pictures of 2 x 2 pixels, enough for every creature picture number.
TQVImageBank* makeBank() {
    // A 32 by 32 sheet cut into 2 by 2 pictures gives a 16 by 16 grid, which holds picture numbers
    // 0 to 255.
    TQVBitmap* sheet = TQVBitmap::create(32, 32, 32);
    if (sheet == nullptr) return nullptr;
    // One fill colour is enough, because the draw tests look only at surface flags and alpha, not
    // at pixels.
    sheet->clear(0xFF0000FF);
    return TQVImageBank::createStatic(*sheet, 16, 16, 2, 2, false);
}

bool translucent(TQVImageBank& bank, int image) {
    SDL_Surface* s = bank.getBitmap(image)->getSurface();
    // The per-surface alpha flag and value of SDL 1.2 surfaces: a picture counts as see-through
    // only with the flag set and alpha exactly 150.
    return (s->flags & SDL_SRCALPHA) != 0 && s->format->alpha == 150;
}

class CreatureDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every draw test needs a real 320 by 240 target. Without one the fixture stops the test
        // before it starts.
        target.reset(TQVBitmap::create(320, 240, 32));
        ASSERT_NE(target, nullptr);
    }
    std::unique_ptr<TQVBitmap> target;
};

TEST_F(CreatureDrawTest, BallKindsMakeTheirPicturesTranslucentForGood) {
    struct Case {
        bool vertical;
        int kind;
        bool seeThrough;
    };
    const Case cases[] = {
        {false, 29, true},  {false, 30, true}, {false, 40, true}, {false, 50, true}, {false, 51, false},
        {false, 82, false}, {true, 73, true},  {true, 76, true},  {true, 77, false}, {true, 16, false},
    };
    for (const Case& c : cases) {
        // A bank of its own for each case: the vertical and horizontal balls share picture numbers.
        std::unique_ptr<TQVImageBank> bank(makeBank());
        // Each case gets a fresh bank, so translucency left by an earlier case cannot make the
        // first check fail.
        ASSERT_NE(bank, nullptr);
        std::unique_ptr<TQVSprite> s;
        if (c.vertical)
            s.reset(new TSprVertical(bank.get(), c.kind, 3, 3, 0, 20, 1, 0));
        else
            s.reset(new TSprHorizontal(bank.get(), c.kind, 3, 3, 0, 20, 1, 0));
        const int image = s->ii_image;
        // Nothing is see-through before the first draw, so construction alone must not change the
        // bank.
        EXPECT_FALSE(translucent(*bank, image)) << "kind " << c.kind;
        EXPECT_TRUE(s->draw(*target)) << "kind " << c.kind;
        EXPECT_EQ(translucent(*bank, image), c.seeThrough) << "kind " << c.kind;
        // Still so when the creature is gone and another sprite draws the same picture.
        s.reset();
        // A plain sprite sharing the bank shows that the alpha stays on the bank's picture itself,
        // after the creature that set it is destroyed.
        TQVSprite other(bank.get());
        other.ii_image = image;
        other.draw(*target);
        EXPECT_EQ(translucent(*bank, image), c.seeThrough) << "kind " << c.kind;
    }
}

TEST_F(CreatureDrawTest, TurningCreaturesDrawOpaqueAndWithoutABankDrawNothing) {
    std::unique_ptr<TQVImageBank> bank(makeBank());
    ASSERT_NE(bank, nullptr);
    TSprHorizontalConFlip snake(bank.get(), 6, 3, 3, 0, 20, -1, 0);
    TSprVerticalFlip fish(bank.get(), 70, 3, 3, 0, 20, 1, 0);
    EXPECT_TRUE(snake.draw(*target));
    EXPECT_TRUE(fish.draw(*target));
    // The snake and the fish never set alpha on their pictures, even after drawing.
    EXPECT_FALSE(translucent(*bank, snake.ii_image));
    EXPECT_FALSE(translucent(*bank, fish.ii_image));
    // Made with a null bank, the ball's draw still reports success to the caller.
    TSprHorizontal ball(nullptr, 29, 3, 3, 0, 20, 1, 0);
    EXPECT_TRUE(ball.draw(*target));
}

}  // namespace
