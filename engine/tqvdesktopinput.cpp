// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The desktop's keyboard and PC gamepad, written into the same key table the console's buttons drive.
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

namespace {

// Directions the pad's hat and left stick last reported, so only changes touch the key table.
Uint8 gi_hat = 0;
TQVStick go_stick(SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN);

// The volume button (number + 1; 0 for none) each held key stands for, from the character it typed: its
// release types nothing, yet must let go of the same button.
int ga_volumeKeys[SDLK_LAST] = {};

int volumeButtonFor(int character) {
    if (character == '>') return TQVGame::CONSOLE_VOLUME_UP + 1;
    if (character == '<') return TQVGame::CONSOLE_VOLUME_DOWN + 1;
    return 0;
}

void handleHat(Uint8 value) {
    static const struct {
        Uint8 bit;
        int key;
    } kHatKeys[] = {{SDL_HAT_UP, SDLK_UP},
                    {SDL_HAT_DOWN, SDLK_DOWN},
                    {SDL_HAT_LEFT, SDLK_LEFT},
                    {SDL_HAT_RIGHT, SDLK_RIGHT}};
    // Only changed directions touch the table, so a key the game released stays released while held.
    for (const auto& h : kHatKeys)
        if ((gi_hat ^ value) & h.bit) TQVGame::setKey(h.key, (value & h.bit) != 0);
    gi_hat = value;
}

void handleKey(const SDL_KeyboardEvent& key, bool down, TQVGame& game) {
    const SDLKey sym = key.keysym.sym;
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    if (down && enter && (key.keysym.mod & (KMOD_ALT | KMOD_CTRL))) {
        game.doToggleFullScreen();
        return;
    }
    if (down && sym == SDLK_F10) {
        game.doNextScale();
        return;
    }
    // The volume keys are the characters '>' and '<', which need Shift on most layouts and share one key on
    // some (Shift and '<' types '>' on a German keyboard): they follow the character typed, or the key code
    // itself when the keyboard gives no character. The codes of those two characters speak only that way.
    if (sym > 0 && sym < SDLK_LAST) {
        int& button = ga_volumeKeys[sym];
        if (down) button = volumeButtonFor(key.keysym.unicode != 0 ? (int)key.keysym.unicode : (int)sym);
        if (button != 0) TQVGame::setConsoleButton(button - 1, down);
        if (!down) button = 0;
    }
    if (sym != SDLK_GREATER && sym != SDLK_LESS) TQVGame::setKey(sym, down);
    // Keys found on every keyboard stand in for the volume characters too.
    if (sym == SDLK_KP_PLUS || sym == SDLK_PAGEUP)
        TQVGame::setConsoleButton(TQVGame::CONSOLE_VOLUME_UP, down);
    if (sym == SDLK_KP_MINUS || sym == SDLK_PAGEDOWN)
        TQVGame::setConsoleButton(TQVGame::CONSOLE_VOLUME_DOWN, down);
    if (down && key.keysym.unicode > 0 && key.keysym.unicode < 256)
        TQVGame::ii_last_ascii_key = key.keysym.unicode;
}

}  // namespace

void TQVInput::start() {
    SDL_EnableUNICODE(1);
    gi_hat = 0;
    go_stick.reset();
    for (int& button : ga_volumeKeys) button = 0;
}

void TQVInput::handleEvent(const SDL_Event& e, TQVGame& game) {
    switch (e.type) {
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            TQVGame::setPadButton(e.jbutton.button, e.type == SDL_JOYBUTTONDOWN);
            break;
        case SDL_JOYHATMOTION:
            if (e.jhat.hat == 0) handleHat(e.jhat.value);
            break;
        case SDL_JOYAXISMOTION:
            go_stick.move(e.jaxis.axis, e.jaxis.value);
            break;
        case SDL_ACTIVEEVENT:
            // Losing the keyboard or being iconified; the pointer leaving the window means nothing.
            if (e.active.gain == 0 && (e.active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)) != 0)
                game.focusLost();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(e.key, e.type == SDL_KEYDOWN, game);
            break;
        default:
            break;
    }
}
