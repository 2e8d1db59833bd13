// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Creatures that patrol up and down between two rows without turning their picture: lightning, planks,
// spiders, screws, balls, rings and spiked balls.
#ifndef TSPRVERTICAL_H
#define TSPRVERTICAL_H

#include "tqvsprite.h"

class TSprVertical : public TQVSprite {
    QV_DECLARE_CLASS

  public:
    // Column, row and limits in cells. A speed beyond +-100 moves one pixel every |speed| - 100 ticks;
    // its sign gives the start direction (down when not negative).
    TSprVertical(TQVImageBank* bank, int kind, int column, int row, int top, int bottom, int speed,
                 int delay);

    void animate() override;
    bool draw(TQVBitmap& target) override;

    int ii_minY;
    int ii_maxY;
    int ii_step;
    bool ib_forward;  // moving down
    int ii_kind;
    bool ib_translucida;
    int ii_movePeriod;  // ticks per move, 0 for every tick
    int ii_moveTicks;
};

#endif
