// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "TSprFlecha.h"

#include "criatura.h"

QV_DEFINE_CLASS(TSprFlecha);

TSprFlecha::TSprFlecha(TQVImageBank* bank, int column, int row, int start, int end, int speed, int delay)
    : TQVSprite(bank), ii_startX(start * 10), ii_endX(end * 10), ii_step(speed) {
    io_rect.setBounds(column * 10, row * 10, 20, 20);
    ii_frameDelay = delay;
    const criatura::Kind* k = criatura::kindOfClass(criatura::FLECHA);
    setAnimSequence(k->anim, k->length);
}

void TSprFlecha::animate() {
    stepFrame();
    // The tick after it reaches its end it is back at the start.
    if (io_rect.ii_x < ii_endX)
        io_rect.ii_x += ii_step;
    else
        io_rect.ii_x = ii_startX;
    TQVSprite::animate();
}
