// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Creatures that walk left and right and face where they go: snakes, slugs and mummies.
#ifndef TSPRHORIZONTALCONFLIP_H
#define TSPRHORIZONTALCONFLIP_H

#include "tqvsprite.h"

class TSprHorizontalConFlip : public TQVSprite {
    QV_DECLARE_CLASS

  public:
    // Column, row and limits in cells; pixels per tick = |speed|, starting right unless speed is negative.
    TSprHorizontalConFlip(TQVImageBank* bank, int kind, int column, int row, int left, int right, int speed,
                          int delay);

    void animate() override;
    bool draw(TQVBitmap& target) override;

    // The direction is ib_flipX: the pictures face right and are mirrored for the walk to the left.
    int ii_minX;
    int ii_maxX;
    int ii_step;
};

#endif
