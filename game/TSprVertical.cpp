// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "TSprVertical.h"

#include "criatura.h"
#include "patrulla.h"

// Patrols a sprite up and down between two rows. decodeSpeed splits the speed into a pixel step
// and a move period. Each tick steps the frame, asks moveDue whether this tick moves, and lets
// patrulla::advance move y and report a turn, which flips ib_forward.
QV_DEFINE_CLASS(TSprVertical);

TSprVertical::TSprVertical(TQVImageBank* bank, int kind, int column, int row, int top, int bottom, int speed,
                           int delay)
    : TQVSprite(bank),
      ii_minY(top * 10),
      ii_maxY(bottom * 10),
      ii_step(0),
      ib_forward(speed >= 0),
      ii_kind(kind),
      ib_translucida(false),
      ii_movePeriod(0),
      ii_moveTicks(0) {
    io_rect.setBounds(column * 10, row * 10, 20, 20);
    ii_frameDelay = delay;
    patrulla::decodeSpeed(speed, ii_step, ii_movePeriod);
    // With an unknown kind there is no sequence, and the sprite stays opaque.
    if (const criatura::Kind* k = criatura::findKind(kind, criatura::VERTICAL)) {
        setAnimSequence(k->anim, k->length);
        ib_translucida = k->translucent;
    }
    ii_frame = 0;
    ii_state = 0;
}

void TSprVertical::animate() {
    stepFrame();
    // Between the moves of a slow mover it stays, but is still held at its limit.
    int step = patrulla::moveDue(ii_moveTicks, ii_movePeriod) ? ii_step : 0;
    if (patrulla::advance(io_rect.ii_y, step, ii_minY, ii_maxY, ib_forward)) ib_forward = !ib_forward;
    TQVSprite::animate();
}

bool TSprVertical::draw(TQVBitmap& target) {
    if (ib_translucida) criatura::makeTranslucent(*this);
    return TQVSprite::draw(target);
}
