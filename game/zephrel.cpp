// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "zephrel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "demo_sesion.h"
#include "qv_target.h"
#include "tesc_juego.h"
#include "tesc_seleccion_idioma.h"
#include "tqvactions.h"
#include "tqvbitmap.h"
#include "tqvkeys.h"
#include "zephrel_config.h"
#include "zephrel_datos.h"

QV_DEFINE_CLASS(TZephrelScene);
QV_DEFINE_CLASS(TZephrelGame);

static_assert(GK_COUNT == TZephrelConfig::kKeySlots, "one settings key per game-key slot");
std::array<int, GK_COUNT> TZephrelGame::ga_GameKeys = TZephrelConfig::ia_defaultKeys;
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
// A player at a computer's keyboard: the desktop and the browser.
bool TZephrelGame::gb_escritorio = qvtarget::kHosted;
bool TZephrelGame::gb_ventana = qvtarget::kDesktop;
int TZephrelGame::gi_forzarPantalla = -1;
int TZephrelGame::gi_forzarEscala = 0;
bool TZephrelGame::gb_mudo = false;

namespace {

// Keys players try first, each standing in for a slot on the desktop as long as no slot is bound to it:
// Space and Z long-jump (Z sits where a German keyboard has Y, so Z/X pair like Y/X), C short-jumps (beside
// X), the Pause key (the pad's Start) and the keypad's Enter confirm.
const struct {
    int slot;
    int key;
} kTeclasExtra[] = {
    {GK_LONG_JUMP, 'z'},        {GK_LONG_JUMP, TQVKeys::SPACE}, {GK_SHORT_JUMP, 'c'},
    {GK_ENTER, TQVKeys::PAUSE}, {GK_ENTER, TQVKeys::KP_ENTER},
};

// About a second.
const int kFramesBarraVolumen = 36;

bool pulsada(int key) { return key >= 0 && key < 512 && TQVGame::KeyState[key] != 0; }

}  // namespace

void TZephrelScene::describe(TZephrelTrace&) const {}

TZephrelGame::TZephrelGame() : ib_fullScreen(false), ib_configReady(false) {}

// Whatever ends the program, a volume change still waiting is not lost.
TZephrelGame::~TZephrelGame() { guardarAjustesPendientes(); }

bool TZephrelGame::init() {
    ib_configReady = false;
    loadConfiguration();
    if (gb_escritorio) {
        if (gi_forzarPantalla >= 0) ib_fullScreen = gi_forzarPantalla != 0;
        setWindowScale(gi_forzarEscala > 0 ? gi_forzarEscala : io_escritorio.ii_escala);
        // Before the first mode: the class matches the menu entry's StartupWMClass.
        static const char* const kIcono = "Data/icono.png";
        if (!setWindowIdentity("zephrel", kIcono))
            avisarFichero(kIcono, "the window keeps the system's icon");
    }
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
        setVolume(volumenSonido());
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
    TQVScene* primera = primeraEscena();
    if (!setScene(primera, nullptr, true)) delete primera;
    return true;
}

TQVScene* TZephrelGame::primeraEscena() {
    if (!gb_escritorio || !io_escritorio.ib_empezarEnMenu || !ib_idiomaGuardado)
        return new TESC_Seleccion_Idioma();
    // As the language screen leaves it when its language is confirmed.
    gi_idioma_anterior = gi_idioma;
    return new TESC_Juego();
}

void TZephrelGame::avisarFichero(const char* path, const char* consecuencia) {
    // Music and anthems are loaded again and again: one line per file is enough.
    static std::set<std::string> avisados;
    if (path == nullptr || !avisados.insert(path).second) return;
    const std::string texto = std::string("zephrel: cannot load ") + path + ": " + consecuencia;
    showAlert(texto.c_str());
}

void TZephrelGame::faltaFicheroImprescindible(const char* path, const char* problema) {
    std::string causa = problema;
    struct stat info;
    if (stat(path, &info) != 0)
        causa = std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        causa = "not a regular file";
    else if (access(path, R_OK) != 0)
        causa = std::strerror(errno);
    const std::string texto =
        std::string("zephrel: cannot load ") + path + ": " + causa + "; the game cannot start without it";
    showFatalError(texto.c_str());
}

void TZephrelGame::doRun() {
    if (testKey(GK_ESCAPE)) {
        guardarAjustesPendientes();
        endGame();
        return;
    }
    teclasVolumen();
}

void TZephrelGame::teclasVolumen() {
    // Not released: a held volume key sweeps one step per frame. The file is written once the keys are let
    // go, not on every step: a flush to a handheld's card can take longer than a frame.
    const bool bajar = testKey(GK_VOLUME_DOWN), subir = testKey(GK_VOLUME_UP);
    if (bajar) pf_stepVolume(-1);
    if (subir) pf_stepVolume(+1);
    if (!bajar && !subir) guardarAjustesPendientes();
}

void TZephrelGame::doPaint(TQVBitmap& frame) { frame.clear(0u); }

void TZephrelGame::doToggleFullScreen() {
    // The player's own choice replaces the command line's.
    gi_forzarPantalla = -1;
    showFullScreen(!isFullScreen());
}

void TZephrelGame::doNextScale() {
    TQVGame::doNextScale();
    gi_forzarEscala = 0;
    io_escritorio.ii_escala = getWindowScale();
    saveDesktopConfiguration();
}

int TZephrelGame::getControlKey(int control) {
    // The pause control is the desktop's pause key.
    if (control == kControlPausa) return 'p';
    return control >= 0 && control < GK_COUNT ? ga_GameKeys[(size_t)control] : 0;
}

bool TZephrelGame::testKey(int slot) {
    if (slot < 0 || slot >= GK_COUNT) return false;
    if (pulsada(ga_GameKeys[slot])) return true;
    if (!gb_escritorio) return false;
    for (const auto& extra : kTeclasExtra)
        if (extra.slot == slot && pulsada(extra.key) && teclaLibre(extra.key)) return true;
    return false;
}

void TZephrelGame::releaseKey(int slot) {
    if (slot < 0 || slot >= GK_COUNT) return;
    const int key = ga_GameKeys[slot];
    if (key >= 0 && key < 512) KeyState[key] = 0;
    if (!gb_escritorio) return;
    for (const auto& extra : kTeclasExtra)
        if (extra.slot == slot && teclaLibre(extra.key)) KeyState[extra.key] = 0;
}

bool TZephrelGame::teclaLibre(int key) {
    for (int bound : ga_GameKeys)
        if (bound == key) return false;
    return true;
}

std::vector<int> TZephrelGame::teclasExtra(int slot) {
    std::vector<int> keys;
    if (!gb_escritorio) return keys;
    for (const auto& extra : kTeclasExtra)
        if (extra.slot == slot && teclaLibre(extra.key)) keys.push_back(extra.key);
    return keys;
}

bool TZephrelGame::algunaTecla() {
    for (int key = 1; key < 512; key++)
        if (KeyState[key] && !(key >= TQVKeys::NUMLOCK && key <= TQVKeys::COMPOSE)) return true;
    return false;
}

bool TZephrelGame::isKeyPressed() {
    for (int slot = 0; slot < GK_COUNT; slot++)
        if (testKey(slot)) return true;
    return false;
}

void TZephrelGame::pf_stepVolume(int delta) {
    const int volume = gi_volume + delta;
    // The bar shows the end of the scale too, when a key pushes against it.
    if (gb_escritorio) ii_barraVolumen = kFramesBarraVolumen;
    if (volume < 0 || volume > TZephrelConfig::kMaxVolume) return;
    gi_volume = volume;
    ib_ajustesPendientes = true;
    // Turning the volume is wanting to hear it.
    if (gb_mudo) ponerMudo(false);
    setVolume(volumenSonido());
}

int TZephrelGame::volumenSonido() { return gb_mudo ? 0 : gi_volume; }

void TZephrelGame::ponerMudo(bool mudo) {
    gb_mudo = io_escritorio.ib_mudo = mudo;
    if (ib_soundAvailable) setVolume(volumenSonido());
    saveDesktopConfiguration();
}

void TZephrelGame::cambiarVolumen(int delta) {
    // By value: the limits are class constants with no storage of their own.
    int volume = gi_volume + delta;
    if (volume < 0) volume = 0;
    if (volume > TZephrelConfig::kMaxVolume) volume = TZephrelConfig::kMaxVolume;
    if (volume != gi_volume) pf_stepVolume(volume - gi_volume);
    ii_barraVolumen = kFramesBarraVolumen;
    guardarAjustesPendientes();
}

void TZephrelGame::doPaintOver(TQVBitmap& frame) {
    if (!gb_escritorio || ii_barraVolumen <= 0) return;
    ii_barraVolumen--;
    // A plate at the top with the volume's bar: grey when muted.
    const int x0 = 96, y0 = 8, ancho = 128;
    frame.drawRectFilled(x0 - 4, y0 - 4, x0 + ancho + 3, y0 + 11, 0x000040E0u);
    frame.drawRect(x0 - 4, y0 - 4, x0 + ancho + 3, y0 + 11, 0xFFFF00FFu);
    const int lleno = gi_volume * ancho / TZephrelConfig::kMaxVolume;
    if (lleno > 0) frame.drawRectFilled(x0, y0, x0 + lleno - 1, y0 + 7, gb_mudo ? 0x808080FFu : 0x40C0FFFFu);
}

void TZephrelGame::asignarTecla(int slot, int key) {
    if (slot < 0 || slot >= GK_COUNT || key <= 0 || key >= TZephrelConfig::kKeyCodes) return;
    for (int& otra : ga_GameKeys)
        if (otra == key) otra = ga_GameKeys[(size_t)slot];
    ga_GameKeys[(size_t)slot] = key;
    pf_aplicarMando();
    saveConfiguration();
}

void TZephrelGame::asignarBoton(int slot, int button) {
    if (slot < 0 || slot >= GK_COUNT || button < 0 || button >= TQVActions::kPadButtons) return;
    int antiguo = -1;
    for (int b : botonesRanura(slot))
        if (b != button && b < TQVActions::kPadButtons) {
            antiguo = b;
            break;
        }
    auto& botones = io_escritorio.ia_botones;
    // The slot that answered to the button takes this slot's old one in exchange.
    for (int otra = 0; otra < GK_COUNT; otra++) {
        if (otra == slot) continue;
        const std::vector<int> suyos = botonesRanura(otra);
        if (botones[(size_t)otra] == button || std::find(suyos.begin(), suyos.end(), button) != suyos.end())
            botones[(size_t)otra] = antiguo;
    }
    // A button given to a slot wins over the pad's own meaning for it.
    botones[(size_t)slot] = button;
    pf_aplicarMando();
    saveDesktopConfiguration();
}

void TZephrelGame::controlesPorDefecto() {
    ga_GameKeys = TZephrelConfig::ia_defaultKeys;
    io_escritorio.ia_botones = TZephrelDesktopConfig::kSinBotones;
    pf_aplicarMando();
    saveConfiguration();
    saveDesktopConfiguration();
}

void TZephrelGame::pf_aplicarEscritorio() {
    if (!gb_escritorio) return;
    gb_mudo = io_escritorio.ib_mudo;
    pf_aplicarMando();
}

void TZephrelGame::pf_aplicarMando() {
    for (int b = 0; b < TQVActions::kPadButtons; b++) {
        // A button keeps its meaning when its key moves: the button that long-jumps follows the long jump.
        int key = TQVActions::getDefaultPadKey(b);
        for (int slot = 0; slot < GK_COUNT; slot++)
            if (key != 0 && key == TZephrelConfig::ia_defaultKeys[(size_t)slot]) {
                key = ga_GameKeys[(size_t)slot];
                break;
            }
        TQVActions::setPadKey(b, key);
    }
    for (int slot = 0; slot < GK_COUNT; slot++) {
        const int b = io_escritorio.ia_botones[(size_t)slot];
        if (b >= 0) TQVActions::setPadKey(b, ga_GameKeys[(size_t)slot]);
    }
}

std::vector<int> TZephrelGame::botonesRanura(int slot) {
    std::vector<int> botones;
    if (slot < 0 || slot >= GK_COUNT) return botones;
    const std::vector<int> extra = teclasExtra(slot);
    for (int b = 0; b < TQVActions::kPadButtons; b++) {
        const int key = TQVActions::getPadKey(b);
        if (key == 0) continue;
        if (key == ga_GameKeys[(size_t)slot] || std::find(extra.begin(), extra.end(), key) != extra.end())
            botones.push_back(b);
    }
    return botones;
}

void TZephrelGame::guardarAjustesPendientes() {
    if (ib_ajustesPendientes) saveConfiguration();
}

void TZephrelGame::increaseVolume() { pf_stepVolume(+1); }

void TZephrelGame::decreaseVolume() { pf_stepVolume(-1); }

void TZephrelGame::showFullScreen(bool full) {
    ib_fullScreen = full;
    setFullScreen(full);
    saveConfiguration();
}

void TZephrelGame::pf_avisarAjustesIlegibles(const std::string& path, const std::string& problema) {
    const std::string texto = "zephrel: cannot read " + path + " (" + problema +
                              "): playing on the default settings, which will not be saved over it";
    showAlert(texto.c_str());
}

void TZephrelGame::loadConfiguration() {
    ib_fullScreen = false;
    ib_ajustesIlegibles = false;
    ib_idiomaGuardado = false;
    std::string problema;
    // What the file lacks keeps the value in memory.
    if (gb_escritorio) {
        const std::string escritorio = TZephrelDesktopConfig::pathFor(gs_configPath.c_str());
        ib_escritorioIlegible = io_escritorio.leer(escritorio.c_str(), &problema) == TZephrelConfig::ILEGIBLE;
        if (ib_escritorioIlegible) pf_avisarAjustesIlegibles(escritorio, problema);
    }
    TZephrelConfig config;
    pf_copiarAConfig(config);
    switch (config.leer(gs_configPath.c_str(), &problema)) {
        case TZephrelConfig::AUSENTE:
            // A first run: the defaults become the player's file.
            saveConfiguration();
            pf_aplicarEscritorio();
            return;
        case TZephrelConfig::ILEGIBLE:
            ib_ajustesIlegibles = true;
            pf_avisarAjustesIlegibles(gs_configPath.c_str(), problema);
            pf_aplicarEscritorio();
            return;
        case TZephrelConfig::LEIDO:
            break;
    }
    pf_copiarDeConfig(config);
    ib_pantallaGuardada = ib_fullScreen;
    ib_idiomaGuardado = true;
    pf_aplicarEscritorio();
}

void TZephrelGame::saveConfiguration() {
    ib_ajustesPendientes = false;
    if (ib_ajustesIlegibles) return;
    // The byte records the mode the display is really in, once there is one.
    ib_fullScreen = ib_configReady ? isFullScreen() : false;
    // A mode the command line chose for this run leaves the saved choice as it was.
    if (gi_forzarPantalla >= 0) ib_fullScreen = ib_pantallaGuardada;
    TZephrelConfig config;
    pf_copiarAConfig(config);
    // A settings file that cannot be written leaves the settings in memory only.
    // The browser copies the written file into its own storage.
    if (config.write(gs_configPath.c_str())) keepSavedFiles();
}

void TZephrelGame::saveDesktopConfiguration() {
    if (ib_escritorioIlegible) return;
    if (io_escritorio.write(TZephrelDesktopConfig::pathFor(gs_configPath.c_str()).c_str())) keepSavedFiles();
}

void TZephrelGame::pf_copiarAConfig(TZephrelConfig& config) const {
    config.ib_fullScreen = ib_fullScreen;
    config.ii_idioma = gi_idioma;
    config.ii_idiomaAnterior = gi_idioma_anterior;
    std::copy(ga_GameKeys.begin(), ga_GameKeys.end(), config.ia_keys);
    config.ii_volume = gi_volume;
}

void TZephrelGame::pf_copiarDeConfig(const TZephrelConfig& config) {
    ib_fullScreen = config.ib_fullScreen;
    gi_idioma = config.ii_idioma;
    gi_idioma_anterior = config.ii_idiomaAnterior;
    std::copy(config.ia_keys, config.ia_keys + GK_COUNT, ga_GameKeys.begin());
    gi_volume = config.ii_volume;
}

int MainProc(int, char**) {
#if ZEPHREL_TARGET_DESKTOP
    // Started from a menu or any folder: settle in the folder that holds Data/ before anything is opened.
    std::string error;
    if (!TZephrelDatos::preparar(error)) {
        std::fprintf(stderr, "zephrel: %s\n", error.c_str());
        return -1;
    }
#elif ZEPHREL_TARGET_WEB
    // The page keeps the settings in the browser's storage, in the engine's save folder.
    TZephrelGame::gs_configPath = (std::string(TQVGame::getSaveFolder()) + "/config").c_str();
#endif
    // A demo to watch is read before anything starts (a file it cannot use ends the program at once).
    TDemoSesion demo;
    if (!demo.preparar()) return 2;
    TZephrelGame game;
    int result = -1;
    if (game.init()) {
        demo.empezar(game);
        game.run();
        // A data file the game could not do without ended it: a failure, not a normal end.
        result = game.hadFatalError() ? -1 : demo.terminar(game);
    } else {
        TQVGame::showAlert("No se pudo inicializar la aplicaci\xF3n.");
    }
    return result;
}
