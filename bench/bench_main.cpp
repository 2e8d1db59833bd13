// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// zephrel-bench: the real game headless and unpaced, frame by frame, with what each frame cost.
//   zephrel-bench [--seed N] [--start V] [--handheld-scene] [--callgrind-out BASE [--keep-worst]] [--records
//   FILE] SCRIPT
//       plays a replay script; under callgrind (started with --collect-atstart=no --separate-threads=yes
//       --callgrind-out-file=BASE) it counts the instructions of every frame of the main thread, and prints
//       the table of states and screens (and appends the frames to FILE)
//   zephrel-bench --frames N      N idle frames from the start, then the unpaced rate
//   zephrel-bench --first-frame   milliseconds from entry to the first painted frame
//   zephrel-bench --report FILE...  the table and the verdicts over recorded frames
//   zephrel-bench --paced SECONDS [--full-screen] SCRIPT
//       plays the script (the winning route) with the game's own pacing in a real window: SECONDS of the
//       idle menu, then SECONDS of play, each after a second to settle; prints the process's CPU time of each
#include <SDL.h>
#include <sys/resource.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench_frames.h"
#include "replay_driver.h"
#include "replay_script.h"
#include "tqvgame.h"
#include "zephrel.h"

namespace {

using Clock = std::chrono::steady_clock;

struct BenchOptions {
    ReplayOptions replay;
    std::string script, callgrindBase, records;
    bool keepWorst = false, firstFrame = false, fullScreen = false;
    long idleFrames = -1;
    double pacedSeconds = 0;
    std::vector<std::string> reports;
};

int usage() {
    std::cerr << "usage: zephrel-bench [--seed N] [--start normal|infinite-lives|harmless] [--handheld-scene]"
                 " [--callgrind-out BASE [--keep-worst]] [--records FILE] SCRIPT\n"
                 "       zephrel-bench --frames N | --first-frame | --report FILE...\n"
                 "       zephrel-bench [--seed N] [--start V] --paced SECONDS [--full-screen] SCRIPT\n";
    return 2;
}

bool parseArgs(int argc, char** argv, BenchOptions& o) {
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        if (arg == "--seed" && more) {
            o.replay.hasSeed = true;
            o.replay.seed = (unsigned)std::strtoul(argv[++i], nullptr, 10);
        } else if (arg == "--start" && more) {
            o.replay.start = argv[++i];
        } else if (arg == "--callgrind-out" && more) {
            o.callgrindBase = argv[++i];
        } else if (arg == "--handheld-scene") {
            o.replay.handheldScene = true;
        } else if (arg == "--keep-worst") {
            o.keepWorst = true;
        } else if (arg == "--records" && more) {
            o.records = argv[++i];
        } else if (arg == "--frames" && more) {
            o.idleFrames = std::strtol(argv[++i], nullptr, 10);
            if (o.idleFrames <= 0) return false;
        } else if (arg == "--paced" && more) {
            o.pacedSeconds = std::atof(argv[++i]);
            if (o.pacedSeconds <= 0) return false;
        } else if (arg == "--full-screen") {
            o.fullScreen = true;
        } else if (arg == "--first-frame") {
            o.firstFrame = true;
        } else if (arg == "--report") {
            while (i + 1 < argc) o.reports.push_back(argv[++i]);
            if (o.reports.empty()) return false;
        } else if (!arg.empty() && arg[0] != '-' && o.script.empty()) {
            o.script = arg;
        } else {
            return false;
        }
    }
    const int modes = !o.script.empty() + (o.idleFrames > 0) + o.firstFrame + !o.reports.empty();
    if (o.fullScreen && o.pacedSeconds <= 0) return false;
    if (o.pacedSeconds > 0 && (o.script.empty() || !o.callgrindBase.empty())) return false;
    return modes == 1;
}

// The CPU time of the whole process (every thread) so far.
double cpuMillis() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// The state the game scene reports ("language" on the language screen), without reading the settings file
// as the full trace does.
std::string stateOf(const TQVGame* game) {
    TZephrelTrace t;
    if (const auto* own = dynamic_cast<const TZephrelScene*>(game->getScene())) own->describe(t);
    return benchStateName(t.scene, t.state);
}

// Plays the game frame by frame, labelling each frame and, under callgrind, counting it.
class Bench {
  public:
    explicit Bench(const BenchOptions& o) : io_o(o) {}

    bool start(ReplayDriver& driver, std::string& error) {
        if (!driver.start(error)) return false;
        io_driver = &driver;
        io_game = TQVGame::getCurrentGame();
        return true;
    }

    // One frame; true when it painted (a scene take-over paints nothing).
    bool frame() {
        const Uint32 deadline = SDL_GetTicks() + io_game->getFrameMillis();
        const TQVScene* before = io_game->getScene();
        if (counting()) CALLGRIND_TOGGLE_COLLECT;
        io_game->runFrame();
        if (counting()) {
            CALLGRIND_TOGGLE_COLLECT;
            CALLGRIND_DUMP_STATS;
        }
        il_frames++;
        if (counting()) pf_record();
        const bool painted = io_game->getScene() == before;
        if (paced()) {
            // The game's own loop: a late frame starts the next at once.
            const int wait = (int)(deadline - SDL_GetTicks());
            if (wait > 0) SDL_Delay(wait);
            pf_meter();
        }
        return painted;
    }

    long frames() const { return il_frames; }
    bool counting() const { return !io_o.callgrindBase.empty(); }
    bool paced() const { return io_o.pacedSeconds > 0; }
    // True once both paced spans are measured.
    bool measured() const { return ii_phase == DONE; }
    const std::vector<BenchFrame>& recorded() const { return ia_frames; }
    bool failed() const { return ib_failed; }

    int play(const std::vector<ReplayCommand>& commands) {
        size_t next = 0;
        for (; next < commands.size() && !TQVGame::ci_endgame && !ib_failed && !measured(); next++) {
            const ReplayCommand& c = commands[next];
            if (!c.keys.empty()) {
                std::cerr << "zephrel-bench: line " << c.line << ": benchmarks press game-key slots only\n";
                return 2;
            }
            switch (c.kind) {
                case ReplayCommand::WAIT:
                    pf_frames(c.frames);
                    break;
                case ReplayCommand::HOLD:
                case ReplayCommand::PRESS:
                    pf_keys(c.slots, true);
                    pf_frames(c.kind == ReplayCommand::PRESS ? 1 : c.frames);
                    pf_keys(c.slots, false);
                    if (c.kind == ReplayCommand::PRESS) pf_frames(1);
                    break;
                case ReplayCommand::DOWN:
                case ReplayCommand::UP:
                    pf_keys(c.slots, c.kind == ReplayCommand::DOWN);
                    break;
                case ReplayCommand::FOCUS:
                    // The window's focus is the desktop tests' business: its frame runs without the event.
                    pf_frames(1);
                    break;
                case ReplayCommand::TRACE:
                    std::cout << io_driver->traceLine() << '\n';
                    break;
                case ReplayCommand::EXPECT:
                    // The route checks where the hero is: a benchmark of a game that went astray is
                    // worthless.
                    for (const auto& field : io_driver->traceFields())
                        if (field.first == c.arg && field.second != c.value) {
                            std::cerr << "zephrel-bench: line " << c.line << ": expected " << c.arg << '='
                                      << c.value << ", got " << field.second << '\n';
                            return 1;
                        }
                    break;
                case ReplayCommand::SHOT:
                    break;  // pictures are not part of a frame's cost
            }
        }
        return ib_failed ? 3 : 0;
    }

  private:
    void pf_frames(int n) {
        for (int i = 0; i < n && !TQVGame::ci_endgame && !ib_failed && !measured(); i++) frame();
    }

    // The paced measurement: once the menu shows, the script waits while the idle menu is measured; once
    // play begins, the script goes on while its play is measured.
    void pf_meter() {
        if (ii_phase == WAIT_MENU && stateOf(io_game) == "menu") {
            ii_phase = MENU;
            pf_span("menu");
            ii_phase = WAIT_PLAY;
        } else if (ii_phase == WAIT_PLAY && stateOf(io_game) == "play") {
            ii_phase = SETTLE_PLAY;
            iu_spanStart = SDL_GetTicks();
        } else if (ii_phase == SETTLE_PLAY && SDL_GetTicks() - iu_spanStart >= 1000) {
            ii_phase = PLAY;
            iu_spanStart = SDL_GetTicks();
            id_cpuStart = cpuMillis();
            il_spanFrames = il_frames;
        } else if (ii_phase == PLAY && SDL_GetTicks() - iu_spanStart >= io_o.pacedSeconds * 1000) {
            pf_print("play");
            ii_phase = DONE;
        }
    }

    // A second to settle, then the measured seconds, all on idle frames.
    void pf_span(const char* name) {
        const Uint32 settle = SDL_GetTicks();
        while (SDL_GetTicks() - settle < 1000 && !TQVGame::ci_endgame) frame();
        iu_spanStart = SDL_GetTicks();
        id_cpuStart = cpuMillis();
        il_spanFrames = il_frames;
        while (SDL_GetTicks() - iu_spanStart < io_o.pacedSeconds * 1000 && !TQVGame::ci_endgame) frame();
        pf_print(name);
    }

    void pf_print(const char* name) {
        const double cpu = cpuMillis() - id_cpuStart;
        const double seconds = (SDL_GetTicks() - iu_spanStart) / 1000.0;
        std::printf("%s cpu-ms=%.1f seconds=%.2f frames=%ld state=%s\n", name, cpu, seconds,
                    il_frames - il_spanFrames, stateOf(io_game).c_str());
        std::fflush(stdout);
    }

    void pf_keys(const std::vector<int>& slots, bool down) {
        for (int slot : slots) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.type = e.type;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = (SDLKey)TZephrelGame::ga_GameKeys[slot];
            SDL_PushEvent(&e);
        }
    }

    // Reads the figure of the dump just written for the main thread; keeps the dearest frame of each label
    // for per-function profiling and removes the rest.
    void pf_record() {
        il_dumps++;
        const std::string part = io_o.callgrindBase + "." + std::to_string(il_dumps);
        const std::string main = part + "-01";
        long cost = -1;
        {
            std::ifstream in(main);
            std::string line;
            while (std::getline(in, line))
                if (line.compare(0, 8, "summary:") == 0) cost = std::atol(line.c_str() + 8);
        }
        for (int t = 2; t < 10; t++) std::remove((part + "-0" + std::to_string(t)).c_str());
        if (cost < 0) {
            std::cerr << "zephrel-bench: no callgrind figure in " << main
                      << " (run under valgrind --tool=callgrind --collect-atstart=no --separate-threads=yes"
                         " --callgrind-out-file="
                      << io_o.callgrindBase << ")\n";
            ib_failed = true;
            return;
        }

        std::map<std::string, std::string> t;
        for (const auto& field : io_driver->traceFields()) t[field.first] = field.second;
        BenchFrame f;
        const std::string state = benchStateName(t["scene"], t["state"]);
        f.screen = state == "play" || state == "tour" ? t["screen"] : "-";
        f.state = state;
        // Frames that set a state or a screen up are told apart from the steady ones: the game scene reads
        // its whole map whenever it starts or the menu opens, and every new screen is read and its
        // background built in the frame that enters it.
        if (io_game->getScene() != io_lastScene ||
            (state == "menu" && !is_lastState.empty() && is_lastState != "menu"))
            f.state = "load-" + state;
        else if (state != is_lastState || f.screen != is_lastScreen)
            f.state = "enter-" + state;
        if (f.state != state && (state == "play" || state == "tour")) f.screen = "-";
        is_lastState = state;
        is_lastScreen = state == "play" || state == "tour" ? t["screen"] : "-";
        io_lastScene = io_game->getScene();
        f.cost = cost;
        ia_frames.push_back(f);

        const std::string key = f.state + "-" + (f.screen == "-" ? "x" : f.screen);
        if (io_o.keepWorst && cost > worst[key]) {
            worst[key] = cost;
            std::rename(main.c_str(), (io_o.callgrindBase + ".worst-" + key).c_str());
        } else {
            std::remove(main.c_str());
        }
    }

    const BenchOptions& io_o;
    ReplayDriver* io_driver = nullptr;
    TQVGame* io_game = nullptr;
    long il_frames = 0, il_dumps = 0;
    bool ib_failed = false;
    enum Phase { WAIT_MENU, MENU, WAIT_PLAY, SETTLE_PLAY, PLAY, DONE };
    Phase ii_phase = WAIT_MENU;
    Uint32 iu_spanStart = 0;
    double id_cpuStart = 0;
    long il_spanFrames = 0;
    std::string is_lastState, is_lastScreen;
    const TQVScene* io_lastScene = nullptr;
    std::map<std::string, long> worst;
    std::vector<BenchFrame> ia_frames;
};

int report(const std::vector<std::string>& files) {
    std::vector<BenchFrame> frames;
    for (const std::string& name : files) {
        std::ifstream in(name);
        std::string error;
        if (!in || !benchReadRecords(in, frames, error)) {
            std::cerr << "zephrel-bench: " << name << ": " << (in ? error : "cannot read") << '\n';
            return 2;
        }
    }
    benchReport(std::cout, frames);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point entry = Clock::now();
    BenchOptions o;
    if (!parseArgs(argc, argv, o)) return usage();
    if (!o.reports.empty()) return report(o.reports);
    if (!o.callgrindBase.empty() && !RUNNING_ON_VALGRIND) {
        std::cerr << "zephrel-bench: --callgrind-out needs the program to run under callgrind\n";
        return 2;
    }

    std::vector<ReplayCommand> commands;
    std::string error;
    if (!o.script.empty()) {
        std::ifstream file(o.script);
        std::stringstream text;
        text << file.rdbuf();
        if (!file || !parseReplayScript(text.str(), commands, error)) {
            std::cerr << "zephrel-bench: " << o.script << ": " << (file ? error : "cannot read") << '\n';
            return 2;
        }
    }

    ReplayDriver driver(o.replay);
    Bench bench(o);
    if (!bench.start(driver, error)) {
        std::cerr << "zephrel-bench: " << error << '\n';
        return 3;
    }

    if (o.firstFrame) {
        while (!bench.frame() && bench.frames() < 100) {
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - entry).count();
        std::printf("first-frame-ms=%.1f frames=%ld\n", ms, bench.frames());
        return 0;
    }
    if (o.idleFrames > 0) {
        const Clock::time_point began = Clock::now();
        for (long i = 0; i < o.idleFrames && !TQVGame::ci_endgame; i++) bench.frame();
        const double s = std::chrono::duration<double>(Clock::now() - began).count();
        std::printf("frames=%ld seconds=%.3f frames-per-second=%.1f\n", bench.frames(), s,
                    s > 0 ? bench.frames() / s : 0.0);
        return 0;
    }

    if (o.pacedSeconds > 0) {
        if (o.fullScreen) static_cast<TZephrelGame*>(TQVGame::getCurrentGame())->showFullScreen(true);
        const SDL_Surface* display = TQVGame::RealScreen;
        std::printf("display depth=%d size=%dx%d picture-depth=%d\n",
                    display ? display->format->BitsPerPixel : 0, display ? display->w : 0,
                    display ? display->h : 0, TQVGame::getCurrentGame()->getScreenDepth());
        const int status = bench.play(commands);
        if (!bench.measured()) {
            std::cerr << "zephrel-bench: the script ended before the menu and play were measured\n";
            return status ? status : 1;
        }
        return status;
    }

    const int status = bench.play(commands);
    if (bench.counting()) {
        if (!o.records.empty()) {
            std::ofstream out(o.records, std::ios::app);
            for (const BenchFrame& f : bench.recorded()) benchWriteRecord(out, f);
        }
        benchReport(std::cout, bench.recorded());
    } else {
        std::printf("frames=%ld\n", bench.frames());
    }
    return status;
}
