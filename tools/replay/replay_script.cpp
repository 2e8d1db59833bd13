// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "replay_script.h"

#include <SDL.h>

#include <cstdlib>
#include <sstream>

#include "tqvkeys.h"
#include "zephrel.h"

namespace {

static const char* const kSlotNames[GK_COUNT] = {"LEFT",  "RIGHT", "LONG_JUMP", "SHORT_JUMP", "ESCAPE",
                                                 "ENTER", "UP",    "DOWN",      "VOLUME_UP",  "VOLUME_DOWN"};

bool parseCount(const std::string& word, int& out) {
    if (word.empty() || word.size() > 9) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    out = std::atoi(word.c_str());
    return true;
}

bool parseKeys(const std::string& word, std::vector<int>& slots, std::vector<int>& keys, std::string& bad) {
    std::stringstream parts(word);
    std::string name;
    while (std::getline(parts, name, '+')) {
        const int slot = replaySlotByName(name);
        const int key = replayRawKeyByName(name);
        if (slot >= 0) {
            slots.push_back(slot);
        } else if (key >= 0) {
            keys.push_back(key);
        } else {
            bad = name;
            return false;
        }
    }
    if (slots.empty() && keys.empty()) bad = word;
    return !slots.empty() || !keys.empty();
}

}  // namespace

const char* replaySlotName(int slot) { return slot >= 0 && slot < GK_COUNT ? kSlotNames[slot] : "?"; }

int replaySlotByName(const std::string& name) {
    for (int slot = 0; slot < GK_COUNT; slot++)
        if (name == kSlotNames[slot]) return slot;
    return -1;
}

int replayRawKeyByName(const std::string& name) {
    static const struct {
        const char* name;
        int key;
    } kNamed[] = {{"KEY_SPACE", TQVKeys::SPACE},
                  {"KEY_PAUSE", TQVKeys::PAUSE},
                  {"KEY_F1", TQVKeys::F1},
                  {"KEY_F10", TQVKeys::F10}};
    for (const auto& k : kNamed)
        if (name == k.name) return k.key;
    if (name.size() == 5 && name.compare(0, 4, "KEY_") == 0) {
        const char c = name[4];
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return c;
    }
    return -1;
}

bool parseReplayScript(const std::string& text, std::vector<ReplayCommand>& out, std::string& error) {
    std::stringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); number++) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::stringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty()) continue;

        ReplayCommand c;
        c.line = number;
        const std::string& verb = words[0];
        const size_t args = words.size() - 1;
        std::string bad;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (verb == "wait") {
            c.kind = ReplayCommand::WAIT;
            if (args != 1 || !parseCount(words[1], c.frames)) return fail("usage: wait FRAMES");
        } else if (verb == "hold") {
            c.kind = ReplayCommand::HOLD;
            if (args != 2 || !parseCount(words[2], c.frames)) return fail("usage: hold KEYS FRAMES");
            if (!parseKeys(words[1], c.slots, c.keys, bad)) return fail("unknown key '" + bad + "'");
        } else if (verb == "press") {
            c.kind = ReplayCommand::PRESS;
            if (args != 1) return fail("usage: press KEYS");
            if (!parseKeys(words[1], c.slots, c.keys, bad)) return fail("unknown key '" + bad + "'");
        } else if (verb == "down" || verb == "up") {
            c.kind = verb == "down" ? ReplayCommand::DOWN : ReplayCommand::UP;
            if (args != 1) return fail("usage: " + verb + " KEYS");
            if (!parseKeys(words[1], c.slots, c.keys, bad)) return fail("unknown key '" + bad + "'");
        } else if (verb == "focus") {
            c.kind = ReplayCommand::FOCUS;
            if (args != 1 || (words[1] != "lost" && words[1] != "gained" && words[1] != "iconified"))
                return fail("usage: focus lost|gained|iconified");
            c.arg = words[1];
        } else if (verb == "shot") {
            c.kind = ReplayCommand::SHOT;
            if (args != 1) return fail("usage: shot FILE.png");
            c.arg = words[1];
        } else if (verb == "trace") {
            c.kind = ReplayCommand::TRACE;
            if (args != 0) return fail("usage: trace");
        } else if (verb == "expect") {
            c.kind = ReplayCommand::EXPECT;
            if (args != 2) return fail("usage: expect FIELD VALUE");
            c.arg = words[1];
            c.value = words[2];
        } else {
            return fail("unknown command '" + verb + "'");
        }
        out.push_back(c);
    }
    return true;
}
