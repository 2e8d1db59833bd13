// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The headless driver's script: one command a line, '#' starts a comment.
//   wait N          N frames with no key held
//   hold KEYS N     N frames with KEYS held (slot names joined by '+')
//   press KEYS      KEYS held for one frame, then released for one frame
//   shot FILE.png   the current picture as a PNG file
//   trace           one trace line now
//   expect F V      stop with an error when trace field F does not read V
#ifndef REPLAY_SCRIPT_H
#define REPLAY_SCRIPT_H

#include <string>
#include <vector>

struct ReplayCommand {
    enum Kind { WAIT, HOLD, PRESS, SHOT, TRACE, EXPECT };
    Kind kind = WAIT;
    int line = 0;
    int frames = 0;
    std::vector<int> slots;  // game-key slots, for HOLD and PRESS
    std::string arg;         // file for SHOT, field for EXPECT
    std::string value;       // expected value for EXPECT
};

// The game-key slot called `name` (LEFT, RIGHT, LONG_JUMP, ...), or -1.
int replaySlotByName(const std::string& name);

// The name of a game-key slot, "?" for no slot.
const char* replaySlotName(int slot);

// Parses a whole script. On the first bad line returns false with "line N: ..." in `error`.
bool parseReplayScript(const std::string& text, std::vector<ReplayCommand>& out, std::string& error);

#endif
