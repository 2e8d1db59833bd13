// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "TSprRoca.h"

#include "caida.h"
#include "criatura.h"

// Drives a falling rock. While ii_state is 0 it drops ii_speed pixels a tick until it reaches
// ii_bottom; there it is pinned, the rock landing sound plays, and it enters state 1. After that,
// caida::stepAfterLanding advances the breaking pictures at ii_period ticks each up to
// kFinDeCiclo, given ii_top as the height to restart from.
QV_DEFINE_CLASS(TSprRoca);

namespace {

// Breaking pictures run up to position 5; reaching 6 starts a new fall.
const int kFinDeCiclo = 6;

}  // namespace

TSprRoca::TSprRoca(TQVImageBank* bank, int kind, int column, int row, int top, int bottom, int speed,
                   int delay)
    : TQVSprite(bank),
      ii_top(top * 10),
      ii_bottom(bottom * 10),
      ii_speed(speed),
      ii_period(delay < 1 ? 1 : delay),
      io_game(dynamic_cast<TZephrelGame*>(TQVGame::getCurrentGame())) {
    if (const criatura::Kind* k = criatura::findKind(kind, criatura::ROCA))
        setAnimSequence(k->anim, k->length);
    io_rect.setBounds(column * 10, row * 10, 20, 20);
    ii_state = 0;
    ii_frame = 0;
}

void TSprRoca::animate() {
    if (ii_state == 0) {
        if (io_rect.ii_y < ii_bottom) {
            io_rect.ii_y += ii_speed;
        } else {
            // Clamps an overshoot: with a bottom of 100 and a speed of 3, y 99 becomes 102 and is
            // pinned back to 100.
            io_rect.ii_y = ii_bottom;
            ii_state = 1;
            caida::playLanding(io_game, &TZephrelGame::io_sndRoca);
        }
    } else {
        caida::stepAfterLanding(*this, ii_period, kFinDeCiclo, ii_top);
    }
    TQVSprite::animate();
}
