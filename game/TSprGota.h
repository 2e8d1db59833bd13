// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A drop that forms under the ceiling, falls, splashes on the floor and forms again, over and over.
#ifndef TSPRGOTA_H
#define TSPRGOTA_H

#include "tqvsprite.h"

class TZephrelGame;

class TSprGota : public TQVSprite {
    QV_DECLARE_CLASS

  public:
    // Column, row, top and bottom in cells. Speeds from -99 to 99 are pixels per fall step; any other
    // speed falls one pixel every |speed| - 100 fall ticks, counted on the count all drops share.
    // A row below the top makes a drop that starts already falling.
    TSprGota(TQVImageBank* bank, int kind, int column, int row, int top, int bottom, int speed, int delay);

    void animate() override;
    bool draw(TQVBitmap& target) override;

    // Positions 0-1 forming, 2 falling, 3-6 splashing.
    // Life cycle in ii_state: 0-9 forming, 10 pause, 11 falling, 12 and up splashing.
    int ii_top;
    int ii_bottom;
    int ii_speed;
    int ii_period;    // ticks per splash picture, at least 1
    int ii_slowness;  // 0, or fall ticks per pixel for the slow drops
    bool ib_translucida;
    TZephrelGame* io_game;
};

#endif
