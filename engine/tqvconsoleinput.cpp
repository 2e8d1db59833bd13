// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The handhelds' buttons as the engine's input events: each button is the key the console table gives it.
// Nothing else reaches the game on a handheld: no keyboard, no typed characters, no window to lose.
#include "tqvconsolebuttons.h"
#include "tqvplatform.h"

void TQVInput::start() {}

bool TQVInput::translate(const SDL_Event& e, TQVInputEvent& input) {
    if (e.type != SDL_JOYBUTTONDOWN && e.type != SDL_JOYBUTTONUP) return false;
    input.kind = TQVInputEvent::KEY;
    input.code = TQVConsoleButtons::keyOf(e.jbutton.button);
    input.value = e.type == SDL_JOYBUTTONDOWN;
    return input.code != 0;
}
