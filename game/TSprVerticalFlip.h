// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Creatures that go up and down and turn at each end: slugs crawl on by flipping upside down, fish
// change to their rising or sinking sequence.
#ifndef TSPRVERTICALFLIP_H
#define TSPRVERTICALFLIP_H

#include "tqvsprite.h"

class TSprVerticalFlip : public TQVSprite {
    QV_DECLARE_CLASS

  public:
    // Column, row and limits in cells; pixels per tick = |speed|, starting down unless speed is negative.
    TSprVerticalFlip(TQVImageBank* bank, int kind, int column, int row, int top, int bottom, int speed,
                     int delay);

    void animate() override;
    bool draw(TQVBitmap& target) override;

    const int* ia_animAlt;  // the sequence for the other direction, or null to flip upside down instead
    int ii_minY;
    int ii_maxY;
    int ii_speed;
    int ii_direction;  // 1 moving down, 0 moving up

  private:
    void pf_Girar();
};

#endif
