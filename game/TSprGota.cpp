// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "TSprGota.h"

#include <cstdlib>

#include "caida.h"
#include "criatura.h"

QV_DEFINE_CLASS(TSprGota);

namespace {

// Splash pictures run up to position 6; reaching 7 starts a new drop.
const int kFinDeCiclo = 7;

}  // namespace

TSprGota::TSprGota(TQVImageBank* bank, int kind, int column, int row, int top, int bottom, int speed,
                   int delay)
    : TQVSprite(bank),
      ii_top(top * 10),
      ii_bottom(bottom * 10),
      ii_speed(speed),
      ii_period(delay < 1 ? 1 : delay),
      ii_slowness(0),
      ib_translucida(false),
      io_game(dynamic_cast<TZephrelGame*>(TQVGame::getCurrentGame())) {
    if (speed < -99 || speed > 99) {
        ii_speed = 1;
        ii_slowness = std::abs(speed) - 100;
    }
    if (const criatura::Kind* k = criatura::findKind(kind, criatura::GOTA)) {
        setAnimSequence(k->anim, k->length);
        ib_translucida = k->translucent;
    }
    if (top >= row) {
        io_rect.setBounds(column * 10, ii_top, 20, 20);
        ii_state = 0;
        ii_frame = 0;
    } else {
        // Placed below the ceiling: already a falling drop.
        io_rect.setBounds(column * 10, row * 10, 20, 20);
        ii_state = 10;
        ii_frame = 2;
        TQVSprite::animate();
    }
}

void TSprGota::animate() {
    // One count for every drop, kept across screens: two slow drops falling together share it.
    static int pcaida = 0;

    if (ii_state <= 9) {
        if (ii_state == 4 || ii_state == 9) ii_frame++;
        ii_state++;
    } else if (ii_state == 10) {
        ii_state = 11;
    } else if (ii_state == 11) {
        if (io_rect.ii_y < ii_bottom) {
            if (++pcaida >= ii_slowness) {
                io_rect.ii_y += ii_speed;
                pcaida = 0;
            }
        } else {
            io_rect.ii_y = ii_bottom;
            ii_frame++;
            ii_state = 12;
            caida::playLanding(io_game, &TZephrelGame::io_sndGota);
        }
    } else {
        caida::stepAfterLanding(*this, ii_period, kFinDeCiclo, ii_top);
    }
    TQVSprite::animate();
}

bool TSprGota::draw(TQVBitmap& target) {
    if (ib_translucida) criatura::makeTranslucent(*this);
    return TQVSprite::draw(target);
}
