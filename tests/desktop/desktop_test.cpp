// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The desktop player's game through the real headless driver, in this process: key and focus events go
// through the game loop's own event drain. The pause panel holds play and the tour still and resumes without
// a step; Escape asks before it abandons a game; the controls page shows in the four languages; a fresh
// install's first game shows the key hint once; the extra keys jump; the results panel after a game over
// offers a continue that finds the temple as it was; F2 shows the play clock; a pad button given to a slot
// on the controls & options page swaps with the slot that had it, plays, and survives a restart with the
// rebound keys; the game starts at the menu when the player asked and a language is saved.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pagina_controles.h"
#include "replay_driver.h"
#include "replay_script.h"
#include "tesc_juego.h"
#include "tesc_seleccion_idioma.h"
#include "tqvactions.h"
#include "tqvkeys.h"
#include "zephrel.h"
#include "zephrel_config.h"

namespace {

// From the language screen (Spanish, whatever the settings hold) to the first frame of a game.
const char* const kToPlay =
    "wait 2\nhold LEFT 60\npress ENTER\nwait 2\nexpect scene game\n"
    "press DOWN\npress DOWN\npress ENTER\nwait 1\nexpect state 7\nexpect screen 1\n";
// From the menu to a new game.
const char* const kMenuToPlay = "press DOWN\npress DOWN\npress ENTER\nwait 1\nexpect state 7\n";

class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(TZephrelGame::gb_escritorio) << "these tests are for the desktop build";
        ReplayOptions options;
        options.start = "harmless";  // nothing ends a game by itself while the tests stand still
        options.hasSeed = true;
        options.seed = 7;
        driver = std::make_unique<ReplayDriver>(options);
        std::string error;
        ASSERT_TRUE(driver->start(error)) << error;
    }
    void TearDown() override { driver.reset(); }

    void run(const std::string& script) {
        std::vector<ReplayCommand> commands;
        std::string error;
        ASSERT_TRUE(parseReplayScript(script, commands, error)) << error;
        ASSERT_EQ(driver->run(commands), ReplayDriver::OK) << script;
    }
    std::string field(const std::string& name) const {
        for (const auto& f : driver->traceFields())
            if (f.first == name) return f.second;
        return "(no field " + name + ")";
    }
    int number(const std::string& name) const { return std::atoi(field(name).c_str()); }
    // Every trace field but the frame count, the pause flag and the play clock (which runs on in play).
    std::vector<std::pair<std::string, std::string>> still() const {
        std::vector<std::pair<std::string, std::string>> fields;
        for (const auto& f : driver->traceFields())
            if (f.first != "frame" && f.first != "paused" && f.first != "clock") fields.push_back(f);
        return fields;
    }
    static TESC_Juego* escena() { return dynamic_cast<TESC_Juego*>(TQVGame::getCurrentGame()->getScene()); }
    // A key that has no name in the scripts, pressed as the window sends it.
    void pulsar(int key) {
        SDL_Event e{};
        e.type = e.key.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = (SDLKey)key;
        ASSERT_EQ(SDL_PushEvent(&e), 0);
        run("wait 1");
        e.type = e.key.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 0);
        run("wait 1");
    }
    // A sum over the pixels of rows y0..y1 of the picture, each weighted by its place.
    static unsigned long long picture(int y0 = 0, int y1 = 239) {
        SDL_Surface* s = TQVGame::ScreenSurf;
        unsigned long long sum = 0;
        for (int y = y0; y <= y1; y++)
            for (int x = 0; x < s->w; x++)
                sum += (unsigned long long)((const Uint16*)((const Uint8*)s->pixels + y * s->pitch))[x] *
                       (1 + x + 320 * y);
        return sum;
    }
    static bool blank(int y0, int y1) {
        SDL_Surface* s = TQVGame::ScreenSurf;
        for (int y = y0; y <= y1; y++)
            for (int x = 0; x < s->w; x++)
                if (((const Uint16*)((const Uint8*)s->pixels + y * s->pitch))[x] != 0) return false;
        return true;
    }

    std::unique_ptr<ReplayDriver> driver;
};

TEST_F(DesktopTest, PauseHoldsEveryTraceFieldAndThePictureStillAndResumesWithoutAStep) {
    run(kToPlay);
    // A wall stands right of the start: the hero walks left.
    run("down LEFT\nwait 4\n");
    const int walking = number("x");
    run("wait 1");
    ASSERT_LT(number("x"), walking) << "the hero walks while LEFT is held";

    run("press KEY_p");
    ASSERT_EQ(field("paused"), "1");
    const auto paused = still();
    const auto shown = picture();
    const std::string clock = field("clock");
    for (int i = 0; i < 60; i++) {
        run("wait 1");
        ASSERT_EQ(still(), paused) << "paused frame " << i;
        ASSERT_EQ(picture(), shown) << "paused frame " << i;
        ASSERT_EQ(field("clock"), clock) << "paused frame " << i;
    }

    // LEFT is still down, and Space (a jump key) goes on: neither counts until pressed anew.
    run("press KEY_SPACE");
    EXPECT_EQ(field("paused"), "0");
    EXPECT_EQ(field("state"), "7");
    for (int i = 0; i < 20; i++) {
        run("wait 1");
        ASSERT_EQ(still(), paused) << "frame " << i << " after going on";
    }
    const int stopped = number("x");
    run("up LEFT\nhold LEFT 6");
    EXPECT_LT(number("x"), stopped) << "pressed anew, LEFT walks again";
}

TEST_F(DesktopTest, LosingTheWindowPausesPlayAndTheTourWithTheirMusic) {
    run(kToPlay);
    run("focus lost");
    ASSERT_EQ(field("paused"), "1");
    const auto paused = still();
    run("wait 30\nfocus gained\nwait 5");
    EXPECT_EQ(field("paused"), "1") << "the window coming back is not a key: the panel waits";
    EXPECT_EQ(still(), paused);
    run("press LEFT");
    EXPECT_EQ(field("paused"), "0");
    EXPECT_EQ(field("x"), paused[3].second) << "the key that went on did not step";

    // The tour, iconified: its screen timer stops, and so does its music.
    run("press ESCAPE\npress ESCAPE\nwait 402\nexpect state 1000\nexpect screen 11");
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    const bool audio = Mix_QuerySpec(&frequency, &format, &channels) != 0 && Mix_PlayingMusic();
    run("focus iconified");
    ASSERT_EQ(field("paused"), "1");
    if (audio) {
        EXPECT_TRUE(Mix_PausedMusic());
    }
    run("wait 150");
    EXPECT_EQ(field("screen"), "11") << "a paused tour stays on its screen";
    run("press SHORT_JUMP");
    EXPECT_EQ(field("paused"), "0");
    EXPECT_EQ(field("state"), "1000") << "any key but Escape goes on with the tour";
    if (audio) {
        EXPECT_FALSE(Mix_PausedMusic());
    }
    run("wait 101");
    EXPECT_EQ(field("screen"), "14");

    // P pauses the tour too, and Escape then leaves it for the menu.
    run("press KEY_p\nexpect paused 1\npress ESCAPE\nwait 1");
    EXPECT_EQ(field("state"), "0");
    EXPECT_EQ(field("paused"), "0");
}

TEST_F(DesktopTest, EscapeAsksBeforeItAbandonsAGame) {
    const struct {
        const char* second;  // the key pressed on the panel
        const char* state;   // 0 abandoned for the menu, 7 play goes on
    } cases[] = {{"ESCAPE", "0"}, {"LEFT", "7"}, {"KEY_p", "7"}, {"ENTER", "7"}, {"LONG_JUMP", "7"}};
    run(kToPlay);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        if (field("state") != "7") run(kMenuToPlay);
        const auto before = still();
        run("press ESCAPE");
        EXPECT_EQ(field("state"), "7");
        EXPECT_EQ(field("paused"), "1");
        run(std::string("press ") + c.second + "\nwait 1");
        EXPECT_EQ(field("state"), c.state);
        EXPECT_EQ(field("paused"), "0");
        if (std::string(c.state) == "7") {
            EXPECT_EQ(still(), before) << "going on neither steps nor jumps";
        }
    }
    // Outside play Escape keeps its meaning: the tour ends at once; the menu ignores it; the language screen
    // quits.
    if (field("state") != "0") run("press ESCAPE\npress ESCAPE\nwait 1");
    run("wait 402\nexpect state 1000\npress ESCAPE\nwait 1");
    EXPECT_EQ(field("state"), "0");
    EXPECT_EQ(field("paused"), "0");
    run("press ESCAPE\nwait 3");
    EXPECT_EQ(field("state"), "0");
    EXPECT_FALSE(TQVGame::ci_endgame);
}

TEST_F(DesktopTest, ControlsPageShowsInEveryLanguage) {
    TQVGame* game = TQVGame::getCurrentGame();
    std::set<unsigned long long> pages;
    for (int language = 0; language < 4; language++) {
        SCOPED_TRACE(language);
        // Back to the language screen, as at start.
        TESC_Seleccion_Idioma* screen = new TESC_Seleccion_Idioma();
        ASSERT_TRUE(game->setScene(screen, nullptr, true));
        run("wait 2\nhold LEFT 60\nhold RIGHT " + std::to_string(16 * language) +
            "\nwait 20\npress ENTER\nwait 2\nexpect scene game\nexpect state 0");
        ASSERT_EQ(number("language"), language);
        // Reached from the end of the instructions, or with F1 in the menu.
        if (language % 2 == 0)
            run("press ENTER\nexpect state 500\nwait 30\npress SHORT_JUMP");
        else
            run("press KEY_F1");
        ASSERT_EQ(field("state"), "502");
        run("wait 40\nexpect state 502");
        const std::string name = std::string(PICTURES_DIR) + "/controls-" + std::to_string(language) + ".png";
        std::string error;
        ASSERT_TRUE(replayWritePng(name.c_str(), TQVGame::ScreenSurf, error)) << error;
        // The title, the ten slots and the three lines at the foot, none empty.
        EXPECT_FALSE(blank(4, 18));
        for (int slot = 0; slot < GK_COUNT; slot++)
            EXPECT_FALSE(blank(24 + 15 * slot, 38 + 15 * slot)) << slot;
        for (int line = 0; line < 3; line++) EXPECT_FALSE(blank(184 + 16 * line, 198 + 16 * line)) << line;
        pages.insert(picture());
        run("press ESCAPE\nwait 1");
        EXPECT_EQ(field("state"), "0");
    }
    EXPECT_EQ(pages.size(), 4u) << "each language has its own page";
}

TEST_F(DesktopTest, FreshInstallsFirstGameShowsTheKeyHintOnce) {
    auto* game = static_cast<TZephrelGame*>(TQVGame::getCurrentGame());
    const std::string desktop = TZephrelDesktopConfig::pathFor(driver->configPath());
    std::remove(desktop.c_str());
    game->io_escritorio = TZephrelDesktopConfig();

    run(kToPlay);
    run("wait 5");
    const auto hint = picture(160, 177);
    TZephrelDesktopConfig saved;
    ASSERT_TRUE(saved.read(desktop.c_str()));
    EXPECT_TRUE(saved.ib_avisoVisto);
    std::ifstream settings(driver->configPath(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(settings), {}).size(), 53u)
        << "the settings file keeps its layout";

    run("wait 400");
    const auto status = picture(160, 177);
    EXPECT_NE(hint, status) << "the hint stands in the status line's place, then gives it back";
    run("press ESCAPE\npress ESCAPE\nwait 1");
    run(kMenuToPlay);
    run("wait 5");
    EXPECT_EQ(picture(160, 177), status) << "the second game shows the status line at once";
}

TEST_F(DesktopTest, ExtraKeysJump) {
    run(kToPlay);
    for (const char* key : {"KEY_SPACE", "KEY_z", "KEY_c"}) {
        SCOPED_TRACE(key);
        const int ground = number("y");
        run(std::string("hold ") + key + " 4");
        EXPECT_LT(number("y"), ground) << "the hero rises";
        run("wait 80");
        EXPECT_EQ(number("y"), ground) << "and lands";
    }
}

TEST_F(DesktopTest, TheClockCountsPlayOnlyAndF2ShowsIt) {
    auto* game = static_cast<TZephrelGame*>(TQVGame::getCurrentGame());
    game->io_escritorio.ib_reloj = false;
    run(kToPlay);
    run("wait 100");
    const int played = number("clock");
    EXPECT_GE(played, 100);
    const auto corner = picture(178, 188);
    // Neither the pause, nor the menu, nor a text page counts.
    run("press KEY_p\nwait 200\npress KEY_p\nwait 1");
    EXPECT_EQ(number("clock"), played + 2) << "the frame that goes on and the next one";
    run("press ESCAPE\npress ESCAPE\nwait 50\npress ENTER\nwait 50");
    EXPECT_EQ(field("state"), "500");
    EXPECT_EQ(number("clock"), played + 2 + 1) << "the frame whose Escape asked";

    // F2 shows it in the status area's corner, and the settings keep the choice.
    run("press SHORT_JUMP\nwait 1\nexpect state 502\npress ESCAPE\nwait 1\nexpect state 0");
    pulsar(TQVKeys::F2);
    EXPECT_TRUE(game->io_escritorio.ib_reloj);
    TZephrelDesktopConfig saved;
    ASSERT_TRUE(saved.read(TZephrelDesktopConfig::pathFor(driver->configPath()).c_str()));
    EXPECT_TRUE(saved.ib_reloj);
    run(kMenuToPlay);
    EXPECT_EQ(field("continues"), "0");
    EXPECT_LE(number("clock"), 2) << "a new game starts its own clock";
    run("wait 5");
    EXPECT_NE(picture(178, 188), corner) << "the clock is drawn, under the status line";
    const auto status = picture(160, 177);
    pulsar(TQVKeys::F2);
    run("wait 1");
    EXPECT_FALSE(game->io_escritorio.ib_reloj);
    EXPECT_EQ(picture(178, 188), corner) << "and gone again";
    EXPECT_EQ(picture(160, 177), status) << "it hid nothing of the status line";
}

TEST_F(DesktopTest, ContinueAfterAGameOverFindsTheTempleAsItWas) {
    run(kToPlay);
    TESC_Juego* e = escena();
    ASSERT_NE(e, nullptr);
    // A game gone some way: screen 4's door opened with treasure 27, treasure 37 carried, five screens seen.
    TESC_Juego::ia_ScrInfo[0].ib_cogido = true;
    TESC_Juego::ia_ScrInfo[3].ib_puesto = true;
    TESC_Juego::ia_ScrInfo[5].ib_cogido = true;
    e->ii_tesoro1 = 37;
    e->ii_visitadas = 5;
    // The last life, lost while the player still holds a key.
    e->ib_inmune = e->ib_vidasInfinitas = false;
    e->io_heroe.ii_vidas = 0;
    e->io_heroe.Matar(true);
    run("down RIGHT+ENTER\nwait 40");
    EXPECT_EQ(field("panel"), "results");
    EXPECT_EQ(field("state"), "503");
    EXPECT_EQ(e->io_resultados.ii_vidasPerdidas, 1);
    EXPECT_EQ(e->io_resultados.ii_tesoros, 1) << "one treasure laid on its altar";
    EXPECT_EQ(e->io_resultados.ii_pantallas, 5);
    run("up RIGHT+ENTER\nwait 5\npress LONG_JUMP\npress LEFT\nwait 5");
    EXPECT_EQ(field("panel"), "results") << "held keys, jumps and steps leave the panel up";

    run("press ENTER\nwait 1");
    EXPECT_EQ(field("panel"), "-");
    EXPECT_EQ(field("state"), "7");
    EXPECT_EQ(field("continues"), "1");
    EXPECT_EQ(field("screen"), "1");
    EXPECT_EQ(field("lives"), "10");
    EXPECT_EQ(field("t1"), "37");
    EXPECT_EQ(field("visited"), "5");
    EXPECT_TRUE(TESC_Juego::ia_ScrInfo[3].ib_puesto && TESC_Juego::ia_ScrInfo[0].ib_cogido &&
                TESC_Juego::ia_ScrInfo[5].ib_cogido)
        << "the doors stay open";
    EXPECT_EQ(TESC_Juego::tesorosPuestos(), 1);

    // The next game over, left with Escape: the menu, ready to play a new game.
    e->io_heroe.ii_vidas = 0;
    e->io_heroe.Matar(true);
    run("wait 40\nexpect panel results\npress ESCAPE\nwait 1");
    EXPECT_EQ(field("state"), "0");
    EXPECT_EQ(e->ii_opcion, 2) << "the cursor on PLAY";
    EXPECT_FALSE(TESC_Juego::ia_ScrInfo[3].ib_puesto) << "the menu forgets the temple";
    run("press ENTER\nwait 1\nexpect state 7\nexpect screen 1\nexpect t1 0\nexpect continues 0");
}

TEST_F(DesktopTest, ResultsPanelLinesFitInsideItsPlateInEveryLanguage) {
    auto* game = static_cast<TZephrelGame*>(TQVGame::getCurrentGame());
    // The largest figures a long game gives.
    TResultados r;
    r.ii_pantallas = 45;
    r.ii_tesoros = 9;
    r.ii_vidasPerdidas = 999;
    r.ii_continuaciones = 99;
    r.il_frames = 36L * 3600 * 9;
    std::set<std::string> titles;
    for (int language = 0; language < 4; language++) {
        TZephrelGame::gi_idioma = language;
        for (bool final : {false, true}) {
            const auto lines = TESC_Juego::textosResultados(r, final);
            ASSERT_EQ(lines.size(), final ? 7u : 8u);
            titles.insert(lines[0]);
            for (size_t i = 0; i < lines.size(); i++) {
                TQVFont& font = i == 0 ? game->io_fontMulti : game->io_fontBlue;
                // The plate spans 10..309; ten pixels of margin on each side.
                EXPECT_LE(font.getTextWidth(lines[i].c_str()), 280)
                    << "language " << language << ": " << lines[i];
            }
        }
    }
    EXPECT_EQ(titles.size(), 8u) << "a title of its own for each panel and language";
}

}  // namespace

// The pad's buttons pressed as the joystick driver sends them.
void boton(int button, bool down) {
    SDL_Event e{};
    e.type = e.jbutton.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.which = 0;
    e.jbutton.button = (Uint8)button;
    e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}

TEST_F(DesktopTest, APadButtonRebindsSwapsAndPlaysAndEveryBindingSurvivesARestart) {
    auto* game = static_cast<TZephrelGame*>(TQVGame::getCurrentGame());
    // The long jump gets the key k, then the pad's Back (6): the abandon slot, which had Back, takes the
    // long jump's B (1); Y (3) still long-jumps.
    run("wait 2\npress ENTER\nwait 2\npress KEY_F1\npress DOWN\npress DOWN\npress ENTER\npress KEY_k\n"
        "expect key.LONG_JUMP k\nexpect pad.LONG_JUMP 1,3\nexpect pad.ESCAPE 6\npress ENTER\nexpect waiting "
        "1");
    boton(6, true);
    run("wait 1");
    boton(6, false);
    run("wait 1\nexpect waiting 0\nexpect pad.LONG_JUMP 3,6\nexpect pad.ESCAPE 1\nexpect key.ESCAPE escape");
    // Back now leaves nothing: B does.
    boton(1, true);
    run("wait 1");
    boton(1, false);
    run("wait 1\nexpect state 0");
    run(kMenuToPlay);
    run("wait 40");
    const int ground = number("y");
    boton(6, true);
    run("wait 4");
    boton(6, false);
    EXPECT_LT(number("y"), ground) << "Back long-jumps";
    run("wait 80");
    EXPECT_EQ(number("y"), ground);

    // What the files hold: the key in the 53-byte settings, the buttons beside the desktop's settings.
    TZephrelConfig keys;
    ASSERT_TRUE(keys.read(driver->configPath().c_str()));
    EXPECT_EQ(keys.ia_keys[GK_LONG_JUMP], 'k');
    TZephrelDesktopConfig desktop;
    ASSERT_TRUE(desktop.read(TZephrelDesktopConfig::pathFor(driver->configPath()).c_str()));
    EXPECT_EQ(desktop.ia_botones[GK_LONG_JUMP], 6);
    EXPECT_EQ(desktop.ia_botones[GK_ESCAPE], 1);

    // A restart: the defaults in memory, then the settings read as the game reads them at start.
    TZephrelGame::ga_GameKeys = TZephrelConfig::ia_defaultKeys;
    game->io_escritorio = TZephrelDesktopConfig();
    for (int b = 0; b < TQVActions::kPadButtons; b++)
        TQVActions::setPadKey(b, TQVActions::getDefaultPadKey(b));
    run("expect key.LONG_JUMP y\nexpect pad.LONG_JUMP 1,3");
    game->loadConfiguration();
    run("expect key.LONG_JUMP k\nexpect pad.LONG_JUMP 3,6\nexpect pad.ESCAPE 1");

    // Backspace on the page brings every default back, in both files.
    run("press ESCAPE\npress ESCAPE\nwait 1\nexpect state 0\npress KEY_F1\npress KEY_BACKSPACE\n"
        "expect key.LONG_JUMP y\nexpect pad.LONG_JUMP 1,3\nexpect pad.ESCAPE 6");
    ASSERT_TRUE(desktop.read(TZephrelDesktopConfig::pathFor(driver->configPath()).c_str()));
    EXPECT_EQ(desktop.ia_botones, TZephrelDesktopConfig::kSinBotones);
}

TEST_F(DesktopTest, StartAtTheMenuSkipsTheLanguageScreenOnceALanguageIsSaved) {
    auto* game = static_cast<TZephrelGame*>(TQVGame::getCurrentGame());
    const struct {
        const char* caso;
        bool opcion;
        bool guardado;
        bool menu;
    } kCasos[] = {
        {"off", false, true, false},
        {"on, a language saved", true, true, true},
        {"on, a first run", true, false, false},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.caso);
        if (!c.guardado) std::remove(driver->configPath().c_str());
        game->loadConfiguration();
        game->io_escritorio.ib_empezarEnMenu = c.opcion;
        std::unique_ptr<TQVScene> primera(game->primeraEscena());
        EXPECT_EQ(dynamic_cast<TESC_Juego*>(primera.get()) != nullptr, c.menu);
        EXPECT_EQ(dynamic_cast<TESC_Seleccion_Idioma*>(primera.get()) != nullptr, !c.menu);
    }
    // Chosen on the page, kept in the desktop's settings.
    game->loadConfiguration();
    game->io_escritorio.ib_empezarEnMenu = false;
    run("wait 2\npress ENTER\nwait 2\npress KEY_F1\npress UP\npress UP\nexpect page 15\npress ENTER\n"
        "expect start-menu 1");
    TZephrelDesktopConfig saved;
    ASSERT_TRUE(saved.read(TZephrelDesktopConfig::pathFor(driver->configPath()).c_str()));
    EXPECT_TRUE(saved.ib_empezarEnMenu);
    // The game scene it starts with shows the menu.
    TQVScene* primera = game->primeraEscena();
    ASSERT_TRUE(game->setScene(primera, nullptr, true));
    run("wait 2\nexpect scene game\nexpect state 0");
}

TEST_F(DesktopTest, PromptsAndTheControlsPageFitTheScreenWithAMarginInEveryLanguage) {
    auto* game = static_cast<TZephrelGame*>(TQVGame::getCurrentGame());
    const TQVFont& fuente = game->io_fontBlue;
    ASSERT_GT(fuente.getTextWidth("M"), 0) << "the font is loaded";
    const int kMargen = 10;
    const int idioma = TZephrelGame::gi_idioma;
    for (int language = 0; language < 4; language++) {
        SCOPED_TRACE(language);
        TZephrelGame::gi_idioma = language;
        std::vector<std::string> textos = {
            TESC_Juego::textoAvisoTeclas(), TESC_Juego::textoTeclasMenu(), TESC_Juego::textoEtiquetaDemo(),
            TESC_Seleccion_Idioma::textoTeclas(0), TESC_Seleccion_Idioma::textoTeclas(1)};
        // The page's title and foot, on the keys and on the options (its rows are laid out in columns).
        TPaginaControles pagina;
        pagina.abrir(true);
        for (int cursor = 0; cursor < 2; cursor++) {
            const std::vector<std::string> lineas = pagina.textos(*game);
            textos.push_back(lineas.front());
            textos.insert(textos.end(), lineas.end() - 3, lineas.end());
            for (int i = 0; i < GK_COUNT; i++) {
                TQVGame::KeyState[TQVKeys::DOWN] = 1;
                pagina.run(*game);
            }
        }
        for (const std::string& texto : textos) {
            EXPECT_FALSE(texto.empty());
            EXPECT_LE(fuente.getTextWidth(texto.c_str()), 320 - 2 * kMargen) << texto;
        }
    }
    TZephrelGame::gi_idioma = idioma;
}

TEST_F(DesktopTest, MovingTheMenuCursorRestartsTheIdleCountOnTheDesktopOnly) {
    TQVGame* game = TQVGame::getCurrentGame();
    for (bool escritorio : {true, false}) {
        SCOPED_TRACE(escritorio);
        TZephrelGame::gb_escritorio = escritorio;
        TESC_Seleccion_Idioma* screen = new TESC_Seleccion_Idioma();
        ASSERT_TRUE(game->setScene(screen, nullptr, true));
        // The tour comes after 400 idle frames of the menu; the cursor moves at 380.
        run("wait 2\npress ENTER\nwait 2\nexpect state 0\nwait 378\npress DOWN\nwait 40");
        EXPECT_EQ(field("state"), escritorio ? "0" : "1000");
        run("wait 400\nexpect state 1000");
    }
    TZephrelGame::gb_escritorio = true;
}
