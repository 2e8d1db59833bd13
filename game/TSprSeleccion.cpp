// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "TSprSeleccion.h"

#include <cstdlib>

#include "tesc_seleccion_idioma.h"

// Glides a cursor to a target point. moveTo fixes a per-axis step of plus or minus ii_velocidad.
// animate adds that step on each axis still more than kSnap pixels away; once both axes are within
// it, animate snaps onto the target, clears ib_moviendo and calls the scene's languageChanged.
QV_DEFINE_CLASS(TSprSeleccion);

// The two sequences differ only in their picture numbers.
const int TSprSeleccion::ia_anim_idioma[2] = {1, 2};
const int TSprSeleccion::ia_anim_game[2] = {24, 25};

namespace {

// Within this distance the cursor snaps onto its target.
const int kSnap = 8;

// Gives the sign of the move scaled by speed, or 0 when the positions are equal.
int stepToward(int from, int to, int speed) { return to < from ? -speed : to > from ? speed : 0; }

}  // namespace

TSprSeleccion::TSprSeleccion(TQVImageBank* bank, bool forLanguage, TESC_Seleccion_Idioma* scene)
    : TQVSprite(bank),
      io_destino(0, 0, 0, 0),
      io_escena(nullptr),
      ib_moviendo(false),
      ii_velocidad(4),
      ii_idioma(0) {
    ii_frameDelay = 3;
    setAnimSequence(forLanguage ? ia_anim_idioma : ia_anim_game, 2);
    io_escena = scene;
}

void TSprSeleccion::moveTo(int x, int y) {
    io_destino.ii_x = x;
    io_destino.ii_y = y;
    // The step is fixed at the call, so it is not recomputed while moving.
    io_destino.ii_width = stepToward(io_rect.ii_x, x, ii_velocidad);
    io_destino.ii_height = stepToward(io_rect.ii_y, y, ii_velocidad);
    ib_moviendo = true;
}

// Example: from x 100 to 40 at speed 4, after 13 steps x is 48, within 8, and snaps to 40.
void TSprSeleccion::animate() {
    if (ib_moviendo) {
        if (std::abs(io_destino.ii_x - io_rect.ii_x) > kSnap) io_rect.ii_x += io_destino.ii_width;
        if (std::abs(io_destino.ii_y - io_rect.ii_y) > kSnap) io_rect.ii_y += io_destino.ii_height;
        if (std::abs(io_destino.ii_x - io_rect.ii_x) <= kSnap &&
            std::abs(io_destino.ii_y - io_rect.ii_y) <= kSnap) {
            io_rect.ii_x = io_destino.ii_x;
            io_rect.ii_y = io_destino.ii_y;
            ib_moviendo = false;
            // The scene hears of the arrival once per moveTo, on the tick the snap happens.
            if (io_escena) io_escena->languageChanged();
        }
    }
    stepFrame();
    TQVSprite::animate();
}
