// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The desktop program's command line: answered before SDL starts, so --help and --version need no display.
#ifndef ZEPHREL_OPCIONES_H
#define ZEPHREL_OPCIONES_H

#include <string>

struct TZephrelOpciones {
    enum Accion { JUGAR, AYUDA, VERSION, ERROR };
    Accion accion = JUGAR;
    // -1 the saved choice, 0 a window, 1 full screen: for this run only.
    int pantalla = -1;
    // The window's scale for this run, 0 the saved choice.
    int escala = 0;
    // A demo to record into, or to play ("" none); at most one of them.
    std::string grabar;
    std::string reproducir;
    // For ERROR: one line saying what is wrong.
    std::string error;

    // Reads the options after the program's name: the first of --help and --version answers (nothing after it
    // is read), the last of --fullscreen and --window counts, anything else is an ERROR.
    static TZephrelOpciones leer(int argc, const char* const* argv);
    // --help's text.
    static std::string uso();
    static const char* version();
};

#endif
