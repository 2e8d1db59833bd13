// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tesc_juego.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "TSprFlecha.h"
#include "TSprGota.h"
#include "TSprHorizontal.h"
#include "TSprHorizontalConFlip.h"
#include "TSprPelotaBota.h"
#include "TSprRoca.h"
#include "TSprVertical.h"
#include "TSprVerticalFlip.h"
#include "criatura.h"
#include "pantallas.h"
#include "qv_target.h"
#include "tesc_juego_textos.h"
#include "tqvbitmap.h"
#include "tqvimagebank.h"
#include "tqvsprite.h"

// Where the picture banks the scene draws from live in the temple map.
enum {
    // BANCO_HEROE also serves as the bank every creature draws from in pf_CrearSprites.
    BANCO_HEROE = 1,
    BANCO_PUERTA = 2,
    BANCO_TESOROS = 3,
    BANCO_PUERTAS = 4,
    BANCO_MARCADOR = 5,
    BANCO_TITULO = 7
};

// Read relative to "./" by pf_menuPrincipal, and named in the warning for a screen the map lacks.
static const char* const FICHERO_MAPA = "Data/mapa.mpb";
// Loaded only when sound is available and nothing is playing; a failed load only warns.
static const char* const FICHERO_MUSICA = "Data/Sonidos/musica.ogg";

// Raw SDL key codes of the two screen keys of free movement (the shoulder buttons on the handheld).
static const int TECLA_PANTALLA_ANTERIOR = 304;
// Both are read straight from TQVGame::KeyState in pf_MovimientoLibre and cleared there, so one
// press moves one screen.
static const int TECLA_PANTALLA_SIGUIENTE = 303;

// Static, so every instance shares it: it counts the frames between two new scroll lines, one line
// every sixteen frames.
int TESC_Juego::gi_offsetScroll = 0;

// clang-format off
// A creature: kind, then column, row, bound 1, bound 2, speed code and animation delay.
#define C(k, a, b, c, d, e, f) {k, a, b, c, d, e, f}
// All fields zero; pf_CrearSprites builds a creature for it only if criatura::findKind lists kind
// 0.
#define NADA {0, 0, 0, 0, 0, 0, 0}
// Three creatures, what can be taken and laid here, then the screens left, up, right and down.
#define P(s1, s2, s3, coger, poner, izq, arr, der, aba) \
    {{s1, s2, s3}, false, coger, poner, false, false, izq, arr, der, aba}
// Indexed by screen minus one, and changed during play: the taken, laid and visited flags live
// here and are cleared by pf_menuPrincipal and pf_comenzarPartida. A take or lay value of 0 means
// nothing there, -1 a trigger that marks the record without moving a treasure. A neighbour of 0
// means no way out on that side. Example: screen 4 lays treasure 27 and leads up to 3, right to 5,
// down to 7.
TScrInfo TESC_Juego::ia_ScrInfo[NUM_PANTALLAS] = {
    /*  1 */ P(C(4, 15, 3, 3, 7, 4, 4),       C(10, 28, 4, 19, 28, 2, 3),  C(20, 28, 11, 6, 11, 2, 3),   27, 0, 0, 0, 2, 0),
    /*  2 */ P(C(63, 9, 4, 5, 9, 4, 3),       C(54, 12, 13, 12, 12, 0, 1), C(8, 22, 13, 14, 22, 3, 3),   0, 0, 1, 0, 0, 3),
    /*  3 */ P(C(51, 22, 3, 21, 22, 102, 5),  C(13, 26, 13, 22, 26, 2, 3), C(56, 16, 5, 14, 20, -2, 2),  0, 0, 0, 2, 0, 4),
    /*  4 */ P(C(5, 7, 5, 2, 5, 2, 6),        C(20, 15, 9, 5, 9, 4, 1),    C(8, 18, 12, 10, 20, -2, 3),  0, 27, 0, 3, 5, 7),
    /*  5 */ P(C(4, 9, 9, 9, 12, 3, 2),       C(25, 23, 5, 5, 8, 2, 2),    C(5, 28, 2, 2, 6, 2, 2),      0, 0, 0, 0, 6, 0),
    /*  6 */ P(C(5, 4, 4, 2, 6, 4, 2),        C(40, 10, 10, 8, 13, 2, 3),  C(13, 18, 12, 14, 24, 4, 3),  37, 0, 5, 0, 4, 0),
    /*  7 */ P(C(62, 11, 4, 8, 12, 4, 2),     C(59, 12, 12, 8, 16, 2, 3),  C(67, 20, 4, 2, 7, 3, 1),     0, 0, 0, 4, 8, 0),
    /*  8 */ P(C(52, 13, 4, 10, 15, 3, 3),    C(3, 12, 11, 8, 11, 2, 4),   C(58, 15, 11, 14, 20, 4, 1),  26, 0, 7, 0, 9, 0),
    /*  9 */ P(C(65, 16, 8, 12, 17, 3, 3),    C(53, 14, 12, 9, 15, -3, 1), C(63, 26, 10, 23, 28, -4, 2), 0, 26, 0, 0, 10, 0),
    /* 10 */ P(C(2, 4, 2, 2, 6, 1, 4),        C(24, 19, 6, 5, 9, 2, 2),    C(8, 11, 8, 10, 14, -2, 3),   0, 0, 9, 11, 0, 0),
    /* 11 */ P(C(5, 11, 7, 2, 7, 102, 6),     C(19, 16, 3, 3, 9, 103, 2),  C(17, 16, 9, 3, 9, 102, 2),   0, 0, 0, 12, 0, 10),
    /* 12 */ P(C(63, 3, 4, 2, 7, 3, 2),       C(10, 7, 8, 2, 13, 3, 3),    C(4, 28, 9, 2, 9, 6, 6),      28, 28, 0, 0, 0, 11),
    /* 13 */ P(C(5, 3, 1, 1, 6, 2, 6),        C(25, 8, 5, 4, 9, -2, 2),    C(4, 11, 5, 1, 6, 2, 6),      0, 0, 14, 0, 0, 0),
    /* 14 */ P(C(7, 16, 12, 2, 25, 4, 2),     C(8, 17, 12, 10, 19, -3, 2), C(6, 6, 12, 5, 20, -2, 4),    0, 0, 15, 0, 13, 0),
    /* 15 */ P(C(12, 5, 12, 4, 14, 2, 3),     C(25, 17, 9, 6, 12, 2, 2),   C(4, 26, 12, 7, 12, 4, 2),    0, 0, 0, 0, 14, 16),
    /* 16 */ P(C(29, 16, 12, 8, 16, -4, 3),   C(62, 21, 4, 18, 22, -2, 3), C(5, 24, 4, 4, 12, 4, 4),     40, 0, 0, 15, 17, 0),
    /* 17 */ P(C(3, 9, 11, 6, 12, 2, 6),      C(5, 12, 12, 4, 12, 4, 4),   C(2, 16, 10, 2, 12, 5, 3),    0, 37, 0, 0, 0, 0),
    /* 18 */ P(C(15, 20, 13, 19, 22, -2, 3),  C(56, 25, 5, 24, 28, -4, 2), C(76, 17, 11, 8, 13, -3, 3),  0, 0, 0, 0, 0, 19),
    /* 19 */ P(C(4, 13, 6, 2, 6, 2, 4),       C(2, 17, 6, 2, 6, 4, 4),     C(65, 21, 12, 12, 23, 3, 3),  0, 0, 0, 18, 0, 20),
    /* 20 */ P(C(78, 13, 4, 2, 10, -3, 1),    C(11, 18, 5, 16, 21, -1, 3), C(5, 10, 8, 8, 12, 3, 4),     30, 0, 0, 19, 0, 21),
    /* 21 */ P(C(78, 7, 8, 8, 12, 2, 2),      C(21, 21, 11, 8, 12, -2, 3), C(4, 9, 2, 2, 4, 103, 8),     0, 30, 0, 20, 23, 22),
    /* 22 */ P(C(57, 14, 13, 8, 16, 2, 2),    C(58, 16, 13, 11, 18, -2, 2), C(5, 19, 2, 2, 13, 4, 4),    -1, 0, 0, 21, 0, 0),
    /* 23 */ P(C(80, 13, 2, 2, 7, 3, 4),      C(66, 24, 11, 22, 30, 4, 1), C(10, 23, 7, 19, 30, 3, 3),   0, 0, 0, 0, 24, 0),
    /* 24 */ P(C(6, 12, 11, 7, 13, 3, 4),     C(9, 18, 11, 20, 30, -4, 2), C(18, 16, 8, 4, 8, 2, 2),     0, 0, 23, 0, 25, 0),
    /* 25 */ P(C(80, 7, 4, 1, 11, 3, 6),      C(4, 22, 6, 2, 13, 6, 4),    C(82, 26, 13, 26, 26, 0, 3),  35, -1, 24, 0, 28, 0),
    /* 26 */ P(C(81, 11, 7, 0, 12, 6, 4),     C(12, 6, 12, 6, 18, -2, 3),  C(4, 28, 11, 11, 13, 2, 4),   0, 35, 0, 27, 0, 29),
    /* 27 */ P(C(23, 2, 4, 4, 11, 4, 1),      C(10, 13, 7, 4, 15, 4, 3),   C(2, 7, 9, 2, 11, 4, 4),      0, 0, 0, 28, 0, 26),
    /* 28 */ P(C(2, 24, 8, 2, 13, 4, 1),      C(23, 28, 6, 5, 7, -1, 2),   C(62, 15, 7, 8, 16, 4, 2),    0, 0, 25, 0, 0, 27),
    /* 29 */ P(C(59, 18, 12, 17, 27, 4, 2),   C(75, 6, 8, 7, 10, -102, 3), C(4, 9, 4, 4, 7, 1, 4),       29, 0, 0, 26, 0, 30),
    /* 30 */ P(C(70, 7, 12, 6, 14, -4, 1),    C(3, 2, 2, 2, 10, 5, 4),     NADA,                         0, 0, 31, 29, 0, 0),
    /* 31 */ P(C(72, 19, 9, 8, 14, -2, 2),    C(4, 16, 0, 0, 11, 5, 4),    C(73, 6, 13, 11, 14, -2, 2),  0, 0, 32, 0, 30, 0),
    /* 32 */ P(C(71, 8, 10, 8, 14, -2, 2),    C(72, 10, 7, 5, 14, -3, 2),  C(70, 12, 9, 6, 14, 4, 1),    0, 0, 33, 42, 31, 0),
    /* 33 */ P(C(24, 19, 6, 4, 8, 4, 1),      C(70, 15, 11, 7, 14, 3, 1),  C(4, 12, 7, 0, 9, 3, 5),      0, 0, 34, 43, 32, 0),
    /* 34 */ P(C(9, 1, 9, 1, 4, -2, 1),       C(70, 14, 10, 9, 14, 2, 1),  C(3, 18, 8, 5, 11, 4, 8),     0, 0, 0, 35, 33, 0),
    /* 35 */ P(C(3, 23, 11, 6, 12, 2, 4),     C(14, 17, 12, 14, 21, -2, 3), C(83, 2, 2, 2, 28, 4, 4),    0, 0, 0, 36, 0, 34),
    /* 36 */ P(C(59, 11, 9, 11, 11, 0, 2),    C(65, 18, 12, 14, 20, -3, 3), C(2, 28, 12, 10, 12, 1, 4),  -1, 29, 0, 0, 0, 35),
    /* 37 */ P(C(84, 6, 2, 11, 8, 2, 2),      C(2, 14, 2, 2, 6, 2, 2),     C(11, 20, 5, 14, 24, -2, 3),  38, 38, 0, 0, 0, 0),
    /* 38 */ P(C(3, 11, 4, 1, 7, 3, 8),       C(58, 22, 11, 18, 27, 3, 2), C(56, 19, 11, 19, 27, 2, 2),  0, 0, 0, 0, 39, 0),
    /* 39 */ P(C(16, 11, 9, 5, 9, 4, 1),      C(19, 15, 5, 5, 9, 2, 2),    C(17, 19, 7, 5, 9, -3, 1),    0, 0, 38, 0, 40, 0),
    /* 40 */ P(C(23, 23, 7, 5, 12, -4, 1),    C(10, 16, 4, 13, 21, -4, 3), C(85, 3, 10, 7, 12, 4, 2),    0, 0, 39, 0, 0, 41),
    /* 41 */ P(C(56, 24, 12, 16, 27, 4, 1),   C(58, 22, 12, 16, 26, 4, 1), C(57, 19, 12, 17, 27, -2, 2), 0, 0, 0, 40, 0, 42),
    /* 42 */ P(C(3, 3, 8, 8, 12, 3, 4),       C(5, 7, 12, 8, 12, 3, 4),    C(4, 11, 10, 8, 12, 3, 4),    0, 0, 43, 41, 0, 31),
    /* 43 */ P(C(18, 21, 8, 8, 8, 0, 2),      C(7, 5, 12, 2, 5, -3, 3),    C(4, 13, 10, 2, 12, 6, 6),    0, 39, 44, 0, 42, 33),
    /* 44 */ P(C(23, 6, 12, 8, 12, -4, 1),    C(58, 25, 12, 22, 26, 4, 1), C(3, 20, 4, 4, 12, 4, 6),     39, 0, 0, 0, 43, 0),
    /* 45 */ P(NADA,                          NADA,                        NADA,                         0, 0, 0, 0, 0, 0),
};
#undef P
#undef NADA
#undef C
// clang-format on

const int TESC_Juego::ia_recorrido_pantallas[NUM_PANTALLAS] = {
    11, 14, 20, 16, 13, 17, 15, 18, 19, 12, 31, 34, 40, 36, 33, 37, 35, 38, 39, 32, 1,  6, 10,
    3,  4,  7,  5,  8,  9,  2,  21, 25, 30, 26, 24, 23, 27, 28, 29, 22, 44, 41, 42, 43, 45};

// The creature of a kind of the screen table, as the creature-kind table (criatura.cpp) names its class. Most
// classes take the kind (it picks the picture and the sequence); the arrow and the ball have one picture
// each.
namespace {

// The new creature is stored in ia_sprites and deleted by pf_LimpiarSprites.
template <class TSpr>
TQVSprite* crearConTipo(TQVImageBank* banco, const TScrSprite& s, int v) {
    return new TSpr(banco, s.ii_tipo, s.ii_columna, s.ii_fila, s.ii_limite1, s.ii_limite2, v, s.ii_retardo);
}

// Same arguments without the kind.
template <class TSpr>
TQVSprite* crearSinTipo(TQVImageBank* banco, const TScrSprite& s, int v) {
    return new TSpr(banco, s.ii_columna, s.ii_fila, s.ii_limite1, s.ii_limite2, v, s.ii_retardo);
}

// A class the switch does not list yields nullptr, and that slot stays empty for the screen.
TQVSprite* crearCriatura(criatura::Clase clase, TQVImageBank* banco, const TScrSprite& s, int v) {
    switch (clase) {
        case criatura::GOTA:
            return crearConTipo<TSprGota>(banco, s, v);
        case criatura::ROCA:
            return crearConTipo<TSprRoca>(banco, s, v);
        case criatura::HORIZONTAL:
            return crearConTipo<TSprHorizontal>(banco, s, v);
        case criatura::HORIZONTAL_CON_FLIP:
            return crearConTipo<TSprHorizontalConFlip>(banco, s, v);
        case criatura::VERTICAL:
            return crearConTipo<TSprVertical>(banco, s, v);
        case criatura::VERTICAL_FLIP:
            return crearConTipo<TSprVerticalFlip>(banco, s, v);
        case criatura::FLECHA:
            return crearSinTipo<TSprFlecha>(banco, s, v);
        case criatura::PELOTA_BOTA:
            return crearSinTipo<TSprPelotaBota>(banco, s, v);
    }
    return nullptr;
}

}  // namespace

// A speed code in -99..99 of magnitude above 1 is halved, odd values rounding away from zero; the slow-mode
// codes beyond that range and -1, 0, 1 pass as they are.
static int ajustarVelocidad(int v) {
    // Examples: 3 becomes 4, then 2; -3 becomes -4, then -2; 4 gives 2; 2 gives 1; 99 gives 50;
    // 103 and -1 pass unchanged. The sign, and with it the start direction, is kept.
    if (v < -99 || v > 99 || (v >= -1 && v <= 1)) return v;
    if (v % 2 != 0) v += v > 0 ? 1 : -1;
    return v / 2;
}

// io_juego may be null, which is why every use below checks it first. The texts are replaced by
// doInit once the language is known.
TESC_Juego::TESC_Juego()
    : ii_tesoro1(0),
      ii_tesoro2(0),
      io_juego(static_cast<TZephrelGame*>(TQVGame::getCurrentGame())),
      ii_estado(ESTADO_MENU),
      ia_txt(TextosIdioma(0)),
      ii_opcion(0),
      ia_tablaSenos(),
      ii_lineaScroll(0),
      ii_inicioScroll(0),
      ia_lineasScroll(),
      ia_sprites(),
      ii_visitadas(0),
      ii_recorrido(0),
      ii_contador(0),
      ia_crack(),
      ib_inmune(false),
      ib_vidasInfinitas(false),
      ib_modoLibre(false),
      ii_pista(1),
      io_pantalla(nullptr),
      ii_numeroPantalla(0),
      ii_numTextos(NumTextosIdioma(0)),
      ib_pausa(false),
      io_congelado(nullptr),
      ii_avisoTeclas(0),
      io_resultados(),
      ib_resultadosFinal(false) {}

// The hero's screen pointer is cleared before the screen is deleted, so it never refers to the
// freed object.
TESC_Juego::~TESC_Juego() {
    // Sound held by the pause panel must not stay held for the scenes after this one.
    if (ib_pausa) pf_Reanudar();
    pf_LimpiarSprites();
    if (TQVGame::ib_soundAvailable) io_musica.stop();
    io_heroe.io_pantalla = nullptr;
    delete io_pantalla;
    io_pantalla = nullptr;
}

// The map is loaded by pf_menuPrincipal, so it must run last; it always returns true.
bool TESC_Juego::doInit(TQVObject*) {
    // A language the game does not know reads the Spanish texts.
    ia_txt = TextosIdioma(TZephrelGame::gi_idioma);
    ii_numTextos = NumTextosIdioma(TZephrelGame::gi_idioma);
    // With frequency 20 the angle rises by 20π over the 640 entries, ten full waves of height 2
    // pixels.
    pf_rellenaTablaSenosMenu(2, 20);
    if (io_juego) io_juego->setGameFPS(FPS_JUEGO);
    pf_menuPrincipal();
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// States and menu

bool TESC_Juego::pf_teclaVuelveAlMenu() {
    // Any key counts; releasing them keeps the same press from acting again in the menu.
    if (!TZephrelGame::isKeyPressed()) return false;
    TQVGame::releaseKeys();
    pf_menuPrincipal();
    return true;
}

// Returns true after a change of state it handled in this frame; otherwise it hands back whether
// Escape is held.
bool TESC_Juego::doRun() {
    bool consumida = false;
    // The desktop's own panels and pages run first; when they take the frame, their result is
    // returned and nothing below runs.
    if (TZephrelGame::gb_escritorio && pf_EscritorioRun(consumida)) return consumida;
    // The play clock: frames of play only (the pause panel took its frames above).
    if (ii_estado == ESTADO_JUEGO) io_resultados.il_frames++;
    if (ii_estado == ESTADO_JUEGO || ii_estado == ESTADO_RECORRIDO) {
        if (io_pantalla) {
            // Layers 2 and 3 of the current screen animate in play and in the tour alike.
            io_mapa.animateGraphOperations(io_pantalla, 2);
            io_mapa.animateGraphOperations(io_pantalla, 3);
        }
        // Creatures move in play and in the tour; the hero is moved only in play, or cell by cell
        // in free movement.
        pf_AnimaSprites();
        if (ib_modoLibre)
            pf_MovimientoLibre();
        else if (ii_estado == ESTADO_JUEGO && io_pantalla)
            io_heroe.animate(true);
        // The pause and the release keep the same Escape press from acting in the menu.
        if (TZephrelGame::testKey(GK_ESCAPE)) {
            TQVGame::sleep(200);
            TQVGame::releaseKeys();
            pf_menuPrincipal();
            return true;
        }
    }

    switch (ii_estado) {
        case ESTADO_MENU:
            if (TZephrelGame::testKey(GK_UP)) {
                TZephrelGame::releaseKey(GK_UP);
                // Four entries: 0 wraps to 3 and 3 to 0.
                ii_opcion = ii_opcion == 0 ? 3 : ii_opcion - 1;
                // Desktop: a player moving the cursor is no idle one; the handhelds count on.
                if (TZephrelGame::gb_escritorio) ii_contador = 0;
                if (io_juego) pf_sonido(io_juego->io_sndGota);
            } else if (TZephrelGame::testKey(GK_DOWN)) {
                TZephrelGame::releaseKey(GK_DOWN);
                ii_opcion = ii_opcion == 3 ? 0 : ii_opcion + 1;
                if (TZephrelGame::gb_escritorio) ii_contador = 0;
                if (io_juego) pf_sonido(io_juego->io_sndGota);
            }
            if (TZephrelGame::testKey(GK_ENTER)) {
                // The text screens leave on any key: none held on entry counts, Enter least of all.
                TQVGame::releaseKeys();
                // 0 instructions (section 2), 1 about (section 1), 2 a new game, any other quits.
                switch (ii_opcion) {
                    case 0:
                        pf_PreparaTextoScroll(2);
                        ii_estado = ESTADO_INSTRUCCIONES;
                        break;
                    case 1:
                        pf_PreparaTextoScroll(1);
                        ii_estado = ESTADO_ACERCA_DE;
                        break;
                    case 2:
                        pf_comenzarPartida();
                        break;
                    default:
                        if (io_juego) io_juego->endGame();
                        break;
                }
                return true;
            }
            break;
        case ESTADO_JUEGO:
            // The cheat steps are watched on every play frame.
            pf_CrackRanuras();
            break;
        case ESTADO_INSTRUCCIONES:
        case ESTADO_ACERCA_DE:
        case ESTADO_FINAL:
        case ESTADO_RECORRIDO:
            if (pf_teclaVuelveAlMenu()) return true;
            break;
        case ESTADO_CONTRASENA:
            // This state lasts one frame: pf_GestionaCrack turns free movement on and goes back to
            // play.
            pf_GestionaCrack();
            return true;
        default:
            break;
    }
    return TZephrelGame::testKey(GK_ESCAPE);
}

// Painting also drives the timers: the idle count that starts the tour and the tour's step to each
// next screen.
void TESC_Juego::doPaint(TQVBitmap& frame) {
    if (TZephrelGame::gb_escritorio && pf_EscritorioPaint(frame)) return;
    // In play and in the tour the background picture covers the top of the frame: only the rest is cleared.
    const TQVBitmap* fondo = io_mapa.io_fastBuffer;
    // The background may stand in for the clear only when it is opaque and at least as wide as the
    // frame.
    const bool conFondo = (ii_estado == ESTADO_JUEGO || ii_estado == ESTADO_RECORRIDO) && fondo != nullptr &&
                          !fondo->isTransparent() && !fondo->isAlpha() &&
                          fondo->getWidth() >= frame.getWidth();
    if (conFondo)
        frame.clear(0u, 0, fondo->getHeight(), frame.getWidth(), frame.getHeight() - fondo->getHeight());
    else
        frame.clear(0u);
    switch (ii_estado) {
        case ESTADO_MENU:
            pf_DibujaMenu(frame);
            if (TZephrelGame::gb_escritorio) pf_DibujaTeclasMenu(frame);
            // The attract tour starts after about eleven idle seconds; on the handhelds moving the cursor
            // does not count.
            if (++ii_contador > 400) {
                ii_estado = ESTADO_RECORRIDO;
                ii_recorrido = 0;
                ii_contador = 0;
                // ii_estado is set first, so pf_PrepararPantalla skips its play-only work (hint,
                // ending) for tour screens.
                pf_PrepararPantalla(ia_recorrido_pantallas[0]);
                // The tour comes unasked and leaves on any key: only a key pressed while it shows ends it.
                TQVGame::releaseKeys();
            }
            break;
        case ESTADO_JUEGO:
            pf_DibujaJuego(frame);
            // Checked again because pf_DibujaJuego may have left play in this frame, on a game
            // over or the last screen.
            if (TZephrelGame::gb_escritorio && ii_estado == ESTADO_JUEGO) pf_DibujaAvisoTeclas(frame);
            // Also on the last picture of play, which stays under the results panel.
            if (TZephrelGame::gb_escritorio && (ii_estado == ESTADO_JUEGO || ii_estado == ESTADO_RESULTADOS))
                pf_DibujaReloj(frame);
            break;
        case ESTADO_INSTRUCCIONES:
        case ESTADO_ACERCA_DE:
            pf_DibujaInstrucciones(frame);
            break;
        case ESTADO_FINAL:
            pf_DibujaFinalJuego(frame);
            break;
        case ESTADO_RECORRIDO:
            pf_DibujaRecorridoPorPantallas(frame);
            if (TZephrelGame::gb_escritorio) pf_DibujaEtiquetaDemo(frame);
            // Each tour screen stays 101 frames; after the last entry of the tour list the menu
            // returns, without reloading the map.
            if (++ii_contador > 100) {
                ii_contador = 0;
                if (++ii_recorrido == NUM_PANTALLAS)
                    ii_estado = ESTADO_MENU;
                else
                    pf_PrepararPantalla(ia_recorrido_pantallas[ii_recorrido]);
            }
            break;
        case ESTADO_CONTRASENA:
            // Text 13 is the password line of the language table.
            if (io_juego) io_juego->io_fontBlue.drawText(frame, ia_txt[13], -1, 100, nullptr, 320);
            break;
        default:
            break;
    }
}

// The hero's figures are filled in only in play or in the password state; elsewhere they are left
// as the trace had them.
void TESC_Juego::describe(TZephrelTrace& trace) const {
    trace.scene = "game";
    trace.state = std::to_string(ii_estado);
    trace.paused = ib_pausa;
    if (ii_estado == ESTADO_RESULTADOS) trace.panel = "results";
    // The page cursor is reported when the controls page shows, on its own or inside the pause.
    if (ii_estado == ESTADO_CONTROLES || (ib_pausa && ib_paginaEnPausa)) {
        trace.page = io_pagina.cursor();
        trace.waiting = io_pagina.esperando();
    }
    trace.continues = io_resultados.ii_continuaciones;
    // The frame count is narrowed to int.
    trace.clock = (int)io_resultados.il_frames;
    if (ii_numeroPantalla > 0) trace.screen = ii_numeroPantalla;
    if (ii_estado == ESTADO_JUEGO || ii_estado == ESTADO_CONTRASENA) {
        trace.x = io_heroe.io_rect.ii_x;
        trace.y = io_heroe.io_rect.ii_y;
        trace.lives = io_heroe.ii_vidas;
        trace.t1 = ii_tesoro1;
        trace.t2 = ii_tesoro2;
        trace.visited = ii_visitadas;
    }
}

// Every screen record loses its marks, so a game left for the menu starts its next one fresh.
void TESC_Juego::pf_menuPrincipal() {
    ii_contador = 0;
    ii_estado = ESTADO_MENU;
    ii_opcion = 0;
    // The chained assignment clears all three flags of each record.
    for (TScrInfo& info : ia_ScrInfo) info.ib_puesto = info.ib_visitada = info.ib_cogido = false;

    // The creatures and the hero borrow pictures from the map, which is read again below.
    pf_LimpiarSprites();
    if (!io_mapa.setMapFile(FICHERO_MAPA, TQVString("./"))) {
        // Without its map the game has nothing to show: say which file and why, and end the program.
        if (io_juego)
            io_juego->faltaFicheroImprescindible(FICHERO_MAPA,
                                                 "a damaged map, or a picture it names cannot be loaded");
    }
    // The 320 by 160 buffer holds the play picture; the text line at 162 and the panel at 189 lie
    // below it.
    io_mapa.createBufferForFastDrawing(320, 160);
    io_tesoro.ib_active = false;
    io_tesoro.io_imagen = nullptr;

    // Music starts only if nothing plays, so coming back from a text screen does not restart it; a
    // game stops it.
    if (TQVGame::ib_soundAvailable && !io_musica.isPlaying()) {
        if (io_musica.load(FICHERO_MUSICA))
            io_musica.play(true, TZephrelGame::volumenSonido());
        else
            TZephrelGame::avisarFichero(FICHERO_MUSICA, "the menu goes on without music");
    }
    // The key that led here must not act on the menu in its first frame.
    TQVGame::releaseKeys();
}

// ii_estado must be ESTADO_JUEGO before pf_PrepararPantalla, or the start screen's play-only work
// is skipped.
void TESC_Juego::pf_comenzarPartida() {
    ii_contador = 0;
    for (TScrInfo& info : ia_ScrInfo) info.ib_visitada = info.ib_cogido = info.ib_puesto = false;
    for (bool& paso : ia_crack) paso = false;
    ii_tesoro1 = ii_tesoro2 = 0;
    // Immunity and infinite lives start as the start options set them.
    ib_inmune = TZephrelGame::gb_startInmune;
    ib_vidasInfinitas = TZephrelGame::gb_startVidasInfinitas;
    ib_modoLibre = false;
    TQVGame::releaseKeys();
    ii_visitadas = 0;
    io_resultados = TResultados();

    io_heroe.init(io_mapa, BANCO_HEROE);
    io_heroe.putAt(pantallas::INICIO_COLUMNA, pantallas::INICIO_FILA);
    io_heroe.GuardarPosicion();
    // The same call revives the hero after each death in pf_DibujaPantalla.
    io_heroe.Matar(false);

    ii_estado = ESTADO_JUEGO;
    pf_PrepararPantalla(pantallas::INICIO_PANTALLA);
    if (TQVGame::ib_soundAvailable && io_musica.isPlaying()) io_musica.stop();
    // The drawn value plus one names the hint zone and picture 40 + ii_pista; without a game
    // object it is 1.
    ii_pista = (io_juego ? io_juego->io_random.nextInt(5) : 0) + 1;
    if (TZephrelGame::gb_escritorio) pf_EmpiezaAvisoTeclas();
}

void TESC_Juego::pf_DibujaMenu(TQVBitmap& frame) {
    pf_dibujaImagen(frame, BANCO_MARCADOR, 0, 0, 189);
    pf_dibujaImagen(frame, BANCO_TITULO, 1, 72, 5);
    if (io_juego) {
        TQVFont& fuente = io_juego->io_fontMulti;
        for (int k = 0; k < 4; k++) {
            const int y = 55 + 18 * k;
            if (k == ii_opcion) {
                const int w = fuente.getTextWidth(ia_txt[k]);
                const int x1 = (320 - (w + 20)) / 2;
                frame.drawRectFilled(x1, y, x1 + w + 20, y + 16, 0xFFFF0050u);
            }
            fuente.drawText(frame, ia_txt[k], -1, y, ia_tablaSenos, 320);
        }
    }
    // The table turns every frame, so the letters' wave moves.
    pf_rotarTablaSenosMenu();
}

// Entry 0 is 0; entry i is amplitude times the sine of i steps, truncated toward zero.
void TESC_Juego::pf_rellenaTablaSenosMenu(int amplitude, int frequency) {
    const double pi = 3.1415926535;
    const double paso = frequency * pi / 640;
    double angulo = 0;
    ia_tablaSenos[0] = 0;
    for (int i = 1; i < 640; i++) {
        angulo += paso;
        ia_tablaSenos[i] = (int)(amplitude * std::sin(angulo));
    }
}

// Entries move two places toward the end and the two that fall off are put back at the front;
// memmove because source and target overlap.
void TESC_Juego::pf_rotarTablaSenosMenu() {
    const int penultimo = ia_tablaSenos[638];
    const int ultimo = ia_tablaSenos[639];
    std::memmove(ia_tablaSenos + 2, ia_tablaSenos, 638 * sizeof(int));
    ia_tablaSenos[0] = ultimo;
    ia_tablaSenos[1] = penultimo;
}

// ---------------------------------------------------------------------------------------------------------
// Screens

TScrInfo* TESC_Juego::pf_registroActual() {
    // Valid screens are 1 to NUM_PANTALLAS; anything else gives null, which every caller checks.
    if (ii_numeroPantalla < 1 || ii_numeroPantalla > NUM_PANTALLAS) return nullptr;
    return &ia_ScrInfo[ii_numeroPantalla - 1];
}

// The order matters: the old screen goes, the creatures are built, the reveal is set from the
// screen's marks, then the background is drawn and the visit counted.
void TESC_Juego::pf_PrepararPantalla(int screen) {
    if (TQVGame::ib_soundAvailable && io_juego && io_juego->io_sndScroll.isPlaying())
        io_juego->io_sndScroll.stop();
    io_tesoro.ii_destino = 0;
    io_tesoro.ib_active = false;

    // The hero's pointer is cleared first so it never refers to the deleted screen.
    io_heroe.io_pantalla = nullptr;
    delete io_pantalla;
    io_pantalla = io_mapa.getScreen(screen);
    io_heroe.io_pantalla = io_pantalla;
    ii_numeroPantalla = screen;
    if (!io_pantalla && io_mapa.ib_loaded) {
        // The play frame goes on without the picture and mask of this screen (nothing to walk on, no way
        // out but the exit key); the creatures and the marks are kept as for any screen.
#if ZEPHREL_TARGET_DESKTOP
        std::fprintf(stderr, "zephrel: screen %d is missing from %s\n", screen, FICHERO_MAPA);
#endif
    }

    pf_CrearSprites(screen);
    // A mark already set restarts its reveal, so a screen reentered or rebuilt after a death shows
    // its opened way again; rearming entries clear their mark here.
    pf_PrepararScrollTesoro();
    if (io_pantalla) {
        io_mapa.drawFastBuffer(io_pantalla, 0);
    } else if (io_mapa.io_fastBuffer) {
        io_mapa.io_fastBuffer->clear(0u);
    }

    TScrInfo* info = pf_registroActual();
    // A visit counts once per game, since the flags are cleared at its start.
    if (info && !info->ib_visitada) {
        info->ib_visitada = true;
        ii_visitadas++;
    }

    if (ii_estado == ESTADO_JUEGO) {
        if (pantallas::de(screen).ib_pista) {
            // The hint: one of five still pictures in place of the blank tablet.
            if (io_pantalla) io_pantalla->deleteGraphOperation(1, BANCO_TESOROS, pantallas::PISTA_TABLILLA);
            io_tesoro.init(io_mapa, BANCO_TESOROS, pantallas::PISTA_IMAGENES + ii_pista,
                           pantallas::PISTA_COLUMNA, pantallas::PISTA_FILA, 0, 0);
        } else if (screen == NUM_PANTALLAS) {
            pf_PreparaTextoScroll(3);
            ii_estado = ESTADO_FINAL;
            // The page leaves on any key: one still held from the walk or jump that laid the last treasure
            // must not take it away unseen.
            TQVGame::releaseKeys();
        }
    }
}

// Each slot is set to null after the delete, and delete of null does nothing, so a second call is
// harmless.
void TESC_Juego::pf_LimpiarSprites() {
    for (TQVSprite*& sprite : ia_sprites) {
        delete sprite;
        sprite = nullptr;
    }
}

// Up to three creatures come from the screen's row; a screen out of range leaves every slot empty.
void TESC_Juego::pf_CrearSprites(int screen) {
    pf_LimpiarSprites();
    if (screen < 1 || screen > NUM_PANTALLAS) return;
    TQVImageBank* banco = io_mapa.getImageBank(BANCO_HEROE);
    for (int i = 0; i < 3; i++) {
        const TScrSprite& s = ia_ScrInfo[screen - 1].ia_sprites[i];
        // A kind the table does not list builds nothing.
        const criatura::Kind* k = criatura::findKind(s.ii_tipo);
        // The table speed is halved on its way to the creature.
        ia_sprites[i] = k ? crearCriatura(k->clase, banco, s, ajustarVelocidad(s.ii_velocidad)) : nullptr;
    }
}

// Returns 1 when the screen changed in this frame, else 0. A teleport comes first; then left, up,
// right and down, and the first exit found wins.
int TESC_Juego::pf_PasoPantalla() {
    if (io_tesoro.ii_destino > 0) {
        pf_PrepararPantalla(io_tesoro.ii_destino);
        pf_buscarPosicionInicialPelko();
        if (io_juego) pf_sonido(io_juego->io_sndTeletransporte);
        return 1;
    }
    const TScrInfo* info = pf_registroActual();
    if (!info || !io_pantalla) return 0;
    // Kept because pf_PrepararPantalla changes ii_numeroPantalla before the passage test.
    const int dejada = ii_numeroPantalla;
    if (info->ii_izquierda && io_heroe.isEnterLeft()) {
        pf_PrepararPantalla(info->ii_izquierda);
        io_heroe.enterLeft();
        return 1;
    }
    if (info->ii_arriba && io_heroe.isEnterUp()) {
        pf_PrepararPantalla(info->ii_arriba);
        io_heroe.enterUp();
        return 1;
    }
    if (info->ii_derecha && io_heroe.isEnterRight()) {
        pf_PrepararPantalla(info->ii_derecha);
        // A hidden passage: the hero comes out on the start cell.
        if (pantallas::de(dejada).ib_pasadizo) {
            pf_buscarPosicionInicialPelko();
            if (io_juego) pf_sonido(io_juego->io_sndTeletransporte);
        } else {
            io_heroe.enterRight();
        }
        return 1;
    }
    if (info->ii_abajo && io_heroe.isEnterDown()) {
        pf_PrepararPantalla(info->ii_abajo);
        io_heroe.enterDown();
        return 1;
    }
    return 0;
}

// Columns are scanned outer and rows inner, so the leftmost column's topmost cell of mask 5 wins;
// the hero stands one row above it. Without such a cell nothing moves.
void TESC_Juego::pf_buscarPosicionInicialPelko() {
    if (!io_pantalla || io_mapa.ii_cellWidth <= 0 || io_mapa.ii_cellHeight <= 0) return;
    const int columnas = io_mapa.ii_screenWidth / io_mapa.ii_cellWidth;
    const int filas = io_mapa.ii_screenHeight / io_mapa.ii_cellHeight;
    for (int c = 0; c < columnas; c++)
        for (int r = 0; r < filas; r++)
            if (io_pantalla->getMask(c, r) == 5) {
                io_heroe.detenerSalto();
                io_heroe.putAt(c, r - 1);
                io_heroe.GuardarPosicion();
                return;
            }
}

// Draw order: background, layer 3, creatures (tested for a hit as each is drawn), the hero, then
// layers 1 and 2 on top.
void TESC_Juego::pf_DibujaPantalla(TQVBitmap& frame, bool conHeroe) {
    if (io_mapa.io_fastBuffer) frame.draw(io_mapa.io_fastBuffer, 0, 0);
    if (io_pantalla) io_mapa.drawScreenGraphOperations(frame, io_pantalla, 3);

    // While a teleport runs the creatures are neither shown nor dangerous.
    if (!(io_tesoro.ib_active && io_tesoro.ii_destino != 0)) {
        for (TQVSprite* sprite : ia_sprites) {
            if (!sprite) continue;
            sprite->draw(frame);
            // A hit kills only with the hero shown, not immune, not in free movement and with
            // ii_state at 0 or below.
            if (conHeroe && !ib_inmune && !ib_modoLibre && io_heroe.ii_state <= 0 &&
                io_heroe.isCollisioningWith(*sprite))
                io_heroe.Matar(true);
        }
    }

    // False from draw means the death fade is over.
    if (conHeroe && !io_heroe.draw(frame)) {
        // The death fade has ended.
        io_resultados.ii_vidasPerdidas++;
        // Lives are tested before the loss: with 1 life a death leaves 0 and play goes on; the
        // next death ends the game.
        if (io_heroe.ii_vidas == 0) {
            // Game over: the handhelds go straight back to the menu; the desktop shows the results first.
            if (TZephrelGame::gb_escritorio)
                pf_AbrirResultados(false);
            else
                pf_menuPrincipal();
            // Layers 1 and 2 are skipped on this frame.
            return;
        }
        if (!ib_vidasInfinitas) io_heroe.ii_vidas--;
        // Rebuilding the screen puts the creatures back where the table starts them.
        pf_PrepararPantalla(ii_numeroPantalla);
        io_heroe.RestaurarPosicion();
        io_heroe.Matar(false);
    }

    if (io_pantalla) {
        io_mapa.drawScreenGraphOperations(frame, io_pantalla, 1);
        io_mapa.drawScreenGraphOperations(frame, io_pantalla, 2);
    }
}

// No hero here, so the tour has no hits and no deaths.
void TESC_Juego::pf_DibujaRecorridoPorPantallas(TQVBitmap& frame) {
    pf_DibujaPantalla(frame, false);
    pf_dibujaImagen(frame, BANCO_MARCADOR, 0, 0, 189);
}

// ---------------------------------------------------------------------------------------------------------
// Play frame

void TESC_Juego::pf_AnimaSprites() {
    // Creatures first, then the reveal.
    for (TQVSprite* sprite : ia_sprites)
        if (sprite) sprite->animate();
    if (io_tesoro.ib_active) io_tesoro.animate();
}

// Below the play area: the panel, the doors picture, the two carried treasures at x 135 and 165,
// and a line with screens visited and lives.
void TESC_Juego::pf_DibujaJuego(TQVBitmap& frame) {
    pf_DibujaPantalla(frame, true);

    pf_dibujaImagen(frame, BANCO_MARCADOR, 0, 0, 189);
    pf_dibujaImagen(frame, BANCO_PUERTAS, 18, 110, 177);
    if (ii_tesoro1 != 0) pf_dibujaImagen(frame, BANCO_TESOROS, ii_tesoro1, 135, 186);
    if (ii_tesoro2 != 0) pf_dibujaImagen(frame, BANCO_TESOROS, ii_tesoro2, 165, 186);
    if (io_juego) {
        char linea[96];
        // snprintf cuts the line at 95 characters.
        std::snprintf(linea, sizeof linea, "%s %02i  %s %02i", ia_txt[11], ii_visitadas, ia_txt[12],
                      (int)io_heroe.ii_vidas);
        io_juego->io_fontMulti.drawText(frame, linea, -1, 162, nullptr, 320);
    }

    // After a game over the menu is already open: nothing of play goes on in this frame.
    if (ib_modoLibre || ii_estado != ESTADO_JUEGO) return;
    // A screen change stops the old reveal from being drawn on the new screen.
    if (pf_PasoPantalla()) return;
    if (io_tesoro.ib_active) io_tesoro.draw(frame);
}

// A missing bank or picture draws nothing.
void TESC_Juego::pf_dibujaImagen(TQVBitmap& frame, int bank, int image, int x, int y) {
    TQVGraphBank* banco = io_mapa.getGraphBank(bank);
    TQVBitmap* imagen = banco ? banco->getImage(image) : nullptr;
    if (imagen) frame.draw(imagen, x, y);
}

// The volume is the game's sound setting.
void TESC_Juego::pf_sonido(TQVSound& sound) {
    if (TQVGame::ib_soundAvailable) sound.play(false, TZephrelGame::volumenSonido(), 127);
}

// ---------------------------------------------------------------------------------------------------------
// Treasures, doors and the reveal effect

void TESC_Juego::CogerTesoro() {
    // A positive value goes into the first slot if it is empty, else into the second; a trigger
    // only sets its mark.
    TScrInfo* info = pf_registroActual();
    // A trigger that teleports re-arms itself; while its teleport runs, touching it again must not restart
    // it.
    if (!info || io_tesoro.ii_destino != 0) return;
    // Nothing to take, or already taken: nothing happens.
    if (info->ii_tesoroCoger == 0 || info->ib_cogido) return;
    if (info->ii_tesoroCoger > 0) {
        if (io_juego) pf_sonido(io_juego->io_sndTesoro);
        if (ii_tesoro1 == 0)
            ii_tesoro1 = info->ii_tesoroCoger;
        else
            ii_tesoro2 = info->ii_tesoroCoger;
    }
    // Setting the mark before pf_PrepararScrollTesoro lets it find the reveal of this take.
    info->ib_cogido = true;
    pf_PrepararScrollTesoro();
}

void TESC_Juego::PonerTesoro() {
    TScrInfo* info = pf_registroActual();
    if (!info || io_tesoro.ii_destino != 0) return;
    // An altar may take its treasure only from a hero who also carries another one.
    const int exigido = pantallas::de(ii_numeroPantalla).ii_exigido;
    // Example: screen 43 demands 40 and takes 39, so the hero must carry both.
    if (exigido != 0 && ii_tesoro1 != exigido && ii_tesoro2 != exigido) return;
    if (info->ii_tesoroPoner == 0 || info->ib_puesto) return;
    if (info->ii_tesoroPoner > 0) {
        // Laying from the first slot moves the second one down, so the first slot is filled before
        // the second.
        if (info->ii_tesoroPoner == ii_tesoro1) {
            ii_tesoro1 = ii_tesoro2;
            ii_tesoro2 = 0;
        } else if (info->ii_tesoroPoner == ii_tesoro2) {
            ii_tesoro2 = 0;
        } else {
            // A hero without the altar's treasure lays nothing and the mark stays clear.
            return;
        }
        if (io_juego) pf_sonido(io_juego->io_sndTesoro);
    }
    info->ib_puesto = true;
    pf_PrepararScrollTesoro();
}

// Only altars of a real treasure count; triggers stand at -1 and are left out.
int TESC_Juego::tesorosPuestos() {
    int n = 0;
    for (const TScrInfo& info : ia_ScrInfo)
        if (info.ii_tesoroPoner > 0 && info.ib_puesto) n++;
    return n;
}

int TESC_Juego::tesorosPorPoner() {
    int n = 0;
    for (const TScrInfo& info : ia_ScrInfo)
        if (info.ii_tesoroPoner > 0) n++;
    return n;
}

// An altar opens once laid; otherwise a take cell opens once taken.
bool TESC_Juego::AbiertaPuertaSecreta() {
    const TScrInfo* info = pf_registroActual();
    if (!info) return false;
    if (info->ii_tesoroPoner != 0 && info->ib_puesto) return true;
    if (info->ii_tesoroCoger != 0) return info->ib_cogido;
    return false;
}

// clang-format off
const TESC_Juego::TRevelado TESC_Juego::ia_revelados[NUM_REVELADOS] = {
    {4,  false, true,  4, 67, 28, 10, 1,  0,  true,  false},
    {6,  true,  true,  2, 99, 26, 10, 1,  0,  true,  false},
    {8,  true,  true,  4, 90, 28, 2,  1,  0,  true,  false},
    {9,  false, true,  4, 72, 19, 2,  1,  0,  true,  false},
    {12, false, true,  3, 28, 11, 2,  1,  13, true,  false},
    {16, true,  true,  4, 70, 26, 4,  1,  0,  true,  false},
    {17, false, true,  3, 37, 24, 11, 1,  18, true,  false},
    {21, false, true,  4, 89, 28, 10, 1,  0,  true,  false},
    {22, true,  true,  4, 74, 20, 2,  20, 19, false, true},
    {25, false, false, 4, 74, 0,  0,  20, 26, false, true},
    {26, false, true,  4, 90, 20, 11, 1,  0,  true,  false},
    {36, true,  false, 4, 74, 0,  0,  20, DESTINO_PISTA, false, true},
    {36, false, true,  4, 94, 9,  2,  1,  0,  true,  false},
    {37, false, true,  3, 38, 19, 12, 1,  38, true,  false},
    {43, false, true,  3, 39, 21, 2,  1,  45, true,  false},
};
// clang-format on

void TESC_Juego::pf_PrepararScrollTesoro() {
    TScrInfo* info = pf_registroActual();
    if (!info) return;
    // The first entry of this screen whose mark is set wins; a rearming entry clears the mark so
    // the trigger can fire again.
    for (const TRevelado& r : ia_revelados) {
        if (r.pantalla != ii_numeroPantalla) continue;
        // A reference to the record's flag, so rearming clears the record itself.
        bool& marca = r.coger ? info->ib_cogido : info->ib_puesto;
        if (!marca) continue;
        if (r.rearmar) marca = false;
        int destino = r.destino;
        if (destino == DESTINO_PISTA) {
            // The hint test: the hero must stand in the zone the hint picture named.
            const int zona = pantallas::zonaPista((io_heroe.io_rect.ii_x + 10) / 10);
            const bool acierta = zona != 0 && zona == ii_pista;
            destino = acierta ? pantallas::PISTA_ACIERTO : pantallas::PISTA_FALLO;
        }
        // The still picture of layer 1 goes before the moving one takes its place.
        if (r.quitar && io_pantalla) io_pantalla->deleteGraphOperation(1, r.banco, r.imagen);
        // pf_PasoPantalla moves the hero to the destination whenever the reveal's ii_destino is
        // above zero.
        io_tesoro.init(io_mapa, r.banco, r.imagen, r.columna, r.fila, r.velocidad, destino);
        if (r.sonido && io_juego) pf_sonido(io_juego->io_sndScroll);
        return;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Text screens

void TESC_Juego::pf_PreparaTextoScroll(int section) {
    // All thirty slots are emptied.
    for (TLineaScroll& linea : ia_lineasScroll) linea = TLineaScroll{nullptr, 0, false};
    ii_lineaScroll = ii_inicioScroll = InicioSeccion(ia_txt, ii_numTextos, section);
}

void TESC_Juego::pf_DibujaInstrucciones(TQVBitmap& frame) {
    pf_dibujaImagen(frame, BANCO_TITULO, 1, 72, 5);
    pf_rotarTablaSenosMenu();

    // Lines rise one pixel a frame and a new one enters every sixteen frames, so lines stand
    // sixteen pixels apart.
    if (++gi_offsetScroll > 15) {
        gi_offsetScroll = 0;
        // Past the last text or at a separator the section starts over, so it loops.
        if (ii_lineaScroll >= ii_numTextos || EsSeparador(ia_txt[ii_lineaScroll]))
            ii_lineaScroll = ii_inicioScroll;
        bool arcoiris = ii_estado == ESTADO_INSTRUCCIONES;
        // A rainbow marker is not shown itself; it makes the line after it multicoloured. On the
        // instructions every line is.
        if (EsArcoiris(ia_txt[ii_lineaScroll]) && ii_lineaScroll + 1 < ii_numTextos) {
            ii_lineaScroll++;
            arcoiris = true;
        }
        // The new line takes the first free slot of the first fifteen; with none free it waits.
        for (int i = 0; i < 15; i++) {
            if (ia_lineasScroll[i].is_texto) continue;
            ia_lineasScroll[i] = TLineaScroll{ia_txt[ii_lineaScroll], 190, arcoiris};
            ii_lineaScroll++;
            break;
        }
    }

    for (int i = 0; i < 15; i++) {
        TLineaScroll* linea = &ia_lineasScroll[i];
        if (!linea->is_texto) continue;
        // Only slot 0 can be the oldest; after the shift, slot i holds the next line, which is
        // drawn at once.
        if (linea->ii_y < -10) {
            // The oldest line has left the top: the others move down one slot.
            std::memmove(ia_lineasScroll, ia_lineasScroll + 1, 29 * sizeof(TLineaScroll));
            ia_lineasScroll[29] = TLineaScroll{nullptr, 0, false};
            if (!linea->is_texto) continue;
        }
        if (io_juego && linea->ib_arcoiris) {
            // The lines cross the title on their way out: the multicolour letters stand on black there, as
            // the blue font's do on their own plates.
            io_juego->io_fontMulti.drawTextOnPlate(frame, linea->is_texto, -1, linea->ii_y, ia_tablaSenos,
                                                   320, 0x000000FFu);
        } else if (io_juego) {
            io_juego->io_fontBlue.drawText(frame, linea->is_texto, -1, linea->ii_y, ia_tablaSenos, 320);
        }
        linea->ii_y--;
    }

    pf_dibujaImagen(frame, BANCO_MARCADOR, 0, 0, 189);
}

void TESC_Juego::pf_DibujaFinalJuego(TQVBitmap& frame) {
    pf_rotarTablaSenosMenu();
    if (io_mapa.io_fastBuffer) frame.draw(io_mapa.io_fastBuffer, 0, 0);
    if (io_pantalla) {
        io_mapa.drawScreenGraphOperations(frame, io_pantalla, 3);
        io_mapa.drawScreenGraphOperations(frame, io_pantalla, 1);
        io_mapa.drawScreenGraphOperations(frame, io_pantalla, 2);
    }
    const int lineas = LineasHastaSeparador(ia_txt, ii_numTextos, ii_lineaScroll);
    if (io_juego)
        for (int i = 0; i < lineas; i++)
            io_juego->io_fontMulti.drawText(frame, ia_txt[ii_lineaScroll + i], -1, 5 + 15 * i, ia_tablaSenos,
                                            320);
    pf_dibujaImagen(frame, BANCO_MARCADOR, 0, 0, 189);
}

// ---------------------------------------------------------------------------------------------------------
// The cheat and free movement

// Six steps no player makes while playing: the menu keys do nothing in play.
const int TESC_Juego::ia_secuenciaTrampa[6] = {GK_UP, GK_DOWN, GK_UP, GK_DOWN, GK_SHORT_JUMP, GK_LONG_JUMP};

void TESC_Juego::pf_CrackRanuras() {
    // k is the number of steps matched so far.
    int k = 0;
    while (k < 6 && ia_crack[k]) k++;
    // Example: Up marks step 0; while Up is held nothing changes; released, Down marks step 1. Any
    // key off the sequence clears every step.
    if (k >= 1 && k <= 5 && TZephrelGame::testKey(ia_secuenciaTrampa[k - 1])) {
        // The key of the step just matched is still held: the next step needs a release first.
    } else if (k <= 5 && TZephrelGame::testKey(ia_secuenciaTrampa[k])) {
        ia_crack[k] = true;
    } else if (TZephrelGame::isKeyPressed()) {
        for (bool& paso : ia_crack) paso = false;
    }
    bool completa = true;
    for (bool paso : ia_crack) completa = completa && paso;
    // All six steps lead to the password state and clear the steps for the next time.
    if (completa) {
        ii_estado = ESTADO_CONTRASENA;
        for (bool& paso : ia_crack) paso = false;
    }
}

// Called once from doRun: free movement and infinite lives stay on until the game ends.
void TESC_Juego::pf_GestionaCrack() {
    ib_modoLibre = true;
    ib_vidasInfinitas = true;
    TQVGame::releaseKeys();
    io_heroe.detenerSalto();
    ii_estado = ESTADO_JUEGO;
}

// Enter leaves free movement and makes the spot the hero's new respawn point.
void TESC_Juego::pf_MovimientoLibre() {
    if (TZephrelGame::testKey(GK_ENTER)) {
        ib_modoLibre = false;
        io_heroe.detenerSalto();
        io_heroe.GuardarPosicion();
        TQVGame::releaseKeys();
        return;
    }
    if (TZephrelGame::testKey(GK_LEFT)) {
        io_heroe.io_rect.ii_x -= io_mapa.ii_cellWidth;
        // Each held arrow moves one cell, then the whole game sleeps 100 ms, which sets the repeat
        // rate.
        TQVGame::sleep(100);
    }
    if (TZephrelGame::testKey(GK_RIGHT)) {
        io_heroe.io_rect.ii_x += io_mapa.ii_cellWidth;
        TQVGame::sleep(100);
    }
    if (TZephrelGame::testKey(GK_UP)) {
        io_heroe.io_rect.ii_y -= io_mapa.ii_cellHeight;
        TQVGame::sleep(100);
    }
    if (TZephrelGame::testKey(GK_DOWN)) {
        io_heroe.io_rect.ii_y += io_mapa.ii_cellHeight;
        TQVGame::sleep(100);
    }
    if (TQVGame::KeyState[TECLA_PANTALLA_ANTERIOR]) {
        // Clearing the state makes one press move one screen.
        TQVGame::KeyState[TECLA_PANTALLA_ANTERIOR] = 0;
        // Free movement reaches screens 1 to 44 only.
        if (ii_numeroPantalla > 1) pf_PrepararPantalla(ii_numeroPantalla - 1);
    }
    if (TQVGame::KeyState[TECLA_PANTALLA_SIGUIENTE]) {
        TQVGame::KeyState[TECLA_PANTALLA_SIGUIENTE] = 0;
        // Free movement stops short of the ending page.
        if (ii_numeroPantalla < NUM_PANTALLAS - 1) pf_PrepararPantalla(ii_numeroPantalla + 1);
    }
    io_heroe.pf_CorregirPosicion();
}
