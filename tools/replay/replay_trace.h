// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// One trace line of the game as it stands: shared by zephrel-replay and the page's replay entry, so the
// desktop and the browser print the very same fields.
#ifndef REPLAY_TRACE_H
#define REPLAY_TRACE_H

#include <string>
#include <utility>
#include <vector>

class TQVGame;

// The trace fields in their printed order, then the config.* fields read back from the settings file.
std::vector<std::pair<std::string, std::string>> replayTraceFields(const TQVGame* game, long frame,
                                                                   const std::string& configPath);
// The printed fields (not config.*) as one line: "frame=48 scene=language ...".
std::string replayTraceLine(const std::vector<std::pair<std::string, std::string>>& fields);
// The value of the field `name` (printed or not), for `expect`; false when there is no such field.
bool replayTraceField(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& name,
                      std::string& value);

#endif
