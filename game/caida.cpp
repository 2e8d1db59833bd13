// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "caida.h"

#include "tqvsprite.h"

namespace caida {

// Each trap passes its own sound as a game member pointer; nothing plays without sound or a game.
void playLanding(TZephrelGame* game, TQVSound TZephrelGame::*sound) {
    if (TQVGame::ib_soundAvailable && game != nullptr)
        (game->*sound).play(false, TZephrelGame::volumenSonido(), 127);
}

void stepAfterLanding(TQVSprite& sprite, int period, int end, int top) {
    // The remainder is taken before the increment: with period 3, ticks 0, 3 and 6 each advance
    // the picture.
    int r = sprite.ii_state % period;
    sprite.ii_state++;
    if (r == 0) sprite.ii_frame++;
    if (sprite.ii_frame >= end) {
        sprite.ii_state = 0;
        sprite.io_rect.ii_y = top;
        sprite.ii_frame = 0;
    }
}

}  // namespace caida
