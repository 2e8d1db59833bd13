// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The reveal effect: a picture of the map that slides up into its own top edge, row by row, and may end in
// a teleport to another screen. The game scene holds one and restarts it for every door or treasure shown.
#ifndef TSPRTESORO_H
#define TSPRTESORO_H

#include "tqvsprite.h"

class TQVGameMap;

class TSprTesoro : public TQVSprite {
    QV_DECLARE_CLASS

  public:
    TSprTesoro();
    ~TSprTesoro() override = default;

    // Shows image `image` of graph bank `bank` at cell (column, row), hiding speed / 2 rows a frame, except
    // that a speed of 1 still hides one row a frame and 0 keeps the picture still; `destination` is the
    // screen to teleport to once it is gone, 0 for none.
    void init(TQVGameMap& map, int bank, int image, int column, int row, int speed, int destination);
    void animate() override;
    // Draws what is left of the picture; returns whether the effect still runs.
    bool draw(TQVBitmap& target) override;

    int ii_velocidad;
    int ii_avance;
    // 0 none; minus the target while the effect runs; the target once it has finished.
    int ii_destino;
    TQVBitmap* io_imagen;  // borrowed from the map's graph bank
};

#endif
