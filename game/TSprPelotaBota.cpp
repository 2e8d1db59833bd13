// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "TSprPelotaBota.h"

#include "criatura.h"

// Bounces a ball diagonally inside a cell rectangle. Each tick steps the frame, reverses each axis
// whose position is outside its bounds, moves by the velocity, and lets the base sprite finish.
// draw makes the ball translucent when the kind table marks its class so.
QV_DEFINE_CLASS(TSprPelotaBota);

TSprPelotaBota::TSprPelotaBota(TQVImageBank* bank, int column, int row, int right, int bottom, int speed,
                               int delay)
    : TQVSprite(bank),
      ii_minX(column * 10),
      ii_minY(row * 10),
      ii_maxX(right * 10),
      ii_maxY(bottom * 10),
      ii_dx(speed),
      ii_dy(speed) {
    io_rect.setBounds(column * 10, row * 10, 20, 20);
    ii_frameDelay = delay;
    const criatura::Kind* k = criatura::kindOfClass(criatura::PELOTA_BOTA);
    setAnimSequence(k->anim, k->length);
}

void TSprPelotaBota::animate() {
    stepFrame();
    // Turned only once outside, never clamped: the ball goes one step past each side.
    if (io_rect.ii_x < ii_minX || io_rect.ii_x > ii_maxX) ii_dx = -ii_dx;
    if (io_rect.ii_y < ii_minY || io_rect.ii_y > ii_maxY) ii_dy = -ii_dy;
    io_rect.ii_x += ii_dx;
    io_rect.ii_y += ii_dy;
    TQVSprite::animate();
}

bool TSprPelotaBota::draw(TQVBitmap& target) {
    if (criatura::kindOfClass(criatura::PELOTA_BOTA)->translucent) criatura::makeTranslucent(*this);
    return TQVSprite::draw(target);
}
