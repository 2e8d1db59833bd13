// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "TSprGota.h"

#include <cstdlib>

#include "caida.h"
#include "criatura.h"

QV_DEFINE_CLASS(TSprGota);

const int TSprGota::AnimRojo[7] = {18, 19, 20, 21, 22, 23, 24};
const int TSprGota::AnimAmarillo[7] = {35, 36, 37, 38, 39, 40, 41};
const int TSprGota::AnimVerde[7] = {52, 53, 54, 55, 56, 57, 58};
const int TSprGota::AnimAzul[7] = {69, 70, 71, 72, 73, 74, 75};

namespace {

using criatura::KindAnim;

const KindAnim kKinds[] = {
    {2, TSprGota::AnimRojo, 7},
    {3, TSprGota::AnimVerde, 7},
    {4, TSprGota::AnimAzul, 7},
    {5, TSprGota::AnimAmarillo, 7},
};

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
      io_game(dynamic_cast<TZephrelGame*>(TQVGame::getCurrentGame())) {
    if (speed < -99 || speed > 99) {
        ii_speed = 1;
        ii_slowness = std::abs(speed) - 100;
    }
    if (const KindAnim* k = criatura::findKind(kKinds, kind)) setAnimSequence(k->anim, k->length);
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
    criatura::makeTranslucent(*this);
    return TQVSprite::draw(target);
}
