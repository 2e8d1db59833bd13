// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The hero on small screens written with the map writer and read back with the map reader: the cell
// tests, walking, turning, jumps and falls tick by tick, landing and lifting, edges, contact, death fade
// and the saved position.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TSprPelko.h"
#include "mapas.h"
#include "mapwriter.h"
#include "tesc_juego.h"
#include "tqvbitmap.h"
#include "tqvimagebank.h"
#include "zephrel.h"

namespace {

const int kColumnas = 32;
const int kFilas = 16;

// The hero with his private steps in reach, and the game scene's treasure and door answers recorded.
class Heroe : public TSprPelko {
  public:
    using TSprPelko::pf_DentroTierra;
    using TSprPelko::pf_HaySuelo;
    using TSprPelko::pf_HayTecho;
    using TSprPelko::pf_PosibleCaminarDerecha;
    using TSprPelko::pf_PosibleCaminarIzquierda;

    int coger = 0;
    int poner = 0;
    int preguntas = 0;
    bool puertaAbierta = false;

  protected:
    void pf_AvisarCogerTesoro() override { coger++; }
    void pf_AvisarPonerTesoro() override { poner++; }
    bool pf_PreguntarPuertaAbierta() override {
        preguntas++;
        return puertaAbierta;
    }
};

// A screen drawn as a grid of cell values; written to a map file and read back as the game reads it.
class Pantalla {
  public:
    explicit Pantalla(int id = 1) : ii_id(id), ia_celdas(kFilas, std::vector<int>(kColumnas, 0)) {}
    ~Pantalla() { delete io_pantalla; }

    // Fills columns c0..c1 of row `row`.
    Pantalla& fila(int row, int c0, int c1, int value) {
        for (int c = c0; c <= c1; c++) ia_celdas[row][c] = value;
        return *this;
    }
    Pantalla& celda(int column, int row, int value) { return fila(row, column, column, value); }
    Pantalla& suelo() { return fila(kFilas - 1, 0, kColumnas - 1, 1); }

    TQVScreenMap* cargar() {
        mapwriter::MpbMap map;
        map.maskBits = 3;
        mapwriter::MpbScreen screen;
        screen.name = "prueba";
        screen.id = (uint16_t)ii_id;
        std::string error;
        EXPECT_TRUE(screen.setMaskCells(ia_celdas, 3, &error)) << error;
        screen.maskRowBytes = (uint16_t)mapwriter::maskRowBytesFor(kColumnas, 3);
        screen.maskRows = kFilas;
        map.screens.push_back(screen);
        // One file per process: ctest runs the hero tests side by side.
        const std::string path = testing::TempDir() + "hero_fixture_" + std::to_string(getpid()) + ".mpb";
        EXPECT_TRUE(mapwriter::writeMapFile(map, path, &error)) << error;
        EXPECT_TRUE(io_mapa.setMapFile(path.c_str(), TQVString("")));
        delete io_pantalla;
        io_pantalla = io_mapa.getScreen(ii_id);
        std::remove(path.c_str());
        EXPECT_NE(io_pantalla, nullptr);
        return io_pantalla;
    }

    TQVGameMap io_mapa;

  private:
    int ii_id;
    std::vector<std::vector<int>> ia_celdas;
    TQVScreenMap* io_pantalla = nullptr;
};

class HeroTest : public testing::Test {
  protected:
    // Headless pictures and sound, also when the runner did not say so.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void SetUp() override {
        for (int slot = 0; slot < GK_COUNT; slot++) TZephrelGame::ga_GameKeys[slot] = 300 + slot;
        soltar();
        heroe.io_rect.setSize(20, 20);
    }
    void TearDown() override { soltar(); }

    static void pulsar(int slot, bool held = true) {
        TQVGame::KeyState[TZephrelGame::ga_GameKeys[slot]] = held ? 1 : 0;
    }
    static void soltar() {
        for (int slot = 0; slot < GK_COUNT; slot++) pulsar(slot, false);
    }

    // Puts the hero on a screen at a cell, as a new game does.
    void colocar(Pantalla& pantalla, int column, int row) {
        heroe.io_pantalla = pantalla.cargar();
        heroe.init(pantalla.io_mapa, 1);
        heroe.putAt(column, row);
        heroe.Matar(false);
        heroe.coger = heroe.poner = heroe.preguntas = 0;
    }
    void enPixel(int x, int y) { heroe.io_rect.setLocation(x, y); }

    struct Paso {
        int x;
        int y;
    };
    // Runs `ticks` ticks and returns the position after each.
    std::vector<Paso> traza(int ticks) {
        std::vector<Paso> out;
        for (int t = 0; t < ticks; t++) {
            heroe.animate(true);
            out.push_back({heroe.io_rect.ii_x, heroe.io_rect.ii_y});
        }
        return out;
    }
    static std::vector<int> ys(const std::vector<Paso>& pasos) {
        std::vector<int> out;
        for (const Paso& p : pasos) out.push_back(p.y);
        return out;
    }
    static std::vector<int> xs(const std::vector<Paso>& pasos) {
        std::vector<int> out;
        for (const Paso& p : pasos) out.push_back(p.x);
        return out;
    }

    Heroe heroe;
};

// ---------------------------------------------------------------------------------------------------------
// Cell values as the floor, ceiling and side tests read them.

struct CasoCelda {
    int value;
    bool puertaAbierta;
    bool bloquea;  // floor / ceiling found, way blocked
    int coger;
    int poner;
};

const CasoCelda kCasosCelda[] = {
    {0, false, false, 0, 0}, {1, false, true, 0, 0}, {2, false, false, 0, 0},
    {3, false, true, 1, 0},  {4, false, true, 0, 0}, {4, true, false, 0, 0},
    {5, false, false, 0, 0}, {6, false, true, 0, 1}, {7, false, true, 0, 0},
};

TEST_F(HeroTest, FloorCeilingAndSidesReadEachCellValue) {
    for (const CasoCelda& c : kCasosCelda) {
        SCOPED_TRACE("value " + std::to_string(c.value) + (c.puertaAbierta ? " door open" : ""));
        // Hero at (50, 50): floor cells (5..6, 7), ceiling cells (5..6, 4), left cells (4, 5..6),
        // right cells (7, 5..6). Only the first scanned cell of each line holds the value.
        struct Sonda {
            const char* nombre;
            int column, row;
        };
        const Sonda sondas[] = {{"floor", 5, 7}, {"ceiling", 5, 4}, {"left", 4, 5}, {"right", 7, 5}};
        for (const Sonda& s : sondas) {
            SCOPED_TRACE(s.nombre);
            Pantalla p;
            p.celda(s.column, s.row, c.value);
            colocar(p, 5, 5);
            heroe.puertaAbierta = c.puertaAbierta;
            bool result = false;
            const std::string n = s.nombre;
            if (n == "floor") result = heroe.pf_HaySuelo();
            if (n == "ceiling") result = heroe.pf_HayTecho();
            if (n == "left") result = !heroe.pf_PosibleCaminarIzquierda();
            if (n == "right") result = !heroe.pf_PosibleCaminarDerecha();
            EXPECT_EQ(result, c.bloquea);
            EXPECT_EQ(heroe.coger, c.coger);
            EXPECT_EQ(heroe.poner, c.poner);
            EXPECT_EQ(heroe.preguntas, c.value == 4 ? 1 : 0);
            // Only the floor test marks a deadly floor.
            EXPECT_EQ(heroe.ib_sueloMortal, n == "floor" && c.value == 2);
        }
    }
}

TEST_F(HeroTest, FirstDecidingCellAloneDecides) {
    // An open door in the first floor column means no floor, though the second column is solid.
    Pantalla p;
    p.celda(5, 15, 4).celda(6, 15, 1);
    colocar(p, 5, 13);
    heroe.puertaAbierta = true;
    EXPECT_FALSE(heroe.pf_HaySuelo());
    heroe.puertaAbierta = false;
    EXPECT_TRUE(heroe.pf_HaySuelo());

    // A treasure cell after an empty one is still reached; after a solid one it is not.
    Pantalla q;
    q.celda(6, 15, 3).celda(6, 4, 3).celda(5, 4, 1);
    colocar(q, 5, 13);
    EXPECT_TRUE(heroe.pf_HaySuelo());
    EXPECT_EQ(heroe.coger, 1);
    enPixel(50, 50);
    EXPECT_TRUE(heroe.pf_HayTecho());
    EXPECT_EQ(heroe.coger, 1);

    // Deadly then solid: floor, and the deadly mark stays until the next floor test.
    Pantalla r;
    r.celda(5, 15, 2).celda(6, 15, 1);
    colocar(r, 5, 13);
    EXPECT_TRUE(heroe.pf_HaySuelo());
    EXPECT_TRUE(heroe.ib_sueloMortal);
}

struct CasoColumna {
    const char* what;
    int x, y;
    bool esperado;
};

TEST_F(HeroTest, WhichColumnsTheTestsLookAt) {
    // Walls in column 4 and 7 over rows 0..14, floor in columns 10 and 11 of row 15 only.
    Pantalla p;
    for (int row = 0; row < 15; row++) p.celda(4, row, 1).celda(7, row, 1);
    p.fila(15, 10, 11, 1);
    colocar(p, 5, 5);
    const CasoColumna casos[] = {
        // Side tests look 2 pixels beyond the box: x - 2 and x + w + 1.
        {"left", 52, 50, true},    // column 5
        {"left", 51, 50, false},   // column 4
        {"right", 48, 50, true},   // column 6
        {"right", 49, 50, false},  // column 7
        // The floor scans the two columns from the one nearest to x.
        {"floor", 84, 130, false},   // columns 8, 9
        {"floor", 85, 130, true},    // columns 9, 10
        {"floor", 104, 130, true},   // columns 10, 11
        {"floor", 115, 130, false},  // columns 12, 13
        {"floor", 114, 130, true},   // columns 11, 12
        // Feet one pixel into row 15 still test row 15; past the last row there is never floor.
        {"floor", 100, 137, true},
        {"floor", 100, 138, false},
        // Off the screen the side tests let him go.
        {"left", 1, 50, true},
        {"right", 299, 50, true},
    };
    for (const CasoColumna& c : casos) {
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        enPixel(c.x, c.y);
        const std::string n = c.what;
        bool result = n == "left"    ? heroe.pf_PosibleCaminarIzquierda()
                      : n == "right" ? heroe.pf_PosibleCaminarDerecha()
                                     : heroe.pf_HaySuelo();
        EXPECT_EQ(result, c.esperado);
    }
}

TEST_F(HeroTest, CeilingAboveTheHeadAndNoneAboveTheScreen) {
    Pantalla p;
    p.fila(0, 0, 31, 1).fila(4, 0, 31, 1);
    colocar(p, 5, 5);
    EXPECT_TRUE(heroe.pf_HayTecho());  // (50 - 3) / 10 = row 4
    enPixel(50, 53);
    EXPECT_FALSE(heroe.pf_HayTecho());  // row 5
    // (2 - 3) / 10 truncates to row 0, still on the screen; only from y = -7 is the row above it.
    enPixel(50, 2);
    EXPECT_TRUE(heroe.pf_HayTecho());
    enPixel(50, -7);
    EXPECT_FALSE(heroe.pf_HayTecho());
}

// ---------------------------------------------------------------------------------------------------------
// Jumps, tick by tick, on open ground (floor along row 15, the hero standing at (50, 130)).

std::vector<int> rango(int from, int to, int step) {
    std::vector<int> out;
    for (int v = from; step > 0 ? v <= to : v >= to; v += step) out.push_back(v);
    return out;
}
std::vector<int> unir(std::vector<std::vector<int>> parts) {
    std::vector<int> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(HeroTest, JumpArcsStraightUp) {
    struct Caso {
        const char* what;
        int key;
        std::vector<int> y;  // after each tick, the last one being the landing
        int subida, salto;   // set by the first tick
    };
    const Caso casos[] = {
        // Takes off, rises 13 x 3, holds 2, falls 3 a tick until the floor, lands.
        {"long", GK_LONG_JUMP, unir({{130}, rango(127, 91, -3), {91, 91}, rango(94, 130, 3), {130}}), 13, 15},
        // Rises 6 x 3, holds 1.
        {"short", GK_SHORT_JUMP, unir({{130}, rango(127, 112, -3), {112}, rango(115, 130, 3), {130}}), 6, 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.what);
        Pantalla p;
        p.suelo();
        colocar(p, 5, 13);
        pulsar(c.key);
        heroe.animate(true);
        EXPECT_TRUE(heroe.ib_saltando);
        EXPECT_EQ(heroe.ii_subida, c.subida);
        EXPECT_EQ(heroe.ii_salto, c.salto);
        // Keys are not read again until he lands.
        pulsar(c.key, false);
        std::vector<Paso> pasos = traza((int)c.y.size() - 1);
        std::vector<int> y = unir({{130}, ys(pasos)});
        EXPECT_EQ(y, c.y);
        for (const Paso& paso : pasos) EXPECT_EQ(paso.x, 50);
        EXPECT_FALSE(heroe.ib_saltando);
        // A jump without a direction keeps the idle animation throughout.
        EXPECT_EQ(heroe.ia_anim, TSprPelko::ia_AnimParado);
    }
}

TEST_F(HeroTest, BothJumpKeysMakeALongJump) {
    Pantalla p;
    p.suelo();
    colocar(p, 5, 13);
    pulsar(GK_LONG_JUMP);
    pulsar(GK_SHORT_JUMP);
    heroe.animate(true);
    EXPECT_EQ(heroe.ii_subida, 13);
    EXPECT_EQ(heroe.ii_salto, 15);
}

TEST_F(HeroTest, CeilingStopsTheRiseButNotTheCount) {
    // A ceiling along row 10 (pixels 100..109): the rise ends at y = 112, where (112 - 3) / 10 is row 10.
    Pantalla p;
    p.suelo().fila(10, 0, 31, 1);
    colocar(p, 5, 13);
    pulsar(GK_LONG_JUMP);
    heroe.animate(true);
    pulsar(GK_LONG_JUMP, false);
    EXPECT_EQ(ys(traza(15)), unir({rango(127, 112, -3), std::vector<int>(9, 112)}));
    EXPECT_EQ(ys(traza(7)), unir({rango(115, 130, 3), {130}}));
    EXPECT_FALSE(heroe.ib_saltando);
}

TEST_F(HeroTest, JumpSidewaysLandsOnTheGrid) {
    struct Caso {
        const char* what;
        int direction;
        int dx;
        int landingX;
        bool flip;
    };
    const Caso casos[] = {
        // 28 ticks of 2 pixels after the take-off tick's own step, then the snap: 52 + 56 = 108 -> 110.
        {"right", GK_RIGHT, 2, 110, false},
        // Facing right, the take-off tick only turns him: 50 - 56 = -6, which snaps to 0.
        {"left", GK_LEFT, -2, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.what);
        Pantalla p;
        p.suelo();
        colocar(p, 5, 13);
        pulsar(c.direction);
        pulsar(GK_LONG_JUMP);
        heroe.animate(true);
        EXPECT_EQ(heroe.ia_anim, TSprPelko::ia_AnimSaltando);
        EXPECT_EQ(heroe.ib_flipX, c.flip);
        soltar();
        const int x0 = heroe.io_rect.ii_x;
        std::vector<Paso> pasos = traza(29);
        for (int t = 0; t < 28; t++) EXPECT_EQ(pasos[t].x, x0 + c.dx * (t + 1)) << "tick " << t + 2;
        EXPECT_EQ(pasos[28].x, c.landingX);
        EXPECT_EQ(pasos[28].y, 130);
        EXPECT_FALSE(heroe.ib_saltando);
        EXPECT_FALSE(heroe.ib_izquierda || heroe.ib_derecha);
        EXPECT_EQ(heroe.ia_anim, TSprPelko::ia_AnimParado);
    }
}

TEST_F(HeroTest, LandingInsideAStepLiftsHimOntoIt) {
    // A ledge along row 13 (columns 0..5), a one-cell step at (9, 14), the floor along row 15. Three
    // walking ticks, then a short jump to the right: the side test never looks at the row of the feet, so
    // on the way down he slides over the step and meets the floor of row 15 with his feet inside it.
    Pantalla p;
    p.suelo().fila(13, 0, 5, 1).celda(9, 14, 1);
    colocar(p, 3, 11);
    pulsar(GK_RIGHT);
    traza(3);
    pulsar(GK_SHORT_JUMP);
    std::vector<Paso> pasos = traza(21);
    // Falling: (72, 122), (74, 125), (76, 128), then the landing snaps to (80, 130), inside the step.
    EXPECT_EQ(pasos[18].x, 74);
    EXPECT_EQ(pasos[18].y, 125);
    EXPECT_EQ(pasos[19].y, 128);
    EXPECT_EQ(pasos[20].x, 80);
    EXPECT_EQ(pasos[20].y, 120);
    EXPECT_FALSE(heroe.ib_saltando);
    EXPECT_FALSE(heroe.pf_DentroTierra());
}

// ---------------------------------------------------------------------------------------------------------
// Walking, turning, ledges.

TEST_F(HeroTest, TurningInPlaceThenWalking) {
    struct Caso {
        const char* what;
        bool startFlip;
        std::vector<int> keys;
        std::vector<int> x;  // after ticks 1..3
        bool flip;
    };
    const Caso casos[] = {
        {"left while facing right turns first", false, {GK_LEFT}, {100, 98, 96}, true},
        {"right while facing left turns first", true, {GK_RIGHT}, {100, 102, 104}, false},
        {"right while facing right walks at once", false, {GK_RIGHT}, {102, 104, 106}, false},
        {"both directions walk left", true, {GK_LEFT, GK_RIGHT}, {98, 96, 94}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.what);
        Pantalla p;
        p.suelo();
        colocar(p, 10, 13);
        heroe.ib_flipX = c.startFlip;
        for (int k : c.keys) pulsar(k);
        EXPECT_EQ(xs(traza(3)), c.x);
        EXPECT_EQ(heroe.ib_flipX, c.flip);
        EXPECT_EQ(heroe.ia_anim, TSprPelko::ia_AnimAndando);
        EXPECT_NE(heroe.ib_izquierda, heroe.ib_derecha);
        soltar();
        heroe.animate(true);
        EXPECT_FALSE(heroe.ib_izquierda || heroe.ib_derecha);
        EXPECT_EQ(heroe.ia_anim, TSprPelko::ia_AnimParado);
    }
}

TEST_F(HeroTest, WalkingIntoAWallStops) {
    Pantalla p;
    p.suelo().fila(13, 12, 12, 1).fila(14, 12, 12, 1);
    colocar(p, 9, 13);
    pulsar(GK_RIGHT);
    // Blocked once x + 21 reaches column 12: he stops at x = 100, touching the wall.
    EXPECT_EQ(xs(traza(6)), (std::vector<int>{92, 94, 96, 98, 100, 100}));
}

TEST_F(HeroTest, WalkingOffALedgeFallsStraightDown) {
    // A ledge along row 12 over columns 0..9, the floor along row 15.
    Pantalla p;
    p.suelo().fila(12, 0, 9, 1);
    colocar(p, 7, 10);
    pulsar(GK_RIGHT);
    std::vector<Paso> pasos = traza(13);
    EXPECT_EQ(xs(pasos), rango(72, 96, 2));
    for (const Paso& paso : pasos) EXPECT_EQ(paso.y, 100);
    // At x = 96 the floor columns are 10 and 11: he snaps to x = 100 and falls 3 a tick, deaf to the key.
    pulsar(GK_LEFT);
    pasos = traza(10);
    for (const Paso& paso : pasos) EXPECT_EQ(paso.x, 100);
    EXPECT_EQ(ys(pasos), rango(103, 130, 3));
    EXPECT_TRUE(heroe.ib_derecha);
    EXPECT_EQ(heroe.ia_anim, TSprPelko::ia_AnimAndando);
    // On the floor the keys count again: he turns to the left.
    pulsar(GK_RIGHT, false);
    pasos = traza(1);
    EXPECT_EQ(pasos[0].y, 130);
    EXPECT_EQ(pasos[0].x, 100);
    EXPECT_TRUE(heroe.ib_flipX);
}

TEST_F(HeroTest, FallingPastTheLastRowKeepsFalling) {
    // No floor anywhere: once the feet pass the last row there is nothing more to find.
    Pantalla p;
    colocar(p, 5, 13);
    EXPECT_EQ(ys(traza(4)), (std::vector<int>{133, 136, 139, 142}));
    EXPECT_TRUE(heroe.isEnterDown());
}

// ---------------------------------------------------------------------------------------------------------
// Edges, snapping, contact.

TEST_F(HeroTest, EdgeTests) {
    TQVScreenMap seis(6), siete(7);
    struct Caso {
        TQVScreenMap* pantalla;
        int x, y;
        bool left, up, right, down;
    };
    const Caso casos[] = {
        {&siete, 0, 0, false, false, false, false},   {&siete, -1, 0, true, false, false, false},
        {&siete, 0, -1, false, true, false, false},   {&siete, 300, 140, false, false, false, false},
        {&siete, 301, 141, false, false, true, true}, {&seis, 257, 0, false, false, false, false},
        {&seis, 258, 0, false, false, true, false},   {nullptr, 301, 0, false, false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        heroe.io_pantalla = c.pantalla;
        enPixel(c.x, c.y);
        EXPECT_EQ(heroe.isEnterLeft(), c.left);
        EXPECT_EQ(heroe.isEnterUp(), c.up);
        EXPECT_EQ(heroe.isEnterRight(), c.right);
        EXPECT_EQ(heroe.isEnterDown(), c.down);
    }
    heroe.io_pantalla = nullptr;
}

TEST_F(HeroTest, EnteringANewScreenSavesWhereHeEntered) {
    struct Caso {
        void (TSprPelko::*enter)();
        int x, y;
    };
    const Caso casos[] = {
        {&TSprPelko::enterLeft, 300, 77},
        {&TSprPelko::enterRight, 0, 77},
        {&TSprPelko::enterUp, 55, 140},
        {&TSprPelko::enterDown, 55, 0},
    };
    for (const Caso& c : casos) {
        enPixel(55, 77);
        (heroe.*c.enter)();
        EXPECT_EQ(heroe.io_rect.ii_x, c.x);
        EXPECT_EQ(heroe.io_rect.ii_y, c.y);
        enPixel(1, 1);
        heroe.RestaurarPosicion();
        EXPECT_EQ(heroe.io_rect.ii_x, c.x);
        EXPECT_EQ(heroe.io_rect.ii_y, c.y);
    }
}

TEST_F(HeroTest, SnapToTheNearestMultipleOfTen) {
    const int casos[][2] = {{14, 10}, {15, 20}, {-6, 0}, {-16, -10}, {0, 0}, {-4, 0}};
    for (const auto& c : casos) {
        enPixel(c[0], c[0]);
        heroe.pf_CorregirPosicion();
        EXPECT_EQ(heroe.io_rect.ii_x, c[1]) << c[0];
        EXPECT_EQ(heroe.io_rect.ii_y, c[1]) << c[0];
    }
    enPixel(14, 14);
    heroe.pf_CorregirPosicionX();
    EXPECT_EQ(heroe.io_rect.ii_x, 10);
    EXPECT_EQ(heroe.io_rect.ii_y, 14);
    heroe.pf_CorregirPosicionY();
    EXPECT_EQ(heroe.io_rect.ii_y, 10);
}

TEST_F(HeroTest, ShrunkCollisionBox) {
    TQVSprite otro(nullptr);
    struct Caso {
        int ox, oy, ow, oh;
        bool hit;
    };
    const Caso casos[] = {
        {16, 0, 20, 20, false},  // the shrunk boxes only touch
        {15, 0, 20, 20, true},  {0, 16, 20, 20, false},  {0, 15, 20, 20, true}, {-16, 0, 20, 20, false},
        {-15, 0, 20, 20, true}, {19, 19, 20, 20, false},  // a plain box test would call this a hit
        {8, 8, 4, 4, true},                               // shrunk to an empty box, still inside his
    };
    enPixel(0, 0);
    for (const Caso& c : casos) {
        otro.io_rect.setBounds(c.ox, c.oy, c.ow, c.oh);
        EXPECT_EQ(heroe.isCollisioningWith(otro), c.hit) << c.ox << "," << c.oy;
    }
}

TEST_F(HeroTest, DeadlyFloorTouchesEverythingUntilTheNextFloorTest) {
    Pantalla p;
    p.suelo().celda(5, 15, 2);
    colocar(p, 5, 13);
    TQVSprite lejos(nullptr);
    lejos.io_rect.setBounds(250, 10, 20, 20);
    EXPECT_FALSE(heroe.isCollisioningWith(lejos));
    heroe.animate(true);
    EXPECT_TRUE(heroe.isCollisioningWith(lejos));
    heroe.Matar(false);
    EXPECT_FALSE(heroe.isCollisioningWith(lejos));
    heroe.animate(true);
    EXPECT_TRUE(heroe.isCollisioningWith(lejos));
    // Off the deadly cell the next floor test clears it.
    enPixel(70, 130);
    heroe.animate(true);
    EXPECT_FALSE(heroe.isCollisioningWith(lejos));
}

// ---------------------------------------------------------------------------------------------------------
// Start of a game, saved position, death.

TEST_F(HeroTest, InitAndPutAt) {
    Pantalla p;
    p.suelo();
    heroe.io_pantalla = p.cargar();
    heroe.io_rect.setBounds(33, 44, 0, 0);
    heroe.ii_state = 7;
    heroe.ib_sueloMortal = true;
    heroe.init(p.io_mapa, 1);
    EXPECT_EQ(heroe.ii_vidas, 10);
    EXPECT_EQ(heroe.io_rect.ii_x, 33);  // position left alone
    EXPECT_EQ(heroe.io_rect.ii_width, 20);
    EXPECT_EQ(heroe.io_rect.ii_height, 20);
    EXPECT_EQ(heroe.ii_state, 0);
    EXPECT_FALSE(heroe.ib_sueloMortal);
    EXPECT_EQ(heroe.io_mapa, &p.io_mapa);
    EXPECT_EQ(heroe.io_bank, nullptr);  // the fixture map has no picture banks

    heroe.ib_saltando = true;
    heroe.putAt(5, 13);
    EXPECT_EQ(heroe.io_rect.ii_x, 50);
    EXPECT_EQ(heroe.io_rect.ii_y, 130);
    EXPECT_FALSE(heroe.ib_saltando);
    EXPECT_EQ(heroe.ia_anim, TSprPelko::ia_AnimParado);
    EXPECT_EQ(heroe.io_posicionGuardada.ii_x, 50);
    EXPECT_EQ(heroe.io_posicionGuardada.ii_y, 130);
}

TEST_F(HeroTest, SavedPositionRoundTrip) {
    Pantalla p;
    p.suelo();
    colocar(p, 5, 13);
    // Mid-jump to the left.
    pulsar(GK_LEFT);
    pulsar(GK_LONG_JUMP);
    heroe.animate(true);
    soltar();
    traza(5);
    heroe.GuardarPosicion();
    const TQVRectangle rect = heroe.io_rect;
    const int subida = heroe.ii_subida, salto = heroe.ii_salto;
    traza(40);
    ASSERT_FALSE(heroe.ib_saltando);
    heroe.ib_flipX = false;
    heroe.ii_frameDelay = 0;
    heroe.ii_frame = 5;

    heroe.RestaurarPosicion();
    EXPECT_EQ(heroe.io_rect.ii_x, rect.ii_x);
    EXPECT_EQ(heroe.io_rect.ii_y, rect.ii_y);
    EXPECT_EQ(heroe.io_rect.ii_width, 20);
    EXPECT_TRUE(heroe.ib_izquierda);
    EXPECT_FALSE(heroe.ib_derecha);
    EXPECT_TRUE(heroe.ib_saltando);
    EXPECT_TRUE(heroe.ib_flipX);
    EXPECT_EQ(heroe.ii_subida, subida);
    EXPECT_EQ(heroe.ii_salto, salto);
    EXPECT_EQ(heroe.ia_anim, TSprPelko::ia_AnimSaltando);
    EXPECT_EQ(heroe.ii_animLength, 12);
    EXPECT_EQ(heroe.ii_frameDelay, 60);
    EXPECT_EQ(heroe.ii_frame, 0);
    // The jump goes on from where it was saved.
    heroe.animate(true);
    EXPECT_EQ(heroe.io_rect.ii_y, rect.ii_y - 3);
    EXPECT_EQ(heroe.io_rect.ii_x, rect.ii_x - 2);
}

TEST_F(HeroTest, DyingHeroIgnoresKeysAndHangsInTheAir) {
    Pantalla p;
    colocar(p, 5, 5);  // no floor anywhere
    heroe.Matar(true);
    EXPECT_EQ(heroe.ii_state, 1);
    pulsar(GK_RIGHT);
    pulsar(GK_LONG_JUMP);
    const int frame = heroe.ii_frame;
    for (int t = 0; t < 61; t++) heroe.animate(true);
    EXPECT_EQ(heroe.io_rect.ii_x, 50);
    EXPECT_EQ(heroe.io_rect.ii_y, 50);
    EXPECT_FALSE(heroe.ib_saltando);
    // His animation runs on.
    EXPECT_NE(heroe.ii_frame, frame);
}

TEST_F(HeroTest, DeathFadeEndsWithOneFalseDraw) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    // Enough pictures for the idle sequence, which starts at 15.
    TQVBitmap* sheet = TQVBitmap::create(20 * 18, 20, 32);
    ASSERT_NE(sheet, nullptr);
    TQVImageBank* bank = TQVImageBank::createStatic(*sheet, 18, 1, 20, 20, false);
    ASSERT_NE(bank, nullptr);
    TQVBitmap* target = TQVBitmap::create(320, 240, 32);
    ASSERT_NE(target, nullptr);
    heroe.io_bank = bank;
    heroe.ii_image = 1;
    TQVBitmap* frame = bank->getBitmap(1);

    // Alive: drawn opaque.
    frame->setAlpha(100);
    EXPECT_TRUE(heroe.draw(*target));
    EXPECT_FALSE(frame->isAlpha());

    heroe.ib_derecha = true;
    heroe.Matar(true);
    std::vector<int> alphas;
    std::vector<bool> results;
    for (int i = 0; i < 26; i++) {
        results.push_back(heroe.draw(*target));
        alphas.push_back(frame->getSurface()->format->alpha);
    }
    EXPECT_EQ(alphas, rango(255, 5, -10));
    for (int i = 0; i < 25; i++) EXPECT_TRUE(results[i]) << "draw " << i + 1;
    EXPECT_FALSE(results[25]);
    EXPECT_EQ(heroe.ii_state, 0);
    EXPECT_EQ(heroe.ii_frame, 0);
    EXPECT_FALSE(heroe.ib_derecha);
    EXPECT_EQ(heroe.ia_anim, TSprPelko::ia_AnimParado);
    // The next draw is an ordinary one again, of the first idle picture.
    EXPECT_EQ(heroe.ii_image, 15);
    bank->getBitmap(15)->setAlpha(100);
    EXPECT_TRUE(heroe.draw(*target));
    EXPECT_FALSE(bank->getBitmap(15)->isAlpha());

    delete target;
    delete bank;
}

TEST_F(HeroTest, WithoutAGameSceneTreasureCellsAreSolidAndDoorsClosed) {
    // The plain hero outside a running game: nobody to ask, so the cells simply stand in the way.
    TSprPelko solo;
    Pantalla p;
    p.celda(5, 15, 4).celda(5, 4, 3).celda(4, 13, 6);
    solo.io_pantalla = p.cargar();
    solo.init(p.io_mapa, 1);
    solo.putAt(5, 13);
    solo.animate(true);
    EXPECT_EQ(solo.io_rect.ii_y, 130);  // the closed door holds him
    pulsar(GK_LEFT);
    solo.ib_flipX = true;
    solo.animate(true);
    EXPECT_EQ(solo.io_rect.ii_x, 50);  // the place cell blocks him
}

// ---------------------------------------------------------------------------------------------------------
// Sounds, with the application's effects loaded into an open mixer.

// Length of a WAV file in seconds, or -1.
double segundosWav(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes) == nullptr) return -1;
    SDL_FreeWAV(buffer);
    // The low byte of the format is the sample size in bits.
    return bytes / (double)(spec.freq * spec.channels * ((spec.format & 0xFF) / 8));
}

// The jump and fall sounds are started "once unless they play" on every tick of their action, so one shorter
// than the action starts again in the middle of it; the footsteps loop, and keep time with the feet only if
// one loop is one walk cycle (two footfalls). Each action is measured on the real hero, in ticks of the game
// scene's frame period.
TEST_F(HeroTest, EffectsLastAsLongAsTheActionsTheyAccompany) {
    const double segundosPorTick = (1000 / TESC_Juego::FPS_JUEGO) / 1000.0;

    Pantalla p;
    p.suelo();
    colocar(p, 5, 13);
    pulsar(GK_LONG_JUMP);
    heroe.animate(true);
    soltar();
    int salto = 0;
    for (; heroe.ib_saltando && heroe.ii_salto > 0 && salto < 100; salto++) heroe.animate(true);

    colocar(p, 5, 0);  // from the top of the screen down to its floor
    int caida = 0;
    for (int y = heroe.io_rect.ii_y; caida < 100; caida++) {
        heroe.animate(true);
        if (heroe.io_rect.ii_y != y + 3) break;
        y = heroe.io_rect.ii_y;
    }

    colocar(p, 5, 13);
    pulsar(GK_RIGHT);
    heroe.animate(true);  // turns towards the right and starts the walking pictures
    std::vector<int> imagenes;
    for (int t = 0; t < 60; t++) {
        heroe.animate(true);
        imagenes.push_back(heroe.ii_image);
    }
    int paso = 0;  // ticks until the first picture comes round again
    for (size_t t = 1; t < imagenes.size() && paso == 0; t++)
        if (imagenes[t] == imagenes[0] && imagenes[t - 1] != imagenes[0]) paso = (int)t;

    const struct {
        const char* fichero;
        const char* accion;
        int ticks;
        bool exacto;
    } casos[] = {
        {"salto.wav", "the timed part of a long jump", salto, false},
        {"caida.wav", "the longest fall a screen holds", caida, false},
        {"camina.wav", "one walk cycle", paso, true},
    };
    for (const auto& c : casos) {
        const double sonido = segundosWav(std::string(ZEPHREL_RUN_DIR) + "/Data/Sonidos/" + c.fichero);
        const double accion = c.ticks * segundosPorTick;
        ASSERT_GT(c.ticks, 1) << c.accion;
        if (c.exacto)
            EXPECT_NEAR(sonido, accion, 0.005) << c.fichero << " against " << c.accion;
        else
            EXPECT_GE(sonido, accion) << c.fichero << " against " << c.accion << " (" << c.ticks << " ticks)";
    }
}

TEST_F(HeroTest, SoundsFollowWalkingJumpingFallingAndDeath) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    }
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    // The one application object of this program; the hero takes it when he is built.
    static TZephrelGame* juego = new TZephrelGame();
    const std::string dir = std::string(ZEPHREL_RUN_DIR) + "/Data/Sonidos/";
    ASSERT_TRUE(juego->io_sndCamina.load((dir + "camina.wav").c_str()));
    ASSERT_TRUE(juego->io_sndSalto.load((dir + "salto.wav").c_str()));
    ASSERT_TRUE(juego->io_sndCaida.load((dir + "caida.wav").c_str()));
    ASSERT_TRUE(juego->io_sndGrito.load((dir + "grito.wav").c_str()));
    TQVGame::ib_soundAvailable = true;

    {
        TSprPelko pelko;
        ASSERT_EQ(pelko.io_juego, juego);
        // A ledge along row 12 over columns 0..9, the floor along row 15.
        Pantalla p;
        p.suelo().fila(12, 0, 9, 1);
        pelko.io_pantalla = p.cargar();
        pelko.init(p.io_mapa, 1);
        pelko.putAt(3, 10);

        pulsar(GK_RIGHT);
        pelko.animate(true);
        pelko.animate(true);
        EXPECT_TRUE(juego->io_sndCamina.isPlaying());
        pulsar(GK_RIGHT, false);
        pelko.animate(true);
        EXPECT_FALSE(juego->io_sndCamina.isPlaying());

        // Walking into a jump: the steps stop, the jump sound plays while it rises.
        pulsar(GK_RIGHT);
        pelko.animate(true);
        EXPECT_TRUE(juego->io_sndCamina.isPlaying());
        pulsar(GK_SHORT_JUMP);
        pelko.animate(true);
        EXPECT_FALSE(juego->io_sndCamina.isPlaying());
        soltar();
        pelko.animate(true);
        EXPECT_TRUE(juego->io_sndSalto.isPlaying());
        // Landing back on the ledge stops it.
        while (pelko.ib_saltando) pelko.animate(true);
        EXPECT_FALSE(juego->io_sndSalto.isPlaying());
        EXPECT_FALSE(juego->io_sndCaida.isPlaying());

        // Off the ledge: the fall sound while falling, silence on the floor.
        pelko.io_rect.setLocation(96, 100);
        pelko.animate(true);
        EXPECT_TRUE(juego->io_sndCaida.isPlaying());
        for (int t = 0; t < 10; t++) pelko.animate(true);
        EXPECT_EQ(pelko.io_rect.ii_y, 130);
        EXPECT_FALSE(juego->io_sndCaida.isPlaying());

        // Dying while walking: the steps stop and he screams.
        pulsar(GK_LEFT);
        pelko.animate(true);
        pelko.animate(true);
        EXPECT_TRUE(juego->io_sndCamina.isPlaying());
        pelko.Matar(true);
        EXPECT_FALSE(juego->io_sndCamina.isPlaying());
        EXPECT_TRUE(juego->io_sndGrito.isPlaying());
    }

    TQVGame::ib_soundAvailable = false;
    juego->io_sndCamina.unload();
    juego->io_sndSalto.unload();
    juego->io_sndCaida.unload();
    juego->io_sndGrito.unload();
    Mix_CloseAudio();
}

}  // namespace
