// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "pantallas.h"

namespace pantallas {

namespace {

// clang-format off
// Screen, passage on the right, early right edge, treasure the altar demands, hint.
const Especial kEspeciales[] = {
    {4,  true,  0,   0,  false},
    // Screen 6 hands over early: its right side hides the passage the hero must not walk up to.
    {6,  true,  257, 0,  false},
    {8,  true,  0,   0,  false},
    {10, false, 0,   0,  true},
    {16, true,  0,   0,  false},
    {21, true,  0,   0,  false},
    // The last altar only takes its treasure from a hero who also carries the diamond.
    {43, false, 0,   40, false},
};
// clang-format on

const Especial kNinguna = {0, false, 0, 0, false};

}  // namespace

const Especial& de(int pantalla) {
    for (const Especial& e : kEspeciales)
        if (e.ii_pantalla == pantalla) return e;
    return kNinguna;
}

int zonaPista(int c) {
    const int ultima = PISTA_PRIMERA_COLUMNA + PISTA_ZONAS * PISTA_ANCHO_ZONA - 1;
    if (c < PISTA_PRIMERA_COLUMNA || c > ultima) return 0;
    return (c - PISTA_PRIMERA_COLUMNA) / PISTA_ANCHO_ZONA + 1;
}

}  // namespace pantallas
