// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "TSprHorizontal.h"

#include "criatura.h"
#include "patrulla.h"

QV_DEFINE_CLASS(TSprHorizontal);

// Cells are 10 pixels, so column 3 puts the sprite at x 30, and the left and right limits scale
// the same way; a negative speed starts it moving backward, and patrulla::decodeSpeed turns the
// speed into the step and the move period.
TSprHorizontal::TSprHorizontal(TQVImageBank* bank, int kind, int column, int row, int left, int right,
                               int speed, int delay)
    : TQVSprite(bank),
      ii_minX(left * 10),
      ii_maxX(right * 10),
      ii_step(0),
      ib_forward(speed >= 0),
      ii_kind(kind),
      ib_translucida(false),
      ii_movePeriod(0),
      ii_moveTicks(0) {
    io_rect.setBounds(column * 10, row * 10, 20, 20);
    ii_frameDelay = delay;
    patrulla::decodeSpeed(speed, ii_step, ii_movePeriod);
    // A kind not found leaves the sprite without an animation sequence and drawn opaque.
    if (const criatura::Kind* k = criatura::findKind(kind, criatura::HORIZONTAL)) {
        setAnimSequence(k->anim, k->length);
        ib_translucida = k->translucent;
    }
    ii_frame = 0;
    ii_state = 0;
}

void TSprHorizontal::animate() {
    stepFrame();
    // Between the moves of a slow mover it stays, but is still held at its limit.
    int step = patrulla::moveDue(ii_moveTicks, ii_movePeriod) ? ii_step : 0;
    // When patrulla::advance returns true, the direction flips for the next tick.
    if (patrulla::advance(io_rect.ii_x, step, ii_minX, ii_maxX, ib_forward)) ib_forward = !ib_forward;
    TQVSprite::animate();
}

bool TSprHorizontal::draw(TQVBitmap& target) {
    if (ib_translucida) criatura::makeTranslucent(*this);
    return TQVSprite::draw(target);
}
