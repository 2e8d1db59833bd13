// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// zephrel-temple-check: checks the compiled temple screen by screen and searches the route that wins the
// game. One subcommand a run (the table kSubcommands below, `--help` lists them):
//
//   zephrel-temple-check [all] [--map FILE] [--screens LIST] [--harmless] [--seed N] [--hint N] [--route OUT]
//   zephrel-temple-check rules [--map FILE] [--screens LIST]
//   zephrel-temple-check route [--map FILE] [--harmless] [--seed N] [--hint N] [--route OUT]
//   zephrel-temple-check contrast [--verbose] [--map FILE] [--screens LIST]
//   zephrel-temple-check tour-script OUT.rep --shots DIR     (a replay script saving the tour's screens)
//   zephrel-temple-check sheet OUT.png --shots DIR           (those shots on one review sheet)
//   zephrel-temple-check montage OUT.png --columns N PICTURE...  (pictures side by side)
//
// The older spelling, the mode as an option (--structure-only, --route-only, --contrast, --tour-script OUT,
// --sheet OUT, --montage OUT), is still understood. Run it in the run folder (it reads Data/mapa.mpb as the
// game does). Exit status 0 when every rule holds and the route reaches the ending, 1 when something fails,
// 2 for a bad command line.
#include <SDL.h>

#include <algorithm>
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

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point began) {
    return std::chrono::duration<double>(Clock::now() - began).count();
}

// What the command line gave, for whichever subcommand reads it.
struct Arguments {
    std::string map = "Data/mapa.mpb";
    std::set<int> screens;  // empty: every screen
    bool harmless = false, verbose = false;
    unsigned seed = 1;
    int hint = 0;  // 0: the one the game draws with the seed
    std::string route, shots;
    int columns = 0;
    std::vector<std::string> words;  // the subcommand's own words: an output, then pictures
};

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

// One option: its flag, whether a value follows it, and how it is kept (false for a bad value).
struct Option {
    const char* flag;
    bool hasValue;
    bool (*take)(Arguments& a, const std::string& value);
};

// clang-format off
static const Option kOptions[] = {
    {"--map",      true,  [](Arguments& a, const std::string& v) { a.map = v; return true; }},
    {"--screens",  true,  [](Arguments& a, const std::string& v) { return parseScreens(v, a.screens); }},
    {"--harmless", false, [](Arguments& a, const std::string&) { a.harmless = true; return true; }},
    {"--verbose",  false, [](Arguments& a, const std::string&) { a.verbose = true; return true; }},
    {"--seed",     true,  [](Arguments& a, const std::string& v) {
                              a.seed = (unsigned)std::strtoul(v.c_str(), nullptr, 10);
                              return true; }},
    {"--hint",     true,  [](Arguments& a, const std::string& v) {
                              a.hint = std::atoi(v.c_str());
                              return a.hint >= 1 && a.hint <= 5; }},
    {"--route",    true,  [](Arguments& a, const std::string& v) { a.route = v; return true; }},
    {"--shots",    true,  [](Arguments& a, const std::string& v) { a.shots = v; return true; }},
    {"--columns",  true,  [](Arguments& a, const std::string& v) {
                              a.columns = std::atoi(v.c_str());
                              return true; }},
};
// clang-format on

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

// The hint to search for: the one asked for, or the one the game draws with the seed (0 after saying why
// there is none).
int hintToSearch(const Arguments& a) {
    if (a.hint != 0) return a.hint;
    std::string error;
    const int hint = hintForSeed(a.seed, error);
    if (hint == 0) std::printf("temple: %s\n", error.c_str());
    return hint;
}

// SDL's dummy display, which the engine's pictures need, held while the temple is checked.
class Display {
  public:
    Display() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ib_open = SDL_Init(SDL_INIT_VIDEO) == 0 && SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE) != nullptr;
        if (!ib_open) std::printf("temple: cannot open a display: %s\n", SDL_GetError());
        TQVGame::ib_soundAvailable = false;
    }
    ~Display() { SDL_Quit(); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    bool open() const { return ib_open; }

  private:
    bool ib_open;
};

// The temple as the game loads it, the hero placed on its first screen.
bool loadTemple(TempleScene& scene, const std::string& path) {
    if (!scene.load(path.c_str())) return false;
    scene.io_heroe.init(scene.io_mapa, 1);
    return true;
}

// The temple a mode checks, with a display open for its pictures; says why when it cannot be read.
bool openTemple(const Display& display, TempleScene& scene, const std::string& path) {
    if (!display.open()) return false;
    if (loadTemple(scene, path)) return true;
    std::printf("temple: cannot read the map %s\n", path.c_str());
    return false;
}

std::set<int> chosenScreens(const Arguments& a) {
    std::set<int> screens = a.screens;
    if (screens.empty())
        for (int n = 1; n <= TESC_Juego::NUM_PANTALLAS; n++) screens.insert(n);
    return screens;
}

struct RouteResult {
    bool complete = false;  // it reaches the ending
    bool written = true;    // the script was written where asked
};

// Searches the route, says how far it got and writes the script when asked.
RouteResult searchRoute(TempleScene& scene, const RouteOptions& options, const Arguments& a,
                        TempleReport& report) {
    RouteResult result;
    const int before = report.failures();
    const auto began = Clock::now();
    const Route route = findRoute(scene, options, report);
    result.complete = route.complete;
    std::printf(
        "temple: route search (%s, hint %d) %s after %d of %d steps, %zu frames of play, "
        "%.2f s\n",
        options.harmless ? "harmless" : "with creatures", options.hint,
        route.complete ? "reached the ending"
        : route.safe   ? "stopped"
                       : "went on through creatures",
        route.stepsDone, route.stepsTotal, route.keys.size(), secondsSince(began));
    if (!route.complete && report.failures() == before) report.fail(1, "the route did not reach the ending");
    if (!a.route.empty()) {
        std::ofstream out(a.route);
        out << routeScript(route, a.seed);
        if (!out) {
            std::printf("temple: cannot write %s\n", a.route.c_str());
            result.written = false;
        }
    }
    return result;
}

// The options a search runs with; the hint is filled in by the caller.
RouteOptions routeOptions(const Arguments& a) {
    RouteOptions options;
    options.harmless = a.harmless;
    options.screens = chosenScreens(a);
    return options;
}

// The rules of the chosen screens, every way into them and, for the whole temple (or with --route), the
// route.
int runAll(const Arguments& a) {
    const auto began = Clock::now();
    RouteOptions options = routeOptions(a);
    options.hint = hintToSearch(a);
    if (options.hint == 0) return 1;
    Display display;
    TempleScene scene, ahead;
    if (!openTemple(display, scene, a.map)) return 1;
    if (loadTemple(ahead, a.map)) options.lookahead = &ahead;
    TempleReport report;
    checkScreens(scene, options.screens, report);
    std::printf("temple: rules checked on %zu screens in %.2f s, %d failure(s)\n", options.screens.size(),
                secondsSince(began), report.failures());
    const auto entriesBegan = Clock::now();
    const int entries = checkEntries(scene, options, report);
    checkDetours(scene, options, report);
    std::printf("temple: %d ways into the chosen screens tried in %.2f s\n", entries,
                secondsSince(entriesBegan));
    bool written = true;
    if (a.screens.empty() || !a.route.empty()) written = searchRoute(scene, options, a, report).written;
    return report.failures() > 0 || !written ? 1 : 0;
}

// The screen rules alone, no search.
int runRules(const Arguments& a) {
    const auto began = Clock::now();
    const std::set<int> screens = chosenScreens(a);
    Display display;
    TempleScene scene;
    if (!openTemple(display, scene, a.map)) return 1;
    TempleReport report;
    checkScreens(scene, screens, report);
    std::printf("temple: rules checked on %zu screens in %.2f s, %d failure(s)\n", screens.size(),
                secondsSince(began), report.failures());
    return report.failures() > 0 ? 1 : 0;
}

// Only the route: the exit status says whether it reaches the ending (without touching a creature unless
// harmless) and was written.
int runRoute(const Arguments& a) {
    RouteOptions options = routeOptions(a);
    options.hint = hintToSearch(a);
    if (options.hint == 0) return 1;
    Display display;
    TempleScene scene, ahead;
    if (!openTemple(display, scene, a.map)) return 1;
    if (loadTemple(ahead, a.map)) options.lookahead = &ahead;
    TempleReport report;
    const RouteResult result = searchRoute(scene, options, a, report);
    return result.complete && result.written ? 0 : 1;
}

// Hazards and creatures stand out from what is drawn around them.
int runContrast(const Arguments& a) {
    const auto began = Clock::now();
    const std::set<int> screens = chosenScreens(a);
    Display display;
    TempleScene scene;
    if (!openTemple(display, scene, a.map)) return 1;
    TempleReport report;
    checkContrast(scene, screens, report, a.verbose);
    std::printf("temple: contrast checked on %zu screens in %.2f s, %d failure(s)\n", screens.size(),
                secondsSince(began), report.failures());
    return report.failures() > 0 ? 1 : 0;
}

int runTourScript(const Arguments& a) {
    std::ofstream out(a.words[0]);
    out << tourScript(a.shots);
    if (!out) {
        std::printf("temple: cannot write %s\n", a.words[0].c_str());
        return 1;
    }
    return 0;
}

int runSheet(const Arguments& a) {
    std::string error;
    if (!writeSheet(a.shots, a.words[0], error)) {
        std::printf("temple: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int runMontage(const Arguments& a) {
    const std::vector<std::string> pictures(a.words.begin() + 1, a.words.end());
    std::string error;
    if (!writeMontage(pictures, a.columns, a.words[0], error)) {
        std::printf("temple: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

struct Subcommand {
    const char* name;
    const char* alias;     // the older spelling: the mode given as an option among the others
    const char* options;   // the options it takes, and those it needs (marked !)
    int minWords;          // words of its own after it (an output, pictures)
    int maxWords;          // -1: any number
    const char* synopsis;  // its arguments, for --help
    const char* what;
    int (*run)(const Arguments& a);
};

// The first one runs when the command line names none.
static const Subcommand kSubcommands[] = {
    {"all", nullptr, "--map --screens --harmless --seed --hint --route", 0, 0,
     "[--map FILE] [--screens 1-15,20] [--harmless] [--seed N] [--hint N] [--route OUT.rep]",
     "every rule, every way into the chosen screens, and the route for the whole temple or with --route "
     "(the default)",
     runAll},
    {"rules", "--structure-only", "--map --screens", 0, 0, "[--map FILE] [--screens 1-15,20]",
     "the screen rules only, no search", runRules},
    {"route", "--route-only", "--map --screens --harmless --seed --hint --route", 0, 0,
     "[--map FILE] [--harmless] [--seed N] [--hint N] [--route OUT.rep]",
     "only the route: the exit status says whether it reaches the ending", runRoute},
    {"contrast", "--contrast", "--map --screens --verbose", 0, 0,
     "[--verbose] [--map FILE] [--screens 1-15,20]",
     "hazards and creatures stand out from what is drawn around them", runContrast},
    {"tour-script", "--tour-script", "!--shots", 1, 1, "OUT.rep --shots DIR",
     "a replay script that saves each screen of the attract tour into DIR", runTourScript},
    {"sheet", "--sheet", "!--shots", 1, 1, "OUT.png --shots DIR", "the tour's shots on one review sheet",
     runSheet},
    {"montage", "--montage", "!--columns", 1, -1, "OUT.png --columns N PICTURE...",
     "pictures laid out side by side, numbered", runMontage},
};

// Whether the subcommand takes `flag`, and whether it must have it.
bool takes(const Subcommand& c, const std::string& flag, bool* needed = nullptr) {
    const std::string list = std::string(" ") + c.options + " ";
    const bool must = list.find(" !" + flag + " ") != std::string::npos;
    if (needed) *needed = must;
    return must || list.find(" " + flag + " ") != std::string::npos;
}

void listSubcommands(std::ostream& out) {
    out << "usage: zephrel-temple-check [SUBCOMMAND] [OPTION...]   (in the run folder)\n";
    for (const Subcommand& c : kSubcommands) {
        out << "  " << c.name << " " << c.synopsis << "\n      " << c.what;
        if (c.alias) out << " (also " << c.alias << ")";
        out << "\n";
    }
}

int usage() {
    listSubcommands(std::cerr);
    return 2;
}

const Subcommand* subcommandNamed(const std::string& word, bool alias) {
    for (const Subcommand& c : kSubcommands)
        if (word == (alias ? (c.alias ? c.alias : "") : c.name)) return &c;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const Subcommand* command = nullptr;
    Arguments arguments;
    std::vector<std::string> given;  // the options, checked against the subcommand once it is known
    for (int i = 1; i < argc; i++) {
        const std::string word = argv[i];
        if (word == "--help" || word == "-h" || word == "help") {
            listSubcommands(std::cout);
            return 0;
        }
        const Subcommand* named = subcommandNamed(word, true);
        if (named == nullptr && word.compare(0, 1, "-") != 0 && command == nullptr) {
            named = subcommandNamed(word, false);
            if (named == nullptr) return usage();
        }
        if (named != nullptr) {
            if (command != nullptr) return usage();
            command = named;
            continue;
        }
        const Option* option = nullptr;
        for (const Option& o : kOptions)
            if (word == o.flag) option = &o;
        if (option == nullptr) {
            if (word.compare(0, 1, "-") == 0) return usage();
            arguments.words.push_back(word);
            continue;
        }
        if (option->hasValue && i + 1 >= argc) return usage();
        if (!option->take(arguments, option->hasValue ? argv[++i] : "")) return usage();
        given.push_back(word);
    }
    if (command == nullptr) command = &kSubcommands[0];
    for (const std::string& flag : given)
        if (!takes(*command, flag)) return usage();
    for (const Option& o : kOptions) {
        bool needed = false;
        if (takes(*command, o.flag, &needed) && needed &&
            std::find(given.begin(), given.end(), o.flag) == given.end())
            return usage();
    }
    const int words = (int)arguments.words.size();
    if (words < command->minWords || (command->maxWords >= 0 && words > command->maxWords)) return usage();
    return command->run(arguments);
}
