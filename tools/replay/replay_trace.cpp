// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "replay_trace.h"

#include "zephrel.h"
#include "zephrel_config.h"

namespace {

std::string number(int value) { return value == TZephrelTrace::kNone ? "-" : std::to_string(value); }

// Fields `expect` reads that the trace line leaves out, besides the config.* ones: adding them to the line
// would change every trace the tests compare.
const char* const kNotPrinted[] = {"paused", "panel", "continues", "clock"};

bool printed(const std::string& name) {
    if (name.compare(0, 7, "config.") == 0) return false;
    for (const char* other : kNotPrinted)
        if (name == other) return false;
    return true;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> replayTraceFields(const TQVGame* game, long frame,
                                                                   const std::string& configPath) {
    TZephrelTrace t;
    const TQVScene* scene = game ? game->getScene() : nullptr;
    if (const auto* own = dynamic_cast<const TZephrelScene*>(scene)) own->describe(t);
    TZephrelConfig saved;
    const bool hasSaved = saved.read(configPath.c_str());
    auto savedNumber = [&](int v) { return hasSaved ? std::to_string(v) : std::string("-"); };
    return {
        {"frame", std::to_string(frame)},
        {"scene", t.scene.empty() ? "-" : t.scene},
        {"state", t.state.empty() ? "-" : t.state},
        {"screen", number(t.screen)},
        {"x", number(t.x)},
        {"y", number(t.y)},
        {"lives", number(t.lives)},
        {"t1", number(t.t1)},
        {"t2", number(t.t2)},
        {"visited", number(t.visited)},
        {"language", std::to_string(TZephrelGame::gi_idioma)},
        {"volume", std::to_string(TZephrelGame::gi_volume)},
        // Not printed on the trace line: the pause and results panels, the game's continues and play time,
        // and what the settings file holds now.
        {"paused", t.paused ? "1" : "0"},
        {"panel", t.panel.empty() ? "-" : t.panel},
        {"continues", number(t.continues)},
        {"clock", number(t.clock)},
        {"config.language", savedNumber(saved.ii_idioma)},
        {"config.previous-language", savedNumber(saved.ii_idiomaAnterior)},
        {"config.volume", savedNumber(saved.ii_volume)},
    };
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
