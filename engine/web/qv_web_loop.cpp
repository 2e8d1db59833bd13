// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The loop in the browser. A page must never block, so there is no sleep between frames: the browser calls
// us at every refresh of the display, and a frame runs when its time has come. Frames are due on a steady
// timeline of the game's period (27 ms at 36 frames a second), each run at the first refresh at or after
// its time, so the rate holds although refreshes come every 16.7 ms. A pause asked for inside a frame moves
// the next frame's time by its length.
#include <SDL_mixer.h>
#include <emscripten.h>

#include "qv_web.h"
#include "tqvgame.h"
#include "tqvsystem.h"

namespace {

TQVGame* go_game = nullptr;
double gd_due = 0;
int gi_pending = 0;
qvweb::FrameDriver go_driver = nullptr;
qvweb::FrameObserver go_observer = nullptr;
// Frames the paced loop has run: the page's frame rate.
long gl_frames = 0;

// The page shows its "game over, click to play again" panel.
EM_JS(void, pageGameOver, (), {
    if (Module.zephrelGameOver) Module.zephrelGameOver();
});

void finish() {
    emscripten_cancel_main_loop();
    // What was sounding stops; the page offers a new game.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    pageGameOver();
}

void tick(void*) {
    if (go_driver != nullptr) {
        // The replay runs a batch of frames a refresh, unpaced, through the same frame as the loop.
        if (!go_driver(8)) go_driver = nullptr;
        if (TQVGame::ci_endgame) finish();
        return;
    }
    if (TQVGame::ci_endgame) {
        finish();
        return;
    }
    const int period = go_game->getFrameMillis();
    // At most two frames a refresh: when refreshes come further apart than a frame (a busy machine), the
    // second keeps the game's rate; a frame more than two periods late moves the timeline instead.
    for (int run = 0; run < 2 && !TQVGame::ci_endgame; ++run) {
        const double now = emscripten_get_now();
        // Refresh times wobble by a fraction of a millisecond: a frame due within one is run now.
        if (period > 0 && now + 1.0 < gd_due) break;
        if (period <= 0 || now - gd_due > 2.0 * period) gd_due = now;
        go_game->runFrame();
        gl_frames++;
        if (go_observer != nullptr) go_observer();
        gd_due += (period > 0 ? period : 0) + gi_pending;
        gi_pending = 0;
        if (period <= 0) break;
    }
    if (TQVGame::ci_endgame) finish();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE long zephrel_web_frames() { return gl_frames; }

// A page must never block: the browser's frame callback runs the frames from now on.
bool TQVSystem::takeOverLoop(TQVGame* game) {
    go_game = game;
    gd_due = emscripten_get_now();
    // 0: at the display's refresh; true: the caller's stack is kept, as if this never returned.
    emscripten_set_main_loop_arg(tick, nullptr, 0, true);
    return true;
}

void TQVSystem::pause(int ms) {
    if (ms > 0) gi_pending += ms;
}

namespace qvweb {

void setFrameDriver(FrameDriver driver) { go_driver = driver; }

void setFrameObserver(FrameObserver observer) { go_observer = observer; }

}  // namespace qvweb
