// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The page's demos. A player's game is recorded from its first frame (a comparison of the key table and a
// trace line a frame, nothing a player can see), and the page asks for the demo of the frames so far when the
// player wants the file. A demo dropped on the page or named in its address is played instead of a game, on
// settings of its own (the player's stay as they are), and the page shows the verdict at its end.
#include <emscripten.h>

#include <string>

#include "demo.h"
#include "demo_grabadora.h"
#include "demo_reproductora.h"
#include "web/qv_web.h"
#include "zephrel.h"

namespace {

EM_JS(void, pageDemoVerdict, (int status, const char* text), {
    if (Module.zephrelDemoVerdict) Module.zephrelDemoVerdict(status, UTF8ToString(text));
});

TDemoGrabadora* go_grabadora = nullptr;
TDemo* go_demo = nullptr;
TDemoReproductora* go_reproductora = nullptr;
std::string gs_fichero;

TZephrelGame* game() { return dynamic_cast<TZephrelGame*>(TQVGame::getCurrentGame()); }

// After each frame of the paced loop: the verdict once the demo has ended, in sync or not.
void observar() {
    if (go_reproductora == nullptr || !go_reproductora->terminada()) return;
    const int status = go_reproductora->estado() == TDemoReproductora::DESINCRONIZADA ? 1 : 0;
    pageDemoVerdict(status, go_reproductora->veredicto().c_str());
    qvweb::setFrameObserver(nullptr);
}

}  // namespace

extern "C" {

// Records the game that has just started, before its first frame, with the seed the game chose.
EMSCRIPTEN_KEEPALIVE void zephrel_web_record() {
    if (game() == nullptr || go_reproductora != nullptr) return;
    if (go_grabadora == nullptr) go_grabadora = new TDemoGrabadora();
    go_grabadora->empezar(*game(), TQVRandom::getSeed());
}

// The demo of the frames played so far: its size (0 when there is none), then its bytes.
EMSCRIPTEN_KEEPALIVE int zephrel_web_demo_size() {
    TDemo demo;
    if (go_grabadora == nullptr || !go_grabadora->terminar(demo)) return 0;
    gs_fichero = demo.escribir();
    return (int)gs_fichero.size();
}

EMSCRIPTEN_KEEPALIVE const char* zephrel_web_demo_bytes() { return gs_fichero.data(); }

// Plays the demo in `bytes` on the game that has just started, before its first frame; false, with the
// reason given to the page as a verdict of status 2, when it is no demo the game can use.
EMSCRIPTEN_KEEPALIVE int zephrel_web_playdemo(const unsigned char* bytes, int size) {
    if (game() == nullptr || bytes == nullptr || size < 0) return 0;
    TDemo* demo = new TDemo();
    std::string error;
    if (!demo->leer(std::string((const char*)bytes, (size_t)size), error)) {
        delete demo;
        pageDemoVerdict(2, error.c_str());
        return 0;
    }
    // Whatever the demo changes in the settings stays with it.
    TZephrelGame::gs_configPath = "/tmp/zephrel-demo-config";
    delete go_grabadora;
    go_grabadora = nullptr;
    go_demo = demo;
    go_reproductora = new TDemoReproductora(*go_demo);
    go_reproductora->empezar(*game());
    qvweb::setFrameObserver(observar);
    return 1;
}

}  // extern "C"
