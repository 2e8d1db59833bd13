// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A rock that falls, breaks on the floor and falls again from the top.
#ifndef TSPRROCA_H
#define TSPRROCA_H

#include "tqvsprite.h"

class TZephrelGame;

class TSprRoca : public TQVSprite {
    QV_DECLARE_CLASS

  public:
    // Column, row, top and bottom in cells. The first fall starts at the row, every later one at the top.
    TSprRoca(TQVImageBank* bank, int kind, int column, int row, int top, int bottom, int speed, int delay);

    void animate() override;

    // Position 0 falling, 1-5 breaking.
    // Life cycle in ii_state: 0 falling, 1 and up breaking.
    int ii_top;
    int ii_bottom;
    int ii_speed;
    int ii_period;  // ticks per breaking picture, at least 1
    TZephrelGame* io_game;
};

#endif
