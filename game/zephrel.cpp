// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "zephrel.h"

#include <cstdio>
#include <set>
#include <string>

#include "tesc_seleccion_idioma.h"
#include "tqvbitmap.h"
#include "zephrel_config.h"
#include "zephrel_datos.h"

QV_DEFINE_CLASS(TZephrelScene);
QV_DEFINE_CLASS(TZephrelGame);

#ifndef ZEPHREL_START_HARMLESS
#define ZEPHREL_START_HARMLESS 0
#endif
#ifndef ZEPHREL_START_INFINITE_LIVES
#define ZEPHREL_START_INFINITE_LIVES 0
#endif

int TZephrelGame::ga_GameKeys[GK_COUNT] = {276, 275, 'y', 'x', 27, 13, 273, 274, '>', '<'};
int TZephrelGame::gi_volume = TZephrelConfig::kMaxVolume;
int TZephrelGame::gi_idioma = 0;
int TZephrelGame::gi_idioma_anterior = 0;
// 67 glyphs; the accented capitals and the Ñ and Ç are Latin-1 bytes.
TQVString TZephrelGame::gs_charset(
    "ABCDEFGHIJKLMN\xD1OPQRSTUVWXYZ:.,()*0123456789 "
    "\xC7'-\xC4\xCB\xCF\xD6\xDC\xC1\xC9\xCD\xD3\xDA\xC0\xC8\xCC"
    "\xD2\xD9\xC2\xCA\xCE\xD4\xDB");
TQVString TZephrelGame::gs_configPath("Data/config");
// A hero who cannot be killed never runs out of lives either.
bool TZephrelGame::gb_startInmune = ZEPHREL_START_HARMLESS != 0;
bool TZephrelGame::gb_startVidasInfinitas = ZEPHREL_START_HARMLESS != 0 || ZEPHREL_START_INFINITE_LIVES != 0;

void TZephrelScene::describe(TZephrelTrace&) const {}

TZephrelGame::TZephrelGame() : ib_fullScreen(false), ib_configReady(false) {}

TZephrelGame::~TZephrelGame() = default;

bool TZephrelGame::init() {
    ib_configReady = false;
    loadConfiguration();
    if (!setGraphicsMode(320, 240, 16, ib_fullScreen)) return false;
    setWindowTitle("Zantumere Zephrel Deluxe");
    setGameFPS(32);
    ib_configReady = true;

    // A font or sound that cannot be loaded is reported and left empty: it draws nothing or stays silent.
    const int glyphs = gs_charset.length();
    static const char* const kFuenteMulti = "Data/Fonts/FuenteMulti.png";
    static const char* const kFuenteBlue = "Data/Fonts/FuenteBlue.png";
    if (!io_fontMulti.load(kFuenteMulti, 10, 15, glyphs, 1, false, 0))
        avisarFichero(kFuenteMulti, "text in this font will not show");
    if (!io_fontBlue.load(kFuenteBlue, 10, 15, glyphs, 1, false, 0))
        avisarFichero(kFuenteBlue, "text in this font will not show");
    io_fontMulti.setCharacters(gs_charset.c_str());
    io_fontBlue.setCharacters(gs_charset.c_str());

    if (ib_soundAvailable) {
        setVolume(gi_volume);
        static const struct {
            TQVSound TZephrelGame::*sonido;
            const char* fichero;
        } kSonidos[] = {
            {&TZephrelGame::io_sndGota, "Data/Sonidos/gota.wav"},
            {&TZephrelGame::io_sndRoca, "Data/Sonidos/roca.wav"},
            {&TZephrelGame::io_sndCamina, "Data/Sonidos/camina.wav"},
            {&TZephrelGame::io_sndSalto, "Data/Sonidos/salto.wav"},
            {&TZephrelGame::io_sndCaida, "Data/Sonidos/caida.wav"},
            {&TZephrelGame::io_sndTesoro, "Data/Sonidos/tesoro.wav"},
            {&TZephrelGame::io_sndScroll, "Data/Sonidos/scroll.wav"},
            {&TZephrelGame::io_sndTeletransporte, "Data/Sonidos/teletransporte.wav"},
            {&TZephrelGame::io_sndGrito, "Data/Sonidos/grito.wav"},
        };
        for (const auto& s : kSonidos)
            if (!(this->*s.sonido).load(s.fichero)) avisarFichero(s.fichero, "this sound stays silent");
    }
    TQVRandom::init(0);
    // A scene that fails to start stays ours; the program then ends (no map) or runs on black until Escape.
    TESC_Seleccion_Idioma* idioma = new TESC_Seleccion_Idioma();
    if (!setScene(idioma, nullptr, true)) delete idioma;
    return true;
}

void TZephrelGame::avisarFichero(const char* path, const char* consecuencia) {
    // Music and anthems are loaded again and again: one line per file is enough.
    static std::set<std::string> avisados;
    if (path == nullptr || !avisados.insert(path).second) return;
    const std::string texto = std::string("zephrel: cannot load ") + path + ": " + consecuencia;
    showAlert(texto.c_str());
}

void TZephrelGame::doRun() {
    if (testKey(GK_ESCAPE)) {
        endGame();
        return;
    }
    // Not released: a held volume key sweeps one step per frame.
    if (testKey(GK_VOLUME_DOWN)) pf_stepVolume(-1);
    if (testKey(GK_VOLUME_UP)) pf_stepVolume(+1);
}

void TZephrelGame::doPaint(TQVBitmap& frame) { frame.clear(0u); }

void TZephrelGame::doToggleFullScreen() { showFullScreen(!isFullScreen()); }

bool TZephrelGame::testKey(int slot) {
    if (slot < 0 || slot >= GK_COUNT) return false;
    const int key = ga_GameKeys[slot];
    return key >= 0 && key < 512 && KeyState[key] != 0;
}

void TZephrelGame::releaseKey(int slot) {
    if (slot < 0 || slot >= GK_COUNT) return;
    const int key = ga_GameKeys[slot];
    if (key >= 0 && key < 512) KeyState[key] = 0;
}

bool TZephrelGame::isKeyPressed() {
    for (int slot = 0; slot < GK_COUNT; slot++)
        if (testKey(slot)) return true;
    return false;
}

void TZephrelGame::pf_stepVolume(int delta) {
    const int volume = gi_volume + delta;
    if (volume < 0 || volume > TZephrelConfig::kMaxVolume) return;
    gi_volume = volume;
    saveConfiguration();
    setVolume(gi_volume);
}

void TZephrelGame::increaseVolume() { pf_stepVolume(+1); }

void TZephrelGame::decreaseVolume() { pf_stepVolume(-1); }

void TZephrelGame::showFullScreen(bool full) {
    ib_fullScreen = full;
    setFullScreen(full);
    saveConfiguration();
}

void TZephrelGame::loadConfiguration() {
    ib_fullScreen = false;
    TZephrelConfig config;
    config.ib_fullScreen = false;
    config.ii_idioma = gi_idioma;
    config.ii_idiomaAnterior = gi_idioma_anterior;
    for (int k = 0; k < GK_COUNT; k++) config.ia_keys[k] = ga_GameKeys[k];
    config.ii_volume = gi_volume;
    if (!config.read(gs_configPath.c_str())) {
        saveConfiguration();
        return;
    }
    ib_fullScreen = config.ib_fullScreen;
    gi_idioma = config.ii_idioma;
    gi_idioma_anterior = config.ii_idiomaAnterior;
    for (int k = 0; k < GK_COUNT; k++) ga_GameKeys[k] = config.ia_keys[k];
    gi_volume = config.ii_volume;
}

void TZephrelGame::saveConfiguration() {
    // The byte records the mode the display is really in, once there is one.
    ib_fullScreen = ib_configReady ? isFullScreen() : false;
    TZephrelConfig config;
    config.ib_fullScreen = ib_fullScreen;
    config.ii_idioma = gi_idioma;
    config.ii_idiomaAnterior = gi_idioma_anterior;
    for (int k = 0; k < GK_COUNT; k++) config.ia_keys[k] = ga_GameKeys[k];
    config.ii_volume = gi_volume;
    // A settings file that cannot be written leaves the settings in memory only.
    config.write(gs_configPath.c_str());
}

int MainProc(int, char**) {
#if ZEPHREL_TARGET_DESKTOP
    // Started from a menu or any folder: settle in the folder that holds Data/ before anything is opened.
    std::string error;
    if (!TZephrelDatos::preparar(error)) {
        std::fprintf(stderr, "zephrel: %s\n", error.c_str());
        return -1;
    }
#endif
    TZephrelGame game;
    int result = -1;
    if (game.init()) {
        game.run();
        result = 0;
    } else {
        TQVGame::showAlert("No se pudo inicializar la aplicaci\xF3n.");
    }
    return result;
}
