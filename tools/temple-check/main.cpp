// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// zephrel-temple-check: checks the compiled temple screen by screen and searches the route that wins the
// game.
//
//   zephrel-temple-check [--map FILE] [--screens LIST] [--structure-only | --route-only] [--harmless]
//                        [--seed N] [--hint N] [--route OUT]
//   zephrel-temple-check --tour-script OUT.rep --shots DIR     (a replay script saving the tour's screens)
//   zephrel-temple-check --sheet OUT.png --shots DIR            (those shots on one review sheet)
//   zephrel-temple-check --montage OUT.png --columns N PICTURE... (pictures side by side)
//   zephrel-temple-check --contrast [--verbose] [--screens LIST] (hazards and creatures stand out)
//
// Run it in the run folder (it reads Data/mapa.mpb as the game does). Exit status 0 when every rule holds
// and the route reaches the ending, 1 when something fails, 2 for a bad command line.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "replay_driver.h"
#include "replay_script.h"
#include "review_sheet.h"
#include "route_search.h"
#include "temple_contrast.h"
#include "temple_rules.h"
#include "temple_world.h"

namespace {

int usage() {
    std::cerr
        << "usage: zephrel-temple-check [--map FILE] [--screens 1-15,20] [--structure-only | --route-only]\n"
           "                            [--harmless] [--seed N] [--hint N] [--route OUT.rep]\n"
           "       zephrel-temple-check --tour-script OUT.rep --shots DIR\n"
           "       zephrel-temple-check --sheet OUT.png --shots DIR\n"
           "       zephrel-temple-check --montage OUT.png --columns N PICTURE...\n"
           "       zephrel-temple-check --contrast [--verbose] [--map FILE] [--screens 1-15,20]\n";
    return 2;
}

// "1-15,20,30-32" into screen numbers; false on anything else.
bool parseScreens(const std::string& text, std::set<int>& out) {
    size_t i = 0;
    while (i < text.size()) {
        char* end = nullptr;
        long a = std::strtol(text.c_str() + i, &end, 10);
        if (end == text.c_str() + i) return false;
        long b = a;
        i = end - text.c_str();
        if (i < text.size() && text[i] == '-') {
            b = std::strtol(text.c_str() + i + 1, &end, 10);
            if (end == text.c_str() + i + 1) return false;
            i = end - text.c_str();
        }
        if (a < 1 || b > TESC_Juego::NUM_PANTALLAS || a > b) return false;
        for (long n = a; n <= b; n++) out.insert((int)n);
        if (i < text.size() && text[i++] != ',') return false;
    }
    return !out.empty();
}

// The hint the real game draws when the route's opening is played with this seed: the game is run as
// zephrel-replay runs it, up to the first frame of play, and dropped again before the search starts.
int hintForSeed(unsigned seed, std::string& error) {
    int hint = 0;
    {
        ReplayOptions options;
        options.hasSeed = true;
        options.seed = seed;
        ReplayDriver driver(options);
        std::string why;
        std::vector<ReplayCommand> commands;
        if (driver.start(why) && parseReplayScript(kRoutePrologue, commands, why) &&
            driver.run(commands) == ReplayDriver::OK) {
            auto* scene = dynamic_cast<TESC_Juego*>(TQVGame::getCurrentGame()->getScene());
            if (scene && scene->ii_estado == TESC_Juego::ESTADO_JUEGO) hint = scene->ii_pista;
        }
    }
    if (hint < 1 || hint > 5)
        error = "the game did not start from the route's opening, so the hint is unknown";
    return hint;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mapPath = "Data/mapa.mpb", routePath, tourPath, sheetPath, shots;
    std::set<int> screens;
    bool search = true, routeOnly = false, contrast = false, verbose = false;
    RouteOptions options;
    unsigned seed = 1;
    int hint = 0;
    if (argc >= 5 && std::string(argv[1]) == "--montage" && std::string(argv[3]) == "--columns") {
        const std::vector<std::string> pictures(argv + 5, argv + argc);
        std::string error;
        if (!writeMontage(pictures, std::atoi(argv[4]), argv[2], error)) {
            std::printf("temple: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--map" && hasValue)
            mapPath = argv[++i];
        else if (a == "--screens" && hasValue) {
            if (!parseScreens(argv[++i], screens)) return usage();
        } else if (a == "--structure-only")
            search = false;
        else if (a == "--contrast")
            contrast = true;
        else if (a == "--verbose")
            verbose = true;
        else if (a == "--route-only")
            routeOnly = true;
        else if (a == "--harmless")
            options.harmless = true;
        else if (a == "--seed" && hasValue)
            seed = (unsigned)std::strtoul(argv[++i], nullptr, 10);
        else if (a == "--hint" && hasValue) {
            hint = std::atoi(argv[++i]);
            if (hint < 1 || hint > 5) return usage();
        } else if (a == "--route" && hasValue)
            routePath = argv[++i];
        else if (a == "--tour-script" && hasValue)
            tourPath = argv[++i];
        else if (a == "--sheet" && hasValue)
            sheetPath = argv[++i];
        else if (a == "--shots" && hasValue)
            shots = argv[++i];
        else
            return usage();
    }
    if (!tourPath.empty() || !sheetPath.empty()) {
        if (shots.empty()) return usage();
        if (!tourPath.empty()) {
            std::ofstream out(tourPath);
            out << tourScript(shots);
            if (!out) {
                std::printf("temple: cannot write %s\n", tourPath.c_str());
                return 1;
            }
        }
        if (!sheetPath.empty()) {
            std::string error;
            if (!writeSheet(shots, sheetPath, error)) {
                std::printf("temple: %s\n", error.c_str());
                return 1;
            }
        }
        return 0;
    }
    const bool partial = !screens.empty();
    if (screens.empty())
        for (int n = 1; n <= TESC_Juego::NUM_PANTALLAS; n++) screens.insert(n);
    options.screens = screens;

    if (contrast) search = false;
    const auto began = std::chrono::steady_clock::now();
    if (search && hint == 0) {
        std::string error;
        hint = hintForSeed(seed, error);
        if (hint == 0) {
            std::printf("temple: %s\n", error.c_str());
            return 1;
        }
    }
    options.hint = hint;

    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || !SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE)) {
        std::printf("temple: cannot open a display: %s\n", SDL_GetError());
        return 1;
    }
    TQVGame::ib_soundAvailable = false;
    int status = 0;
    bool routeComplete = false;
    {
        TempleScene scene;
        if (!scene.load(mapPath.c_str())) {
            std::printf("temple: cannot read the map %s\n", mapPath.c_str());
            SDL_Quit();
            return 1;
        }
        scene.io_heroe.init(scene.io_mapa, 1);
        TempleScene ahead;
        if (search && ahead.load(mapPath.c_str())) {
            ahead.io_heroe.init(ahead.io_mapa, 1);
            options.lookahead = &ahead;
        }
        TempleReport report;
        if (contrast) {
            checkContrast(scene, screens, report, verbose);
            std::printf("temple: contrast checked on %zu screens in %.2f s, %d failure(s)\n", screens.size(),
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
                        report.failures());
            routeOnly = true;  // nothing else runs
        }
        if (!routeOnly) checkScreens(scene, screens, report);
        const double structureSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (!routeOnly)
            std::printf("temple: rules checked on %zu screens in %.2f s, %d failure(s)\n", screens.size(),
                        structureSeconds, report.failures());
        if (search && !routeOnly) {
            const auto entriesBegan = std::chrono::steady_clock::now();
            const int entries = checkEntries(scene, options, report);
            checkDetours(scene, options, report);
            std::printf(
                "temple: %d ways into the chosen screens tried in %.2f s\n", entries,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - entriesBegan).count());
        }
        if (search && (!partial || !routePath.empty() || routeOnly)) {
            const int before = report.failures();
            const auto searchBegan = std::chrono::steady_clock::now();
            const Route route = findRoute(scene, options, report);
            routeComplete = route.complete;
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - searchBegan).count();
            std::printf(
                "temple: route search (%s, hint %d) %s after %d of %d steps, %zu frames of play, "
                "%.2f s\n",
                options.harmless ? "harmless" : "with creatures", hint,
                route.complete ? "reached the ending"
                : route.safe   ? "stopped"
                               : "went on through creatures",
                route.stepsDone, route.stepsTotal, route.keys.size(), seconds);
            if (!route.complete && report.failures() == before)
                report.fail(1, "the route did not reach the ending");
            if (!routePath.empty()) {
                std::ofstream out(routePath);
                out << routeScript(route, seed);
                if (!out) {
                    std::printf("temple: cannot write %s\n", routePath.c_str());
                    status = 1;
                }
            }
        }
        if (report.failures() > 0) status = 1;
        // Only the route counts: it reaches the ending without touching a creature (unless harmless).
        if (routeOnly && !contrast) status = routeComplete ? 0 : 1;
    }
    SDL_Quit();
    return status;
}
