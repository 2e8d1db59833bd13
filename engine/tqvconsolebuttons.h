// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The handhelds' buttons (joystick 0's button numbers) and the key each gives in the key table: read by the
// consoles' input, and the other way by the headless driver, which presses a key on a console build through
// the button that gives it.
#ifndef TQVCONSOLEBUTTONS_H
#define TQVCONSOLEBUTTONS_H

#include "tqvkeys.h"

namespace TQVConsoleButtons {

// 0 marks a button with no key (the diagonals); 16 and 17 are the volume buttons.
// clang-format off
inline constexpr int kKeys[] = {
    TQVKeys::UP,     0,               TQVKeys::LEFT,   0,   TQVKeys::DOWN, 0,   TQVKeys::RIGHT, 0,
    TQVKeys::ESCAPE, TQVKeys::RETURN, TQVKeys::RSHIFT, TQVKeys::LSHIFT,
    'a',             'b',             'y',             'x', '>',           '<',
};
// clang-format on
inline constexpr int kButtons = (int)(sizeof kKeys / sizeof kKeys[0]);

// The key a button gives, 0 for none.
constexpr int keyOf(int button) { return button >= 0 && button < kButtons ? kKeys[button] : 0; }

// The button that gives `key`, or -1 when none does.
constexpr int buttonOf(int key) {
    for (int b = 0; b < kButtons; ++b)
        if (key != 0 && kKeys[b] == key) return b;
    return -1;
}

}  // namespace TQVConsoleButtons

#endif
