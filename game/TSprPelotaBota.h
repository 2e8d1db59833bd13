// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A see-through ball bouncing diagonally inside a rectangle.
#ifndef TSPRPELOTABOTA_H
#define TSPRPELOTABOTA_H

#include "tqvsprite.h"

class TSprPelotaBota : public TQVSprite {
    QV_DECLARE_CLASS

  public:
    // Column and row (cells) are the start and the rectangle's top-left corner; right and bottom (cells)
    // its other corner. The ball starts moving speed pixels right and down each tick.
    TSprPelotaBota(TQVImageBank* bank, int column, int row, int right, int bottom, int speed, int delay);

    void animate() override;
    bool draw(TQVBitmap& target) override;

    int ii_minX;
    int ii_minY;
    int ii_maxX;
    int ii_maxY;
    int ii_dx;
    int ii_dy;
};

#endif
