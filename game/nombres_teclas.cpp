// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: CC-BY-SA-4.0
// SPDX-License-Identifier: GPL-2.0-or-later

#include "nombres_teclas.h"

#include <SDL.h>

#include <cctype>

#include "tqvkeys.h"
#include "zephrel.h"

namespace {

// Keys whose caps carry words, and the characters the fonts cannot draw, in the four languages (Latin-1).
const struct {
    int key;
    const char* nombre[4];
} kNombresTeclas[] = {
    {TQVKeys::SPACE, {"ESPACIO", "SPACE", "ESPACE", "LEERTASTE"}},
    {TQVKeys::RETURN,
     {"INTRO", "RETURN",
      "ENTR\xC9"
      "E",
      "EINGABE"}},
    {TQVKeys::ESCAPE,
     {"ESC", "ESC",
      "\xC9"
      "CHAP",
      "ESC"}},
    {TQVKeys::BACKSPACE,
     {"RETROCESO", "BACKSPACE", "EFFACER",
      "R\xDC"
      "CKTASTE"}},
    {TQVKeys::LEFT, {"IZQUIERDA", "LEFT", "GAUCHE", "LINKS"}},
    {TQVKeys::RIGHT, {"DERECHA", "RIGHT", "DROITE", "RECHTS"}},
    {TQVKeys::UP, {"ARRIBA", "UP", "HAUT", "OBEN"}},
    {TQVKeys::DOWN, {"ABAJO", "DOWN", "BAS", "UNTEN"}},
    {TQVKeys::PAUSE, {"PAUSA", "PAUSE", "PAUSE", "PAUSE"}},
    {TQVKeys::PAGEUP,
     {"RE P\xC1G", "PAGE UP",
      "PAGE PR\xC9"
      "C",
      "BILD AUF"}},
    {TQVKeys::PAGEDOWN, {"AV P\xC1G", "PAGE DOWN", "PAGE SUIV", "BILD AB"}},
    {'>', {"MAYOR QUE", "GREATER", "PLUS GRAND", "GR\xD6SSER"}},
    {'<', {"MENOR QUE", "LESS", "PLUS PETIT", "KLEINER"}},
    {'+', {"M\xC1S", "PLUS", "PLUS", "PLUS"}},
    {'/', {"BARRA", "SLASH", "BARRE", "SCHR\xC4GSTRICH"}},
};

// A pad's buttons by the engine's numbers, as an Xbox-style pad names them: 8 is its middle button, 9 and 10
// the sticks pressed in; 11 and 12 the triggers, which only the browser reports as buttons.
const char* const kNombresBotones[] = {"A",     "B",     "X",  "Y",  "LB", "RB", "BACK",
                                       "START", "GUIDE", "LS", "RS", "LT", "RT"};

}  // namespace

int IdiomaValido() {
    const int idioma = TZephrelGame::gi_idioma;
    return idioma >= 0 && idioma < 4 ? idioma : 0;
}

std::string NombreTecla(int key) {
    for (const auto& n : kNombresTeclas)
        if (n.key == key) return n.nombre[IdiomaValido()];
    if (key > 32 && key < 127) return std::string(1, (char)std::toupper(key));
    // Anything else by SDL's own name, in capitals (what the fonts lack shows as a blank).
    std::string nombre = SDL_GetKeyName((SDLKey)key);
    for (char& c : nombre) c = (char)std::toupper((unsigned char)c);
    return nombre;
}

std::string NombreRanura(int slot) {
    return slot >= 0 && slot < GK_COUNT ? NombreTecla(TZephrelGame::ga_GameKeys[(size_t)slot])
                                        : std::string();
}

std::string NombreBoton(int button) {
    if (button >= 0 && button < (int)(sizeof kNombresBotones / sizeof kNombresBotones[0]))
        return kNombresBotones[button];
    return "(" + std::to_string(button) + ")";
}
