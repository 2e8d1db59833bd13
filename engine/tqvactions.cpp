// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvactions.h"

#include <algorithm>
#include <array>
#include <vector>

#include "tqvgame.h"
#include "tqvkeys.h"
#include "tqvplatform.h"

namespace {

using namespace TQVKeys;

constexpr int kTableKeys = 512;

// An Xbox-style pad as the Linux joystick driver numbers its buttons: A, B, X, Y, LB, RB, Back, Start. Both
// lower face buttons jump short/long like X/Y above them; Start gives the Pause key, which confirms in the
// menus and pauses play; Back abandons or quits, so the pad alone reaches every menu.
const std::array<int, TQVActions::kPadButtons> kDefaultPadKeys = {
    'x',     // A: short jump
    'y',     // B: long jump
    'x',     // X: short jump
    'y',     // Y: long jump
    RSHIFT,  // LB, like the console's L shoulder
    LSHIFT,  // RB, like the console's R shoulder
    ESCAPE,  // Back
    PAUSE,   // Start
};
std::array<int, TQVActions::kPadButtons> ga_padKeys = kDefaultPadKeys;
int gi_lastPadButton = -1;

bool padButton(int button) { return button >= 0 && button < TQVActions::kPadButtons; }

// Who holds each entry of the key table: a keyboard key, a pad button, a direction of the d-pad or the stick,
// an on-screen control. The entry goes down with the first and up with the last, so a key and a control
// giving the same key (or two fingers) do not let go of each other's.
enum Holder { BY_KEY = 0, BY_BUTTON = 1 << 10, BY_HAT = 2 << 10, BY_STICK = 3 << 10, BY_CONTROL = 4 << 10 };
std::array<std::vector<int>, kTableKeys> ga_holders;

void hold(int key, int holder, bool down) {
    if (key <= 0 || key >= kTableKeys) return;
    std::vector<int>& holders = ga_holders[(size_t)key];
    const auto at = std::find(holders.begin(), holders.end(), holder);
    if (down) {
        if (at == holders.end()) holders.push_back(holder);
        TQVGame::setKey(key, true);
        return;
    }
    if (at != holders.end()) holders.erase(at);
    if (holders.empty()) TQVGame::setKey(key, false);
}

// The volume action each held keyboard key stands for, from the character it typed: its release types
// nothing, yet must let go of the same one.
std::array<TQVActions::Action, kTableKeys> ga_volumeOfKey;

// The volume keys are the characters '>' and '<', which need Shift on most layouts and share one key on some
// (Shift and '<' types '>' on a German keyboard): they follow the character typed, or the key code itself
// when the keyboard gives no character. Keys found on every keyboard stand in for them too.
TQVActions::Action volumeOf(int key, int typed) {
    if (key == KP_PLUS || key == PAGEUP) return TQVActions::VOLUME_UP;
    if (key == KP_MINUS || key == PAGEDOWN) return TQVActions::VOLUME_DOWN;
    const int character = typed != 0 ? typed : key;
    if (character == '>') return TQVActions::VOLUME_UP;
    if (character == '<') return TQVActions::VOLUME_DOWN;
    return TQVActions::NOTHING;
}

// What a keyboard key does, apart from the volume: Alt or Ctrl with Return changes full screen and F10 the
// window's size where the program has a window of its own; any other key holds its own entry, but for the
// codes of the volume characters, which speak only as volume keys.
TQVActions::Action keyAction(const TQVInputEvent& e) {
    const bool window = TQVVideo::hasWindow();
    if (window && e.down() && e.command && (e.code == RETURN || e.code == KP_ENTER))
        return TQVActions::FULL_SCREEN;
    if (window && e.down() && e.code == F10) return TQVActions::NEXT_SCALE;
    if (e.code == '>' || e.code == '<') return TQVActions::NOTHING;
    return TQVActions::HOLD_KEY;
}

void applyKey(const TQVInputEvent& e, TQVGame& game) {
    const TQVActions::Action action = keyAction(e);
    if (action == TQVActions::FULL_SCREEN) {
        game.doToggleFullScreen();
        return;
    }
    if (action == TQVActions::NEXT_SCALE) {
        game.doNextScale();
        return;
    }
    if (e.code > 0 && e.code < kTableKeys) {
        TQVActions::Action& volume = ga_volumeOfKey[(size_t)e.code];
        if (e.down()) volume = volumeOf(e.code, e.typed);
        if (volume != TQVActions::NOTHING)
            hold(volume == TQVActions::VOLUME_UP ? '>' : '<', BY_KEY + e.code, e.down());
        if (!e.down()) volume = TQVActions::NOTHING;
    }
    if (action == TQVActions::HOLD_KEY) hold(e.code, BY_KEY + e.code, e.down());
    if (e.down() && e.typed > 0 && e.typed < 256) TQVGame::ii_last_ascii_key = e.typed;
}

// The d-pad and the left stick as the four arrows; only changed directions touch the table, so a key the
// game released stays released while the pad holds it.
int gi_hat = 0;
const struct {
    int bit;
    int key;
} kHatKeys[] = {{TQVInputEvent::HAT_UP, UP},
                {TQVInputEvent::HAT_DOWN, DOWN},
                {TQVInputEvent::HAT_LEFT, LEFT},
                {TQVInputEvent::HAT_RIGHT, RIGHT}};

void applyHat(int value) {
    for (const auto& h : kHatKeys)
        if ((gi_hat ^ value) & h.bit) hold(h.key, BY_HAT + h.bit, (value & h.bit) != 0);
    gi_hat = value;
}

// Stick travel (of 32767) needed before a direction counts as pressed.
constexpr int kDeadZone = 16000;
// The direction each axis last reported: -1, 0 or 1.
int ga_stick[2] = {0, 0};
const int kStickKeys[2][2] = {{LEFT, RIGHT}, {UP, DOWN}};

void applyAxis(int axis, int value) {
    if (axis < 0 || axis > 1) return;
    const int dir = value < -kDeadZone ? -1 : value > kDeadZone ? 1 : 0;
    const int old = ga_stick[axis];
    if (dir == old) return;
    if (old != 0) hold(kStickKeys[axis][old > 0], BY_STICK + axis, false);
    if (dir != 0) hold(kStickKeys[axis][dir > 0], BY_STICK + axis, true);
    ga_stick[axis] = dir;
}

void applyButton(int button, bool down) {
    if (!padButton(button)) return;
    if (down) gi_lastPadButton = button;
    hold(ga_padKeys[(size_t)button], BY_BUTTON + button, down);
}

// The key each on-screen control holds, so that it lets go of that one whatever the application says the
// control gives by then.
constexpr int kControls = 32;
std::array<int, kControls> ga_controlKeys = {};

void applyControl(int control, bool down, TQVGame& game) {
    if (control < 0 || control >= kControls) return;
    int& key = ga_controlKeys[(size_t)control];
    if (down) {
        if (key != 0) return;
        key = game.getControlKey(control);
        hold(key, BY_CONTROL + control, true);
    } else {
        hold(key, BY_CONTROL + control, false);
        key = 0;
    }
}

}  // namespace

void TQVActions::apply(const TQVInputEvent& e, TQVGame& game) {
    switch (e.kind) {
        case TQVInputEvent::KEY:
            applyKey(e, game);
            break;
        case TQVInputEvent::PAD_BUTTON:
            applyButton(e.code, e.down());
            break;
        case TQVInputEvent::PAD_HAT:
            applyHat(e.value);
            break;
        case TQVInputEvent::PAD_AXIS:
            applyAxis(e.code, e.value);
            break;
        case TQVInputEvent::CONTROL:
            applyControl(e.code, e.down(), game);
            break;
        case TQVInputEvent::FOCUS_LOST:
            game.focusLost();
            break;
        case TQVInputEvent::NONE:
            break;
    }
}

void TQVActions::reset() {
    gi_hat = 0;
    ga_stick[0] = ga_stick[1] = 0;
    ga_volumeOfKey.fill(NOTHING);
    ga_controlKeys.fill(0);
    forgetHeld();
}

void TQVActions::forgetHeld() {
    for (std::vector<int>& holders : ga_holders) holders.clear();
}

int TQVActions::getPadKey(int button) { return padButton(button) ? ga_padKeys[(size_t)button] : 0; }

int TQVActions::getDefaultPadKey(int button) {
    return padButton(button) ? kDefaultPadKeys[(size_t)button] : 0;
}

void TQVActions::setPadKey(int button, int key) {
    if (padButton(button)) ga_padKeys[(size_t)button] = key;
}

int TQVActions::peekLastPadButton() { return gi_lastPadButton; }

void TQVActions::putLastPadButton(int button) { gi_lastPadButton = padButton(button) ? button : -1; }

int TQVActions::takeLastPadButton() {
    const int button = gi_lastPadButton;
    gi_lastPadButton = -1;
    return button;
}
