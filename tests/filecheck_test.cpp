// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Data files someone else may have planted: headers that lie, files that never end, things that are not
// files. The checks run on the game's own files and on damaged copies of them, and the loaders refuse what
// the checks refuse, quickly and without a fault.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tqvbitmap.h"
#include "tqvfilecheck.h"
#include "tqvogg.h"
#include "tqvsound.h"
#include "zephrel_config.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write((const char*)bytes.data(), bytes.size());
}

void putLE(Bytes& b, size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; i++) b[at + i] = (unsigned char)(v >> (8 * i));
}

void putBE(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = (unsigned char)(v >> (8 * (3 - i)));
}

uint32_t crc32Of(const unsigned char* p, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; i++) {
        crc ^= p[i];
        for (int k = 0; k < 8; k++) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// A PNG whose header says width x height, its checksum made right so that libpng believes it.
Bytes pngClaiming(Bytes png, uint32_t width, uint32_t height) {
    putBE(png, 16, width);
    putBE(png, 20, height);
    putBE(png, 29, crc32Of(png.data() + 12, 17));
    return png;
}

class FileCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = ::testing::TempDir() + "zephrel_filecheck_" + std::to_string(getpid());
        ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0); }
    std::string dir;
};

TEST_F(FileCheck, EveryShippedFilePassesItsCheck) {
    for (const char* sound :
         {"caida", "camina", "gota", "grito", "roca", "salto", "tesoro", "teletransporte"}) {
        const Bytes bytes = readFile(std::string("Data/Sonidos/") + sound + ".wav");
        ASSERT_FALSE(bytes.empty()) << sound;
        EXPECT_EQ(qvCheckWav(bytes.data(), bytes.size()), nullptr) << sound;
    }
    for (const char* music : {"Sonidos/musica", "Idioma/Himnos/espana", "Idioma/Himnos/alemania"}) {
        const Bytes bytes = readFile(std::string("Data/") + music + ".ogg");
        ASSERT_FALSE(bytes.empty()) << music;
        EXPECT_EQ(qvOggLength(bytes.data(), bytes.size()), bytes.size()) << music;
    }
    for (const char* picture : {"Fonts/FuenteMulti", "Idioma/banderas", "Graficos/criaturas", "icono"}) {
        const Bytes bytes = readFile(std::string("Data/") + picture + ".png");
        ASSERT_FALSE(bytes.empty()) << picture;
        EXPECT_EQ(qvCheckPicture(bytes.data(), bytes.size()), nullptr) << picture;
    }
}

// Headers that keep the RIFF magic and lie: a rate of 0 or 1 overflowed SDL's converter and crashed the game.
TEST_F(FileCheck, WavHeadersThatLieAreRefused) {
    const Bytes good = readFile("Data/Sonidos/gota.wav");
    ASSERT_GT(good.size(), 44u);
    ASSERT_EQ(std::string(good.begin() + 12, good.begin() + 16), "fmt ");
    const struct {
        const char* what;
        size_t at;
        uint32_t value;
        int bytes;
    } lies[] = {
        {"rate 0", 24, 0, 4},
        {"rate 1", 24, 1, 4},
        {"rate 1 MHz", 24, 1000000, 4},
        {"no channels", 22, 0, 2},
        {"nine channels", 22, 9, 2},
        {"12 bits", 34, 12, 2},
        {"compressed", 20, 2, 2},
        {"block align 0", 32, 0, 2},
        {"format size 4", 16, 4, 4},
        {"format past the end", 16, 0x7FFFFFF0, 4},
        {"not WAVE", 8, 0x45564157 + 1, 4},
    };
    for (const auto& lie : lies) {
        Bytes bad = good;
        putLE(bad, lie.at, lie.value, lie.bytes);
        EXPECT_NE(qvCheckWav(bad.data(), bad.size()), nullptr) << lie.what;
    }
    // The data chunk is the last: its size may not run past the end of the file, and the file may not stop
    // before it.
    Bytes cut(good.begin(), good.end() - 10);
    EXPECT_NE(qvCheckWav(cut.data(), cut.size()), nullptr) << "cut";
    Bytes header(good.begin(), good.begin() + 36);
    EXPECT_NE(qvCheckWav(header.data(), header.size()), nullptr) << "no data chunk";
    EXPECT_EQ(qvCheckWav(good.data(), good.size()), nullptr);
}

TEST_F(FileCheck, OggStreamEndsAtItsLastWholePage) {
    const Bytes music = readFile("Data/Idioma/Himnos/francia.ogg");
    ASSERT_GT(music.size(), 10000u);
    Bytes padded = music;
    padded.resize(music.size() + 100000, 0);
    EXPECT_EQ(qvOggLength(padded.data(), padded.size()), music.size());
    // A page cut in the middle is left out with all that follows.
    const size_t cutAt = music.size() / 2;
    const size_t length = qvOggLength(music.data(), cutAt);
    EXPECT_GT(length, 0u);
    EXPECT_LE(length, cutAt);
    EXPECT_EQ(std::string(music.begin() + length, music.begin() + length + 4), "OggS");
    const Bytes zeros(4096, 0);
    EXPECT_EQ(qvOggLength(zeros.data(), zeros.size()), 0u);
}

TEST_F(FileCheck, PicturesPromisingTooManyPixelsAreRefusedBeforeDecoding) {
    const Bytes png = readFile("Data/Idioma/cursor.png");
    ASSERT_GT(png.size(), 33u);
    const struct {
        uint32_t width, height;
        bool fine;
    } sizes[] = {{670, 15, true},  {4096, 1024, true},  {12000, 12000, false}, {4097, 1, false},
                 {1, 4097, false}, {4096, 4096, false}, {0, 10, false},        {0x80000000u, 1, false}};
    for (const auto& s : sizes) {
        const Bytes claim = pngClaiming(png, s.width, s.height);
        EXPECT_EQ(qvCheckPicture(claim.data(), claim.size()) == nullptr, s.fine)
            << s.width << "x" << s.height;
    }
    // An 8x8 BMP of 24 bits stored top-down, and what a few bytes must not claim.
    Bytes bmp(54 + 8 * 24, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    putLE(bmp, 10, 54, 4);
    putLE(bmp, 14, 40, 4);
    putLE(bmp, 18, 8, 4);
    putLE(bmp, 22, (uint32_t)-8, 4);
    putLE(bmp, 26, 1, 2);
    putLE(bmp, 28, 24, 2);
    EXPECT_EQ(qvCheckPicture(bmp.data(), bmp.size()), nullptr);
    const struct {
        const char* what;
        size_t at;
        uint32_t value;
        int bytes;
    } bmpLies[] = {
        {"too tall", 22, (uint32_t)-100000, 4},
        {"rows past the end", 22, 9, 4},
        {"run-length coded", 30, 1, 4},
        {"no planes", 26, 0, 2},
        {"7 bits", 28, 7, 2},
        {"old short header", 14, 12, 4},
    };
    for (const auto& lie : bmpLies) {
        Bytes bad = bmp;
        putLE(bad, lie.at, lie.value, lie.bytes);
        EXPECT_NE(qvCheckPicture(bad.data(), bad.size()), nullptr) << lie.what;
    }
    const Bytes tiny = readFile(ZEPHREL_SOURCE_DIR "/tests/fuzz/tiny.bmp");
    EXPECT_EQ(qvCheckPicture(tiny.data(), tiny.size()), nullptr);
    const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
    EXPECT_NE(qvCheckPicture(gif.data(), gif.size()), nullptr);

    // Through the loader: the 12000-pixel PNG bomb is refused at once, the real picture still loads.
    const std::string bomb = dir + "/bomb.png", real = dir + "/cursor.png";
    writeFile(bomb, pngClaiming(png, 12000, 12000));
    writeFile(real, png);
    EXPECT_EQ(TQVBitmap::loadSurface(bomb.c_str()), nullptr);
    SDL_Surface* loaded = TQVBitmap::loadSurface(real.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_FreeSurface(loaded);
}

TEST_F(FileCheck, ReadingTakesOnlyRegularFilesUnderTheCap) {
    const std::string plain = dir + "/plain", pipe = dir + "/pipe", zero = dir + "/zero",
                      none = dir + "/none";
    writeFile(plain, Bytes(100, 7));
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    Bytes out;
    const struct {
        std::string path;
        size_t cap;
        QVRead want;
        size_t size;
    } cases[] = {
        {plain, 100, QVRead::OK, 100},
        {plain, 99, QVRead::TOO_LARGE, 0},
        {pipe, 100, QVRead::NOT_REGULAR, 0},
        {zero, 100, QVRead::NOT_REGULAR, 0},
        {dir, 100, QVRead::NOT_REGULAR, 0},
        {none, 100, QVRead::MISSING, 0},
        {plain + "/below", 100, QVRead::MISSING, 0},
    };
    for (const auto& c : cases) {
        alarm(20);  // a read that blocks fails the test instead of hanging it
        EXPECT_EQ(qvReadFile(c.path.c_str(), c.cap, out), c.want) << c.path << " cap " << c.cap;
        EXPECT_EQ(out.size(), c.size) << c.path;
        alarm(0);
    }
    EXPECT_EQ(qvReadFileStart(plain.c_str(), 10, out), QVRead::OK);
    EXPECT_EQ(out, Bytes(10, 7));
}

// The desktop settings file: a pipe used to block the start for ever and /dev/zero to take all the memory.
TEST_F(FileCheck, DesktopSettingsReadOnlyFromASmallRegularFile) {
    const std::string path = dir + "/config-desktop";
    const struct {
        const char* what;
        std::function<void()> make;
        TZephrelConfig::Lectura want;
    } cases[] = {
        {"written",
         [&] {
             writeFile(path, Bytes({'s', 'c', 'a', 'l', 'e', ' ', '3', '\n'}));
         },
         TZephrelConfig::LEIDO},
        {"missing", [] {}, TZephrelConfig::AUSENTE},
        {"pipe", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, TZephrelConfig::ILEGIBLE},
        {"endless", [&] { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }, TZephrelConfig::ILEGIBLE},
        {"folder", [&] { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); }, TZephrelConfig::ILEGIBLE},
        {"huge", [&] { writeFile(path, Bytes(TZephrelDesktopConfig::kMaxFileSize + 1, '\n')); },
         TZephrelConfig::ILEGIBLE},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(std::system(("rm -rf '" + path + "'").c_str()), 0);
        c.make();
        TZephrelDesktopConfig config;
        alarm(20);
        EXPECT_EQ(config.leer(path.c_str()), c.want) << c.what;
        alarm(0);
        EXPECT_EQ(config.ii_escala, c.want == TZephrelConfig::LEIDO ? 3 : 0) << c.what;
    }
}

class LoaderCheck : public FileCheck {
  protected:
    void SetUp() override {
        FileCheck::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        FileCheck::TearDown();
    }
};

// The 144-byte WAV of a rate of 0 crashed the game at start; now it is a sound that stays silent.
TEST_F(LoaderCheck, ALyingWavIsRefusedAndARealOneLoads) {
    Bytes wav(44 + 100, 0);
    const char* text = "RIFF....WAVEfmt ";
    std::copy(text, text + 16, wav.begin());
    putLE(wav, 4, (uint32_t)wav.size() - 8, 4);
    putLE(wav, 16, 16, 4);
    putLE(wav, 20, 1, 2);
    putLE(wav, 22, 1, 2);
    putLE(wav, 24, 0, 4);
    putLE(wav, 28, 0, 4);
    putLE(wav, 32, 2, 2);
    putLE(wav, 34, 16, 2);
    wav[36] = 'd', wav[37] = 'a', wav[38] = 't', wav[39] = 'a';
    putLE(wav, 40, 100, 4);
    const std::string bad = dir + "/bad.wav";
    writeFile(bad, wav);
    TQVSound sound;
    EXPECT_FALSE(sound.load(bad.c_str()));
    EXPECT_TRUE(sound.load("Data/Sonidos/gota.wav"));
}

// Zeros after the music had libvorbis read them again and again (a gigabyte of them never finished); the
// stream now ends at its last page and plays.
TEST_F(LoaderCheck, MusicPaddedWithZerosLoadsAndPlays) {
    Bytes music = readFile("Data/Idioma/Himnos/francia.ogg");
    music.resize(music.size() + (8u << 20), 0);
    const std::string padded = dir + "/padded.ogg", huge = dir + "/huge.ogg";
    writeFile(padded, music);
    TQVOgg ogg;
    ASSERT_TRUE(ogg.load(padded.c_str()));
    ogg.play(false, 64);
    EXPECT_TRUE(ogg.isPlaying());
    ogg.close();
    // Beyond the cap the file is not read at all.
    ASSERT_EQ(truncate(padded.c_str(), (off_t)kQVMaxMusicBytes + 1), 0);
    EXPECT_FALSE(ogg.load(padded.c_str()));
}

}  // namespace
