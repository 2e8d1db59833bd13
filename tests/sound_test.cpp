// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Sound effects and music on the mixer, under the dummy audio driver, with a WAV and an OGG the test writes.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "sound/oggwriter.h"
#include "tqvogg.h"
#include "tqvsound.h"

namespace {

const int kRate = 22050;

// Each test opens the mixer itself, so a missing device fails the test instead of skipping it. The tests are
// headless by design: without a driver chosen from outside they use the dummy one, which plays in real time.
class MixerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16LSB, 2, 128), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

std::string tempPath(const char* name) {
    return ::testing::TempDir() + "zephrel_sound_" + std::to_string(getpid()) + "_" + name;
}

void putLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; i++) out.push_back((uint8_t)(value >> (8 * i)));
}

// A mono 16-bit tone with its RIFF header written out field by field.
bool writeToneWav(const std::string& path, int milliseconds) {
    const uint32_t samples = kRate * milliseconds / 1000;
    const uint32_t dataBytes = samples * 2;
    std::vector<uint8_t> file;
    file.insert(file.end(), {'R', 'I', 'F', 'F'});
    putLE(file, 36 + dataBytes, 4);
    file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLE(file, 16, 4);         // format chunk size
    putLE(file, 1, 2);          // PCM
    putLE(file, 1, 2);          // mono
    putLE(file, kRate, 4);      // sample rate
    putLE(file, kRate * 2, 4);  // bytes per second
    putLE(file, 2, 2);          // block align
    putLE(file, 16, 2);         // bits per sample
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    putLE(file, dataBytes, 4);
    for (uint32_t i = 0; i < samples; i++)
        putLE(file, (uint16_t)(int16_t)(8000 * std::sin(2 * 3.14159265 * 440 * i / kRate)), 2);
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    return std::fclose(out) == 0 && written;
}

// Polls until the condition holds or the time is up; the dummy driver plays in real time.
bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
    const Uint32 end = SDL_GetTicks() + timeoutMs;
    while (!condition()) {
        if (SDL_GetTicks() > end) return false;
        SDL_Delay(5);
    }
    return true;
}

class SoundTest : public MixerTest {
  protected:
    void SetUp() override {
        MixerTest::SetUp();
        if (HasFatalFailure()) return;
        shortWav = tempPath("short.wav");
        ASSERT_TRUE(writeToneWav(shortWav, 120));
    }
    void TearDown() override {
        unlink(shortWav.c_str());
        MixerTest::TearDown();
    }
    std::string shortWav;
};

TEST_F(SoundTest, OneShotPlaysAndEndsOnItsOwn) {
    TQVSound sound;
    ASSERT_TRUE(sound.load(shortWav.c_str()));
    EXPECT_EQ(sound.getChannel(), -1);
    EXPECT_FALSE(sound.isPlaying());
    sound.play(false, 100, 127);
    ASSERT_NE(sound.getChannel(), -1);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_TRUE(waitFor([&] { return !sound.isPlaying(); }, 2000)) << "a 120 ms effect should end";
}

TEST_F(SoundTest, LoopedPlayKeepsGoingUntilStopped) {
    TQVSound sound;
    ASSERT_TRUE(sound.load(shortWav.c_str()));
    sound.play(true, 100, 127);
    const int channel = sound.getChannel();
    ASSERT_NE(channel, -1);
    SDL_Delay(300);  // more than twice the tone's length
    EXPECT_TRUE(sound.isPlaying());
    sound.stop();
    EXPECT_EQ(sound.getChannel(), -1);
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_EQ(Mix_Playing(channel), 0);
}

TEST_F(SoundTest, StopAfterTheEffectEndedKeepsTheChannelAndHaltsNothing) {
    TQVSound loop, once;
    ASSERT_TRUE(loop.load(shortWav.c_str()));
    ASSERT_TRUE(once.load(shortWav.c_str()));
    loop.play(true, 64, 127);
    once.play(false, 64, 127);
    const int channel = once.getChannel();
    ASSERT_NE(channel, -1);
    ASSERT_NE(channel, loop.getChannel());
    ASSERT_TRUE(waitFor([&] { return !once.isPlaying(); }, 2000));
    once.stop();
    EXPECT_EQ(once.getChannel(), channel);
    EXPECT_TRUE(loop.isPlaying());
}

// The mixer lends a finished effect's channel to the next one: the first sound must neither report nor halt
// the effect that now plays there (the hero's landing used to silence the treasure chime this way).
TEST_F(SoundTest, AFinishedSoundLeavesTheEffectOnItsOldChannelAlone) {
    ASSERT_EQ(Mix_AllocateChannels(1), 1);  // one channel, so the second effect must take the first's
    TQVSound first, second;
    ASSERT_TRUE(first.load(shortWav.c_str()));
    ASSERT_TRUE(second.load(shortWav.c_str()));
    first.play(false, 64, 127);
    const int channel = first.getChannel();
    ASSERT_NE(channel, -1);
    ASSERT_TRUE(waitFor([&] { return Mix_Playing(channel) == 0; }, 2000));
    second.play(true, 64, 127);
    ASSERT_EQ(second.getChannel(), channel);

    EXPECT_FALSE(first.isPlaying());
    first.stop();
    EXPECT_TRUE(second.isPlaying());
    EXPECT_EQ(Mix_Playing(channel), 1);
    // The sound that owns the channel still stops its own effect.
    second.stop();
    EXPECT_FALSE(second.isPlaying());
    EXPECT_EQ(Mix_Playing(channel), 0);
    Mix_AllocateChannels(MIX_CHANNELS);
}

TEST_F(SoundTest, VolumeIsClampedToTheMixerMaximum) {
    struct Case {
        int asked, set;
    };
    const Case cases[] = {{200, 128}, {128, 128}, {129, 128}, {64, 64}, {0, 0}};
    TQVSound sound;
    ASSERT_TRUE(sound.load(shortWav.c_str()));
    for (const Case& c : cases) {
        sound.play(false, c.asked, 127);
        EXPECT_EQ(Mix_VolumeChunk(sound.getChunk(), -1), c.set) << "asked " << c.asked;
        sound.stop();
    }
}

TEST_F(SoundTest, SecondLoadWhilePlayingHaltsTheOldEffectFirst) {
    TQVSound sound;
    ASSERT_TRUE(sound.load(shortWav.c_str()));
    sound.play(true, 100, 127);
    const int channel = sound.getChannel();
    ASSERT_NE(channel, -1);
    ASSERT_EQ(Mix_Playing(channel), 1);
    ASSERT_TRUE(sound.load(shortWav.c_str()));
    EXPECT_EQ(Mix_Playing(channel), 0);
    EXPECT_EQ(sound.getChannel(), -1);
    EXPECT_NE(sound.getChunk(), nullptr);
    sound.play(false, 100, 127);
    EXPECT_TRUE(sound.isPlaying());
}

TEST_F(SoundTest, DeletingAPlayingSoundHaltsItsChannel) {
    TQVSound* sound = new TQVSound();
    ASSERT_TRUE(sound->load(shortWav.c_str()));
    sound->play(true, 100, 127);
    const int channel = sound->getChannel();
    ASSERT_NE(channel, -1);
    delete sound;
    EXPECT_EQ(Mix_Playing(channel), 0);
}

TEST_F(SoundTest, EmptySoundIgnoresEveryCall) {
    TQVSound sound;
    EXPECT_FALSE(sound.load("Data/Sonidos/no-such-effect.wav"));
    EXPECT_EQ(sound.getChunk(), nullptr);
    sound.play(true, 100, 127);
    EXPECT_EQ(sound.getChannel(), -1);
    EXPECT_FALSE(sound.isPlaying());
    sound.stop();
    sound.unload();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundTest, WithoutAnOpenMixerLoadsFailAndCallsAreHarmless) {
    Mix_CloseAudio();
    TQVSound sound;
    EXPECT_FALSE(sound.load(shortWav.c_str()));
    sound.play(false, 100, 127);
    EXPECT_FALSE(sound.isPlaying());
    sound.stop();
    TQVOgg music;
    music.play(true, 100);
    EXPECT_FALSE(music.isPlaying());
    music.stop();
    music.close();
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16LSB, 2, 128), 0) << Mix_GetError();
}

class MusicTest : public MixerTest {
  protected:
    void SetUp() override {
        MixerTest::SetUp();
        if (HasFatalFailure()) return;
        piece = tempPath("piece.ogg");
        ASSERT_TRUE(writeToneOgg(piece.c_str(), kRate, 250, 330.0));
    }
    void TearDown() override {
        unlink(piece.c_str());
        MixerTest::TearDown();
    }
    std::string piece;
};

TEST_F(MusicTest, PlayedOnceItEndsAndReportsSo) {
    TQVOgg music;
    ASSERT_TRUE(music.load(piece.c_str())) << Mix_GetError();
    EXPECT_FALSE(music.isPlaying());
    music.play(false, 100);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(Mix_VolumeMusic(-1), 100);  // set after the start
    EXPECT_TRUE(waitFor([&] { return !music.isPlaying(); }, 3000)) << "a 250 ms piece should end";
}

TEST_F(MusicTest, LoopedPlaysPastItsEndUntilStopped) {
    TQVOgg music;
    ASSERT_TRUE(music.load(piece.c_str())) << Mix_GetError();
    music.play(true, 40);
    SDL_Delay(600);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(Mix_VolumeMusic(-1), 40);
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_NE(music.getMusic(), nullptr);  // stopping keeps the piece
}

TEST_F(MusicTest, DeletingPlayingMusicStopsIt) {
    TQVOgg* music = new TQVOgg();
    ASSERT_TRUE(music->load(piece.c_str())) << Mix_GetError();
    music->play(true, 100);
    ASSERT_EQ(Mix_PlayingMusic(), 1);
    delete music;
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// One music stream: another object's load, stop or close halts what plays.
TEST_F(MusicTest, AnyLoadedObjectHaltsTheSharedStream) {
    const std::vector<std::pair<const char*, std::function<void(TQVOgg&, const char*)>>> cases = {
        {"load", [](TQVOgg& other, const char* path) { other.load(path); }},
        {"stop", [](TQVOgg& other, const char*) { other.stop(); }},
        {"close", [](TQVOgg& other, const char*) { other.close(); }},
    };
    for (const auto& c : cases) {
        TQVOgg playing, other;
        ASSERT_TRUE(playing.load(piece.c_str())) << Mix_GetError();
        ASSERT_TRUE(other.load(piece.c_str())) << Mix_GetError();
        playing.play(true, 100);
        ASSERT_TRUE(playing.isPlaying());
        c.second(other, piece.c_str());
        EXPECT_FALSE(playing.isPlaying()) << c.first;
    }
}

TEST_F(MusicTest, MissingPieceLeavesAnEmptyPlayer) {
    TQVOgg music;
    ASSERT_TRUE(music.load(piece.c_str()));
    EXPECT_FALSE(music.load("Data/Sonidos/no-such-piece.ogg"));
    EXPECT_EQ(music.getMusic(), nullptr);
    music.play(true, 100);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
