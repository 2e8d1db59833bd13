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
#include <SDL.h>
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
    bool keepWorst = false, firstFrame = false;
    long idleFrames = -1;
    std::vector<std::string> reports;
};

int usage() {
    std::cerr << "usage: zephrel-bench [--seed N] [--start normal|infinite-lives|harmless] [--handheld-scene]"
                 " [--callgrind-out BASE [--keep-worst]] [--records FILE] SCRIPT\n"
                 "       zephrel-bench --frames N | --first-frame | --report FILE...\n";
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
    return modes == 1;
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
        const TQVScene* before = io_game->getScene();
        if (counting()) CALLGRIND_TOGGLE_COLLECT;
        io_game->runFrame();
        if (counting()) {
            CALLGRIND_TOGGLE_COLLECT;
            CALLGRIND_DUMP_STATS;
        }
        il_frames++;
        if (counting()) pf_record();
        return io_game->getScene() == before;
    }

    long frames() const { return il_frames; }
    bool counting() const { return !io_o.callgrindBase.empty(); }
    const std::vector<BenchFrame>& recorded() const { return ia_frames; }
    bool failed() const { return ib_failed; }

    int play(const std::vector<ReplayCommand>& commands) {
        size_t next = 0;
        for (; next < commands.size() && !TQVGame::ci_endgame && !ib_failed; next++) {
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
        for (int i = 0; i < n && !TQVGame::ci_endgame && !ib_failed; i++) frame();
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
