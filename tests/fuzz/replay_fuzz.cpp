// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Arbitrary bytes as a replay script. A script that parses holds only commands the driver can run as they
// are: counts within the limits, key slots that index the game's key table and raw keys the script can
// name, a known trace field for every expect, no more commands or frames than allowed. A script that does
// not parse says which line, one the script has. What parses, written out again, parses to the same
// commands.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "replay_script.h"
#include "zephrel.h"

namespace {

bool has(const std::string& s, const char* any) { return s.find_first_of(any) != std::string::npos; }

bool unique(const std::vector<int>& values) {
    for (size_t i = 0; i < values.size(); i++)
        for (size_t j = i + 1; j < values.size(); j++)
            if (values[i] == values[j]) return false;
    return true;
}

// The name the script gives a raw key; "" for a key it cannot name.
// Every raw key the parser gives must name back to itself.
std::string rawKeyName(int key) {
    const std::string name = replayRawKeyName(key);
    if (!name.empty() && replayRawKeyByName(name) != key) std::abort();
    return name;
}

std::string keysWord(const ReplayCommand& c) {
    std::string word;
    for (int slot : c.slots) word += std::string(word.empty() ? "" : "+") + replaySlotName(slot);
    for (int key : c.keys) word += (word.empty() ? "" : "+") + rawKeyName(key);
    return word;
}

// The command as a script line.
std::string written(const ReplayCommand& c) {
    switch (c.kind) {
        case ReplayCommand::WAIT:
            return "wait " + std::to_string(c.frames);
        case ReplayCommand::HOLD:
            return "hold " + keysWord(c) + " " + std::to_string(c.frames);
        case ReplayCommand::PRESS:
            return "press " + keysWord(c);
        case ReplayCommand::DOWN:
            return "down " + keysWord(c);
        case ReplayCommand::UP:
            return "up " + keysWord(c);
        case ReplayCommand::SHOT:
            return "shot " + c.arg;
        case ReplayCommand::TRACE:
            return "trace";
        case ReplayCommand::EXPECT:
            return "expect " + c.arg + " " + c.value;
        case ReplayCommand::FOCUS:
            return "focus " + c.arg;
    }
    std::abort();
}

bool same(const ReplayCommand& a, const ReplayCommand& b) {
    return a.kind == b.kind && a.frames == b.frames && a.slots == b.slots && a.keys == b.keys &&
           a.arg == b.arg && a.value == b.value;
}

// "line N: why" with N one of the script's lines.
void checkError(const std::string& error, const std::string& text) {
    if (text.size() > kReplayMaxScriptBytes) {
        if (error.compare(0, 20, "the script is larger") != 0) std::abort();
        return;
    }
    if (error.compare(0, 5, "line ") != 0) std::abort();
    size_t at = 5;
    long long line = 0;
    while (at < error.size() && error[at] >= '0' && error[at] <= '9' && at < 16)
        line = line * 10 + (error[at++] - '0');
    if (at == 5 || error.compare(at, 2, ": ") != 0 || error.size() <= at + 2) std::abort();
    long long lines = 1;
    for (char c : text) lines += c == '\n';
    if (line < 1 || line > lines) std::abort();
}

void checkCommands(const std::vector<ReplayCommand>& commands, const std::string& text) {
    if (commands.size() > (size_t)kReplayMaxCommands) std::abort();
    long long lines = 1;
    for (char c : text) lines += c == '\n';
    long long frames = 0;
    int lastLine = 0;
    for (const ReplayCommand& c : commands) {
        if (c.line <= lastLine || c.line > lines) std::abort();
        lastLine = c.line;
        const bool keyed = c.kind == ReplayCommand::HOLD || c.kind == ReplayCommand::PRESS ||
                           c.kind == ReplayCommand::DOWN || c.kind == ReplayCommand::UP;
        if (keyed != (!c.slots.empty() || !c.keys.empty())) std::abort();
        for (int slot : c.slots)
            if (slot < 0 || slot >= GK_COUNT) std::abort();
        for (int key : c.keys)
            if (key < 0 || key >= TZephrelConfig::kKeyCodes || rawKeyName(key).empty()) std::abort();
        if (!unique(c.slots) || !unique(c.keys)) std::abort();
        const bool counted = c.kind == ReplayCommand::WAIT || c.kind == ReplayCommand::HOLD;
        if (c.frames < 0 || c.frames > kReplayMaxCount || (!counted && c.frames != 0)) std::abort();
        switch (c.kind) {
            case ReplayCommand::SHOT:
                if (c.arg.empty() || has(c.arg, " \t\r\n#") || c.arg.find('\0') != std::string::npos)
                    std::abort();
                break;
            case ReplayCommand::FOCUS:
                if (c.arg != "lost" && c.arg != "gained" && c.arg != "iconified") std::abort();
                break;
            case ReplayCommand::EXPECT:
                if (!replayTraceFieldKnown(c.arg) || c.value.empty() || has(c.value, " \t\r\n#"))
                    std::abort();
                break;
            default:
                if (!c.arg.empty() || !c.value.empty()) std::abort();
        }
        frames += c.kind == ReplayCommand::PRESS ? 2 : c.kind == ReplayCommand::FOCUS ? 1 : c.frames;
    }
    if (frames > kReplayMaxScriptFrames) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text((const char*)data, size);
    std::vector<ReplayCommand> commands;
    std::string error;
    if (!parseReplayScript(text, commands, error)) {
        checkError(error, text);
        return 0;
    }
    if (!error.empty()) std::abort();
    checkCommands(commands, text);

    std::string again;
    for (const ReplayCommand& c : commands) again += written(c) + "\n";
    std::vector<ReplayCommand> reread;
    if (!parseReplayScript(again, reread, error) || reread.size() != commands.size()) std::abort();
    for (size_t i = 0; i < commands.size(); i++)
        if (!same(commands[i], reread[i]) || reread[i].line != (int)i + 1) std::abort();
    return 0;
}
