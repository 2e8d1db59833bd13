// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What one game has done so far: the figures of the desktop's results panel and the time its clock shows.
#ifndef RESULTADOS_H
#define RESULTADOS_H

#include <string>

struct TResultados {
    // Screens entered, and treasures laid on their altars (the trigger cells lay nothing).
    int ii_pantallas = 0;
    int ii_tesoros = 0;
    // Deaths: every one costs a life, the last one ends the game.
    int ii_vidasPerdidas = 0;
    // Continues taken after a game over.
    int ii_continuaciones = 0;
    // Frames of play: not the pause, the menu, the text pages or the panels.
    long il_frames = 0;
};

// Play time as the clock and the panel show it: "MM:SS", or "H:MM:SS" from the first hour on, from a number
// of frames of `msPorFrame` milliseconds each (the game's pace, not the wall clock's).
std::string TextoTiempo(long frames, int msPorFrame);

#endif
