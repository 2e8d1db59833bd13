// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "replay_trace.h"

#include <SDL.h>

#include <string>

#include "replay_script.h"
#include "traza.h"
#include "zephrel.h"
#include "zephrel_config.h"

namespace {

std::string number(int value) { return value == TZephrelTrace::kNone ? "-" : std::to_string(value); }

// SDL's name of a slot's key, one word (its spaces as '_') so that a script's expect can name it.
std::string keyName(int slot) {
    std::string name = SDL_GetKeyName((SDLKey)TZephrelGame::ga_GameKeys[(size_t)slot]);
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

// The pad buttons giving a slot's key, by number, joined by ','; "-" for none.
std::string padButtons(int slot) {
    std::string text;
    for (int b : TZephrelGame::botonesRanura(slot)) text += (text.empty() ? "" : ",") + std::to_string(b);
    return text.empty() ? "-" : text;
}

// Fields `expect` reads that the trace line leaves out, besides the config.* ones: adding them to the line
// would change every trace the tests compare.
const char* const kNotPrinted[] = {"paused",  "panel",      "continues", "clock",     "page",
                                   "waiting", "volume-bar", "mute",      "start-menu"};

bool printed(const std::string& name) {
    for (const char* prefix : {"config.", "key.", "pad."})
        if (name.compare(0, std::char_traits<char>::length(prefix), prefix) == 0) return false;
    for (const char* other : kNotPrinted)
        if (name == other) return false;
    return true;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> replayTraceFields(const TQVGame* game, long frame,
                                                                   const std::string& configPath) {
    const TZephrelTrace t = trazaEscena(game);
    TZephrelConfig saved;
    const bool hasSaved = saved.read(configPath.c_str());
    auto savedNumber = [&](int v) { return hasSaved ? std::to_string(v) : std::string("-"); };
    const auto* zephrel = dynamic_cast<const TZephrelGame*>(game);
    // The printed fields are the game's own trace line (the one a demo hashes); then, in the order of
    // kReplayTraceFieldNames, those only `expect` reads.
    std::vector<std::pair<std::string, std::string>> fields = trazaCampos(t, frame);
    const std::string values[] = {
        // Not printed on the trace line: the pause and results panels, the game's continues and play time,
        // and what the settings file holds now.
        t.paused ? "1" : "0",
        t.panel.empty() ? "-" : t.panel,
        number(t.continues),
        number(t.clock),
        savedNumber(saved.ii_idioma),
        savedNumber(saved.ii_idiomaAnterior),
        savedNumber(saved.ii_volume),
        number(t.page),
        t.waiting ? "1" : "0",
        zephrel != nullptr && zephrel->barraVolumenVisible() ? "1" : "0",
        TZephrelGame::gb_mudo ? "1" : "0",
        zephrel != nullptr && zephrel->io_escritorio.ib_empezarEnMenu ? "1" : "0",
        keyName(0),
        keyName(1),
        keyName(2),
        keyName(3),
        keyName(4),
        keyName(5),
        keyName(6),
        keyName(7),
        keyName(8),
        keyName(9),
        padButtons(0),
        padButtons(1),
        padButtons(2),
        padButtons(3),
        padButtons(4),
        padButtons(5),
        padButtons(6),
        padButtons(7),
        padButtons(8),
        padButtons(9),
    };
    static_assert(sizeof values / sizeof values[0] + 12 == kReplayTraceFieldCount, "every field named");
    for (const std::string& value : values) fields.emplace_back(kReplayTraceFieldNames[fields.size()], value);
    return fields;
}

std::string replayTraceLine(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string line;
    for (const auto& field : fields) {
        if (!printed(field.first)) continue;
        if (!line.empty()) line += ' ';
        line += field.first + '=' + field.second;
    }
    return line;
}

bool replayTraceField(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& name,
                      std::string& value) {
    for (const auto& field : fields) {
        if (field.first != name) continue;
        value = field.second;
        return true;
    }
    return false;
}
