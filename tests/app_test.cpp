// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The application's key slots and global keys (quit, volume), and its start-up.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "zephrel.h"
#include "zephrel_config.h"

namespace {

// Consumes every frame's input, as the game scene does during play.
class GreedyScene : public TQVScene {
  public:
    bool doRun() override { return true; }
};

class AppTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER), 0);
    }
    static TZephrelGame& game() {
        static TZephrelGame* one = new TZephrelGame();
        return *one;
    }
    void SetUp() override {
        game();  // built first: its constructor clears the key table
        char pattern[] = "/tmp/zephrel-app-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/config";
        TZephrelGame::gs_configPath = path.c_str();
        TZephrelGame::gi_volume = 128;
        for (int k = 0; k < GK_COUNT; k++) TZephrelGame::ga_GameKeys[k] = TZephrelConfig::ia_defaultKeys[k];
        TQVGame::releaseKeys();
        TQVGame::ci_endgame = false;
    }
    void TearDown() override {
        std::remove(path.c_str());
        rmdir(dir.c_str());
        TQVGame::releaseKeys();
        TQVGame::ci_endgame = false;
    }
    int savedVolume() {
        TZephrelConfig config;
        config.ii_volume = -1;
        return config.read(path.c_str()) ? config.ii_volume : -1;
    }
    std::string dir, path;
};

TEST_F(AppTest, GlobalKeysQuitAndStepTheVolume) {
    struct Case {
        const char* name;
        std::initializer_list<int> keys;
        int before, after;
        bool ends;
        int saved;  // volume in the file once the keys are let go, -1 for no file written
    } cases[] = {
        {"nothing held", {}, 64, 64, false, -1},
        {"volume up", {'>'}, 64, 65, false, 65},
        {"volume down", {'<'}, 64, 63, false, 63},
        {"up at the top", {'>'}, 128, 128, false, -1},
        {"down at the bottom", {'<'}, 0, 0, false, -1},
        {"up to the top", {'>'}, 127, 128, false, 128},
        {"down to the bottom", {'<'}, 1, 0, false, 0},
        {"both: down then up", {'<', '>'}, 64, 64, false, 64},
        {"both at the top", {'<', '>'}, 128, 128, false, 128},
        {"both at the bottom: only up moves", {'<', '>'}, 0, 1, false, 1},
        {"escape with volume up", {27, '>'}, 64, 64, true, -1},
        {"escape with volume down", {27, '<'}, 64, 64, true, -1},
        {"A and B buttons", {'a', 'b'}, 64, 64, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQVGame::releaseKeys();
        TQVGame::ci_endgame = false;
        std::remove(path.c_str());
        TZephrelGame::gi_volume = c.before;
        for (int key : c.keys) TQVGame::KeyState[key] = 1;
        game().doRun();
        EXPECT_EQ(TZephrelGame::gi_volume, c.after);
        EXPECT_EQ(TQVGame::ci_endgame, c.ends);
        if (!c.ends) {
            EXPECT_EQ(savedVolume(), -1) << "written while a volume key is still held";
            TQVGame::releaseKeys();
            game().doRun();
        }
        EXPECT_EQ(savedVolume(), c.saved);
    }
}

// A held key sweeps the volume one step a frame, but the settings file is written once, when the run of
// steps ends, not on every frame (a flush can take longer than a frame on a handheld's card); Escape while
// the key is held still keeps the change.
TEST_F(AppTest, HeldVolumeKeySweepsOneStepPerFrameAndWritesOnceAtTheEnd) {
    const struct {
        const char* name;
        int key;
        int after;
    } cases[] = {{"let go", 0, 128}, {"escape", 27, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(path.c_str());
        TQVGame::releaseKeys();
        TQVGame::ci_endgame = false;
        TZephrelGame::gi_volume = 0;
        TQVGame::KeyState['>'] = 1;
        for (int frame = 0; frame < 200; frame++) game().doRun();
        EXPECT_EQ(TZephrelGame::gi_volume, 128);
        EXPECT_EQ(savedVolume(), -1) << "nothing written while the key is held";
        if (c.key == 0)
            TQVGame::KeyState['>'] = 0;
        else
            TQVGame::KeyState[c.key] = 1;
        game().doRun();
        EXPECT_EQ(savedVolume(), c.after);
        // Once written, nothing is left waiting: a second frame writes nothing.
        std::remove(path.c_str());
        TQVGame::KeyState['>'] = 0;
        game().doRun();
        EXPECT_EQ(savedVolume(), -1);
    }
}

TEST_F(AppTest, SlotsReadTheirMappedKeys) {
    TZephrelGame::ga_GameKeys[GK_ESCAPE] = 'q';
    TQVGame::KeyState[27] = 1;
    game().doRun();
    EXPECT_FALSE(TQVGame::ci_endgame) << "Start no longer quits once slot 4 is remapped";
    TQVGame::KeyState['q'] = 1;
    game().doRun();
    EXPECT_TRUE(TQVGame::ci_endgame);
}

TEST_F(AppTest, AnyKeyLooksOnlyAtTheTenSlots) {
    struct Case {
        int key;
        bool pressed;
    } cases[] = {{'a', false}, {'b', false}, {SDLK_LSHIFT, false}, {'y', true}, {276, true}, {'<', true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TQVGame::releaseKeys();
        TQVGame::KeyState[c.key] = 1;
        EXPECT_EQ(TZephrelGame::isKeyPressed(), c.pressed);
    }
}

// The desktop's extra keys answer for their slot, never for a key the settings bind, and not on the
// handhelds.
TEST_F(AppTest, ExtraKeysStandInOnlyForFreeKeysOnTheDesktop) {
    const struct {
        const char* what;
        bool desktop;
        int remapSlot, remapKey;  // -1: the default keys
        int held, slot;
        bool reads;
    } cases[] = {
        {"Space long-jumps", true, -1, 0, SDLK_SPACE, GK_LONG_JUMP, true},
        {"Z long-jumps", true, -1, 0, 'z', GK_LONG_JUMP, true},
        {"C short-jumps", true, -1, 0, 'c', GK_SHORT_JUMP, true},
        {"the pad's Start confirms", true, -1, 0, SDLK_PAUSE, GK_ENTER, true},
        {"keypad Enter confirms", true, -1, 0, SDLK_KP_ENTER, GK_ENTER, true},
        {"Space is no short jump", true, -1, 0, SDLK_SPACE, GK_SHORT_JUMP, false},
        {"Space bound to the short jump", true, GK_SHORT_JUMP, SDLK_SPACE, SDLK_SPACE, GK_SHORT_JUMP, true},
        {"and then no long jump", true, GK_SHORT_JUMP, SDLK_SPACE, SDLK_SPACE, GK_LONG_JUMP, false},
        {"Z bound to Escape", true, GK_ESCAPE, 'z', 'z', GK_LONG_JUMP, false},
        {"handheld: no Space", false, -1, 0, SDLK_SPACE, GK_LONG_JUMP, false},
        {"handheld: no Pause key", false, -1, 0, SDLK_PAUSE, GK_ENTER, false},
    };
    const bool desktop = TZephrelGame::gb_escritorio;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int k = 0; k < GK_COUNT; k++) TZephrelGame::ga_GameKeys[k] = TZephrelConfig::ia_defaultKeys[k];
        if (c.remapSlot >= 0) TZephrelGame::ga_GameKeys[c.remapSlot] = c.remapKey;
        TZephrelGame::gb_escritorio = c.desktop;
        TQVGame::releaseKeys();
        TQVGame::KeyState[c.held] = 1;
        EXPECT_EQ(TZephrelGame::testKey(c.slot), c.reads);
        // "Any game key" (the text screens, the tour) counts the extra keys too.
        EXPECT_EQ(TZephrelGame::isKeyPressed(), c.desktop);
        // Releasing the slot releases the extra key that answered for it.
        TZephrelGame::releaseKey(c.slot);
        EXPECT_FALSE(TZephrelGame::testKey(c.slot));
    }
    TZephrelGame::gb_escritorio = desktop;
}

TEST_F(AppTest, ReleasedSlotReadsReleasedUntilPressedAgain) {
    TQVGame::KeyState[275] = 1;
    EXPECT_TRUE(TZephrelGame::testKey(GK_RIGHT));
    TZephrelGame::releaseKey(GK_RIGHT);
    EXPECT_FALSE(TZephrelGame::testKey(GK_RIGHT));
    EXPECT_FALSE(TZephrelGame::testKey(GK_COUNT));
    EXPECT_FALSE(TZephrelGame::testKey(-1));
}

TEST_F(AppTest, SceneThatConsumesInputSilencesGlobalKeys) {
    ASSERT_TRUE(game().setScene(new GreedyScene(), nullptr, true));
    game().runFrame();  // take-over
    TZephrelGame::gi_volume = 64;
    TQVGame::KeyState[27] = 1;
    TQVGame::KeyState['>'] = 1;
    game().runFrame();
    EXPECT_FALSE(TQVGame::ci_endgame);
    EXPECT_EQ(TZephrelGame::gi_volume, 64);
}

TEST_F(AppTest, CharsetHoldsTheSixtySevenLatin1Glyphs) {
    const TQVString& set = TZephrelGame::gs_charset;
    ASSERT_EQ(set.length(), 67);
    EXPECT_EQ((unsigned char)set.c_str()[14], 0xD1);  // Ñ after N
    EXPECT_EQ((unsigned char)set.c_str()[44], 0xC7);  // Ç after the space
    EXPECT_EQ((unsigned char)set.c_str()[66], 0xDB);  // Û last
}

// Must stay the last test of the program that touches the display: init opens it.
TEST_F(AppTest, InitWritesDefaultsBeforeTheDisplayAndStartsInAWindow) {
    ASSERT_TRUE(game().init());
    EXPECT_EQ(savedVolume(), 128);
    EXPECT_FALSE(game().isFullScreen());
    EXPECT_EQ(game().getFrameMillis(), 31);
    ASSERT_NE(TQVGame::Screen, nullptr);
    game().doToggleFullScreen();
    TZephrelConfig saved;
    ASSERT_TRUE(saved.read(path.c_str()));
    EXPECT_EQ(saved.ib_fullScreen, game().isFullScreen());
}

}  // namespace
