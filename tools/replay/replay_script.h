// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The headless driver's script: one command a line, '#' starts a comment.
//   wait N          N frames with no key held
//   hold KEYS N     N frames with KEYS held (slot names or KEY_x raw keys joined by '+')
//   press KEYS      KEYS held for one frame, then released for one frame
//   down KEYS, up KEYS   KEYS go down (or up) and stay so; no frame is run
//   shot FILE.png   the current picture as a PNG file
//   trace           one trace line now
//   expect F V      stop with an error when trace field F does not read V
//   focus lost|gained|iconified   the window's focus event, then one frame
#ifndef REPLAY_SCRIPT_H
#define REPLAY_SCRIPT_H

#include <cstddef>
#include <string>
#include <vector>

// The parser's limits. Scripts are small (a winning route written frame by frame is some 200 KB); anything
// beyond these is refused, so a hostile script can neither exhaust memory nor overflow a frame counter
// (the browser's is 32 bits).
constexpr size_t kReplayMaxScriptBytes = 4u << 20;  // 4 MiB
constexpr int kReplayMaxCommands = 100000;
constexpr int kReplayMaxCount = 10000000;  // one wait or hold: some 46 hours at 60 frames a second
constexpr long long kReplayMaxScriptFrames = 100000000;  // the whole script

struct ReplayCommand {
    enum Kind { WAIT, HOLD, PRESS, DOWN, UP, SHOT, TRACE, EXPECT, FOCUS };
    Kind kind = WAIT;
    int line = 0;
    int frames = 0;
    std::vector<int> slots;  // game-key slots, for HOLD, PRESS, DOWN and UP
    std::vector<int> keys;   // raw SDL key codes (KEY_SPACE, KEY_p, ...), for HOLD, PRESS, DOWN, UP
    std::string arg;         // file for SHOT, field for EXPECT, lost/gained/iconified for FOCUS
    std::string value;       // expected value for EXPECT
};

// The trace's fields in their printed order, then those only `expect` reads (the pause and results panels,
// the game's continues and play time, and the settings file read back).
constexpr int kReplayTraceFieldCount = 44;
extern const char* const kReplayTraceFieldNames[kReplayTraceFieldCount];
bool replayTraceFieldKnown(const std::string& name);

// The game-key slot called `name` (LEFT, RIGHT, LONG_JUMP, ...), or -1.
int replaySlotByName(const std::string& name);

// The name of a game-key slot, "?" for no slot.
const char* replaySlotName(int slot);
// The SDL key code of a raw key name: KEY_ and a letter or digit in lower case, or KEY_SPACE, KEY_PAUSE,
// KEY_F1, KEY_F10; -1 otherwise.
int replayRawKeyByName(const std::string& name);
// The name a script gives a key outside the slots, or "" when a script cannot name it.
std::string replayRawKeyName(int key);

// Parses a whole script. On the first bad line returns false with "line N: ..." in `error` (a text over
// kReplayMaxScriptBytes is refused whole, without a line).
bool parseReplayScript(const std::string& text, std::vector<ReplayCommand>& out, std::string& error);

// Reads the script file: a regular file only (a folder, a pipe or a device is refused without waiting on
// it) of at most kReplayMaxScriptBytes bytes. False with a message naming the file.
bool replayReadScript(const char* path, std::string& text, std::string& error);

#endif
