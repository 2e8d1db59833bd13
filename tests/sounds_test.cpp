// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Every sound the game loads decodes in the mixer, has a length that suits its use, stays below full scale
// at a loudness comparable to the others, and meets silence at its ends (and so at its loop point).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "SDL.h"
#include "SDL_mixer.h"

namespace {

struct SoundCase {
    const char* path;
    double minSeconds, maxSeconds;
    bool loops;  // played over and over (the footsteps, the music, the anthems)
};

// Lengths follow the game: the cry lasts about the hero's 26-frame fade, the slide about a door sliding away
// at one row a frame, and the music and anthems loop for a good while before repeating.
// clang-format off
const SoundCase kSounds[] = {
    {"Data/Sonidos/gota.wav", 0.08, 0.5, false},
    {"Data/Sonidos/roca.wav", 0.2, 1.2, false},
    {"Data/Sonidos/camina.wav", 0.25, 1.0, true},
    {"Data/Sonidos/salto.wav", 0.15, 0.8, false},
    {"Data/Sonidos/caida.wav", 0.3, 1.5, false},
    {"Data/Sonidos/tesoro.wav", 0.3, 2.0, false},
    {"Data/Sonidos/scroll.wav", 1.0, 2.0, false},
    {"Data/Sonidos/teletransporte.wav", 0.5, 2.5, false},
    {"Data/Sonidos/grito.wav", 0.5, 1.0, false},
    {"Data/Sonidos/musica.ogg", 60, 180, true},
    {"Data/Idioma/Himnos/espana.ogg", 15, 90, true},
    {"Data/Idioma/Himnos/inglaterra.ogg", 15, 90, true},
    {"Data/Idioma/Himnos/francia.ogg", 15, 90, true},
    {"Data/Idioma/Himnos/alemania.ogg", 15, 90, true},
    // The consoles' versions: mono at half the rate, the same music.
    {"Data-console/Sonidos/musica.ogg", 60, 180, true},
    {"Data-console/Idioma/Himnos/espana.ogg", 15, 90, true},
    {"Data-console/Idioma/Himnos/inglaterra.ogg", 15, 90, true},
    {"Data-console/Idioma/Himnos/francia.ogg", 15, 90, true},
    {"Data-console/Idioma/Himnos/alemania.ogg", 15, 90, true},
};
// clang-format on

constexpr int kRate = 22050;
constexpr int kChannels = 2;

std::string caseName(const ::testing::TestParamInfo<SoundCase>& info) {
    std::string name = info.param.path;
    const bool console = name.compare(0, 13, "Data-console/") == 0;
    name = (console ? "console_" : "") + name.substr(name.rfind('/') + 1);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<unsigned char> readBytes(const char* path, size_t max) {
    std::vector<unsigned char> bytes(max);
    FILE* f = std::fopen(path, "rb");
    if (!f) return {};
    bytes.resize(std::fread(bytes.data(), 1, max, f));
    std::fclose(f);
    return bytes;
}

class SoundFile : public ::testing::TestWithParam<SoundCase> {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024), 0) << Mix_GetError();
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        ASSERT_EQ(freq, kRate);
        ASSERT_EQ(format, AUDIO_S16SYS);
        ASSERT_EQ(channels, kChannels);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_Quit();
    }

    // The decoded samples as the mixer will play them: interleaved stereo, 16-bit.
    std::vector<int16_t> decode() {
        Mix_Chunk* chunk = Mix_LoadWAV(GetParam().path);
        EXPECT_NE(chunk, nullptr) << GetParam().path << ": " << Mix_GetError();
        if (!chunk) return {};
        const int16_t* data = reinterpret_cast<const int16_t*>(chunk->abuf);
        std::vector<int16_t> samples(data, data + chunk->alen / 2);
        Mix_FreeChunk(chunk);
        return samples;
    }
};

TEST_P(SoundFile, IsStoredAt22050HzIn16BitOrVorbisOrForTheConsoles) {
    const std::string path = GetParam().path;
    if (endsWith(path, ".wav")) {
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &buffer, &length), nullptr) << SDL_GetError();
        SDL_FreeWAV(buffer);
        EXPECT_EQ(spec.freq, kRate);
        EXPECT_EQ(spec.format, AUDIO_S16LSB);
        EXPECT_TRUE(spec.channels == 1 || spec.channels == 2);
    } else {
        // The first Ogg page carries the Vorbis identification header: channels and sample rate.
        const std::vector<unsigned char> b = readBytes(path.c_str(), 128);
        ASSERT_GE(b.size(), 58u);
        ASSERT_EQ(std::string(b.begin(), b.begin() + 4), "OggS");
        const size_t packet = 27 + b[26];
        ASSERT_EQ(std::string(b.begin() + packet + 1, b.begin() + packet + 7), "vorbis");
        const unsigned channels = b[packet + 11];
        const uint32_t rate =
            b[packet + 12] | b[packet + 13] << 8 | b[packet + 14] << 16 | b[packet + 15] << 24;
        if (path.compare(0, 13, "Data-console/") == 0) {
            EXPECT_EQ(channels, 1u);
            EXPECT_EQ(rate, static_cast<uint32_t>(kRate / 2));
        } else {
            EXPECT_TRUE(channels == 1 || channels == 2);
            EXPECT_EQ(rate, static_cast<uint32_t>(kRate));
        }
    }
}

TEST_P(SoundFile, LastsAsLongAsItsUseNeeds) {
    const std::vector<int16_t> samples = decode();
    const double seconds = samples.size() / double(kChannels * kRate);
    EXPECT_GE(seconds, GetParam().minSeconds);
    EXPECT_LE(seconds, GetParam().maxSeconds);
}

TEST_P(SoundFile, PeaksBelowFullScaleAtAComparableLoudness) {
    const std::vector<int16_t> samples = decode();
    ASSERT_FALSE(samples.empty());
    int peak = 0;
    double energy = 0;
    for (int16_t s : samples) {
        peak = std::max(peak, std::abs(int(s)));
        energy += double(s) * s;
    }
    const double peakDb = 20 * std::log10(peak / 32768.0);
    const double rmsDb = 20 * std::log10(std::sqrt(energy / samples.size()) / 32768.0);
    EXPECT_LT(peakDb, -1.0) << "too close to clipping";
    EXPECT_GT(peakDb, -20.0) << "too quiet";
    EXPECT_GT(rmsDb, -28.0) << "much quieter than the other sounds";
    EXPECT_LT(rmsDb, -12.0) << "much louder than the other sounds";
}

// A sound starts from silence and dies away to it, so neither its start nor its end clicks. A looping sound
// also jumps from its end back to its start: both ends stay near silence for a while, so the seam is smooth.
TEST_P(SoundFile, StartsAndEndsNearSilence) {
    const std::vector<int16_t> samples = decode();
    const size_t window = kChannels * kRate / 1000;  // 1 ms
    ASSERT_GT(samples.size(), 2 * window);
    auto loudest = [&](size_t from) {
        int m = 0;
        for (size_t i = from; i < from + window; ++i) m = std::max(m, std::abs(int(samples[i])));
        return m;
    };
    const int silent = 32768 / 100;      // -40 dBFS
    const int nearSilence = 32768 / 50;  // -34 dBFS
    EXPECT_LT(std::abs(int(samples.front())), silent);
    EXPECT_LT(std::abs(int(samples.back())), silent);
    EXPECT_LT(loudest(samples.size() - window), nearSilence) << "end";
    if (GetParam().loops) {
        EXPECT_LT(loudest(0), nearSilence) << "start";
    }
}

INSTANTIATE_TEST_SUITE_P(GameSounds, SoundFile, ::testing::ValuesIn(kSounds), caseName);

}  // namespace
