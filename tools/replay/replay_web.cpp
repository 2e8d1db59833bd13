// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The page's replay entry: the scripts of zephrel-replay run inside the real page, through the same frame
// and the same key queue as a player's keys, unpaced, a batch of frames each time the browser calls. The
// page collects the trace lines and takes the pictures; the browser tests compare both with the desktop.
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "replay_script.h"
#include "replay_trace.h"
#include "tesc_seleccion_idioma.h"
#include "web/qv_web.h"
#include "zephrel.h"

extern "C" void zephrel_web_key(int key, int down, int unicode);
extern "C" long zephrel_web_frames();

namespace {

EM_JS(void, pageTrace, (const char* line), { Module.zephrelReplayTrace(UTF8ToString(line)); });
EM_JS(void, pageShot, (const char* name), { Module.zephrelReplayShot(UTF8ToString(name)); });
EM_JS(void, pageReplayEnd, (int status, const char* message),
      { Module.zephrelReplayEnd(status, UTF8ToString(message)); });

struct Replay {
    std::vector<ReplayCommand> commands;
    size_t next = 0;
    // Frames still to run for the current command, and what follows them.
    int framesLeft = 0;
    bool releaseAfter = false;
    bool extraFrame = false;
    bool traceEveryFrame = false;
    long frame = 0;
};

Replay* go_replay = nullptr;

TQVGame* game() { return TQVGame::getCurrentGame(); }

std::vector<std::pair<std::string, std::string>> fields() {
    return replayTraceFields(game(), go_replay->frame, TZephrelGame::gs_configPath.c_str());
}

// The command's game keys and raw keys, queued as the page queues a player's.
void pushKeys(const ReplayCommand& c, bool down) {
    for (int slot : c.slots) zephrel_web_key(TZephrelGame::ga_GameKeys[slot], down ? 1 : 0, 0);
    for (int key : c.keys) zephrel_web_key(key, down ? 1 : 0, 0);
}

// What the browser's SDL gives when the page loses the keyboard ("lost") or is hidden ("iconified").
void pushFocus(const std::string& what) {
    if (what == "gained") return;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.type = SDL_WINDOWEVENT;
    e.window.event = what == "iconified" ? SDL_WINDOWEVENT_HIDDEN : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

void runOneFrame() {
    game()->runFrame();
    go_replay->frame++;
    if (go_replay->traceEveryFrame) pageTrace(replayTraceLine(fields()).c_str());
}

void end(int status, const std::string& message) {
    pageReplayEnd(status, message.c_str());
    delete go_replay;
    go_replay = nullptr;
}

// A player's game watched (the browser tests play the page as a player and compare with the desktop): a
// trace line after every frame of the paced loop, numbered from the watch's start.
long gl_watchFrame = 0;

void watchFrame() {
    gl_watchFrame++;
    pageTrace(replayTraceLine(replayTraceFields(game(), gl_watchFrame, TZephrelGame::gs_configPath.c_str()))
                  .c_str());
}

// Runs up to `budget` frames; false once the script has ended (or the game did).
bool step(int budget) {
    Replay& r = *go_replay;
    while (budget > 0) {
        if (TQVGame::ci_endgame) {
            end(0, r.next < r.commands.size() ? "the game ended before the script" : "");
            return false;
        }
        if (r.framesLeft > 0) {
            runOneFrame();
            r.framesLeft--;
            budget--;
            if (r.framesLeft == 0 && r.releaseAfter) {
                pushKeys(r.commands[r.next - 1], false);
                r.releaseAfter = false;
                if (r.extraFrame) {
                    r.extraFrame = false;
                    r.framesLeft = 1;
                }
            }
            continue;
        }
        if (r.next >= r.commands.size()) {
            end(0, "");
            return false;
        }
        const ReplayCommand& c = r.commands[r.next++];
        switch (c.kind) {
            case ReplayCommand::WAIT:
                r.framesLeft = c.frames;
                break;
            case ReplayCommand::HOLD:
            case ReplayCommand::PRESS:
                pushKeys(c, true);
                r.framesLeft = c.kind == ReplayCommand::PRESS ? 1 : c.frames;
                r.releaseAfter = true;
                r.extraFrame = c.kind == ReplayCommand::PRESS;
                if (r.framesLeft == 0) {
                    pushKeys(c, false);
                    r.releaseAfter = false;
                }
                break;
            case ReplayCommand::DOWN:
            case ReplayCommand::UP:
                pushKeys(c, c.kind == ReplayCommand::DOWN);
                break;
            case ReplayCommand::FOCUS:
                // As the desktop's driver: the event, then one frame that drains it.
                pushFocus(c.arg);
                r.framesLeft = 1;
                r.releaseAfter = false;
                break;
            case ReplayCommand::SHOT:
                pageShot(c.arg.c_str());
                break;
            case ReplayCommand::TRACE:
                pageTrace(replayTraceLine(fields()).c_str());
                break;
            case ReplayCommand::EXPECT: {
                std::string got;
                if (!replayTraceField(fields(), c.arg, got)) {
                    end(2, "line " + std::to_string(c.line) + ": no trace field '" + c.arg + "'");
                    return false;
                }
                if (got != c.value) {
                    end(1, "line " + std::to_string(c.line) + ": expected " + c.arg + "=" + c.value +
                               ", got " + got);
                    return false;
                }
                break;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" {

// Starts a replay of `script` on the game that has just started (before its first frame): seeded as
// zephrel-replay --seed does, tracing every frame when asked. False when the script does not parse.
EMSCRIPTEN_KEEPALIVE int zephrel_web_replay(const char* script, int seed, int traceEveryFrame) {
    std::vector<ReplayCommand> commands;
    std::string error;
    if (game() == nullptr || !parseReplayScript(script, commands, error)) {
        pageReplayEnd(2, error.c_str());
        return 0;
    }
    if (seed >= 0) {
        TQVRandom::setSeed((unsigned)seed);
        TESC_Seleccion_Idioma* language = new TESC_Seleccion_Idioma();
        if (!game()->setScene(language, nullptr, true)) delete language;
    }
    delete go_replay;
    go_replay = new Replay();
    go_replay->commands = commands;
    go_replay->traceEveryFrame = traceEveryFrame != 0;
    qvweb::setFrameDriver(step);
    return 1;
}

// Watches the game that has just started (before its first frame), seeded as zephrel-replay --seed does:
// the player's keys play it at the page's pace, and every frame is traced.
EMSCRIPTEN_KEEPALIVE void zephrel_web_watch(int seed) {
    if (game() == nullptr) return;
    TQVRandom::setSeed((unsigned)seed);
    TESC_Seleccion_Idioma* language = new TESC_Seleccion_Idioma();
    if (!game()->setScene(language, nullptr, true)) delete language;
    gl_watchFrame = 0;
    qvweb::setFrameObserver(watchFrame);
}

// The current trace line and the pause panel: what the page shows of the game when asked (the tests read
// it after a reload, and while the page is away).
EMSCRIPTEN_KEEPALIVE const char* zephrel_web_status() {
    static std::string line;
    const auto fields = replayTraceFields(game(), zephrel_web_frames(), TZephrelGame::gs_configPath.c_str());
    line = replayTraceLine(fields);
    // Besides the trace line, what the browser tests wait for: the pause panel, the controls page's line
    // and its wait for a key.
    for (const char* name : {"paused", "page", "waiting"}) {
        std::string value;
        if (replayTraceField(fields, name, value)) line += std::string(" ") + name + "=" + value;
    }
    return line.c_str();
}

}  // extern "C"
