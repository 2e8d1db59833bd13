// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Input events become actions here, in one place for every platform: keys, pad buttons, the d-pad, the
// stick and on-screen controls hold entries of the key table the scenes read (TQVGame::KeyState); the
// volume keys hold the volume characters' entries; Alt+Return and F10 change the window; losing the keyboard
// lets every key go.
#ifndef TQVACTIONS_H
#define TQVACTIONS_H

#include "tqvinputevent.h"

class TQVGame;

class TQVActions {
  public:
    // What an event means, before it touches anything.
    enum Action {
        NOTHING,
        // Holds or lets go of one entry of the key table.
        HOLD_KEY,
        // The volume keys: they hold the characters '>' and '<', which the game's volume slots read.
        VOLUME_UP,
        VOLUME_DOWN,
        // The window's keys (a platform with a window of its own).
        FULL_SCREEN,
        NEXT_SCALE,
    };

    // The one function that fills the key table from input: the event's actions, done.
    static void apply(const TQVInputEvent& event, TQVGame& game);
    // A new application object: nothing held, the pad centred.
    static void reset();
    // Every key let go (the game released them, or they may never come up): what holds a key is forgotten.
    static void forgetHeld();

    // A pad in the engine's numbering (as the Linux joystick driver numbers an Xbox-style pad: A, B, X, Y,
    // LB, RB, Back, Start, Guide, the sticks' buttons, then buttons of other pads): the key each button holds
    // (0 none), which the game may change, and the last button pressed, read once.
    static const int kPadButtons = 16;
    static int getPadKey(int button);
    static int getDefaultPadKey(int button);
    static void setPadKey(int button, int key);
    static int takeLastPadButton();
    // The pad button waiting to be taken (-1 none), read and put back by a demo without taking it.
    static int peekLastPadButton();
    static void putLastPadButton(int button);
};

#endif
