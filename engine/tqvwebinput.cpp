// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The browser's keyboard and pads, written into the same key table as the desktop's and the console's.
// The page listens to the keyboard itself (so that arrows and Space do not scroll it) and hands each key in
// with SDL 1.2's number through zephrel_web_key, which queues it as an SDL event: the frame's drain reads it
// with everything else, and the game sees a key from the frame after it went down, as on the desktop. Pads
// come through the browser's SDL, in the browser's standard numbering: A, B, X, Y, LB, RB, LT, RT, Back,
// Start, the sticks' buttons, then the d-pad as buttons 12 to 15 (up, down, left, right); there is no hat.
#include <emscripten.h>

#include "tqvgame.h"
#include "tqvkeys.h"
#include "tqvplatform.h"

namespace {

using namespace TQVKeys;

// The pad's buttons to key codes (0: none), as the desktop's pad: the face buttons jump, Back abandons or
// quits, Start is the Pause key (it confirms, and pauses a game), the d-pad walks.
const int kPadKeys[] = {
    'x',    'y',    'x',  'y',  // A, X: short jump; B, Y: long jump
    RSHIFT, LSHIFT,             // LB and RB, like the console's L and R shoulders
    0,      0,                  // LT, RT
    ESCAPE, PAUSE,              // Back, Start
    0,      0,                  // the sticks' buttons
    UP,     DOWN,   LEFT, RIGHT,
};

// The left stick as arrows.
TQVStick go_stick(LEFT, RIGHT, UP, DOWN);

void handleKey(int key, bool down, int typed) {
    // The volume keys are the characters '>' and '<' (the page passes the character a key types, Shift
    // included); Page Up and Down and the keypad's + and - stand in for them.
    if (key == '>' || key == KP_PLUS || key == PAGEUP)
        TQVGame::setConsoleButton(TQVGame::CONSOLE_VOLUME_UP, down);
    if (key == '<' || key == KP_MINUS || key == PAGEDOWN)
        TQVGame::setConsoleButton(TQVGame::CONSOLE_VOLUME_DOWN, down);
    if (key != '>' && key != '<') TQVGame::setKey(key, down);
    if (down && typed > 0 && typed < 256) TQVGame::ii_last_ascii_key = typed;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void zephrel_web_key(int key, int down, int typed) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = (SDL_Keycode)key;
    e.key.keysym.unicode = (Uint32)typed;
    SDL_PushEvent(&e);
}

// The game starts as soon as the page has loaded, but browsers show a pad to a page only once one of its
// buttons is pressed there: the page opens the pad again when the player starts and when one connects.
extern "C" EMSCRIPTEN_KEEPALIVE void zephrel_web_open_pad() {
    if (SDL_JoystickOpen(0) != nullptr) TQVGame::ib_joystickAvailable = true;
}

void TQVInput::start() { go_stick.reset(); }

void TQVInput::handleEvent(const SDL_Event& e, TQVGame& game) {
    switch (e.type) {
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            const int b = e.jbutton.button;
            if (b >= 0 && b < (int)(sizeof kPadKeys / sizeof kPadKeys[0]) && kPadKeys[b] != 0)
                TQVGame::setKey(kPadKeys[b], e.type == SDL_JOYBUTTONDOWN);
            break;
        }
        case SDL_JOYAXISMOTION:
            go_stick.move(e.jaxis.axis, e.jaxis.value);
            break;
        case SDL_WINDOWEVENT:
            // The page losing the keyboard (another window, another tab) or being hidden.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                game.focusLost();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey((int)e.key.keysym.sym, e.type == SDL_KEYDOWN, (int)e.key.keysym.unicode);
            break;
        default:
            break;
    }
}
