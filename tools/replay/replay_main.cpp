// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// zephrel-replay [--seed N] [--start normal|infinite-lives|harmless] [--trace] [--frames-per-second]
//               [--player-settings] [--handheld-scene] [--record DEMO] [--shot-every N DIR] SCRIPT
// zephrel-replay [--trace] --demo DEMO
// zephrel-replay --help | --version
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "demo.h"
#include "replay_driver.h"
#include "replay_script.h"
#include "zephrel_opciones.h"

namespace {

// Printed after every refusal on standard error, and first on standard output for --help.
const char* const kUsage =
    "usage: zephrel-replay [--seed N] [--start normal|infinite-lives|harmless] [--trace]\n"
    "                      [--frames-per-second] [--player-settings] [--handheld-scene]\n"
    "                      [--record DEMO] [--shot-every N DIR] SCRIPT\n"
    "       zephrel-replay [--trace] --demo DEMO\n"
    "       zephrel-replay --help | --version\n";

// Printed only for --help, after kUsage.
const char* const kHelp =
    "Runs the game without a window, one unpaced frame at a time, as SCRIPT says.\n"
    "\n"
    "  --seed N             seed the random generator with N (0 to 4294967295)\n"
    "  --start V            start-of-game flags: normal, infinite-lives or harmless\n"
    "  --trace              print a trace line after every frame\n"
    "  --frames-per-second  print the unpaced frame rate at the end\n"
    "  --player-settings    work on the player's own settings instead of a copy\n"
    "  --handheld-scene     play the game scene as the handhelds have it\n"
    "  --record DEMO        record the run as a demo into the file DEMO\n"
    "  --shot-every N DIR   save the picture as DIR/NNNNNNN.png after every N-th frame\n"
    "  --demo DEMO          play the demo DEMO and check that it stays in sync\n"
    "  --help, --version    print this help or the version and exit\n"
    "\n"
    "Exit status: 0 the script ran (the demo stayed in sync), 1 an expect failed (the demo\n"
    "went out of sync), 2 a bad command line, script or demo, 3 the game could not start\n"
    "or a picture or demo could not be saved.\n";

// Every command-line refusal goes through here. Each one ends with the usage text and the USAGE
// status, before any file is read or SDL is started.
int refuse(const std::string& why) {
    std::cerr << "zephrel-replay: " << why << '\n' << kUsage;
    return ReplayDriver::USAGE;
}

// A seed (or a count): decimal digits only, 0 to 4294967295 (no sign, no wrap-around).
bool parseSeed(const char* text, unsigned& seed) {
    const size_t length = std::strlen(text);
    if (length == 0 || length > 10) return false;
    unsigned long long value = 0;
    for (const char* c = text; *c; c++) {
        if (*c < '0' || *c > '9') return false;
        value = value * 10 + (unsigned)(*c - '0');
    }
    if (value > 4294967295ull) return false;
    seed = (unsigned)value;
    return true;
}

}  // namespace

// Two passes: the first only looks for help or version, and the second parses the rest. The demo
// branch and the script branch then each build one ReplayDriver and return its status.
int main(int argc, char** argv) {
    // Help and version answer at once, as the game's own: what follows them is not looked at.
    for (int i = 1; i < argc; i++) {
        // Every argument is compared, so a value that happens to read --help, such as the file
        // after --record, also prints the help.
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            return ReplayDriver::OK;
        }
        if (arg == "--version") {
            std::printf("zephrel-replay %s\n", TZephrelOpciones::version());
            return ReplayDriver::OK;
        }
    }
    ReplayOptions options;
    const char* scriptPath = nullptr;
    const char* demoPath = nullptr;
    // Set by each option that only a script run uses, so that --demo can refuse them. --trace
    // leaves it alone, being the one option a demo accepts, and --record is checked on its own.
    bool scriptOptions = false;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        // Whether argv[i + 1] exists; the options that take one value test this before taking it
        // with ++i.
        const bool hasValue = i + 1 < argc;
        if (arg == "--demo" || arg == "--record") {
            if (!hasValue) return refuse("option '" + arg + "' needs a file");
            if (arg == "--demo")
                demoPath = argv[++i];
            else
                options.record = argv[++i];
            // i now points at the value just taken, so this refuses an empty file name such as
            // --record "".
            if (argv[i][0] == '\0') return refuse("option '" + arg + "' needs a file");
        } else if (arg == "--seed" || arg == "--start") {
            scriptOptions = true;
            if (!hasValue) return refuse("option '" + arg + "' needs a value");
            const char* value = argv[++i];
            if (arg == "--seed") {
                if (!parseSeed(value, options.seed))
                    return refuse(std::string("--seed takes a whole number from 0 to 4294967295, not '") +
                                  value + "'");
                options.hasSeed = true;
            } else {
                options.start = value;
                if (options.start != "normal" && options.start != "infinite-lives" &&
                    options.start != "harmless")
                    return refuse("--start takes normal, infinite-lives or harmless, not '" + options.start +
                                  "'");
            }
        } else if (arg == "--shot-every") {
            scriptOptions = true;
            // Two values are needed, so i + 2 must still be an argument: with argc 4 and
            // --shot-every at 1, argv[2] and argv[3] are both there.
            if (i + 2 >= argc) return refuse("--shot-every needs a number of frames and a folder");
            const char* every = argv[++i];
            unsigned n = 0;
            // parseSeed is reused for the count, so it takes the same plain decimal digits. 0 is
            // refused here because 0 means no pictures, which is already the default when the
            // option is absent.
            if (!parseSeed(every, n) || n == 0 || n > (unsigned)kReplayMaxCount)
                return refuse(std::string("--shot-every takes a whole number from 1 to ") +
                              std::to_string(kReplayMaxCount) + ", not '" + every + "'");
            // The cast keeps the value, since it is at most kReplayMaxCount.
            options.shotEvery = (int)n;
            options.shotDir = argv[++i];
            if (options.shotDir.empty()) return refuse("--shot-every needs a folder");
        } else if (arg == "--trace") {
            options.traceEveryFrame = true;
        } else if (arg == "--frames-per-second") {
            options.printRate = true;
            scriptOptions = true;
        } else if (arg == "--handheld-scene") {
            options.handheldScene = true;
            scriptOptions = true;
        } else if (arg == "--player-settings") {
            options.playerSettings = true;
            scriptOptions = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return refuse("unknown option '" + arg + "'");
        } else if (scriptPath != nullptr) {
            return refuse("unexpected argument '" + arg + "'");
        } else {
            // Only the first plain word becomes SCRIPT, and any later one is refused above. It is
            // read only after every option is parsed, so options may also come after it.
            scriptPath = argv[i];
        }
    }
    // A demo takes this branch even when a script is named; the checks below then refuse the
    // SCRIPT and every script-only option given with it.
    if (demoPath != nullptr) {
        // A demo says itself how the game starts, and never touches the player's settings.
        if (scriptPath != nullptr) return refuse("a demo is played without a SCRIPT");
        if (scriptOptions || !options.record.empty())
            return refuse("--demo takes no other option than --trace");
        TDemo demo;
        std::string error;
        if (!demo.leerFichero(demoPath, error)) {
            std::cerr << "zephrel-replay: " << error << '\n';
            // An unreadable or malformed demo counts as bad input, like a bad script, and not as a
            // failed start.
            return ReplayDriver::USAGE;
        }
        // Here options holds at most --trace, so start makes a private copy of the settings and
        // sets no seed, no start flags and no handheld scene.
        ReplayDriver driver(options);
        if (!driver.start(error)) {
            std::cerr << "zephrel-replay: " << error << '\n';
            return ReplayDriver::FAILED;
        }
        // playDemo's OK, EXPECT_FAILED or FAILED is the exit status.
        return driver.playDemo(demo);
    }
    if (scriptPath == nullptr) return refuse("no SCRIPT given");

    // The whole script is read and checked before the game starts: a bad one runs no frame.
    std::string text, error;
    if (!replayReadScript(scriptPath, text, error)) {
        std::cerr << "zephrel-replay: " << error << '\n';
        return ReplayDriver::USAGE;
    }
    std::vector<ReplayCommand> commands;
    if (!parseReplayScript(text, commands, error)) {
        std::cerr << "zephrel-replay: " << scriptPath << ": " << error << '\n';
        return ReplayDriver::USAGE;
    }

    // The driver's destructor runs on every return below; it closes SDL and removes the settings
    // copy.
    ReplayDriver driver(options);
    if (!driver.start(error)) {
        std::cerr << "zephrel-replay: " << error << '\n';
        return ReplayDriver::FAILED;
    }
    const int status = driver.run(commands);
    // A demo is saved only after a run that ended OK, so a failed expect or a fatal game error
    // leaves no demo file. A failed save turns OK into FAILED.
    if (!options.record.empty() && status == ReplayDriver::OK && !driver.saveDemo(error)) {
        std::cerr << "zephrel-replay: " << error << '\n';
        return ReplayDriver::FAILED;
    }
    return status;
}
