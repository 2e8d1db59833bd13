// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The whole program through the headless driver: the language screen walked, confirmed and photographed.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "zephrel.h"

namespace {

struct ReplayRun {
    int status;
    std::string out;
};

// Runs the driver in the run folder; standard error goes along with standard output.
ReplayRun replay(const std::string& args) {
    const std::string command = std::string(ZEPHREL_REPLAY) + " " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    ReplayRun run{-1, ""};
    if (!p) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) run.out.append(buffer, n);
    const int raw = pclose(p);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

std::string script(const char* name) { return std::string(REPLAY_SCRIPTS) + "/" + name; }

std::string fileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "(none)";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Uint32 pixelAt(SDL_Surface* s, int x, int y) {
    const Uint8* p = (const Uint8*)s->pixels + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
        case 1:
            return *p;
        case 2:
            return *(const Uint16*)p;
        case 3:
            return p[0] | p[1] << 8 | p[2] << 16;
        default:
            return *(const Uint32*)p;
    }
}

// Every fully opaque pixel of the picture's region appears at (dx, dy) on the shot, within the display's
// 16-bit precision. Returns how many were compared (0 when the region holds none) or -1 on a mismatch.
int opaquePixelsMatch(SDL_Surface* shot, SDL_Surface* pic, int sx, int sy, int w, int h, int dx, int dy,
                      std::string& where) {
    int compared = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            Uint8 r, g, b, a, R, G, B;
            SDL_GetRGBA(pixelAt(pic, sx + x, sy + y), pic->format, &r, &g, &b, &a);
            if (pic->format->Amask && a != 255) continue;
            SDL_GetRGB(pixelAt(shot, dx + x, dy + y), shot->format, &R, &G, &B);
            if (std::abs(r - R) > 8 || std::abs(g - G) > 4 || std::abs(b - B) > 8) {
                where = "(" + std::to_string(dx + x) + "," + std::to_string(dy + y) + ")";
                return -1;
            }
            compared++;
        }
    return compared;
}

class ReplayTest : public ::testing::Test {
  protected:
    // The language screen's files, generated into the run folder by the data target.
    static void requireLanguageData() {
        for (const char* needed : {"Data/Idioma.mpb", "Data/Idioma/qvlogo.png", "Data/Fonts/FuenteBlue.png"})
            ASSERT_EQ(access(needed, R_OK), 0)
                << needed << " is not in the run folder: build the data target";
    }
};

TEST_F(ReplayTest, LanguageWalkedToGermanAndConfirmed) {
    requireLanguageData();
    const std::string playerSettings = fileBytes("Data/config");
    std::remove("replay-language.png");
    const ReplayRun run = replay("--trace " + script("language.rep"));
    ASSERT_EQ(run.status, 0) << run.out;

    EXPECT_NE(run.out.find("scene=language state=still screen=- x=248 y=138 lives=- t1=- t2=- visited=- "
                           "language=3 volume="),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(" scene=game "), std::string::npos);
    // Every frame traced: the last of them is numbered like the frames the script runs.
    EXPECT_EQ(run.out.find("frame=1 scene="), 0u) << run.out.substr(0, 200);
    EXPECT_EQ(fileBytes("Data/config"), playerSettings) << "the player's settings must not change";

    SDL_Surface* shot = IMG_Load("replay-language.png");
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 320);
    EXPECT_EQ(shot->h, 240);

    std::string where;
    SDL_Surface* logo = IMG_Load("Data/Idioma/qvlogo.png");
    ASSERT_NE(logo, nullptr);
    EXPECT_GT(
        opaquePixelsMatch(shot, logo, 0, 0, std::min(logo->w, 285), std::min(logo->h, 215), 35, 25, where), 0)
        << "logo at " << where;

    // DEUTSCH, centred at y 180: its first and last glyphs.
    SDL_Surface* font = IMG_Load("Data/Fonts/FuenteBlue.png");
    ASSERT_NE(font, nullptr);
    const int D = 3, H = 7;
    EXPECT_GT(opaquePixelsMatch(shot, font, D * 10, 0, 10, 15, 125, 180, where), 0) << "name at " << where;
    EXPECT_GT(opaquePixelsMatch(shot, font, H * 10, 0, 10, 15, 185, 180, where), 0) << "name at " << where;
    SDL_FreeSurface(font);
    SDL_FreeSurface(logo);
    SDL_FreeSurface(shot);
    std::remove("replay-language.png");
}

// The cursor is drawn where it stands: the region under German changes when the cursor leaves it.
TEST_F(ReplayTest, CursorDrawnUnderTheChosenLanguage) {
    requireLanguageData();
    char dir[] = "/tmp/zephrel-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string rep = std::string(dir) + "/cursor.rep";
    const std::string there = std::string(dir) + "/there.png", gone = std::string(dir) + "/gone.png";
    std::ofstream(rep) << "wait 2\nhold RIGHT 60\nwait 1\nexpect x 248\nshot " << there
                       << "\nhold LEFT 16\nwait 1\nexpect x 178\nshot " << gone << "\n";
    const ReplayRun run = replay(rep);
    ASSERT_EQ(run.status, 0) << run.out;
    SDL_Surface* a = IMG_Load(there.c_str());
    SDL_Surface* b = IMG_Load(gone.c_str());
    ASSERT_TRUE(a && b);
    int differing = 0;
    for (int y = 138; y < 148; y++)
        for (int x = 248; x < 258; x++) differing += pixelAt(a, x, y) != pixelAt(b, x, y);
    EXPECT_GT(differing, 0);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    for (const std::string& f : {rep, there, gone}) std::remove(f.c_str());
    rmdir(dir);
}

TEST_F(ReplayTest, FailuresExplainThemselves) {
    requireLanguageData();
    struct Case {
        const char* args;
        int status;
        const char* message;
    } cases[] = {
        {"bad-expect.rep", 1, "line 2: expected scene=game at frame 2, got scene=language"},
        {"bad-script.rep", 2, "line 2: unknown key 'SIDEWAYS'"},
        {"--start sometimes language.rep", 2, "usage:"},
        {"no-such.rep", 2, "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string args = c.args;
        const size_t rep = args.find_last_of(' ') + 1;
        args = args.substr(0, rep) + script(args.substr(rep).c_str());
        const ReplayRun run = replay(args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }
}

TEST_F(ReplayTest, EscapeEndsTheRunAndTheRateIsPrinted) {
    char path[] = "/tmp/zephrel-e2e-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(path) << "wait 3\npress ESCAPE\nwait 50\nexpect frame 999\n";
    const ReplayRun run = replay(std::string("--seed 7 --start harmless --frames-per-second ") + path);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("the game ended at frame 5"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("frames=5 seconds="), std::string::npos) << run.out;
    std::remove(path);
}

}  // namespace
