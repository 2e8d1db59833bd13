// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The game scene on a temple map the tests lay out: menu, tour, screen changes and hidden passages,
// treasures, doors and teleports, the hint puzzle, lives and death, start flags, the cheat and free movement;
// and the game's own picture tables against the real Data/mapa.mpb.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "TSprFlecha.h"
#include "TSprGota.h"
#include "TSprHorizontal.h"
#include "TSprHorizontalConFlip.h"
#include "TSprPelko.h"
#include "TSprPelotaBota.h"
#include "TSprRoca.h"
#include "TSprVertical.h"
#include "TSprVerticalFlip.h"
#include "mapas.h"
#include "mapwriter.h"
#include "tesc_juego.h"
#include "tqvbitmap.h"
#include "tqvimagebank.h"
#include "zephrel.h"
#include "zephrel_config.h"

namespace {

// Opens the scene's private steps to the tests.
class Escena : public TESC_Juego {
  public:
    using TESC_Juego::pf_buscarPosicionInicialPelko;
    using TESC_Juego::pf_comenzarPartida;
    using TESC_Juego::pf_CrackPalabra;
    using TESC_Juego::pf_menuPrincipal;
    using TESC_Juego::pf_MovimientoLibre;
    using TESC_Juego::pf_PasoPantalla;
    using TESC_Juego::pf_PrepararPantalla;
};

// The test map is a grid of 32 columns by 16 rows. The expected positions in the tests are ten
// pixels per cell, so column c is at x 10*c.
const int kColumnas = 32;
const int kFilas = 16;
// A mask is indexed [row][column]. In these tests 0 is empty, 1 is the solid bottom row, 2 is the
// deadly floor of the start-flag test and 5 marks a start cell.
typedef std::vector<std::vector<int>> Celdas;

// Every screen's start cell has its own column, so that the tests see which screen placed the hero.
int columnaInicio(int pantalla) { return 3 + pantalla % 20; }
// Three rows above the solid bottom row (row 15). The tests expect the hero one row higher, at y
// 10*(12-1) = 110.
const int kFilaInicio = 12;

// A screen standing on a solid bottom row, with its start cell.
Celdas mascaraBase(int pantalla) {
    // Starts with every cell 0 and then adds only the floor and the start cell.
    Celdas m(kFilas, std::vector<int>(kColumnas, 0));
    for (int c = 0; c < kColumnas; c++) m[kFilas - 1][c] = 1;
    m[kFilaInicio][columnaInicio(pantalla)] = 5;
    return m;
}

// Works on the game slot, not the raw key. It writes the key code the slot is bound to, and SetUp
// resets those bindings to the defaults. Passing false releases the key again.
void pulsar(int slot, bool abajo = true) {
    TQVGame::KeyState[TZephrelGame::ga_GameKeys[slot]] = abajo ? 1 : 0;
}

// All tests share one TZephrelGame. Each test writes its own map into a temporary directory and
// then builds a fresh scene on it.
class SceneTest : public ::testing::Test {
  protected:
    // Runs once for the whole suite. The third argument 0 to setenv keeps any driver already set
    // in the environment, so a caller can still pick a real one.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER), 0) << SDL_GetError();
        ASSERT_TRUE(juego().setGraphicsMode(320, 240, 16, false));
        // mkdtemp replaces the XXXXXX in place. Every SetUp changes into this directory, so the
        // relative "Data/..." paths used by the map writer and the scene resolve here.
        char pattern[] = "/tmp/zephrel-scene-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        gs_dir = pattern;
        ASSERT_EQ(mkdir((gs_dir + "/Data").c_str(), 0755), 0);
        // Points the game's config file into the temporary directory, so nothing the tests do is
        // written next to the real data.
        TZephrelGame::gs_configPath = (gs_dir + "/config").c_str();
        // One sheet of 20 x 20 frames serves every bank: image n of any bank exists for n below 400.
        TQVBitmap* sheet = TQVBitmap::create(400, 400, 32);
        ASSERT_NE(sheet, nullptr);
        // A flat grey fill; the tests only need the frames to exist, not what they show.
        sheet->clear(0x808080FFu);
        ASSERT_TRUE(sheet->saveToFile((gs_dir + "/Data/hoja.bmp").c_str()));
        delete sheet;
    }
    // Removes the whole temporary tree through the shell. It is skipped when setup failed before
    // gs_dir was set.
    static void TearDownTestSuite() {
        if (!gs_dir.empty()) std::system(("rm -rf '" + gs_dir + "'").c_str());
    }
    // Built on first use by SetUpTestSuite and kept for the whole run. Every test drives this same
    // game object.
    static TZephrelGame& juego() {
        static TZephrelGame* one = new TZephrelGame();
        return *one;
    }

    // The game keeps this state in statics that outlive a test. Each test is reset to the default
    // keys, language 0, no held keys, no end request and no start flags.
    void SetUp() override {
        ASSERT_EQ(chdir(gs_dir.c_str()), 0);
        for (int k = 0; k < GK_COUNT; k++) TZephrelGame::ga_GameKeys[k] = TZephrelConfig::ia_defaultKeys[k];
        TZephrelGame::gi_idioma = 0;
        TQVGame::releaseKeys();
        TQVGame::ci_endgame = false;
        TZephrelGame::gb_startInmune = false;
        TZephrelGame::gb_startVidasInfinitas = false;
        // The scene as the handhelds have it; the desktop's additions have tests of their own.
        TZephrelGame::gb_escritorio = false;
        // Every screen from 1 to NUM_PANTALLAS starts from the base mask. A test edits `mascaras`
        // before calling arrancar to change one.
        for (int p = 1; p <= TESC_Juego::NUM_PANTALLAS; p++) mascaras[p] = mascaraBase(p);
        // The doors and pictures the reveals remove.
        for (const TESC_Juego::TRevelado& r : TESC_Juego::ia_revelados)
            if (r.quitar) capa1[r.pantalla].push_back({r.banco, r.imagen});
        // Bank 3 image 45 on screen 10. FailedHintLeadsBackToTheSameHintPicture expects this
        // picture gone once the hint picture shows there.
        capa1[10].push_back({3, 45});
    }
    // Returns to ZEPHREL_RUN_DIR. The picture test outside the fixture reads the real map from
    // that directory.
    void TearDown() override {
        TQVGame::releaseKeys();
        TQVGame::ci_endgame = false;
        ASSERT_EQ(chdir(ZEPHREL_RUN_DIR), 0);
    }

    // Writes Data/mapa.mpb from `mascaras` and `capa1` (screens listed in `faltan` are left out), then makes
    // a new scene the running one; it opens its menu at once.
    Escena& arrancar(std::initializer_list<int> faltan = {}) {
        // Banks 1, 2, 3, 4, 5 and 7 all point at the one sheet, with 20-pixel frames in 20 rows
        // and 20 columns, so any image number below 400 resolves.
        mapwriter::MpbMap map;
        for (int id : {1, 2, 3, 4, 5, 7}) {
            mapwriter::MpbBank bank;
            bank.name = "banco" + std::to_string(id);
            bank.id = (uint16_t)id;
            bank.frameWidth = bank.frameHeight = 20;
            bank.rows = bank.columns = 20;
            bank.imageFile = "./Data/hoja.bmp";
            map.banks.push_back(bank);
        }
        for (int p = 1; p <= TESC_Juego::NUM_PANTALLAS; p++) {
            // A screen named in `faltan` is simply not written. The scene then finds no screen
            // with that id.
            if (std::find(faltan.begin(), faltan.end(), p) != faltan.end()) continue;
            mapwriter::MpbScreen screen;
            screen.name = "pantalla" + std::to_string(p);
            screen.id = (uint16_t)p;
            // The same 3 goes to setMaskCells below, so the row length and the way the cells are
            // packed agree.
            screen.maskRowBytes = (uint16_t)mapwriter::maskRowBytesFor(kColumnas, 3);
            screen.maskRows = kFilas;
            std::string error;
            EXPECT_TRUE(screen.setMaskCells(mascaras[p], 3, &error)) << error;
            // Each (bank, image) pair becomes one front-layer operation, the kind enCapa1 counts
            // on the loaded screen.
            for (const auto& op : capa1[p]) {
                mapwriter::MpbOperation o;
                o.bank = (uint16_t)op.first;
                o.image = (uint16_t)op.second;
                o.type = mapwriter::OP_FRONT;
                screen.operations.push_back(o);
            }
            map.screens.push_back(screen);
        }
        std::string error;
        // The file is written before the scene is made, so the new scene reads this map and not
        // the previous test's.
        EXPECT_TRUE(mapwriter::writeMapFile(map, "Data/mapa.mpb", &error)) << error;

        // Each call makes a new scene and hands it to the shared game. The single runFrame lets
        // the game switch to it, and the scene opens its menu in that frame.
        escena = new Escena();
        EXPECT_TRUE(juego().setScene(escena, nullptr, true));
        juego().runFrame();  // take-over
        EXPECT_EQ(juego().getScene(), escena);
        return *escena;
    }

    // A game under way, with nothing on the screens able to kill the hero unless a test says so.
    Escena& partida() {
        // The game is started directly instead of through the menu. Only then is immunity set, so
        // a test can still clear it or kill the hero with Matar.
        Escena& e = arrancar();
        e.pf_comenzarPartida();
        e.ib_inmune = true;
        return e;
    }

    // One runFrame per frame. Key states stay as set between frames unless the scene clears them
    // itself.
    void frames(int n) {
        for (int i = 0; i < n; i++) juego().runFrame();
    }

    // Number of layer-1 pictures of the current screen showing (bank, image).
    int enCapa1(int banco, int imagen) {
        // With no screen loaded the answer is -1, so an unloaded screen can never pass a check
        // that expects 0.
        if (!escena->io_pantalla) return -1;
        TQVVector* capa = escena->io_pantalla->getGraphicsOperationsForType(1);
        int n = 0;
        for (int i = 0; i < capa->getCount(); i++) {
            auto* op = static_cast<TQVGraphOperation*>(capa->elementAt(i));
            // Null entries are skipped. Only exact (bank, image) matches count, so duplicates add
            // up.
            if (op && op->ii_bank == banco && op->ii_image == imagen) n++;
        }
        return n;
    }

    // One directory for the suite, set in SetUpTestSuite. The two maps below are per test and are
    // only read when arrancar writes the file.
    static std::string gs_dir;
    std::map<int, Celdas> mascaras;
    std::map<int, std::vector<std::pair<int, int>>> capa1;
    // The scene made by the last arrancar. enCapa1 reads its current screen.
    Escena* escena = nullptr;
};

// Out-of-class definition of the static member declared in the fixture.
std::string SceneTest::gs_dir;

// ---- menu and tour ----

TEST_F(SceneTest, MenuCursorMovesOncePerPressAndWrapsAtBothEnds) {
    // Four menu entries, 0 to 3. UP from 0 goes to 3 and DOWN from 3 goes to 0. Inner moves go one
    // step at a time.
    struct Caso {
        int desde;
        int tecla;
        int hasta;
    } casos[] = {{0, GK_UP, 3}, {3, GK_DOWN, 0}, {1, GK_UP, 0}, {2, GK_DOWN, 3}};
    Escena& e = arrancar();
    for (const Caso& c : casos) {
        e.ii_opcion = c.desde;
        pulsar(c.tecla);
        frames(3);  // the key is released at once: holding it does not move the cursor again
        EXPECT_EQ(e.ii_opcion, c.hasta) << "from " << c.desde;
        EXPECT_EQ(e.ii_estado, TESC_Juego::ESTADO_MENU);
    }
    // Both directions are held in the same frame. From entry 1 the cursor goes to 0, so UP is
    // handled first.
    pulsar(GK_UP);
    pulsar(GK_DOWN);
    e.ii_opcion = 1;
    frames(1);
    EXPECT_EQ(e.ii_opcion, 0) << "UP wins over DOWN";
}

TEST_F(SceneTest, MenuEntriesLeadToTheirScreensAndEscapeDoesNotQuit) {
    // Entries 0 to 2 open instructions, about and the game. Entry 3 asks the program to end while
    // the state stays on the menu.
    struct Caso {
        int opcion;
        int estado;
        bool termina;
    } casos[] = {{0, TESC_Juego::ESTADO_INSTRUCCIONES, false},
                 {1, TESC_Juego::ESTADO_ACERCA_DE, false},
                 {2, TESC_Juego::ESTADO_JUEGO, false},
                 {3, TESC_Juego::ESTADO_MENU, true}};
    // A fresh scene for each case, because entries 0 to 2 leave the menu and the next case needs
    // it back.
    for (const Caso& c : casos) {
        Escena& e = arrancar();
        e.ii_opcion = c.opcion;
        pulsar(GK_ENTER);
        frames(1);
        EXPECT_EQ(e.ii_estado, c.estado) << "entry " << c.opcion;
        EXPECT_EQ(TQVGame::ci_endgame, c.termina) << "entry " << c.opcion;
        // Cleared here so the next case and TearDown do not see the previous case's end request.
        TQVGame::ci_endgame = false;
    }
    Escena& e = arrancar();
    // Escape is held for two frames and still does not end the program from the menu.
    pulsar(GK_ESCAPE);
    frames(2);
    EXPECT_FALSE(TQVGame::ci_endgame);
    EXPECT_EQ(e.ii_estado, TESC_Juego::ESTADO_MENU);
}

// The menu counts idle frames. After 400 frames it is still on the menu; the 401st starts the tour
// on the first screen of ia_recorrido_pantallas.
TEST_F(SceneTest, TourStartsAfterFourHundredIdleFramesAndAnyKeyEndsIt) {
    Escena& e = arrancar();
    pulsar(GK_DOWN);  // moving the cursor does not count as activity
    frames(400);
    EXPECT_EQ(e.ii_estado, TESC_Juego::ESTADO_MENU);
    frames(1);  // the idle counter passes 400
    ASSERT_EQ(e.ii_estado, TESC_Juego::ESTADO_RECORRIDO);
    EXPECT_EQ(e.pantallaActual(), TESC_Juego::ia_recorrido_pantallas[0]);
    // Within 101 more frames the tour has moved on to its second screen.
    frames(101);
    EXPECT_EQ(e.pantallaActual(), TESC_Juego::ia_recorrido_pantallas[1]);
    // LEFT does nothing in the menu, but it is a new press here and ends the tour. The scene
    // returns to the menu with the cursor on entry 0.
    pulsar(GK_LEFT);
    frames(1);
    EXPECT_EQ(e.ii_estado, TESC_Juego::ESTADO_MENU);
    EXPECT_EQ(e.ii_opcion, 0);
}

TEST_F(SceneTest, TextScreensGoBackToTheMenuOnAnyKey) {
    // Entry 0 opens the instructions and entry 1 the about screen. Forty frames are enough for the
    // first scrolling line to hold text.
    for (int opcion : {0, 1}) {
        Escena& e = arrancar();
        e.ii_opcion = opcion;
        pulsar(GK_ENTER);
        frames(40);
        EXPECT_NE(e.ii_estado, TESC_Juego::ESTADO_MENU);
        EXPECT_NE(e.ia_lineasScroll[0].is_texto, nullptr) << "lines scroll in";
        pulsar(GK_SHORT_JUMP);
        frames(1);
        EXPECT_EQ(e.ii_estado, TESC_Juego::ESTADO_MENU);
    }
}

// The ending, the tour and the text screens leave on any key, but a key already held when one of them opens
// (still walking when the last treasure is laid, a key resting through the idle wait, a jump key held with
// Enter) must not take it away before it has been seen: only a new press does.
TEST_F(SceneTest, ScreensLeftOnAnyKeyIgnoreKeysHeldOnEntry) {
    // Each case has a name, the state it should reach and a lambda. The lambda reaches that state
    // with some keys still held. The lambdas capture this so they can call frames.
    const struct Caso {
        const char* nombre;
        int estado;
        std::function<void(Escena&)> abrir;
    } casos[] = {
        {"ending", TESC_Juego::ESTADO_FINAL,
         [this](Escena& e) {
             // Right, long jump and volume up are all held while the last treasure is laid, so
             // they are still down when the ending opens.
             for (int tecla : {GK_RIGHT, GK_LONG_JUMP, GK_VOLUME_UP}) pulsar(tecla);
             // Treasures 39 and 40 together complete screen 43 (see
             // ScreenFortyThreeNeedsTheDiamond). Their teleport to screen 45 ends in ESTADO_FINAL.
             e.pf_PrepararPantalla(43);
             e.ii_tesoro1 = 39;
             e.ii_tesoro2 = 40;
             e.PonerTesoro();  // laid while walking: the teleport to the last screen begins
             // Bounded at 40 frames, so a teleport that never ends fails the ASSERT below instead
             // of hanging.
             for (int i = 0; i < 40 && e.ii_estado == TESC_Juego::ESTADO_JUEGO; i++) frames(1);
         }},
        {"tour", TESC_Juego::ESTADO_RECORRIDO,
         [this](Escena& e) {
             e.pf_menuPrincipal();
             pulsar(GK_LEFT);  // does nothing in the menu, and rests there through the idle wait
             // 401 frames is the same count TourStartsAfterFourHundredIdleFramesAndAnyKeyEndsIt
             // needs for the tour to start.
             frames(401);
         }},
        {"instructions", TESC_Juego::ESTADO_INSTRUCCIONES,
         [this](Escena& e) {
             e.pf_menuPrincipal();
             e.ii_opcion = 0;
             // The jump key goes down together with Enter, so it is already held when the
             // instructions open.
             pulsar(GK_SHORT_JUMP);
             pulsar(GK_ENTER);
             frames(1);
         }},
        {"about", TESC_Juego::ESTADO_ACERCA_DE,
         [this](Escena& e) {
             e.pf_menuPrincipal();
             e.ii_opcion = 1;
             pulsar(GK_RIGHT);
             pulsar(GK_ENTER);
             frames(1);
         }},
    };
    // Every case starts a new game. The three menu cases first call pf_menuPrincipal to return
    // from play to the menu.
    for (const Caso& c : casos) {
        Escena& e = partida();
        c.abrir(e);
        ASSERT_EQ(e.ii_estado, c.estado) << c.nombre;
        // Five frames with the entry keys still held must not leave the screen.
        frames(5);
        EXPECT_EQ(e.ii_estado, c.estado) << c.nombre << ": a key held on entry took the screen away";
        pulsar(GK_SHORT_JUMP);
        frames(1);
        EXPECT_EQ(e.ii_estado, TESC_Juego::ESTADO_MENU) << c.nombre << ": a new press leaves";
        // Released between cases, because SetUp runs only once per test and would not do it.
        TQVGame::releaseKeys();
    }
}

// ---- screens ----

TEST_F(SceneTest, StartingAGameCountsScreenOneAndSetsTheHero) {
    // A started game stands on screen 1, counted as visited, with 10 lives and the hero at (50,
    // 130). The hint is drawn in the range 1 to 5 and both treasure slots are empty.
    Escena& e = partida();
    EXPECT_EQ(e.ii_estado, TESC_Juego::ESTADO_JUEGO);
    EXPECT_EQ(e.pantallaActual(), 1);
    EXPECT_EQ(e.ii_visitadas, 1);
    EXPECT_EQ(e.io_heroe.ii_vidas, 10);
    EXPECT_EQ(e.io_heroe.io_rect.ii_x, 50);
    EXPECT_EQ(e.io_heroe.io_rect.ii_y, 130);
    EXPECT_GE(e.ii_pista, 1);
    EXPECT_LE(e.ii_pista, 5);
    EXPECT_EQ(e.ii_tesoro1 + e.ii_tesoro2, 0);
}

// Each case gives the screen and position before the step, and the screen and position expected
// after it.
TEST_F(SceneTest, EdgesAndHiddenPassagesLeadToTheirNeighbours) {
    struct Caso {
        const char* nombre;
        int desde, x, y;
        int hacia, xDespues, yDespues;
    } casos[] = {
        {"right", 1, 301, 130, 2, 0, 130},
        {"left", 2, -1, 130, 1, 300, 130},
        {"down", 2, 100, 141, 3, 100, 0},
        {"up", 3, 100, -1, 2, 100, 140},
        {"right of screen 4: passage to the start cell", 4, 301, 130, 5, 10 * columnaInicio(5),
         10 * (kFilaInicio - 1)},
        {"right of screen 6 comes early", 6, 258, 130, 4, 10 * columnaInicio(4), 10 * (kFilaInicio - 1)},
        {"right of screen 8: passage", 8, 301, 130, 9, 10 * columnaInicio(9), 10 * (kFilaInicio - 1)},
        {"right of screen 16: passage", 16, 301, 130, 17, 10 * columnaInicio(17), 10 * (kFilaInicio - 1)},
        {"right of screen 21: passage", 21, 301, 130, 23, 10 * columnaInicio(23), 10 * (kFilaInicio - 1)},
        {"no neighbour on the left", 1, -1, 130, 1, -1, 130},
        {"inside the screen", 2, 150, 130, 2, 150, 130},
    };
    // One game for all cases: each case loads its screen and then sets the position by hand.
    Escena& e = partida();
    for (const Caso& c : casos) {
        e.pf_PrepararPantalla(c.desde);
        e.io_heroe.io_rect.ii_x = c.x;
        e.io_heroe.io_rect.ii_y = c.y;
        // pf_PasoPantalla returns 1 when the screen changed and 0 otherwise. This covers both
        // screen 1's missing left neighbour and a position inside the screen.
        EXPECT_EQ(e.pf_PasoPantalla(), c.hacia != c.desde ? 1 : 0) << c.nombre;
        EXPECT_EQ(e.pantallaActual(), c.hacia) << c.nombre;
        EXPECT_EQ(e.io_heroe.io_rect.ii_x, c.xDespues) << c.nombre;
        EXPECT_EQ(e.io_heroe.io_rect.ii_y, c.yDespues) << c.nombre;
        // The respawn point is checked only on a change, where it must equal the new position.
        if (c.hacia != c.desde) {
            EXPECT_EQ(e.io_heroe.io_posicionGuardada.ii_x, c.xDespues) << c.nombre << ": the respawn point";
            EXPECT_EQ(e.io_heroe.io_posicionGuardada.ii_y, c.yDespues) << c.nombre << ": the respawn point";
        }
    }
}

// The cases show the rule: the sign of the table code gives the direction and the size is halved
// rounding up, so 3 and 4 both give 2. Code 102 keeps step 1 with period 2, and 0 gives a creature
// that stands still.
TEST_F(SceneTest, CreaturesComeFromTheTableWithTheirSpeedHalved) {
    // Patrolling balls and planks of the table: (screen, slot) with the speed code of the table.
    struct Caso {
        int pantalla, ranura;
        int paso, periodo;
        bool adelante;
    } casos[] = {
        {2, 0, 2, 0, true},   // 4 -> 2
        {9, 1, 2, 0, false},  // -3 -> -2
        {9, 2, 2, 0, false},  // -4 -> -2
        {8, 0, 2, 0, true},   // 3 -> 2
        {3, 0, 1, 2, true},   // 102: slow mode, unchanged
        {2, 1, 0, 0, true},   // 0
    };
    Escena& e = partida();
    for (const Caso& c : casos) {
        e.pf_PrepararPantalla(c.pantalla);
        // dynamic_cast returns null for a slot holding another creature type or nothing. The
        // ASSERT then stops before the fields are read.
        auto* s = dynamic_cast<TSprHorizontal*>(e.ia_sprites[c.ranura]);
        ASSERT_NE(s, nullptr) << "screen " << c.pantalla << " slot " << c.ranura;
        EXPECT_EQ(s->ii_step, c.paso) << "screen " << c.pantalla << " slot " << c.ranura;
        EXPECT_EQ(s->ii_movePeriod, c.periodo) << "screen " << c.pantalla << " slot " << c.ranura;
        EXPECT_EQ(s->ib_forward, c.adelante) << "screen " << c.pantalla << " slot " << c.ranura;
        // Slot 3 is empty on every screen of these cases.
        EXPECT_EQ(e.ia_sprites[3], nullptr);
    }
    // On screen 30 the table leaves slot 2 empty, and on screen 45 every slot is empty.
    e.pf_PrepararPantalla(30);
    EXPECT_EQ(e.ia_sprites[2], nullptr) << "an empty slot of the table";
    e.pf_PrepararPantalla(45);
    for (TQVSprite* s : e.ia_sprites) EXPECT_EQ(s, nullptr);
}

TEST_F(SceneTest, VisitedScreensCountOnce) {
    Escena& e = partida();
    // Screens 2, 1, 2, 3, 3 hold only three distinct screens, and screen 1 was already counted
    // when the game started.
    for (int p : {2, 1, 2, 3, 3}) e.pf_PrepararPantalla(p);
    EXPECT_EQ(e.ii_visitadas, 3);
    e.pf_comenzarPartida();
    EXPECT_EQ(e.ii_visitadas, 1) << "a new game forgets the screens seen";
}

TEST_F(SceneTest, StartCellIsTheFirstByColumnThenRow) {
    // The base start cell of screen 2 is cleared. Three start cells are placed instead, to see
    // which one the search picks.
    Celdas& m = mascaras[2];
    m = mascaraBase(2);
    m[kFilaInicio][columnaInicio(2)] = 0;
    m[9][14] = 5;
    m[4][14] = 5;
    m[2][20] = 5;
    Escena& e = arrancar();
    e.pf_comenzarPartida();
    e.pf_PrepararPantalla(2);
    // Column 14 beats column 20, and within column 14 row 4 beats row 9. The hero lands one row
    // above (row 4, column 14), at x 140 and y 10*(4-1) = 30.
    e.pf_buscarPosicionInicialPelko();
    EXPECT_EQ(e.io_heroe.io_rect.ii_x, 140);
    EXPECT_EQ(e.io_heroe.io_rect.ii_y, 30);
}

TEST_F(SceneTest, MissingScreenKeepsTheSceneRunning) {
    // Screen 2 is left out of the file. The game is started by hand because arrancar's partida
    // helper takes no `faltan`.
    Escena& e = arrancar({2});
    e.pf_comenzarPartida();
    e.ib_inmune = true;
    // x 301 is past the right edge of screen 1, so the next frame steps into screen 2.
    e.io_heroe.io_rect.ii_x = 301;
    frames(1);  // walks into the missing screen
    EXPECT_EQ(e.pantallaActual(), 2);
    EXPECT_EQ(e.io_pantalla, nullptr);
    frames(5);
    EXPECT_EQ(e.ii_estado, TESC_Juego::ESTADO_JUEGO);
    EXPECT_NE(e.ia_sprites[0], nullptr) << "the creatures of the table are still built";
    pulsar(GK_ESCAPE);
    frames(1);
    EXPECT_EQ(e.ii_estado, TESC_Juego::ESTADO_MENU);
}

TEST_F(SceneTest, UnreadableMapEndsTheProgram) {
    Escena& e = arrancar();
    EXPECT_FALSE(TQVGame::ci_endgame);
    // The file is removed only after the scene has read it, so only a later reload finds it gone.
    ASSERT_EQ(std::remove("Data/mapa.mpb"), 0);
    pulsar(GK_ESCAPE);
    // The tour leaves on any key, and Escape is held, so the next frame goes to the menu.
    e.ii_estado = TESC_Juego::ESTADO_RECORRIDO;
    frames(1);  // the exit key opens the menu, which reads the map again
    EXPECT_TRUE(TQVGame::ci_endgame);
    EXPECT_TRUE(juego().hadFatalError()) << "the program ends with a failure";
    frames(2);  // and the scene still paints without its map
}

// ---- treasures and doors ----

TEST_F(SceneTest, TakingFillsTheFirstSlotThenOverwritesTheSecond) {
    // The steps run in order on one game. Slot 1 keeps 27, slot 2 takes 37 and then 26, and screen
    // 6's treasure is not given again once it is taken.
    Escena& e = partida();
    struct Paso {
        int pantalla;
        int t1, t2;
    } pasos[] = {{1, 27, 0}, {6, 27, 37}, {8, 27, 26}, {6, 27, 26}};
    for (const Paso& p : pasos) {
        e.pf_PrepararPantalla(p.pantalla);
        e.CogerTesoro();
        EXPECT_EQ(e.ii_tesoro1, p.t1) << "screen " << p.pantalla;
        EXPECT_EQ(e.ii_tesoro2, p.t2) << "screen " << p.pantalla;
        // ia_ScrInfo is indexed by screen minus one.
        EXPECT_TRUE(TESC_Juego::ia_ScrInfo[p.pantalla - 1].ib_cogido);
    }
}

TEST_F(SceneTest, PlacingLaysTheRightTreasureDown) {
    // Screen 4 wants treasure 27 in either slot. On success the other treasure moves up to slot 1
    // and slot 2 empties; otherwise both slots keep what they held.
    struct Caso {
        const char* nombre;
        int t1, t2;
        bool puesto;
        int t1Despues, t2Despues;
    } casos[] = {
        {"first of two: the second moves up", 27, 37, true, 37, 0},
        {"second of two", 37, 27, true, 37, 0},
        {"the only one", 27, 0, true, 0, 0},
        {"not carried", 37, 26, false, 37, 26},
        {"nothing carried", 0, 0, false, 0, 0},
    };
    Escena& e = partida();
    for (const Caso& c : casos) {
        // The placed flag is cleared each time so every case starts with the door of screen 4
        // closed.
        TESC_Juego::ia_ScrInfo[3].ib_puesto = false;
        e.pf_PrepararPantalla(4);
        e.ii_tesoro1 = c.t1;
        e.ii_tesoro2 = c.t2;
        e.PonerTesoro();
        EXPECT_EQ(TESC_Juego::ia_ScrInfo[3].ib_puesto, c.puesto) << c.nombre;
        EXPECT_EQ(e.AbiertaPuertaSecreta(), c.puesto) << c.nombre;
        EXPECT_EQ(e.io_tesoro.ib_active, c.puesto) << c.nombre;
        // Bank 4 image 67 is the door picture SetUp put on screen 4 from ia_revelados. Laying the
        // treasure takes it off layer 1.
        EXPECT_EQ(enCapa1(4, 67), c.puesto ? 0 : 1) << c.nombre;
        EXPECT_EQ(e.ii_tesoro1, c.t1Despues) << c.nombre;
        EXPECT_EQ(e.ii_tesoro2, c.t2Despues) << c.nombre;
    }
}

TEST_F(SceneTest, OpenDoorStaysOpenAndItsRevealPlaysOnEachEntry) {
    Escena& e = partida();
    // Before anything is laid, the door picture is there and the secret door is shut.
    e.pf_PrepararPantalla(4);
    EXPECT_EQ(enCapa1(4, 67), 1);
    EXPECT_FALSE(e.AbiertaPuertaSecreta());
    e.ii_tesoro1 = 27;
    e.PonerTesoro();
    // After 30 frames the reveal animation has finished and is no longer active.
    frames(30);  // the door slides away
    EXPECT_FALSE(e.io_tesoro.ib_active);
    e.pf_PrepararPantalla(5);
    EXPECT_FALSE(e.io_tesoro.ib_active);
    // On every later entry the door is open and its picture stays off. The reveal animation starts
    // again at (280, 100) with destination 0, meaning no teleport.
    e.pf_PrepararPantalla(4);
    EXPECT_TRUE(e.AbiertaPuertaSecreta());
    EXPECT_EQ(enCapa1(4, 67), 0);
    EXPECT_TRUE(e.io_tesoro.ib_active) << "the reveal plays again";
    EXPECT_EQ(e.io_tesoro.ii_destino, 0);
    EXPECT_EQ(e.io_tesoro.io_rect.ii_x, 280);
    EXPECT_EQ(e.io_tesoro.io_rect.ii_y, 100);
}

// The treasure from screen 12 is also the one it wants back. Laying it starts a teleport, shown as
// the negative destination -13.
TEST_F(SceneTest, TeleportEndsOnTheStartCellOfItsTarget) {
    Escena& e = partida();
    e.pf_PrepararPantalla(12);
    e.CogerTesoro();
    EXPECT_EQ(e.ii_tesoro1, 28);
    e.PonerTesoro();
    EXPECT_EQ(e.io_tesoro.ii_destino, -13);
    EXPECT_EQ(e.ia_sprites[0] != nullptr, true);
    // Runs at most 40 frames, stopping as soon as the screen changes.
    for (int i = 0; i < 40 && e.pantallaActual() == 12; i++) frames(1);
    EXPECT_EQ(e.pantallaActual(), 13);
    // The respawn point is one row above screen 13's start cell: column 16, so (160, 110).
    EXPECT_EQ(e.io_heroe.io_posicionGuardada.ii_x, 10 * columnaInicio(13));
    EXPECT_EQ(e.io_heroe.io_posicionGuardada.ii_y, 10 * (kFilaInicio - 1));
}

TEST_F(SceneTest, ScreenFortyThreeNeedsTheDiamond) {
    // Screen 43 needs both 39 and 40, in either slot. 39 alone or with 26 leaves it unplaced and
    // with no teleport.
    struct Caso {
        int t1, t2;
        bool puesto;
    } casos[] = {{39, 0, false}, {39, 26, false}, {39, 40, true}, {40, 39, true}};
    Escena& e = partida();
    for (const Caso& c : casos) {
        TESC_Juego::ia_ScrInfo[42].ib_puesto = false;
        e.pf_PrepararPantalla(43);
        e.ii_tesoro1 = c.t1;
        e.ii_tesoro2 = c.t2;
        e.PonerTesoro();
        EXPECT_EQ(TESC_Juego::ia_ScrInfo[42].ib_puesto, c.puesto) << c.t1 << "/" << c.t2;
        EXPECT_EQ(e.io_tesoro.ii_destino, c.puesto ? -45 : 0);
    }
    // The last case left the teleport to screen 45 running. It ends in ESTADO_FINAL, and Enter
    // then returns to the menu.
    for (int i = 0; i < 40 && e.ii_estado == TESC_Juego::ESTADO_JUEGO; i++) frames(1);
    EXPECT_EQ(e.pantallaActual(), 45);
    EXPECT_EQ(e.ii_estado, TESC_Juego::ESTADO_FINAL);
    pulsar(GK_ENTER);
    frames(1);
    EXPECT_EQ(e.ii_estado, TESC_Juego::ESTADO_MENU);
}

TEST_F(SceneTest, HintPuzzleOnScreenThirtySix) {
    // On screen 36 the hero's x when touching the trigger decides the way. A spot matching the
    // hint leads to screen 37; any other leads back to screen 10.
    struct Caso {
        int pista, x, destino;
    } casos[] = {{1, 140, 37}, {1, 160, 37}, {1, 170, 10}, {3, 200, 37}, {3, 220, 37}, {3, 190, 10},
                 {3, 230, 10}, {5, 260, 37}, {5, 280, 37}, {5, 290, 10}, {2, 140, 10}};
    Escena& e = partida();
    for (const Caso& c : casos) {
        e.ii_pista = c.pista;
        e.pf_PrepararPantalla(36);
        e.io_heroe.io_rect.ii_x = c.x;
        e.CogerTesoro();
        EXPECT_EQ(e.io_tesoro.ii_destino, -c.destino) << "hint " << c.pista << " x " << c.x;
        // Screen 36 is never marked taken, so the trigger works again on every touch.
        EXPECT_FALSE(TESC_Juego::ia_ScrInfo[35].ib_cogido) << "the trigger re-arms";
    }
    // Standing on the trigger keeps touching it: the running teleport is not started again.
    e.ii_pista = 3;
    e.pf_PrepararPantalla(36);
    e.io_heroe.io_rect.ii_x = 200;
    e.CogerTesoro();
    // One step of the teleport. A second touch must leave its progress where it is instead of
    // starting over.
    e.io_tesoro.animate();
    const int avance = e.io_tesoro.ii_avance;
    e.CogerTesoro();
    EXPECT_EQ(e.io_tesoro.ii_avance, avance);
}

TEST_F(SceneTest, FailedHintLeadsBackToTheSameHintPicture) {
    Escena& e = partida();
    // Hint 4 shows on screen 10 as bank 3 image 44 (40 + 4), a still picture with speed 0. The
    // blank tablet, bank 3 image 45, is taken off layer 1.
    e.ii_pista = 4;
    e.pf_PrepararPantalla(10);
    EXPECT_EQ(enCapa1(3, 45), 0);
    EXPECT_EQ(e.io_tesoro.io_imagen, e.io_mapa.getGraphBank(3)->getImage(44));
    EXPECT_EQ(e.io_tesoro.ii_velocidad, 0);
    e.pf_PrepararPantalla(36);
    // x 100 matches no hint spot, so touching the trigger sends the hero back to screen 10.
    e.io_heroe.io_rect.ii_x = 100;
    e.CogerTesoro();
    for (int i = 0; i < 40 && e.pantallaActual() == 36; i++) frames(1);
    ASSERT_EQ(e.pantallaActual(), 10);
    EXPECT_EQ(e.io_tesoro.io_imagen, e.io_mapa.getGraphBank(3)->getImage(44));
    // Fifty frames later the picture is still showing; at speed 0 it does not move away.
    frames(50);
    EXPECT_TRUE(e.io_tesoro.ib_active) << "the still picture stays";
}

// ---- lives ----

TEST_F(SceneTest, DeathCostsALifeAndTheLastOneEndsTheGame) {
    // Each case has the lives before death, the infinite-lives flag, and the state and lives
    // expected once the fade ends.
    struct Caso {
        const char* nombre;
        int vidas;
        bool infinitas;
        int estado, vidasDespues;
    } casos[] = {
        {"HUD 01", 1, false, TESC_Juego::ESTADO_JUEGO, 0},
        {"HUD 00", 0, false, TESC_Juego::ESTADO_MENU, 0},
        {"infinite lives", 10, true, TESC_Juego::ESTADO_JUEGO, 10},
    };
    for (const Caso& c : casos) {
        Escena& e = partida();
        e.ib_vidasInfinitas = c.infinitas;
        e.pf_PrepararPantalla(2);
        // putAt sets the hero at cell (7, 13), which the expected respawn shows as x 70. Moving x
        // to 150 afterwards proves that death returns the hero to x 70.
        e.io_heroe.putAt(7, 13);
        e.io_heroe.io_rect.ii_x = 150;
        e.io_heroe.ii_vidas = (int16_t)c.vidas;
        // Matar is called directly, so the hero dies even though partida made it immune.
        e.io_heroe.Matar(true);
        // The death fade is still running after 25 frames and ends on the 26th. Only then are a
        // life taken and the outcome decided.
        frames(25);
        EXPECT_GT(e.io_heroe.ii_state, 0) << c.nombre << ": still fading";
        frames(1);
        EXPECT_EQ(e.ii_estado, c.estado) << c.nombre;
        EXPECT_EQ(e.io_heroe.ii_vidas, c.vidasDespues) << c.nombre;
        if (c.estado == TESC_Juego::ESTADO_JUEGO) {
            EXPECT_EQ(e.io_heroe.ii_state, 0) << c.nombre;
            EXPECT_EQ(e.io_heroe.io_rect.ii_x, 70) << c.nombre << ": back at the saved position";
            EXPECT_EQ(e.pantallaActual(), 2) << c.nombre;
        }
    }
}

TEST_F(SceneTest, StartFlagsDecideWhetherDeadlyCellsKillAndLivesRunOut) {
    struct Caso {
        const char* nombre;
        bool inmune, infinitas;
        bool muere;
        int vidas;
    } casos[] = {
        {"normal", false, false, true, 9},
        {"infinite lives", false, true, true, 10},
        {"harmless", true, true, false, 10},
    };
    // A deadly floor on screen 1 right under the hero's start.
    for (int c = 0; c < kColumnas; c++) mascaras[1][kFilas - 1][c] = 2;
    for (const Caso& c : casos) {
        // Set before the game starts, because pf_comenzarPartida copies the two start flags into
        // the scene's ib_inmune and ib_vidasInfinitas.
        TZephrelGame::gb_startInmune = c.inmune;
        TZephrelGame::gb_startVidasInfinitas = c.infinitas;
        // arrancar plus pf_comenzarPartida is used here instead of partida, which would force
        // immunity on.
        Escena& e = arrancar();
        e.pf_comenzarPartida();
        EXPECT_EQ(e.ib_inmune, c.inmune) << c.nombre;
        EXPECT_EQ(e.ib_vidasInfinitas, c.infinitas) << c.nombre;
        frames(1);
        EXPECT_EQ(e.io_heroe.ii_state > 0, c.muere) << c.nombre;
        // After the death has played out, a normal game has 9 lives. With infinite lives, or with
        // no death, the hero still has 10.
        frames(30);
        EXPECT_EQ(e.io_heroe.ii_vidas, c.vidas) << c.nombre;
    }
}

// ---- cheat and free movement ----

TEST_F(SceneTest, CheatSequenceNeedsReleasesAndNoWrongKey) {
    // The six slots of the cheat, taken from the scene's own table.
    const int* s = TESC_Juego::ia_secuenciaTrampa;
    struct Caso {
        const char* nombre;
        std::vector<std::vector<int>> teclas;  // keys held in each frame
        int pasos;                             // steps matched afterwards; 6 = accepted
    } casos[] = {
        {"whole sequence", {{s[0]}, {}, {s[1]}, {}, {s[2]}, {}, {s[3]}, {}, {s[4]}, {}, {s[5]}}, 6},
        {"pause keeps progress", {{s[0]}, {}, {}, {}, {s[1]}, {}}, 2},
        {"held step counts once", {{s[0]}, {s[0]}, {s[0]}, {s[0]}}, 1},
        {"wrong key starts over", {{s[0]}, {}, {s[1]}, {}, {GK_LEFT}}, 0},
        {"previous key held with the next one", {{s[0]}, {s[0], s[1]}}, 1},
    };
    for (const Caso& c : casos) {
        Escena& e = partida();
        // Every frame first releases everything and then holds only that frame's keys, so an empty
        // list is a frame with all keys released.
        for (const auto& teclas : c.teclas) {
            TQVGame::releaseKeys();
            for (int t : teclas) pulsar(t);
            frames(1);
        }
        TQVGame::releaseKeys();
        int pasos = 0;
        while (pasos < 6 && e.ia_crack[pasos]) pasos++;
        // A full match goes through ESTADO_CONTRASENA with the flags cleared. One frame later play
        // resumes with free movement and infinite lives.
        if (c.pasos == 6) {
            EXPECT_EQ(e.ii_estado, TESC_Juego::ESTADO_CONTRASENA) << c.nombre;
            EXPECT_EQ(pasos, 0) << c.nombre << ": the flags are cleared on acceptance";
            frames(1);
            EXPECT_EQ(e.ii_estado, TESC_Juego::ESTADO_JUEGO) << c.nombre;
            EXPECT_TRUE(e.ib_modoLibre) << c.nombre;
            EXPECT_TRUE(e.ib_vidasInfinitas) << c.nombre;
        } else {
            EXPECT_EQ(pasos, c.pasos) << c.nombre;
            EXPECT_EQ(e.ii_estado, TESC_Juego::ESTADO_JUEGO) << c.nombre;
            EXPECT_FALSE(e.ib_modoLibre) << c.nombre;
        }
    }
}

TEST_F(SceneTest, KeyboardWordMatcher) {
    // The word has six letters, one per entry of ia_crack.
    const std::string palabra = TESC_Juego::is_palabraTrampa;
    ASSERT_EQ(palabra.size(), 6u);
    struct Caso {
        std::string tecleado;
        int pasos;
    } casos[] = {
        {palabra, 6},
        {std::string(1, (char)(palabra[0] - 'A' + 'a')) + palabra.substr(1, 2), 3},
        {palabra.substr(0, 3) + palabra.substr(2, 1), 3},  // a repeated letter is harmless
        {palabra.substr(0, 4) + "1", 0},
        {palabra.substr(0, 4) + palabra.substr(1, 1), 2},  // an earlier letter drops what follows it
    };
    Escena& e = partida();
    for (const Caso& c : casos) {
        // Flags are cleared by hand because all cases share one game.
        for (bool& f : e.ia_crack) f = false;
        for (char ch : c.tecleado) {
            // pf_CrackPalabra takes one character per call and sets ii_last_ascii_key back to 0,
            // so each character is read once.
            TQVGame::ii_last_ascii_key = (unsigned char)ch;
            e.pf_CrackPalabra();
            EXPECT_EQ(TQVGame::ii_last_ascii_key, 0);
        }
        int pasos = 0;
        while (pasos < 6 && e.ia_crack[pasos]) pasos++;
        EXPECT_EQ(pasos, c.pasos) << c.tecleado;
    }
}

TEST_F(SceneTest, FreeMovementStepsCellsAndScreensWithinOneToFortyFour) {
    struct Caso {
        int desde, tecla, hasta;
    } casos[] = {{1, 304, 1}, {2, 304, 1}, {43, 303, 44}, {44, 303, 44}, {20, 303, 21}};
    Escena& e = partida();
    e.ib_modoLibre = true;
    for (const Caso& c : casos) {
        e.pf_PrepararPantalla(c.desde);
        // Raw key codes are used here, not game slots. The check below shows the scene releases
        // the key once it has acted on it.
        TQVGame::KeyState[c.tecla] = 1;
        e.pf_MovimientoLibre();
        EXPECT_EQ(e.pantallaActual(), c.hasta) << c.desde << " key " << c.tecla;
        EXPECT_EQ(TQVGame::KeyState[c.tecla], 0);
    }
    // With LEFT and DOWN held, x 104 becomes 90 and y 50 becomes 60, so the hero ends on cell
    // multiples of 10.
    e.io_heroe.io_rect.ii_x = 104;
    e.io_heroe.io_rect.ii_y = 50;
    pulsar(GK_LEFT);
    pulsar(GK_DOWN);
    e.pf_MovimientoLibre();
    EXPECT_EQ(e.io_heroe.io_rect.ii_x, 90);
    EXPECT_EQ(e.io_heroe.io_rect.ii_y, 60);
    TQVGame::releaseKeys();
    // Off the play area nothing stops the hero and no edge is taken while the mode is on.
    e.io_heroe.io_rect.ii_x = -40;
    frames(2);
    EXPECT_EQ(e.pantallaActual(), 21);
    // The confirm key ends the mode and the spot becomes the respawn point.
    e.io_heroe.io_rect.ii_x = 120;
    pulsar(GK_ENTER);
    frames(1);
    EXPECT_FALSE(e.ib_modoLibre);
    EXPECT_EQ(e.io_heroe.io_posicionGuardada.ii_x, 120);
}

TEST_F(SceneTest, ExitKeyLeavesPlayForTheMenu) {
    Escena& e = partida();
    pulsar(GK_ESCAPE);
    // One frame of Escape in play opens the menu without ending the program. The scene also
    // releases the Escape key.
    frames(1);
    EXPECT_EQ(e.ii_estado, TESC_Juego::ESTADO_MENU);
    EXPECT_FALSE(TQVGame::ci_endgame);
    EXPECT_EQ(TQVGame::KeyState[TZephrelGame::ga_GameKeys[GK_ESCAPE]], 0);
}

TEST_F(SceneTest, TraceDescribesPlay) {
    Escena& e = partida();
    e.ii_tesoro1 = 27;
    // describe fills the trace. The state is written as its number, which is "7" during play. The
    // other fields repeat the start values and the treasure set above.
    TZephrelTrace t;
    e.describe(t);
    EXPECT_EQ(t.scene, "game");
    EXPECT_EQ(t.state, "7");
    EXPECT_EQ(t.screen, 1);
    EXPECT_EQ(t.x, 50);
    EXPECT_EQ(t.y, 130);
    EXPECT_EQ(t.lives, 10);
    EXPECT_EQ(t.t1, 27);
    EXPECT_EQ(t.t2, 0);
    EXPECT_EQ(t.visited, 1);
}

// ---- the game's pictures in the real map ----

TEST(ScenePictures, EveryPictureTheTablesNameIsInTheTempleMap) {
    // Does not use the fixture. It reads the real map from ZEPHREL_RUN_DIR and creates a video
    // surface only when none exists yet, for example from the fixture's suite.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(chdir(ZEPHREL_RUN_DIR), 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    if (SDL_GetVideoSurface() == nullptr) {
        ASSERT_NE(SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE), nullptr);
    }
    TQVGameMap mapa;
    ASSERT_TRUE(mapa.setMapFile("Data/mapa.mpb", TQVString("./")));

    std::vector<std::string> faltan;
    // Records every (bank, image) pair that has no bank or no image. The test then reports them
    // all at once instead of stopping at the first.
    auto pide = [&](int banco, int imagen, const std::string& quien) {
        TQVGraphBank* b = mapa.getGraphBank(banco);
        if (b == nullptr || b->getImage(imagen) == nullptr)
            faltan.push_back(quien + ": bank " + std::to_string(banco) + " image " + std::to_string(imagen));
    };
    // Animation tables list frame numbers in bank 1.
    auto secuencia = [&](const int* s, int n, const std::string& quien) {
        for (int i = 0; i < n; i++) pide(1, s[i], quien);
    };
// Works only on real arrays, where sizeof gives the element count. #a puts the table's name into
// the report.
#define SEQ(a) secuencia(a, (int)(sizeof(a) / sizeof(a[0])), #a)
    SEQ(TSprPelko::ia_AnimAndando);
    SEQ(TSprPelko::ia_AnimParado);
    SEQ(TSprPelko::ia_AnimSaltando);
    SEQ(TSprFlecha::Anim);
    SEQ(TSprPelotaBota::Anim);
    SEQ(TSprGota::AnimRojo);
    SEQ(TSprGota::AnimAmarillo);
    SEQ(TSprGota::AnimVerde);
    SEQ(TSprGota::AnimAzul);
    SEQ(TSprRoca::AnimBlanca);
    SEQ(TSprRoca::AnimMarron);
    SEQ(TSprHorizontal::AnimPelotaRoja);
    SEQ(TSprHorizontal::AnimPelotaAmarilla);
    SEQ(TSprHorizontal::AnimPelotaVerde);
    SEQ(TSprHorizontal::AnimPelotaAzul);
    SEQ(TSprHorizontal::AnimTornilloAzul);
    SEQ(TSprHorizontal::AnimTornilloAmarillo);
    SEQ(TSprHorizontal::AnimPaloAzul);
    SEQ(TSprHorizontal::AnimPaloAmarillo);
    SEQ(TSprHorizontal::AnimPaloVerde);
    SEQ(TSprHorizontal::AnimSpiderVerde);
    SEQ(TSprHorizontal::AnimSpiderRoja);
    SEQ(TSprHorizontal::AnimSpiderAzul);
    SEQ(TSprHorizontal::AnimAroAmarillo);
    SEQ(TSprHorizontal::AnimAroRojo);
    SEQ(TSprHorizontal::AnimAroMorado);
    SEQ(TSprHorizontal::AnimBolaPinchoRoja);
    SEQ(TSprHorizontal::AnimBolaPinchoAzul);
    SEQ(TSprHorizontal::AnimTablaRoja);
    SEQ(TSprHorizontal::AnimTablaMarron);
    SEQ(TSprHorizontal::AnimTablaMorada);
    SEQ(TSprHorizontal::AnimHormiguero);
    SEQ(TSprHorizontalConFlip::AnimSerpienteRosa);
    SEQ(TSprHorizontalConFlip::AnimSerpienteAmarilla);
    SEQ(TSprHorizontalConFlip::AnimSerpienteVerde);
    SEQ(TSprHorizontalConFlip::AnimSerpienteAzul);
    SEQ(TSprHorizontalConFlip::AnimBabosaAmarilla);
    SEQ(TSprHorizontalConFlip::AnimBabosaVerde);
    SEQ(TSprHorizontalConFlip::AnimBabosaRoja);
    SEQ(TSprHorizontalConFlip::AnimMomiaAzul);
    SEQ(TSprHorizontalConFlip::AnimMomiaVerde);
    SEQ(TSprHorizontalConFlip::AnimMomiaRoja);
    SEQ(TSprVertical::AnimRayoMorado);
    SEQ(TSprVertical::AnimRayoAmarillo);
    SEQ(TSprVertical::AnimRayoVerde);
    SEQ(TSprVertical::AnimRayoAzul);
    SEQ(TSprVertical::AnimTablaRoja);
    SEQ(TSprVertical::AnimTablaMarron);
    SEQ(TSprVertical::AnimTablaMorada);
    SEQ(TSprVertical::AnimSpiderVerde);
    SEQ(TSprVertical::AnimSpiderRoja);
    SEQ(TSprVertical::AnimSpiderAzul);
    SEQ(TSprVertical::AnimTornilloAzul);
    SEQ(TSprVertical::AnimTornilloAmarillo);
    SEQ(TSprVertical::AnimPelotaRoja);
    SEQ(TSprVertical::AnimPelotaAmarilla);
    SEQ(TSprVertical::AnimPelotaVerde);
    SEQ(TSprVertical::AnimPelotaAzul);
    SEQ(TSprVertical::AnimAroAmarillo);
    SEQ(TSprVertical::AnimAroRojo);
    SEQ(TSprVertical::AnimAroMorado);
    SEQ(TSprVertical::AnimBolaPinchoRoja);
    SEQ(TSprVerticalFlip::AnimBabosaAmarilla);
    SEQ(TSprVerticalFlip::AnimBabosaVerde);
    SEQ(TSprVerticalFlip::AnimBabosaRoja);
    SEQ(TSprVerticalFlip::AnimPezAmarilloS);
    SEQ(TSprVerticalFlip::AnimPezAmarilloB);
    SEQ(TSprVerticalFlip::AnimPezAzulS);
    SEQ(TSprVerticalFlip::AnimPezAzulB);
    SEQ(TSprVerticalFlip::AnimPezVerdeS);
    SEQ(TSprVerticalFlip::AnimPezVerdeB);
#undef SEQ

    // Every picture of the reveal table must exist in its bank, whether it is removed or shown.
    for (const TESC_Juego::TRevelado& r : TESC_Juego::ia_revelados)
        pide(r.banco, r.imagen, "reveal of screen " + std::to_string(r.pantalla));
    for (const TScrInfo& info : TESC_Juego::ia_ScrInfo) {
        // Treasures are in bank 3, and 0 means that screen has no treasure to take or lay.
        if (info.ii_tesoroCoger > 0) pide(3, info.ii_tesoroCoger, "treasure");
        if (info.ii_tesoroPoner > 0) pide(3, info.ii_tesoroPoner, "treasure");
    }
    // Hint pictures are bank 3 images 41 to 45, that is 40 + hint. Image 45 is also checked below
    // as the blank tablet.
    for (int pista = 1; pista <= 5; pista++) pide(3, 40 + pista, "hint picture");
    pide(3, 45, "blank hint tablet");
    pide(4, 18, "treasure holder");
    pide(5, 0, "bottom strip");
    pide(7, 1, "title");
    // The message is built only when the check fails, so front() is only called on a non-empty
    // list.
    EXPECT_TRUE(faltan.empty()) << faltan.size() << " missing, first: " << faltan.front();
}

}  // namespace
