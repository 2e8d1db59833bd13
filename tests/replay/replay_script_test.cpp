// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The driver's script parser and picture writer against hostile input, in-process.
#include "replay_script.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "replay_driver.h"

namespace {

std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; i++) text += line;
    return text;
}

// Each script is accepted (error empty) or refused with an error that begins as given.
TEST(ReplayScriptTest, ScriptsAcceptedOrRefusedWithTheirLine) {
    const struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        // Counts: digits only, 0 to 10,000,000; nothing wraps.
        {"wait 0\nwait 10000000\nhold LEFT 0007\n", ""},
        {"wait 10000001\n", "line 1: FRAMES is a whole number from 0 to 10000000, not '10000001'"},
        {"# big\nhold RIGHT 4294967297\n", "line 2: FRAMES is a whole number"},
        {"wait 99999999999999999999999\n", "line 1: FRAMES is a whole number"},
        {"wait -1\n", "line 1: FRAMES is a whole number"},
        {"wait +5\n", "line 1: FRAMES is a whole number"},
        {"wait 5x\n", "line 1: FRAMES is a whole number"},
        {repeated("wait 10000000\n", 10) + "trace\nexpect frame 100000000\n", ""},
        {repeated("wait 10000000\n", 10) + "focus lost\n",
         "line 11: the script runs more than 100000000 frames"},
        // KEYS: no empty name anywhere, none twice.
        {"hold RIGHT+LONG_JUMP+KEY_p 3\npress KEY_SPACE\ndown KEY_F10\nup KEY_F10\n", ""},
        {"hold LEFT+ 5\n", "line 1: empty key name in 'LEFT+'"},
        {"hold +LEFT 5\n", "line 1: empty key name in '+LEFT'"},
        {"wait 1\n\npress LEFT++RIGHT\n", "line 3: empty key name in 'LEFT++RIGHT'"},
        {"down +\n", "line 1: empty key name"},
        {"up LEFT+RIGHT+LEFT\n", "line 1: key 'LEFT' named twice in 'LEFT+RIGHT+LEFT'"},
        {"hold SIDEWAYS 3\n", "line 1: unknown key 'SIDEWAYS'"},
        // expect: the field is checked before anything runs.
        {"expect frame 0\nexpect paused 0\nexpect config.previous-language -\nexpect visited 3\n", ""},
        {"wait 1\nexpect bogus 1\n", "line 2: no trace field 'bogus'"},
        {"expect config.bogus 1\n", "line 1: no trace field 'config.bogus'"},
        // Words: too many are refused without being collected, a NUL byte is no text.
        {"wait 1 2 3 4 5 6 7 8\n", "line 1: usage: wait FRAMES"},
        {std::string("wait 1\nshot a") + '\0' + "b.png\n", "line 2: a NUL byte"},
        {"\r\nwait 1\r\n  # only a comment\r\ntrace\r\n", ""},
        // The whole script: at most 100,000 commands and 4 MiB.
        {repeated("trace\n", 100000) + "\n# the end\n", ""},
        {repeated("trace\n", 100000) + "wait 0\n", "line 100001: more than 100000 commands"},
        {std::string(4 << 20, '\n'), ""},
        {std::string((4 << 20) + 1, '\n'), "the script is larger than 4194304 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        std::vector<ReplayCommand> commands;
        std::string error;
        const bool ok = parseReplayScript(c.text, commands, error);
        EXPECT_EQ(ok, c.error.empty()) << error;
        if (!c.error.empty()) {
            EXPECT_EQ(error.compare(0, c.error.size(), c.error), 0) << error;
        }
    }
}

// A picture written to a full disk: the failure names the file, the picture is unlocked again and can
// still be saved elsewhere.
TEST(ReplayPngTest, FullDiskReportedAndPictureLeftUnlocked) {
    struct stat st;
    if (stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode)) GTEST_SKIP() << "no /dev/full here";
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
    ASSERT_NE(picture, nullptr);
    // Noise, so the encoded picture is far larger than the output's buffer: the write fails while the rows
    // are being encoded, with the picture locked.
    uint32_t noise = 12345;
    SDL_LockSurface(picture);
    for (int y = 0; y < picture->h; y++)
        for (int x = 0; x < picture->w; x++) {
            noise = noise * 1664525u + 1013904223u;
            ((Uint16*)((Uint8*)picture->pixels + y * picture->pitch))[x] = (Uint16)(noise >> 16);
        }
    SDL_UnlockSurface(picture);

    std::string error;
    EXPECT_FALSE(replayWritePng("/dev/full", picture, error));
    EXPECT_EQ(error.rfind("cannot write /dev/full: ", 0), 0u) << error;
    EXPECT_EQ(picture->locked, 0) << "the picture stays locked after the failed write";

    char dir[] = "/tmp/zephrel-png-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string saved = std::string(dir) + "/saved.png";
    EXPECT_TRUE(replayWritePng(saved.c_str(), picture, error)) << error;
    EXPECT_EQ(picture->locked, 0);
    std::remove(saved.c_str());
    rmdir(dir);
    SDL_FreeSurface(picture);
    SDL_Quit();
}

}  // namespace
