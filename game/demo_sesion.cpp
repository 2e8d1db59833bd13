// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "demo_sesion.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tqvbitmap.h"
#include "zephrel.h"
#include "zephrel_config.h"
#include "zephrel_opciones.h"

// These are set from the command line. An empty gs_reproducir means no playback, and an empty
// gs_grabar means no recording.
std::string TDemoSesion::gs_grabar;
std::string TDemoSesion::gs_reproducir;

namespace {

// The verdict on the screen, in the four languages; the frame's number follows on the second line.
// clang-format off
const char* const kEnSincronia[4] = {"DEMO SINCRONIZADA", "DEMO IN SYNC", "D\xC9MO SYNCHRONE", "DEMO SYNCHRON"};
const char* const kDesincronizada[4] = {"DEMO DESINCRONIZADA", "DEMO OUT OF SYNC",
                                        "D\xC9MO D\xC9SYNCHRONIS\xC9\x45", "DEMO NICHT SYNCHRON"};
const char* const kDetenida[4] = {"DEMO DETENIDA", "DEMO STOPPED", "D\xC9MO ARR\xCAT\xC9\x45", "DEMO ANGEHALTEN"};
// Each table is indexed by gi_idioma.
const char* const kCuadro[4] = {"CUADRO ", "FRAME ", "IMAGE ", "BILD "};
// clang-format on

// How long the verdict stays up unless a key is pressed.
const int kMilisVeredicto = 5000;

}  // namespace

// The player is deleted first. Then, only if preparar made a temporary folder, both config paths
// and their .tmp files are removed, followed by the folder; failures of remove and rmdir are
// ignored.
TDemoSesion::~TDemoSesion() {
    delete io_reproductora;
    if (is_carpeta.empty()) return;
    const std::string config = is_carpeta + "/config";
    const std::string escritorio = TZephrelDesktopConfig::pathFor(config);
    for (const std::string& f : {config, config + ".tmp", escritorio, escritorio + ".tmp"})
        std::remove(f.c_str());
    rmdir(is_carpeta.c_str());
}

// With no demo to watch there is nothing to prepare, so true lets a normal run or a recording go
// ahead.
bool TDemoSesion::preparar() {
    if (gs_reproducir.empty()) return true;
    std::string error;
    if (!io_demo.leerFichero(gs_reproducir, error)) {
        std::fprintf(stderr, "zephrel: %s\n", error.c_str());
        return false;
    }
    // A different version only produces a warning; playback goes on.
    if (io_demo.is_versionJuego != TZephrelOpciones::version())
        std::fprintf(
            stderr,
            "zephrel: the demo was recorded by version %s of the game; this is %s: it may not stay in sync\n",
            io_demo.is_versionJuego.c_str(), TZephrelOpciones::version());
    // mkdtemp rewrites the trailing XXXXXX in place, which is why it gets the string's writable
    // buffer. TMPDIR is used only when it is set and not empty.
    const char* tmp = std::getenv("TMPDIR");
    std::string carpeta = std::string(tmp && *tmp ? tmp : "/tmp") + "/zephrel-demo-XXXXXX";
    if (mkdtemp(&carpeta[0]) != nullptr) {
        is_carpeta = carpeta;
        // Settings that the game saves during playback go into the temporary folder instead of the
        // player's own.
        TZephrelGame::gs_configPath = (carpeta + "/config").c_str();
    } else {
        // Nowhere to keep them: the demo still plays, and its settings stay in memory.
        TZephrelGame::gs_configPath = "/nonexistent/zephrel-demo/config";
    }
    // The player is created only after the demo was read, and it keeps a reference to io_demo,
    // which lives as long as this session.
    io_reproductora = new TDemoReproductora(io_demo);
    return true;
}

// Playback takes precedence: when both files are given, only the demo is played and nothing is
// recorded.
void TDemoSesion::empezar(TZephrelGame& game) {
    if (io_reproductora != nullptr)
        io_reproductora->empezar(game);
    else if (!gs_grabar.empty())
        // The seed the game chose as usual, written down.
        io_grabadora.empezar(game, TQVRandom::getSeed());
}

// The recording branch runs only when no demo was played, matching empezar's choice.
int TDemoSesion::terminar(TZephrelGame& game) {
    if (!gs_grabar.empty() && io_reproductora == nullptr) {
        std::string error;
        if (!io_grabadora.guardar(gs_grabar, error)) {
            std::fprintf(stderr, "zephrel: %s\n", error.c_str());
            return 3;
        }
        std::printf("zephrel: demo of %u frames written to %s\n", io_grabadora.frames(), gs_grabar.c_str());
        return 0;
    }
    if (io_reproductora == nullptr) return 0;
    const TDemoReproductora& r = *io_reproductora;
    std::printf("zephrel: demo %s\n", r.veredicto().c_str());
    std::fflush(stdout);
    TQVGame::oc_inputTap = nullptr;
    // The verdict box is drawn only when there is a screen and no quit was signalled.
    if (TQVGame::Screen != nullptr && !qvQuitSignalled()) {
        const int idioma = TZephrelGame::gi_idioma;
        const char* titulo = r.estado() == TDemoReproductora::EN_SINCRONIA     ? kEnSincronia[idioma]
                             : r.estado() == TDemoReproductora::DESINCRONIZADA ? kDesincronizada[idioma]
                                                                               : kDetenida[idioma];
        // For a run that went out of sync, the frame shown is the one where the difference was
        // found; otherwise it is the last frame played.
        const uint32_t frame =
            r.estado() == TDemoReproductora::DESINCRONIZADA ? r.frameDistinto() : r.frame();
        const std::string linea = kCuadro[idioma] + std::to_string(frame);
        TQVBitmap& pantalla = *TQVGame::Screen;
        pantalla.drawRectFilled(10, 90, 309, 146, 0x000040E0u);
        pantalla.drawRect(10, 90, 309, 146, 0xFFFF00FFu);
        game.io_fontMulti.drawText(pantalla, titulo, -1, 98, nullptr, 320);
        game.io_fontBlue.drawText(pantalla, linea.c_str(), -1, 120, nullptr, 320);
        game.FlipScreen();
        // Waits up to kMilisVeredicto milliseconds, unless a press comes first.
        TQVGame::waitForPress(kMilisVeredicto);
    }
    // Only a demo that went out of sync gives status 1; a stopped demo gives 0.
    return r.estado() == TDemoReproductora::DESINCRONIZADA ? 1 : 0;
}
