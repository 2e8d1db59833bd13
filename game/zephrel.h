// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The application object of Zantumere Zephrel Deluxe: what every scene and sprite shares (fonts, sounds,
// key slots, volume, language, settings), the global keys, and the start of the program.
#ifndef ZEPHREL_H
#define ZEPHREL_H

#include <array>
#include <string>
#include <vector>

#include "tqvfont.h"
#include "tqvgame.h"
#include "tqvrandom.h"
#include "tqvsound.h"
#include "tqvstring.h"
#include "zephrel_config.h"

// Game-key slots: all game code reads its controls through these, never through raw key codes.
enum {
    GK_LEFT = 0,
    GK_RIGHT = 1,
    GK_LONG_JUMP = 2,
    GK_SHORT_JUMP = 3,
    GK_ESCAPE = 4,
    GK_ENTER = 5,
    GK_UP = 6,
    GK_DOWN = 7,
    GK_VOLUME_UP = 8,
    GK_VOLUME_DOWN = 9,
    GK_COUNT = 10
};

// What a scene tells the headless driver about itself for one trace line. Fields left as they are
// (empty state, kNone numbers) print as "-".
struct TZephrelTrace {
    static const int kNone = -2147483647 - 1;
    std::string scene;
    std::string state;
    int screen = kNone;
    int x = kNone;
    int y = kNone;
    int lives = kNone;
    int t1 = kNone;
    int t2 = kNone;
    int visited = kNone;
    // The desktop's pause panel is up.
    bool paused = false;
    // The desktop's results panel ("results") is up; empty when none is.
    std::string panel;
    // Continues used in this game, and its play time in frames.
    int continues = kNone;
    int clock = kNone;
    // The desktop's controls & options page: the line of its cursor, and whether a slot waits for a key.
    int page = kNone;
    bool waiting = false;
};

// Base of the game's scenes: a scene describes itself for the driver's trace.
class TZephrelScene : public TQVScene {
    QV_DECLARE_CLASS

  public:
    virtual void describe(TZephrelTrace& trace) const;
};

class TZephrelGame : public TQVGame {
    QV_DECLARE_CLASS

  public:
    TZephrelGame();
    ~TZephrelGame() override;

    // Reads the settings, opens the 320x240x16 display at 32 frames per second, loads fonts and sounds,
    // seeds the random source and queues the language scene. False when the display cannot be set.
    bool init() override;
    void cleanup() override {}
    // The global keys, when the scene leaves the frame's input to the application: Escape quits, the
    // volume keys step the volume by one each frame they are held.
    void doRun() override;
    // The volume keys' part of it, for a scene that keeps the frame's input to itself.
    void teclasVolumen();
    // Only reached with no scene: a black frame.
    void doPaint(TQVBitmap& frame) override;
    void doToggleFullScreen() override;
    void doNextScale() override;
    // The browser's on-screen controls: one per game-key slot, in the slots' order, giving the slot's key
    // now, and the pause control.
    int getControlKey(int control) override;
    static const int kControlPausa = GK_COUNT;

    // Key slots, 0 to GK_COUNT - 1. On the desktop a slot also answers to its extra keys (kTeclasExtra).
    static bool testKey(int slot);
    static void releaseKey(int slot);
    // Whether the key of any of the ten slots is held.
    static bool isKeyPressed();
    // Whether no slot's key is `key`: the desktop's extra and pause keys give way to a key the settings bind.
    static bool teclaLibre(int key);
    // The extra keys answering for a slot now (those no slot is bound to); none off the desktop.
    static std::vector<int> teclasExtra(int slot);
    // Whether any key at all is held, the modifiers (Shift, Ctrl, Alt, ...) aside.
    static bool algunaTecla();

    void increaseVolume();
    void decreaseVolume();
    void showFullScreen(bool full);
    // The volume sounds and music play at: none while the desktop player has muted them.
    static int volumenSonido();
    // Desktop: mutes or unmutes, and remembers it.
    void ponerMudo(bool mudo);
    // Desktop: a volume change from the options page, in steps of `delta`, shown by the bar.
    void cambiarVolumen(int delta);

    // The controls page. A slot gets a key; a slot that held it takes this slot's old key in exchange, so
    // no slot is ever left without one.
    void asignarTecla(int slot, int key);
    // A slot gets a pad button; the slot that answered to it takes one of this slot's old buttons.
    void asignarBoton(int slot, int button);
    // The keys and pad buttons of a fresh install.
    void controlesPorDefecto();
    // The pad buttons that give a slot's key now, its extra keys' included (desktop).
    static std::vector<int> botonesRanura(int slot);
    // The scene the program starts with: the language screen, or the menu when the desktop player asked
    // for it and a language has been saved.
    TQVScene* primeraEscena();
    void doPaintOver(TQVBitmap& frame) override;
    // The volume bar is up.
    bool barraVolumenVisible() const { return ii_barraVolumen > 0; }

    // A data file the game could not load: the desktop game says so once on standard error, naming the file
    // and what the player will miss; the game goes on.
    static void avisarFichero(const char* path, const char* consecuencia);
    // A data file the game cannot start without is unusable: says which file and why (what the system
    // reports, or `problema` when the file itself is there and readable), and ends the program with a
    // failure.
    void faltaFicheroImprescindible(const char* path, const char* problema);

    // The settings file (gs_configPath): read once at start, rewritten whole after every change; a run of
    // volume steps is written once, when it ends.
    void loadConfiguration();
    void saveConfiguration();
    // Writes the settings if a volume change is still waiting for the end of its run (the volume keys let
    // go, a change of scene, the end of the program).
    void guardarAjustesPendientes();
    // The desktop's own small settings file (TZephrelDesktopConfig), beside gs_configPath.
    void saveDesktopConfiguration();
    // The desktop's settings put in io_escritorio by other means than the file (a demo's): the mute and the
    // pad's buttons put to work.
    void aplicarEscritorio() { pf_aplicarEscritorio(); }

    TQVFont io_fontBlue;
    TQVFont io_fontMulti;
    bool ib_fullScreen;
    // Set once the display is up; before that the full-screen choice is saved as "window".
    bool ib_configReady;
    TQVSound io_sndGota;
    TQVSound io_sndRoca;
    TQVSound io_sndCamina;
    TQVSound io_sndSalto;
    TQVSound io_sndCaida;
    TQVSound io_sndTesoro;
    TQVSound io_sndScroll;
    TQVSound io_sndTeletransporte;
    TQVSound io_sndGrito;
    TQVRandom io_random;

    // SDL key code read by each game-key slot; the settings' default keys until they are read.
    static std::array<int, GK_COUNT> ga_GameKeys;
    // Sound effect and music volume, 0 to 128.
    static int gi_volume;
    // Current language: 0 Spanish, 1 English, 2 French, 3 German.
    static int gi_idioma;
    // The language in force when the game scene was last entered.
    static int gi_idioma_anterior;
    // Both fonts' glyphs, in order: glyph n shows character n (Latin-1).
    static TQVString gs_charset;
    // Where the settings live; relative to the working directory unless made absolute.
    static TQVString gs_configPath;
    // Start-of-game flags the game scene gives each new game: the hero cannot be killed, lives never run
    // out. They default to the build's variant; the headless driver may choose another for one run.
    static bool gb_startInmune;
    static bool gb_startVidasInfinitas;
    // The desktop player's additions to the game scene: the pause panel, Escape asking first, the controls
    // page, the first game's key hint, the extra keys. On for the desktop and browser builds, off on the
    // handhelds (whose behaviour the tests also check by turning it off).
    static bool gb_escritorio;
    // The game has a window of its own, which Alt+Return and F10 change (the desktop; a page has its own
    // full-screen button and scales itself).
    static bool gb_ventana;
    // The command line's choice for this run: -1 none, 0 window, 1 full screen; and a window scale, 0 none.
    // Neither is written to the settings unless the player changes it in the game.
    static int gi_forzarPantalla;
    static int gi_forzarEscala;
    // The desktop player has muted sound and music (io_escritorio.ib_mudo, for the sounds' static calls).
    static bool gb_mudo;
    TZephrelDesktopConfig io_escritorio;

  private:
    // The pad's buttons, from the slots' keys and the buttons the player gave them.
    void pf_aplicarMando();
    // The desktop's own settings just read put to work: the mute and the pad's buttons.
    void pf_aplicarEscritorio();
    // Frames left of the volume bar shown after a change (desktop).
    int ii_barraVolumen = 0;
    // The settings file was read: a language was chosen in an earlier run.
    bool ib_idiomaGuardado = false;
    // The full-screen byte read from the file, written back while the command line overrides it.
    bool ib_pantallaGuardada = false;
    void pf_stepVolume(int delta);
    // A volume change made but not yet written.
    bool ib_ajustesPendientes = false;
    // A settings file there but unreadable (no permission, a folder or a pipe in its place) is the player's:
    // the game plays on the defaults and never writes over it.
    bool ib_ajustesIlegibles = false;
    bool ib_escritorioIlegible = false;
    static void pf_avisarAjustesIlegibles(const std::string& path, const std::string& problema);
    // The settings in memory to the file's fields and back: one copy each way.
    void pf_copiarAConfig(TZephrelConfig& config) const;
    void pf_copiarDeConfig(const TZephrelConfig& config);
};

#endif
