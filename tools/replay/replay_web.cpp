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
#include "replay_stepper.h"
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

// The page's side of a replay: keys queued as the page queues a player's, the browser SDL's focus events, the
// page's pictures and trace.
class PageReplay : public ReplayPlatform {
  public:
    bool pushKeys(const ReplayCommand& c, bool down, std::string&) override {
        for (int slot : c.slots) zephrel_web_key(TZephrelGame::ga_GameKeys[slot], down ? 1 : 0, 0);
        for (int key : c.keys) zephrel_web_key(key, down ? 1 : 0, 0);
        return true;
    }

    // What the browser's SDL gives when the page loses the keyboard ("lost") or is hidden ("iconified").
    void pushFocus(const std::string& what) override {
        if (what == "gained") return;
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.type = SDL_WINDOWEVENT;
        e.window.event = what == "iconified" ? SDL_WINDOWEVENT_HIDDEN : SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
    }

    bool shot(const std::string& file, std::string&) override {
        pageShot(file.c_str());
        return true;
    }

    void trace(const std::string& line) override { pageTrace(line.c_str()); }
};

PageReplay go_page;
ReplayStepper* go_replay = nullptr;

TQVGame* game() { return TQVGame::getCurrentGame(); }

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
    if (go_replay->step(budget)) return true;
    std::string message = go_replay->message();
    if (go_replay->status() == ReplayStepper::OK && go_replay->commandsLeft() > 0)
        message = "the game ended before the script";
    pageReplayEnd(go_replay->status(), message.c_str());
    delete go_replay;
    go_replay = nullptr;
    return false;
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
    go_replay = new ReplayStepper(commands, game(), TZephrelGame::gs_configPath.c_str(), go_page);
    go_replay->traceEveryFrame(traceEveryFrame != 0);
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
