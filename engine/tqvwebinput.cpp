// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The browser's keyboard, on-screen controls and pads as the engine's input events. The page listens to the
// keyboard itself (so that arrows and Space do not scroll it) and hands each key in with SDL 1.2's number
// through zephrel_web_key, and each touch control through zephrel_web_control; both are queued as SDL
// events, so the frame's drain reads them with everything else and the game sees them from the frame after
// they went down, as on the desktop. Pads come through the browser's SDL in the browser's standard
// numbering (A, B, X, Y, LB, RB, LT, RT, Back, Start, the sticks' buttons, the d-pad as buttons 12 to 15),
// put here into the engine's: the d-pad as the d-pad, the rest as the desktop's pad numbers them.
#include <emscripten.h>

#include "tqvgame.h"
#include "tqvplatform.h"

namespace {

// The browser's buttons 0 to 11 in the engine's numbering: LT and RT, which the desktop's pad reports as
// axes, take the numbers after the desktop's buttons.
const int kPadButtons[] = {0, 1, 2, 3, 4, 5, 11, 12, 6, 7, 9, 10};
// Buttons 12 to 15: the d-pad.
const int kDpad[] = {TQVInputEvent::HAT_UP, TQVInputEvent::HAT_DOWN, TQVInputEvent::HAT_LEFT,
                     TQVInputEvent::HAT_RIGHT};
const int kFirstDpadButton = 12;
int gi_dpad = 0;

// An on-screen control held and let go, in SDL's queue.
const int kControlDown = SDL_USEREVENT, kControlUp = SDL_USEREVENT + 1;

bool translateButton(int button, bool down, TQVInputEvent& input) {
    if (button >= 0 && button < kFirstDpadButton) {
        input.kind = TQVInputEvent::PAD_BUTTON;
        input.code = kPadButtons[button];
        input.value = down;
        return true;
    }
    if (button < kFirstDpadButton || button >= kFirstDpadButton + 4) return false;
    const int bit = kDpad[button - kFirstDpadButton];
    gi_dpad = down ? gi_dpad | bit : gi_dpad & ~bit;
    input.kind = TQVInputEvent::PAD_HAT;
    input.value = gi_dpad;
    return true;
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

// A touch control held or let go, by the number the game gives it.
extern "C" EMSCRIPTEN_KEEPALIVE void zephrel_web_control(int control, int down) {
    SDL_Event e{};
    e.type = down ? kControlDown : kControlUp;
    e.user.type = e.type;
    e.user.code = control;
    SDL_PushEvent(&e);
}

// The game starts as soon as the page has loaded, but browsers show a pad to a page only once one of its
// buttons is pressed there: the page opens the pad again when the player starts and when one connects.
extern "C" EMSCRIPTEN_KEEPALIVE void zephrel_web_open_pad() {
    if (SDL_JoystickOpen(0) != nullptr) TQVGame::ib_joystickAvailable = true;
}

void TQVInput::start() { gi_dpad = 0; }

bool TQVInput::translate(const SDL_Event& e, TQVInputEvent& input) {
    switch (e.type) {
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            return translateButton(e.jbutton.button, e.type == SDL_JOYBUTTONDOWN, input);
        case SDL_JOYAXISMOTION:
            input.kind = TQVInputEvent::PAD_AXIS;
            input.code = e.jaxis.axis;
            input.value = e.jaxis.value;
            return true;
        case SDL_WINDOWEVENT:
            // The page losing the keyboard (another window, another tab) or being hidden.
            input.kind = TQVInputEvent::FOCUS_LOST;
            return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            input.kind = TQVInputEvent::KEY;
            input.code = (int)e.key.keysym.sym;
            input.value = e.type == SDL_KEYDOWN;
            input.typed = (int)e.key.keysym.unicode;
            return true;
        case kControlDown:
        case kControlUp:
            input.kind = TQVInputEvent::CONTROL;
            input.code = e.user.code;
            input.value = e.type == kControlDown;
            return true;
        default:
            return false;
    }
}
