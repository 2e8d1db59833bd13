// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The desktop's keyboard, PC pad and window focus as the engine's input events: SDL 1.2 numbers keys as the
// key table does and a pad's buttons as the engine does, so they pass as they are.
#include "tqvgame.h"
#include "tqvkeys.h"
#include "tqvplatform.h"

// The key table's numbers are SDL 1.2's own here.
static_assert(TQVKeys::BACKSPACE == SDLK_BACKSPACE && TQVKeys::RETURN == SDLK_RETURN &&
                  TQVKeys::ESCAPE == SDLK_ESCAPE && TQVKeys::SPACE == SDLK_SPACE &&
                  TQVKeys::PAUSE == SDLK_PAUSE && TQVKeys::KP_MINUS == SDLK_KP_MINUS &&
                  TQVKeys::KP_PLUS == SDLK_KP_PLUS && TQVKeys::KP_ENTER == SDLK_KP_ENTER &&
                  TQVKeys::UP == SDLK_UP && TQVKeys::DOWN == SDLK_DOWN && TQVKeys::RIGHT == SDLK_RIGHT &&
                  TQVKeys::LEFT == SDLK_LEFT && TQVKeys::PAGEUP == SDLK_PAGEUP &&
                  TQVKeys::PAGEDOWN == SDLK_PAGEDOWN && TQVKeys::F1 == SDLK_F1 && TQVKeys::F10 == SDLK_F10 &&
                  TQVKeys::NUMLOCK == SDLK_NUMLOCK && TQVKeys::RSHIFT == SDLK_RSHIFT &&
                  TQVKeys::LSHIFT == SDLK_LSHIFT && TQVKeys::COMPOSE == SDLK_COMPOSE,
              "the key table's numbers");
static_assert(TQVInputEvent::HAT_UP == SDL_HAT_UP && TQVInputEvent::HAT_RIGHT == SDL_HAT_RIGHT &&
                  TQVInputEvent::HAT_DOWN == SDL_HAT_DOWN && TQVInputEvent::HAT_LEFT == SDL_HAT_LEFT,
              "the d-pad's directions");

void TQVInput::start() { SDL_EnableUNICODE(1); }

bool TQVInput::translate(const SDL_Event& e, TQVInputEvent& input) {
    switch (e.type) {
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            input.kind = TQVInputEvent::PAD_BUTTON;
            input.code = e.jbutton.button;
            input.value = e.type == SDL_JOYBUTTONDOWN;
            return true;
        case SDL_JOYHATMOTION:
            input.kind = TQVInputEvent::PAD_HAT;
            input.value = e.jhat.value;
            return e.jhat.hat == 0;
        case SDL_JOYAXISMOTION:
            input.kind = TQVInputEvent::PAD_AXIS;
            input.code = e.jaxis.axis;
            input.value = e.jaxis.value;
            return true;
        case SDL_ACTIVEEVENT:
            // Losing the keyboard or being iconified; the pointer leaving the window means nothing.
            input.kind = TQVInputEvent::FOCUS_LOST;
            return e.active.gain == 0 && (e.active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)) != 0;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            input.kind = TQVInputEvent::KEY;
            input.code = e.key.keysym.sym;
            input.value = e.type == SDL_KEYDOWN;
            input.typed = (int)e.key.keysym.unicode;
            input.command = (e.key.keysym.mod & (KMOD_ALT | KMOD_CTRL)) != 0;
            return true;
        default:
            return false;
    }
}
