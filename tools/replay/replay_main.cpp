// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// zephrel-replay [--seed N] [--start normal|infinite-lives|harmless] [--trace] [--frames-per-second]
//               [--player-settings] [--handheld-scene] SCRIPT
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "replay_driver.h"
#include "replay_script.h"

namespace {

int usage() {
    std::cerr << "usage: zephrel-replay [--seed N] [--start normal|infinite-lives|harmless] [--trace]"
                 " [--frames-per-second] [--player-settings] [--handheld-scene] SCRIPT\n";
    return ReplayDriver::USAGE;
}

}  // namespace

int main(int argc, char** argv) {
    ReplayOptions options;
    const char* scriptPath = nullptr;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            const unsigned long seed = std::strtoul(argv[++i], &end, 10);
            if (*argv[i] == '\0' || *end != '\0') return usage();
            options.hasSeed = true;
            options.seed = (unsigned)seed;
        } else if (arg == "--start" && i + 1 < argc) {
            options.start = argv[++i];
            if (options.start != "normal" && options.start != "infinite-lives" && options.start != "harmless")
                return usage();
        } else if (arg == "--trace") {
            options.traceEveryFrame = true;
        } else if (arg == "--frames-per-second") {
            options.printRate = true;
        } else if (arg == "--handheld-scene") {
            options.handheldScene = true;
        } else if (arg == "--player-settings") {
            options.playerSettings = true;
        } else if (!arg.empty() && arg[0] != '-' && scriptPath == nullptr) {
            scriptPath = argv[i];
        } else {
            return usage();
        }
    }
    if (scriptPath == nullptr) return usage();

    std::ifstream file(scriptPath);
    if (!file) {
        std::cerr << "zephrel-replay: cannot read " << scriptPath << '\n';
        return ReplayDriver::USAGE;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::vector<ReplayCommand> commands;
    std::string error;
    if (!parseReplayScript(text.str(), commands, error)) {
        std::cerr << "zephrel-replay: " << scriptPath << ": " << error << '\n';
        return ReplayDriver::USAGE;
    }

    ReplayDriver driver(options);
    if (!driver.start(error)) {
        std::cerr << "zephrel-replay: " << error << '\n';
        return ReplayDriver::FAILED;
    }
    return driver.run(commands);
}
