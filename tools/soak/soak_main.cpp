// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// zephrel-soak [--seed N] [--frames N] [--warmup N] [--sample-every N] [--max-growth-kb N]
//              [--start normal|infinite-lives|harmless] [--quiet]
#include <cstdlib>
#include <iostream>
#include <string>

#include "replay_driver.h"
#include "soak_player.h"

namespace {

// Prints the usage text and returns 2, the exit status for any bad argument; a failed game start
// returns 3 instead, and a finished run returns the player's 0 or 1.
int usage() {
    std::cerr << "usage: zephrel-soak [--seed N] [--frames N] [--warmup N] [--sample-every N]"
                 " [--max-growth-kb N] [--start normal|infinite-lives|harmless] [--quiet]\n";
    return 2;
}

// Accepts only a whole, non-negative base-10 number. Empty text fails, and so does text with
// anything after the digits: for "12k", `end` stops at 'k'. "-5" parses but is then rejected as
// negative.
bool number(const char* text, long& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < 0) return false;
    out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    SoakOptions soak;
    ReplayOptions replay;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        long value = 0;
        // An option that needs a value but comes last in argv falls through to the final else, so
        // usage is printed.
        const bool hasValue = i + 1 < argc;
        if (arg == "--quiet") {
            soak.quiet = true;
        } else if (arg == "--start" && hasValue) {
            replay.start = argv[++i];
            if (replay.start != "normal" && replay.start != "infinite-lives" && replay.start != "harmless")
                return usage();
        } else if (hasValue && number(argv[i + 1], value) &&
                   (arg == "--seed" || arg == "--frames" || arg == "--warmup" || arg == "--sample-every" ||
                    arg == "--max-growth-kb")) {
            i++;
            if (arg == "--seed") soak.seed = (unsigned)value;
            if (arg == "--frames") soak.frames = value;
            if (arg == "--warmup") soak.warmup = value;
            // Zero is raised to 1 because the player samples memory on frames where `il_frame %
            // sampleEvery` is 0, and a modulo by zero would be undefined.
            if (arg == "--sample-every") soak.sampleEvery = value > 0 ? value : 1;
            if (arg == "--max-growth-kb") soak.maxGrowthKb = value;
        } else {
            return usage();
        }
    }
    // The game's own random source takes the same seed, so a run can be repeated frame for frame.
    replay.hasSeed = true;
    replay.seed = soak.seed;

    // The driver must be started before the player is made, since SoakPlayer::run plays the game
    // that ReplayDriver::start sets up.
    ReplayDriver driver(replay);
    std::string error;
    if (!driver.start(error)) {
        std::cerr << "zephrel-soak: " << error << '\n';
        return 3;
    }
    SoakPlayer player(soak);
    // The player's 0 or 1 becomes the process exit status.
    return player.run();
}
