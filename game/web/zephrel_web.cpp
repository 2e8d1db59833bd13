// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the page asks of the game itself: the key a game-key slot reads, so that the on-screen controls of
// a touch screen give the player's own keys, rebound or not.
#include <emscripten.h>

#include "zephrel.h"

extern "C" EMSCRIPTEN_KEEPALIVE int zephrel_web_slot_key(int slot) {
    if (slot < 0 || slot >= GK_COUNT) return 0;
    return TZephrelGame::ga_GameKeys[slot];
}
