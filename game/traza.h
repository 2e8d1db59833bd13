// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The trace line of the game as it stands after a frame: what the headless driver prints, and what a demo
// hashes frame by frame to prove that a run was played the same wherever it is watched.
#ifndef TRAZA_H
#define TRAZA_H

#include <string>
#include <utility>
#include <vector>

#include "zephrel.h"

// What the current scene says of itself (nothing when there is no game scene).
TZephrelTrace trazaEscena(const TQVGame* game);
// The printed fields in their order: frame, scene, state, screen, x, y, lives, t1, t2, visited, language,
// volume ("-" for what the scene leaves out).
std::vector<std::pair<std::string, std::string>> trazaCampos(const TZephrelTrace& t, long frame);
// Those fields as one line: "frame=48 scene=language state=still ...".
std::string trazaLinea(const TQVGame* game, long frame);

#endif
