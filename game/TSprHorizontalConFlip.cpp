// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "TSprHorizontalConFlip.h"

#include <cstdlib>

#include "criatura.h"
#include "patrulla.h"

QV_DEFINE_CLASS(TSprHorizontalConFlip);

TSprHorizontalConFlip::TSprHorizontalConFlip(TQVImageBank* bank, int kind, int column, int row, int left,
                                             int right, int speed, int delay)
    : TQVSprite(bank), ii_minX(left * 10), ii_maxX(right * 10), ii_step(std::abs(speed)) {
    io_rect.setBounds(column * 10, row * 10, 20, 20);
    ii_frameDelay = delay;
    // Mirrored before the sequence is set, so the first picture already faces left.
    ib_flipX = speed < 0;
    if (const criatura::Kind* k = criatura::findKind(kind, criatura::HORIZONTAL_CON_FLIP))
        setAnimSequence(k->anim, k->length);
    ii_frame = 0;
    ii_state = 0;
}

void TSprHorizontalConFlip::animate() {
    stepFrame();
    // Mirrored while walking left.
    if (patrulla::advance(io_rect.ii_x, ii_step, ii_minX, ii_maxX, !ib_flipX)) ib_flipX = !ib_flipX;
    TQVSprite::animate();
}

bool TSprHorizontalConFlip::draw(TQVBitmap& target) { return TQVSprite::draw(target); }
