// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "TSprTesoro.h"

#include "mapas.h"
#include "tqvbitmap.h"

QV_DEFINE_CLASS(TSprTesoro);

TSprTesoro::TSprTesoro()
    : TQVSprite(nullptr), ii_velocidad(0), ii_avance(0), ii_destino(0), io_imagen(nullptr) {
    ib_active = false;
}

void TSprTesoro::init(TQVGameMap& map, int bank, int image, int column, int row, int speed, int destination) {
    ii_velocidad = speed > 1 ? speed >> 1 : speed;
    TQVGraphBank* banco = map.getGraphBank(bank);
    io_imagen = banco ? banco->getImage(image) : nullptr;
    ii_avance = 0;
    io_rect.ii_x = column * 10;
    io_rect.ii_y = row * 10;
    // A picture the map lacks is an empty one: the effect ends at its first step (a teleport still happens).
    io_rect.ii_width = io_imagen ? io_imagen->getWidth() : 0;
    io_rect.ii_height = io_imagen ? io_imagen->getHeight() : 0;
    ib_active = true;
    ii_destino = -destination;
}

void TSprTesoro::animate() {
    ii_avance += ii_velocidad;
    if (ii_avance >= io_rect.ii_height) {
        ii_destino = -ii_destino;
        ib_active = false;
    }
}

bool TSprTesoro::draw(TQVBitmap& target) {
    if (io_imagen && ii_avance < io_rect.ii_height)
        target.draw(io_imagen, 0, ii_avance, io_rect.ii_width, io_rect.ii_height - ii_avance, io_rect.ii_x,
                    io_rect.ii_y);
    return ib_active;
}
