// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Creatures that patrol left and right between two columns without turning their picture: balls, screws,
// sticks, spiders, rings, spiked balls, planks and the ant hill.
#ifndef TSPRHORIZONTAL_H
#define TSPRHORIZONTAL_H

#include "tqvsprite.h"

class TSprHorizontal : public TQVSprite {
    QV_DECLARE_CLASS

  public:
    // Column, row and limits in cells. A speed beyond +-100 moves one pixel every |speed| - 100 ticks;
    // its sign gives the start direction (right when not negative).
    TSprHorizontal(TQVImageBank* bank, int kind, int column, int row, int left, int right, int speed,
                   int delay);

    void animate() override;
    bool draw(TQVBitmap& target) override;

    int ii_minX;
    int ii_maxX;
    int ii_step;
    bool ib_forward;  // moving right
    int ii_kind;
    bool ib_translucida;
    int ii_movePeriod;  // ticks per move, 0 for every tick
    int ii_moveTicks;
};

#endif
