// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// An arrow that flies right and starts again from its first column.
#ifndef TSPRFLECHA_H
#define TSPRFLECHA_H

#include "tqvsprite.h"

class TSprFlecha : public TQVSprite {
    QV_DECLARE_CLASS

  public:
    // Column, row, start and end in cells; speed in pixels per tick.
    TSprFlecha(TQVImageBank* bank, int column, int row, int start, int end, int speed, int delay);

    void animate() override;

    int ii_startX;
    int ii_endX;
    int ii_step;
};

#endif
