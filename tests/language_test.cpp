// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The language screen on a small map of our own: cursor moves, arrival, confirm, the logo fade, failures.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "TSprSeleccion.h"
#include "mapwriter.h"
#include "replay_driver.h"
#include "tesc_juego.h"
#include "tesc_seleccion_idioma.h"
#include "tqvbitmap.h"
#include "zephrel.h"
#include "zephrel_config.h"

namespace {

const unsigned kBackground = 0x000020FF;
// The two cursor frames. cursor.png is 32x16, kCursorA in its left half and kCursorB in its right,
// matching the two 16-pixel bank rectangles at x 0 and 16.
const SDL_Color kCursorA = {255, 0, 0, 0}, kCursorB = {0, 255, 0, 0};

// Glyph n of the fixture font is one flat colour that tells which glyph it is.
SDL_Color glyphColour(int n) { return {(Uint8)((n % 32) * 8), (Uint8)(64 + (n / 32) * 64), 200, 0}; }

// Writes an opaque w x h PNG whose pixels come from colourAt. An ASSERT failure here ends only
// this helper, not the suite set-up that calls it.
void savePicture(const std::string& path, int w, int h, SDL_Color (*colourAt)(int x, int y)) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const SDL_Color c = colourAt(x, y);
            ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x] = SDL_MapRGB(s->format, c.r, c.g, c.b);
        }
    std::string error;
    ASSERT_TRUE(replayWritePng(path.c_str(), s, error)) << error;
    SDL_FreeSurface(s);
}

// Writes a map with a bank named Cursor (id 2) that points at cursor.png, and one screen. With
// withScreen false the screen gets id 7, so no screen 1 exists and the failure case expects "no
// screen 1".
void writeLanguageMap(const std::string& path, bool withScreen) {
    mapwriter::MpbMap map;
    map.screenHeight = 240;
    map.backgroundBlue = 0x20;
    mapwriter::MpbBank cursor;
    cursor.name = "Cursor";
    cursor.id = 2;
    cursor.imageFile = "./Data/Idioma/cursor.png";
    // Two 16x16 frames side by side: the left one is solid kCursorA, the right one solid kCursorB.
    cursor.rects = {{1, 0, 0, 16, 16}, {2, 16, 0, 16, 16}};
    map.banks.push_back(cursor);
    mapwriter::MpbScreen screen;
    screen.name = "Idioma";
    screen.id = withScreen ? 1 : 7;
    // A 32x24 mask of zeros; setMaskCells must accept it or writing the map stops.
    std::vector<std::vector<int>> cells(24, std::vector<int>(32, 0));
    ASSERT_TRUE(screen.setMaskCells(cells, 3));
    map.screens.push_back(screen);
    std::string error;
    ASSERT_TRUE(mapwriter::writeMapFile(map, path, &error)) << error;
}

class LanguageTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The 0 keeps any driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER), 0);
        // The whole suite runs inside a fresh temporary folder, because the game looks for Data/
        // relative to the working directory.
        char pattern[] = "/tmp/zephrel-language-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        ASSERT_EQ(chdir(root.c_str()), 0);
        for (const char* d : {"Data", "Data/Idioma", "Data/Fonts"}) mkdir(d, 0700);
        savePicture("Data/Idioma/cursor.png", 32, 16,
                    [](int x, int) { return x < 16 ? kCursorA : kCursorB; });
        savePicture("Data/Idioma/qvlogo.png", 40, 20, [](int, int) { return SDL_Color{255, 255, 255, 0}; });
        // Glyphs are 10 pixels wide, so 670 pixels hold glyphs 0..66, each filled with its own
        // glyphColour(n).
        savePicture("Data/Fonts/FuenteBlue.png", 670, 15, [](int x, int) { return glyphColour(x / 10); });
        writeLanguageMap("Data/Idioma.mpb", true);
        // Settings are written into the temporary tree, where savedLanguage reads back what the
        // scene saved.
        TZephrelGame::gs_configPath = (root + "/Data/config").c_str();
        // One game is shared by every test and lives until the process ends; each test installs a
        // new scene into it.
        game = new TZephrelGame();
        ASSERT_TRUE(game->init());
    }

    void SetUp() override {
        // Language, the quit flag and the keys are static and shared, so each test resets them to
        // language 0, no quit and no key held.
        TZephrelGame::gi_idioma = 0;
        TQVGame::ci_endgame = false;
        TQVGame::releaseKeys();
    }

    // A fresh language screen, taken over and ready for its first frame.
    TESC_Seleccion_Idioma* start(int idioma) {
        TZephrelGame::gi_idioma = idioma;
        auto* scene = new TESC_Seleccion_Idioma();
        // true means the scene took over. The one frame run afterwards lets it draw before any
        // check.
        EXPECT_TRUE(game->setScene(scene, nullptr, true));
        game->runFrame();
        EXPECT_EQ(game->getScene(), scene);
        return scene;
    }

    static void frames(int n) {
        for (int i = 0; i < n; i++) game->runFrame();
    }
    // Setting the low byte to 0xFF makes comparisons ignore whatever alpha the screen pixel holds.
    static unsigned pixel(int x, int y) { return TQVGame::Screen->getPixel(x, y) | 0xFF; }
    static bool near(unsigned pixel, SDL_Color c) {
        const int r = pixel >> 24, g = (pixel >> 16) & 0xFF, b = (pixel >> 8) & 0xFF;
        return std::abs(r - c.r) < 9 && std::abs(g - c.g) < 5 && std::abs(b - c.b) < 9;
    }
    // The glyph drawn at character position i of the centred seven-letter name line.
    static bool nameShows(int i, int glyph) { return near(pixel(125 + 10 * i + 5, 187), glyphColour(glyph)); }
    // ii_idioma starts at -1, so a file that cannot be read, or that sets no language, gives -1.
    static int savedLanguage() {
        TZephrelConfig c;
        c.ii_idioma = -1;
        return c.read(TZephrelGame::gs_configPath.c_str()) ? c.ii_idioma : -1;
    }

    static std::string root;
    static TZephrelGame* game;
};

std::string LanguageTest::root;
TZephrelGame* LanguageTest::game = nullptr;

// Glyph numbers of some letters of the names.
const int N = 13, S = 19, D = 3;

// One press moves 70 pixels in 16 painted frames; the language, its name and the file change on arrival.
TEST_F(LanguageTest, NeighbourMoveArrivesInSixteenFrames) {
    struct Case {
        int from, key, to, letter, glyph;  // a letter of the new name that tells it apart
    } cases[] = {
        {0, GK_RIGHT, 1, 1, N},  // ESPAÑOL -> ENGLISH
        {1, GK_LEFT, 0, 1, S},
        {2, GK_RIGHT, 3, 0, D},  // FRANÇAIS -> DEUTSCH
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from));
        TESC_Seleccion_Idioma* scene = start(c.from);
        TSprSeleccion* cursor = scene->getCursor();
        const int x0 = TESC_Seleccion_Idioma::ia_cursor_pos[c.from];
        const int x1 = TESC_Seleccion_Idioma::ia_cursor_pos[c.to];
        const int dir = x1 > x0 ? 1 : -1;
        // The key is held for exactly one frame and then released, so only one move starts.
        TQVGame::KeyState[TZephrelGame::ga_GameKeys[c.key]] = 1;
        game->runFrame();
        TQVGame::releaseKeys();
        // The cursor moves 4 pixels per frame: after frame k it sits at x0±4k, still moving, with
        // the language unchanged. At frame 15 it is 60 pixels along, and frame 16 covers the last
        // 10 to reach x1.
        for (int frame = 1; frame < 16; frame++) {
            ASSERT_EQ(cursor->io_rect.ii_x, x0 + dir * 4 * frame) << "frame " << frame;
            ASSERT_TRUE(cursor->isMoving());
            ASSERT_EQ(TZephrelGame::gi_idioma, c.from);
            game->runFrame();
        }
        EXPECT_EQ(cursor->io_rect.ii_x, x1);
        EXPECT_EQ(cursor->io_rect.ii_y, 138);
        EXPECT_FALSE(cursor->isMoving());
        EXPECT_EQ(TZephrelGame::gi_idioma, c.to);
        // Arrival also writes the new language to the settings file.
        EXPECT_EQ(savedLanguage(), c.to);
        EXPECT_TRUE(nameShows(c.letter, c.glyph));
        // A point inside the cursor at its new place shows either frame colour, whichever is
        // current.
        EXPECT_TRUE(near(pixel(x1 + 4, 142), kCursorA) || near(pixel(x1 + 4, 142), kCursorB));
    }
}

TEST_F(LanguageTest, NameChangesOnlyAtArrival) {
    start(0);
    frames(1);
    EXPECT_TRUE(nameShows(1, S));
    TQVGame::KeyState[TZephrelGame::ga_GameKeys[GK_RIGHT]] = 1;
    game->runFrame();
    TQVGame::releaseKeys();
    // The press frame plus 14 makes 15 frames, one short of arrival.
    frames(14);
    EXPECT_TRUE(nameShows(1, S)) << "15 frames after the press the old name stays";
    frames(1);
    EXPECT_TRUE(nameShows(1, N));
}

TEST_F(LanguageTest, NoMovePastEitherEnd) {
    struct Case {
        int idioma, key;
    } cases[] = {{0, GK_LEFT}, {3, GK_RIGHT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idioma);
        TESC_Seleccion_Idioma* scene = start(c.idioma);
        TQVGame::KeyState[TZephrelGame::ga_GameKeys[c.key]] = 1;
        // Holding the key for 20 frames, more than one 16-frame move, proves that nothing starts
        // at either end.
        frames(20);
        EXPECT_FALSE(scene->getCursor()->isMoving());
        EXPECT_EQ(scene->getCursor()->io_rect.ii_x, TESC_Seleccion_Idioma::ia_cursor_pos[c.idioma]);
        EXPECT_EQ(TZephrelGame::gi_idioma, c.idioma);
    }
}

TEST_F(LanguageTest, HeldRightWalksToGermanSavingAtEachArrival) {
    start(0);
    TQVGame::KeyState[TZephrelGame::ga_GameKeys[GK_RIGHT]] = 1;
    // Each new move starts in the frame after the previous arrival.
    const int arrivals[] = {16, 32, 48};
    int frame = 0;
    for (int i = 0; i < 3; i++) {
        // Runs to the frame just before arrival i and checks the old language, then a single frame
        // must switch it and save it.
        frames(arrivals[i] - frame - 1);
        frame = arrivals[i] - 1;
        EXPECT_EQ(TZephrelGame::gi_idioma, i) << "before arrival " << i + 1;
        frames(1);
        frame++;
        EXPECT_EQ(TZephrelGame::gi_idioma, i + 1);
        EXPECT_EQ(savedLanguage(), i + 1);
    }
    frames(20);
    EXPECT_EQ(TZephrelGame::gi_idioma, 3);
}

TEST_F(LanguageTest, ConfirmWaitsUntilTheCursorStands) {
    TESC_Seleccion_Idioma* scene = start(0);
    // Set to a different value, so the check can show that confirming overwrites it with the
    // chosen language.
    TZephrelGame::gi_idioma_anterior = 3;
    TQVGame::KeyState[TZephrelGame::ga_GameKeys[GK_RIGHT]] = 1;
    game->runFrame();
    TQVGame::releaseKeys();
    // Enter is held from the first moving frame on, but the scene acts on it only once the cursor
    // has stopped.
    TQVGame::KeyState[TZephrelGame::ga_GameKeys[GK_ENTER]] = 1;
    frames(15);  // arrival in this last frame's painting
    EXPECT_EQ(game->getScene(), scene);
    EXPECT_EQ(TZephrelGame::gi_idioma, 1);
    game->runFrame();  // confirm read, the game scene takes over at the frame's end
    ASSERT_NE(game->getScene(), nullptr);
    EXPECT_NE(dynamic_cast<TESC_Juego*>(game->getScene()), nullptr);
    EXPECT_EQ(TZephrelGame::gi_idioma_anterior, 1);
}

TEST_F(LanguageTest, LogoFadesInThenStaysOpaque) {
    TESC_Seleccion_Idioma* scene = start(0);
    frames(1);
    EXPECT_TRUE(near(pixel(45, 30), SDL_Color{0, 0, 0x20, 0})) << "fully translucent at first";
    frames(63);
    const unsigned mid = pixel(45, 30);
    // Halfway through the fade, the red byte lies strictly between 0x40 and 0xC0: the white logo
    // is only partly blended over the dark background.
    EXPECT_GT(mid >> 24, 0x40u);
    EXPECT_LT(mid >> 24, 0xC0u);
    frames(64);
    EXPECT_GE(scene->getLogoAlpha(), 256);
    EXPECT_FALSE(scene->getLogo()->isAlpha());
    EXPECT_TRUE(near(pixel(45, 30), SDL_Color{255, 255, 255, 0}));
    frames(10);
    // Once reached, 256 stays; ten more frames leave it there.
    EXPECT_EQ(scene->getLogoAlpha(), 256);
}

TEST_F(LanguageTest, TraceDescribesTheCursor) {
    start(2);
    TZephrelTrace t;
    // describe reports language 2 as a still cursor at (178,138).
    static_cast<TZephrelScene*>(game->getScene())->describe(t);
    EXPECT_EQ(t.scene, "language");
    EXPECT_EQ(t.state, "still");
    EXPECT_EQ(t.x, 178);
    EXPECT_EQ(t.y, 138);
}

// Failures: no logo is drawn around; no screen 1 leaves the scene out quietly; no map ends the program.
TEST_F(LanguageTest, MissingFiles) {
    // Moving the logo away makes it missing; renaming it back afterwards gives later tests their
    // logo again.
    ASSERT_EQ(rename("Data/Idioma/qvlogo.png", "Data/Idioma/logo.keep"), 0);
    TESC_Seleccion_Idioma* scene = start(0);
    EXPECT_EQ(scene->getLogo(), nullptr);
    frames(3);
    // Where the logo would be, only the background shows.
    EXPECT_TRUE(near(pixel(45, 30), SDL_Color{0, 0, 0x20, 0}));
    ASSERT_EQ(rename("Data/Idioma/logo.keep", "Data/Idioma/qvlogo.png"), 0);
}

// Without a usable language map the game cannot start: the program ends as a failure (the exit status), and
// says which file and why, not where to start the game from.
TEST_F(LanguageTest, UnusableMapEndsTheProgramSayingWhy) {
    // Each case damages the map, tries to install a new scene and checks the fatal path.
    const struct {
        const char* name;
        std::function<void()> damage;
        const char* cause;
    } cases[] = {
        {"missing", [] { std::remove("Data/Idioma.mpb"); }, "No such file or directory"},
        {"a pipe",
         [] {
             std::remove("Data/Idioma.mpb");
             // A FIFO at the map's path exists but is not a regular file.
             mkfifo("Data/Idioma.mpb", 0600);
         },
         "not a regular file"},
        {"not a map",
         [] {
             // Five bytes of plain text, which cannot be read as a map.
             FILE* f = std::fopen("Data/Idioma.mpb", "wb");
             std::fputs("hello", f);
             std::fclose(f);
         },
         "a damaged map"},
        {"without its screen", [] { writeLanguageMap("Data/Idioma.mpb", false); }, "no screen 1"},
    };
    for (const auto& c : cases) {
        c.damage();
        TQVGame::ci_endgame = false;
        auto* scene = new TESC_Seleccion_Idioma();
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(game->setScene(scene, nullptr, true)) << c.name;
        const std::string said = ::testing::internal::GetCapturedStderr();
        // The test deletes the scene itself after setScene has refused it.
        delete scene;
        EXPECT_TRUE(TQVGame::ci_endgame) << c.name;
        EXPECT_TRUE(game->hadFatalError()) << c.name;
        // The message names the path followed by a colon, then the cause.
        EXPECT_NE(said.find("Data/Idioma.mpb: "), std::string::npos) << c.name << ": " << said;
        EXPECT_NE(said.find(c.cause), std::string::npos) << c.name << ": " << said;
        EXPECT_EQ(said.find("start it from"), std::string::npos) << c.name << ": " << said;
        // Puts back a good map, so the next case and later tests start from a usable one.
        std::remove("Data/Idioma.mpb");
        writeLanguageMap("Data/Idioma.mpb", true);
    }
    // Leaves the shared quit flag cleared after the last case, which set it.
    TQVGame::ci_endgame = false;
}

}  // namespace
