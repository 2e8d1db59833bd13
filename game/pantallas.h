// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What a temple screen does beyond its creatures, treasures and neighbours (the screen table of the game
// scene): hidden passages, an early edge, a demanding altar, the hint. The game and the temple checker both
// read these, so the checker proves the temple the game plays.
#ifndef PANTALLAS_H
#define PANTALLAS_H

namespace pantallas {

struct Especial {
    int ii_pantalla;
    bool ib_pasadizo;     // the right edge is a hidden passage: the hero comes out on the next screen's start
                          // cell
    int ii_bordeDerecho;  // the hero leaves by the right once x passes this (0: at the edge of the frame)
    int ii_exigido;       // the altar takes its treasure only from a hero who also carries this one (0: any)
    bool ib_pista;        // during play the hint picture stands on the blank tablet here
};

// The entry of a screen; a screen without any of these answers all zero.
const Especial& de(int pantalla);

// A game starts on this screen, the hero at this column and row.
const int INICIO_PANTALLA = 1, INICIO_COLUMNA = 5, INICIO_FILA = 13;

// The hint: picture 40 + n of the treasure bank on the blank tablet (image 45 at column 25, row 6) names
// zone n of five, three columns each from column 15; the trigger sends a hero standing in the zone it named
// (c = (x + 10) / 10) on to screen 37, anyone else back to screen 10.
const int PISTA_TABLILLA = 45, PISTA_COLUMNA = 25, PISTA_FILA = 6, PISTA_IMAGENES = 40;
const int PISTA_ZONAS = 5, PISTA_PRIMERA_COLUMNA = 15, PISTA_ANCHO_ZONA = 3;
const int PISTA_ACIERTO = 37, PISTA_FALLO = 10;

// The zone (1 to PISTA_ZONAS) a hero standing at column c is in, 0 outside them all.
int zonaPista(int c);

}  // namespace pantallas

#endif
