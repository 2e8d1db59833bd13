// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// One input event in the engine's own words, whatever the platform reported it as: each platform's input
// file turns its system's events (SDL's, the page's calls) into these, and TQVActions::apply turns these
// into the key table and the application's own actions, the same way on every platform.
#ifndef TQVINPUTEVENT_H
#define TQVINPUTEVENT_H

struct TQVInputEvent {
    enum Kind {
        NONE,
        // A key of the keyboard, by the key table's number (tqvkeys.h): down or up.
        KEY,
        // A pad button in the engine's numbering (TQVActions::kPadButtons): down or up.
        PAD_BUTTON,
        // The directions the pad's d-pad holds now (the HAT_ bits).
        PAD_HAT,
        // A stick's axis (0 left-right, 1 up-down) and its travel, -32768 to 32767.
        PAD_AXIS,
        // An on-screen control (a touch screen's), by the number the application gives it: down or up.
        CONTROL,
        // The program lost the keyboard or was hidden: the keys' releases may never come.
        FOCUS_LOST,
    };
    enum { HAT_UP = 1, HAT_RIGHT = 2, HAT_DOWN = 4, HAT_LEFT = 8 };

    Kind kind = NONE;
    // The key, button, axis or control.
    int code = 0;
    // KEY, PAD_BUTTON and CONTROL: 1 down, 0 up; PAD_HAT: the directions; PAD_AXIS: the travel.
    int value = 0;
    // KEY: the character the key typed (Latin-1, 0 for none), and whether Alt or Ctrl was held with it.
    int typed = 0;
    bool command = false;

    bool down() const { return value != 0; }
};

#endif
