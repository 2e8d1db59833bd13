// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "traza.h"

namespace {

// A field left at kNone prints as "-", so the sentinel value never shows up as a number in the
// line.
std::string numero(int value) { return value == TZephrelTrace::kNone ? "-" : std::to_string(value); }

}  // namespace

TZephrelTrace trazaEscena(const TQVGame* game) {
    TZephrelTrace t;
    const TQVScene* scene = game ? game->getScene() : nullptr;
    // With no game, or a scene that is not a TZephrelScene, the trace stays default-built.
    if (const auto* own = dynamic_cast<const TZephrelScene*>(scene)) own->describe(t);
    return t;
}

std::vector<std::pair<std::string, std::string>> trazaCampos(const TZephrelTrace& t, long frame) {
    return {
        {"frame", std::to_string(frame)},
        {"scene", t.scene.empty() ? "-" : t.scene},
        {"state", t.state.empty() ? "-" : t.state},
        {"screen", numero(t.screen)},
        {"x", numero(t.x)},
        {"y", numero(t.y)},
        {"lives", numero(t.lives)},
        {"t1", numero(t.t1)},
        {"t2", numero(t.t2)},
        {"visited", numero(t.visited)},
        {"language", std::to_string(TZephrelGame::gi_idioma)},
        {"volume", std::to_string(TZephrelGame::gi_volume)},
    };
}

std::string trazaLinea(const TQVGame* game, long frame) {
    std::string line;
    for (const auto& campo : trazaCampos(trazaEscena(game), frame)) {
        // A space goes only between fields, never before the first or after the last.
        if (!line.empty()) line += ' ';
        line += campo.first + '=' + campo.second;
    }
    return line;
}
