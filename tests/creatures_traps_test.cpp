// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The traps: the drop's forming, pause, fall and splash with the fall count all drops share, the rock's fall
// and breaking, the bouncing ball, the arrow, their translucency and the landing sounds on the real mixer.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "TSprFlecha.h"
#include "TSprGota.h"
#include "TSprPelotaBota.h"
#include "TSprRoca.h"
#include "criatura.h"
#include "tqvbitmap.h"
#include "tqvimagebank.h"
#include "zephrel.h"

namespace {

struct Trace {
    std::vector<int> ys, frames;
};

Trace run(TQVSprite& s, int ticks) {
    Trace t;
    for (int i = 0; i < ticks; i++) {
        s.animate();
        t.ys.push_back(s.io_rect.ii_y);
        t.frames.push_back(s.ii_frame);
    }
    return t;
}

// A fast drop's fall step sets the shared count back to 0, so the slow-drop traces start from a known count.
void resetSharedFallCount() {
    TSprGota fast(nullptr, 2, 0, 5, 0, 20, 1, 0);
    fast.animate();  // pause
    fast.animate();  // one fall step
}

TEST(DropStart, KindSpeedRowAndDelayGiveTheStartState) {
    struct Case {
        int kind, row, top, speed, delay;
        int image, y, state, frame, fallSpeed, slowness, period;
    };
    const Case cases[] = {
        {2, 3, 3, 4, 0, 18, 30, 0, 0, 4, 0, 1},     // forming under the ceiling
        {3, 1, 3, 4, 4, 52, 30, 0, 0, 4, 0, 4},     // a row above the top also forms at the top
        {4, 6, 3, 4, 4, 71, 60, 10, 2, 4, 0, 4},    // below the top: already falling, falling picture
        {5, 3, 3, 102, 2, 35, 30, 0, 0, 1, 2, 2},   // slow: one pixel every second fall tick
        {2, 3, 3, -103, 0, 18, 30, 0, 0, 1, 3, 1},  // the sign of a slow speed does not matter
        {2, 3, 3, 99, 0, 18, 30, 0, 0, 99, 0, 1},
        {2, 3, 3, -99, 0, 18, 30, 0, 0, -99, 0, 1},
        {2, 3, 3, 100, 0, 18, 30, 0, 0, 1, 0, 1},
        {2, 3, 3, 4, -2, 18, 30, 0, 0, 4, 0, 1},  // a negative delay splashes like delay 1
        {6, 3, 3, 4, 0, 0, 30, 0, 0, 4, 0, 1},    // unknown kind: no sequence, picture 0
    };
    for (const Case& c : cases) {
        TSprGota drop(nullptr, c.kind, 4, c.row, c.top, 14, c.speed, c.delay);
        const std::string what = "kind " + std::to_string(c.kind) + " row " + std::to_string(c.row) +
                                 " speed " + std::to_string(c.speed) + " delay " + std::to_string(c.delay);
        EXPECT_EQ(drop.ii_image, c.image) << what;
        EXPECT_EQ(drop.io_rect.ii_x, 40) << what;
        EXPECT_EQ(drop.io_rect.ii_y, c.y) << what;
        EXPECT_EQ(drop.io_rect.ii_width, 20) << what;
        EXPECT_EQ(drop.io_rect.ii_height, 20) << what;
        EXPECT_EQ(drop.ii_state, c.state) << what;
        EXPECT_EQ(drop.ii_frame, c.frame) << what;
        EXPECT_EQ(drop.ii_speed, c.fallSpeed) << what;
        EXPECT_EQ(drop.ii_slowness, c.slowness) << what;
        EXPECT_EQ(drop.ii_period, c.period) << what;
        EXPECT_EQ(drop.ii_top, c.top * 10) << what;
        EXPECT_EQ(drop.ii_bottom, 140) << what;
        EXPECT_EQ(drop.ii_frameDelay, 0) << what;
    }
}

TEST(DropCycle, FormsPausesFallsSplashesAndStartsAgain) {
    struct Case {
        const char* what;
        int speed, delay;
        Trace expected;
    };
    // Top 30, bottom 50. Forming: ticks 1-10, the pause: 11, falling from 12, landing once at or past 50.
    const Case cases[] = {
        {"delay 0 splashes like delay 1",
         10,
         0,
         {{30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 40, 50, 50, 50, 50, 50, 30, 30},
          {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 4, 5, 6, 0, 0}}},
        {"delay 4: a splash picture every 4 ticks",
         10,
         4,
         {{30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 40, 50, 50,
           50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 30, 30},
          {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 0, 0}}},
        {"a step past the floor is put back on it when landing",
         15,
         1,
         {{30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 45, 60, 50, 50},
          {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 4}}},
    };
    for (const Case& c : cases) {
        TSprGota drop(nullptr, 2, 4, 3, 3, 5, c.speed, c.delay);
        Trace t = run(drop, (int)c.expected.ys.size());
        EXPECT_EQ(t.ys, c.expected.ys) << c.what;
        EXPECT_EQ(t.frames, c.expected.frames) << c.what;
        EXPECT_EQ(drop.ii_image, criatura::findKind(2)->anim[drop.ii_frame]) << c.what;
    }
}

TEST(DropCycle, DropBelowTheTopPausesThenFalls) {
    TSprGota drop(nullptr, 5, 4, 6, 3, 8, 5, 0);
    EXPECT_EQ(drop.ii_image, 37);  // the falling picture at once
    Trace t = run(drop, 3);
    EXPECT_EQ(t.ys, (std::vector<int>{60, 65, 70}));
    EXPECT_EQ(t.frames, (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(drop.ii_image, 37);
}

TEST(DropSharedCount, SlowDropsFallOnTheCountAllDropsShare) {
    resetSharedFallCount();
    TSprGota alone(nullptr, 2, 0, 5, 0, 20, 102, 0);
    EXPECT_EQ(run(alone, 7).ys, (std::vector<int>{50, 50, 51, 51, 52, 52, 53}));

    // Two drops animated one after the other each tick: the count runs over both.
    struct Case {
        int speed;
        std::vector<int> first, second;
    };
    const Case cases[] = {
        // With 102 the second drop always completes the count: it falls every tick, the first never.
        {102, {50, 50, 50, 50, 50}, {50, 51, 52, 53, 54}},
        {103, {50, 50, 51, 51, 51, 52, 52}, {50, 50, 50, 51, 51, 51, 52}},
    };
    for (const Case& c : cases) {
        resetSharedFallCount();
        TSprGota first(nullptr, 3, 2, 5, 0, 20, c.speed, 0);
        TSprGota second(nullptr, 4, 6, 5, 0, 20, c.speed, 0);
        std::vector<int> ys1, ys2;
        for (size_t i = 0; i < c.first.size(); i++) {
            first.animate();
            second.animate();
            ys1.push_back(first.io_rect.ii_y);
            ys2.push_back(second.io_rect.ii_y);
        }
        EXPECT_EQ(ys1, c.first) << "speed " << c.speed;
        EXPECT_EQ(ys2, c.second) << "speed " << c.speed;
    }
}

TEST(RockStart, KindRowAndDelayGiveTheStartState) {
    struct Case {
        int kind, delay;
        int image, period;
    };
    const Case cases[] = {{80, 4, 216, 4}, {81, 0, 233, 1}, {81, 1, 233, 1}, {79, 2, 0, 2}};
    for (const Case& c : cases) {
        TSprRoca rock(nullptr, c.kind, 3, 2, 0, 12, 5, c.delay);
        EXPECT_EQ(rock.ii_image, c.image) << "kind " << c.kind;
        EXPECT_EQ(rock.ii_period, c.period) << "delay " << c.delay;
        EXPECT_EQ(rock.io_rect.ii_x, 30);
        EXPECT_EQ(rock.io_rect.ii_y, 20);  // the first fall starts at the row, not at the top
        EXPECT_EQ(rock.io_rect.ii_width, 20);
        EXPECT_EQ(rock.io_rect.ii_height, 20);
        EXPECT_EQ(rock.ii_top, 0);
        EXPECT_EQ(rock.ii_bottom, 120);
        EXPECT_EQ(rock.ii_speed, 5);
        EXPECT_EQ(rock.ii_state, 0);
        EXPECT_EQ(rock.ii_frame, 0);
        EXPECT_EQ(rock.ii_frameDelay, 0);
    }
}

TEST(RockCycle, LandsBreaksEveryPeriodAndFallsAgainFromTheTop) {
    struct Case {
        int delay;
        Trace expected;  // from landing on: the landing tick, then the breaking ticks, then the new fall
    };
    const Case cases[] = {
        {4,
         {{40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40,
           40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 0,  10},
          {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0, 0}}},
        {0, {{40, 40, 40, 40, 40, 40, 0, 10}, {0, 1, 2, 3, 4, 5, 0, 0}}},
    };
    for (const Case& c : cases) {
        TSprRoca rock(nullptr, 80, 3, 2, 0, 4, 10, c.delay);
        EXPECT_EQ(run(rock, 2).ys, (std::vector<int>{30, 40})) << "delay " << c.delay;
        Trace t = run(rock, (int)c.expected.ys.size());
        EXPECT_EQ(t.ys, c.expected.ys) << "delay " << c.delay;
        EXPECT_EQ(t.frames, c.expected.frames) << "delay " << c.delay;
        EXPECT_EQ(rock.ii_image, criatura::findKind(80)->anim[rock.ii_frame]);
    }
}

TEST(BouncingBall, GoesOneStepPastEachSideBeforeTurning) {
    // The rectangle from (60, 20) to (110, 80), speed 1.
    TSprPelotaBota ball(nullptr, 6, 2, 11, 8, 1, 0);
    EXPECT_EQ(ball.ii_minX, 60);
    EXPECT_EQ(ball.ii_minY, 20);
    EXPECT_EQ(ball.ii_maxX, 110);
    EXPECT_EQ(ball.ii_maxY, 80);
    EXPECT_EQ(ball.ii_dx, 1);
    EXPECT_EQ(ball.ii_dy, 1);
    EXPECT_EQ(ball.ii_image, 45);
    std::vector<int> xs, ys;
    for (int i = 0; i < 130; i++) {
        ball.animate();
        xs.push_back(ball.io_rect.ii_x);
        ys.push_back(ball.io_rect.ii_y);
    }
    // Tick n is at index n - 1.
    EXPECT_EQ(xs[49], 110);
    EXPECT_EQ(xs[50], 111);
    EXPECT_EQ(xs[51], 110);
    EXPECT_EQ(xs[102], 59);
    EXPECT_EQ(xs[103], 60);
    EXPECT_EQ(ys[60], 81);
    EXPECT_EQ(ys[61], 80);
    EXPECT_EQ(ys[122], 19);
    EXPECT_EQ(ys[123], 20);
    EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), 111);
    EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), 59);
    EXPECT_EQ(*std::max_element(ys.begin(), ys.end()), 81);
    EXPECT_EQ(*std::min_element(ys.begin(), ys.end()), 19);
}

TEST(BouncingBall, AnimatesWithItsFrameDelay) {
    TSprPelotaBota ball(nullptr, 6, 2, 11, 8, 3, 1);
    EXPECT_EQ(ball.ii_frameDelay, 1);
    std::vector<int> images;
    for (int i = 0; i < 8; i++) {
        ball.animate();
        images.push_back(ball.ii_image);
    }
    EXPECT_EQ(images, (std::vector<int>{45, 46, 46, 47, 47, 46, 46, 45}));
}

TEST(Arrow, FliesRightAndIsBackAtTheStartTheTickAfterTheEnd) {
    struct Case {
        int column, start, end, step;
        std::vector<int> xs;  // the last ticks of a flight and the first of the next
        int skip;             // ticks run before those
    };
    const Case cases[] = {
        {2, 2, 28, 2, {276, 278, 280, 20, 22}, 127},
        {0, 0, 5, 20, {20, 40, 60, 0, 20}, 0},  // passes the end by less than a step
        {10, 2, 5, 3, {20, 23, 26}, 0},         // made beyond its end: back to the start at once
    };
    for (const Case& c : cases) {
        TSprFlecha arrow(nullptr, c.column, 5, c.start, c.end, c.step, 0);
        EXPECT_EQ(arrow.io_rect.ii_y, 50);
        EXPECT_EQ(arrow.ii_startX, c.start * 10);
        EXPECT_EQ(arrow.ii_endX, c.end * 10);
        for (int i = 0; i < c.skip; i++) arrow.animate();
        std::vector<int> xs;
        for (size_t i = 0; i < c.xs.size(); i++) {
            arrow.animate();
            xs.push_back(arrow.io_rect.ii_x);
        }
        EXPECT_EQ(xs, c.xs) << "from column " << c.start << " to " << c.end;
    }
    TSprFlecha arrow(nullptr, 2, 5, 2, 28, 2, 0);
    std::vector<int> images;
    for (int i = 0; i < 5; i++) {
        arrow.animate();
        images.push_back(arrow.ii_image);
    }
    EXPECT_EQ(images, (std::vector<int>{189, 188, 190, 188, 189}));
}

TEST(TrapDrawing, DropAndBallAreSeeThroughRockAndArrowOpaque) {
    TQVBitmap* sheet = TQVBitmap::create(32, 32, 32);
    ASSERT_NE(sheet, nullptr);
    std::unique_ptr<TQVImageBank> bank(TQVImageBank::createStatic(*sheet, 16, 16, 2, 2, false));
    ASSERT_NE(bank, nullptr);
    std::unique_ptr<TQVBitmap> target(TQVBitmap::create(320, 240, 32));
    ASSERT_NE(target, nullptr);
    auto translucent = [&](int image) {
        SDL_Surface* s = bank->getBitmap(image)->getSurface();
        return (s->flags & SDL_SRCALPHA) != 0 && s->format->alpha == 150;
    };
    TSprGota drop(bank.get(), 3, 1, 1, 1, 5, 2, 0);
    TSprPelotaBota ball(bank.get(), 1, 1, 5, 5, 1, 0);
    TSprRoca rock(bank.get(), 80, 1, 1, 1, 5, 2, 0);
    TSprFlecha arrow(bank.get(), 1, 1, 1, 5, 2, 0);
    struct Case {
        TQVSprite* sprite;
        bool seeThrough;
    };
    const Case cases[] = {{&drop, true}, {&ball, true}, {&rock, false}, {&arrow, false}};
    for (const Case& c : cases) {
        EXPECT_TRUE(c.sprite->draw(*target)) << "picture " << c.sprite->ii_image;
        EXPECT_EQ(translucent(c.sprite->ii_image), c.seeThrough) << "picture " << c.sprite->ii_image;
    }
}

// Landing sounds on the real mixer (dummy driver, which plays in real time): a two-second effect is still
// playing when the test counts the busy channels, so each landing shows as one more.
class TrapSoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128), 0) << Mix_GetError();
        wav = ::testing::TempDir() + "zephrel_traps_" + std::to_string(getpid()) + ".wav";
        ASSERT_TRUE(writeSilentWav(wav, 2));
        game = new TZephrelGame();
        ASSERT_TRUE(game->io_sndGota.load(wav.c_str()));
        ASSERT_TRUE(game->io_sndRoca.load(wav.c_str()));
        savedAvailable = TQVGame::ib_soundAvailable;
        savedVolume = TZephrelGame::gi_volume;
        TQVGame::ib_soundAvailable = true;
        TZephrelGame::gi_volume = 77;
    }
    void TearDown() override {
        TQVGame::ib_soundAvailable = savedAvailable;
        TZephrelGame::gi_volume = savedVolume;
        delete game;
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::remove(wav.c_str());
    }
    static void putLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; i++) out.push_back((uint8_t)(value >> (8 * i)));
    }
    // Mono 16-bit silence at 22050 Hz.
    static bool writeSilentWav(const std::string& path, int seconds) {
        const uint32_t dataBytes = 22050 * 2 * seconds;
        std::vector<uint8_t> file;
        file.insert(file.end(), {'R', 'I', 'F', 'F'});
        putLE(file, 36 + dataBytes, 4);
        file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
        putLE(file, 16, 4);
        putLE(file, 1, 2);  // PCM
        putLE(file, 1, 2);  // mono
        putLE(file, 22050, 4);
        putLE(file, 22050 * 2, 4);
        putLE(file, 2, 2);
        putLE(file, 16, 2);
        file.insert(file.end(), {'d', 'a', 't', 'a'});
        putLE(file, dataBytes, 4);
        file.resize(file.size() + dataBytes, 0);
        FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr) return false;
        const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
        return std::fclose(out) == 0 && written;
    }
    // Ticks until the sprite's state says it has just landed.
    static int ticksToLanding(TQVSprite& s, int landedState) {
        for (int i = 1; i <= 200; i++) {
            s.animate();
            if (s.ii_state == landedState) return i;
        }
        return -1;
    }
    std::string wav;
    TZephrelGame* game = nullptr;
    bool savedAvailable = false;
    int savedVolume = 0;
};

TEST_F(TrapSoundTest, DropAndRockPlayOncePerLandingAtTheCurrentVolume) {
    TSprGota drop(nullptr, 2, 4, 3, 3, 5, 10, 0);
    EXPECT_EQ(drop.io_game, game);
    EXPECT_EQ(ticksToLanding(drop, 12), 14);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(game->io_sndGota.isPlaying());
    EXPECT_EQ(Mix_VolumeChunk(game->io_sndGota.getChunk(), -1), 77);
    // Splashing and forming again make no sound; the next landing does.
    EXPECT_EQ(ticksToLanding(drop, 0), 4);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(ticksToLanding(drop, 12), 14);
    EXPECT_EQ(Mix_Playing(-1), 2);

    Mix_HaltChannel(-1);
    TZephrelGame::gi_volume = 30;
    TSprRoca rock(nullptr, 81, 3, 2, 0, 4, 10, 0);
    EXPECT_EQ(rock.io_game, game);
    EXPECT_EQ(ticksToLanding(rock, 1), 3);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(game->io_sndRoca.isPlaying());
    EXPECT_EQ(Mix_VolumeChunk(game->io_sndRoca.getChunk(), -1), 30);
    EXPECT_EQ(ticksToLanding(rock, 0), 6);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(ticksToLanding(rock, 1), 5);  // from the top, 0 to 40 by 10
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(TrapSoundTest, NoSoundWithoutSoundOrWithoutTheApplication) {
    TQVGame::ib_soundAvailable = false;
    TSprGota drop(nullptr, 2, 4, 3, 3, 5, 10, 0);
    TSprRoca rock(nullptr, 80, 3, 2, 0, 4, 10, 0);
    EXPECT_EQ(ticksToLanding(drop, 12), 14);
    EXPECT_EQ(ticksToLanding(rock, 1), 3);
    EXPECT_EQ(Mix_Playing(-1), 0);

    // Traps made while no application exists keep working silently.
    TQVGame::ib_soundAvailable = true;
    delete game;
    game = nullptr;
    TSprGota lonelyDrop(nullptr, 2, 4, 3, 3, 5, 10, 0);
    TSprRoca lonelyRock(nullptr, 80, 3, 2, 0, 4, 10, 0);
    EXPECT_EQ(lonelyDrop.io_game, nullptr);
    EXPECT_EQ(ticksToLanding(lonelyDrop, 12), 14);
    EXPECT_EQ(ticksToLanding(lonelyRock, 1), 3);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
