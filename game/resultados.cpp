// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "resultados.h"

#include <cstdio>

std::string TextoTiempo(long frames, int msPorFrame) {
    // Frames times milliseconds, truncated to whole seconds; zero or negative input reads 0.
    // Example: 4500 frames at 40 ms are 180 s, "03:00"; 3725 s give "1:02:05".
    const long segundos = frames > 0 && msPorFrame > 0 ? frames * msPorFrame / 1000 : 0;
    const long horas = segundos / 3600, minutos = segundos / 60 % 60, resto = segundos % 60;
    char texto[32];
    if (horas > 0)
        std::snprintf(texto, sizeof texto, "%ld:%02ld:%02ld", horas, minutos, resto);
    else
        std::snprintf(texto, sizeof texto, "%02ld:%02ld", minutos, resto);
    return texto;
}
