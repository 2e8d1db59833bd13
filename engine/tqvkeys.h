// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The numbers of the key table (TQVGame::KeyState) on every target: SDL 1.2's key symbols, which the
// desktop and the consoles receive as they are and the settings file stores. The browser's SDL headers
// number the keys beyond ASCII otherwise (1024 + the scan code), so code shared with the browser names
// those keys by these constants, not by SDLK_*.
#ifndef TQVKEYS_H
#define TQVKEYS_H

namespace TQVKeys {

constexpr int BACKSPACE = 8, RETURN = 13, ESCAPE = 27, SPACE = 32, PAUSE = 19;
constexpr int KP_MINUS = 269, KP_PLUS = 270, KP_ENTER = 271;
constexpr int UP = 273, DOWN = 274, RIGHT = 275, LEFT = 276, PAGEUP = 280, PAGEDOWN = 281;
constexpr int F1 = 282, F2 = 283, F10 = 291;
// The lock and modifier keys, NUMLOCK to COMPOSE: held alone they are no key press of the game's.
constexpr int NUMLOCK = 300, RSHIFT = 303, LSHIFT = 304, COMPOSE = 314;

}  // namespace TQVKeys

#endif
