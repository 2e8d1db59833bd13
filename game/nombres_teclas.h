// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The names the desktop pages give keys and pad buttons, in the fonts' glyphs and the player's language.
#ifndef NOMBRES_TECLAS_H
#define NOMBRES_TECLAS_H

#include <string>

// The current language, 0 to 3 (Spanish, English, French, German).
int IdiomaValido();
// A key by the word on its cap where the game has one, else its character, else SDL's name in capitals.
std::string NombreTecla(int key);
// The key a game-key slot holds, by NombreTecla.
std::string NombreRanura(int slot);
// A pad button by the letters printed on it (A, B, X, Y, LB, RB, BACK, START), else its number.
std::string NombreBoton(int button);

#endif
