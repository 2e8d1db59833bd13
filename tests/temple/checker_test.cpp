// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The temple checker catches the faults it is there for: each case changes one screen of the real temple
// sources, compiles the map and expects the checker to name the screen (and cell) with the right message.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Output {
    int status;
    std::string out;
};

Output shell(const std::string& command) {
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    Output r{-1, ""};
    if (!p) return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.out.append(buffer, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// One cell of a screen's mask, changed to another character.
struct Edit {
    int column, row;
    char value;
};

// A copy of the temple sources in a private folder, with some screens changed, compiled to a map.
class TempleCopy {
  public:
    TempleCopy() {
        char pattern[] = "/tmp/zephrel-temple-XXXXXX";
        if (mkdtemp(pattern)) dir_ = pattern;
        shell("cp -r '" ZEPHREL_SOURCE_DIR "/content/maps/mapa' '" + dir_ + "/mapa'");
    }
    ~TempleCopy() {
        if (!dir_.empty()) shell("rm -rf '" + dir_ + "'");
    }

    // Changes cells of screen n's mask (rows count from the top of the mask block).
    bool edit(int n, const std::vector<Edit>& edits) {
        char name[32];
        std::snprintf(name, sizeof name, "/mapa/pantallas/%02d.screen", n);
        const std::string path = dir_ + name;
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        int row = -1;
        for (std::string& line : lines) {
            if (line == "mask") {
                row = 0;
                continue;
            }
            if (line == "end") row = -1;
            if (row < 0 || line.empty()) continue;
            for (const Edit& e : edits)
                if (e.row == row && e.column < (int)line.size()) line[e.column] = e.value;
            row++;
        }
        std::ofstream out(path);
        for (const std::string& line : lines) out << line << '\n';
        return (bool)out;
    }

    // Compiles the map and runs the checker on it with `options`.
    Output check(const std::string& options) {
        const Output compiled =
            shell(std::string(ZEPHREL_MAPC) + " -o '" + dir_ + "/mapa.mpb' '" + dir_ + "/mapa/mapa.map'");
        if (compiled.status != 0) return compiled;
        return shell(std::string("cd '" ZEPHREL_RUN_DIR "' && '") + ZEPHREL_TEMPLE_CHECK + "' --map '" +
                     dir_ + "/mapa.mpb' " + options);
    }

  private:
    std::string dir_;
};

struct Fault {
    const char* what;
    int screen;
    std::vector<Edit> edits;
    const char* options;
    const char* expected;  // a line the checker must print
};

const Fault kFaults[] = {
    {"a hole in a floor with no screen below",
     5,
     {{10, 15, '.'}, {11, 15, '.'}},
     "rules",
     "screen 5, cell (10, 15): the bottom edge has no neighbour screen, so it must be solid"},
    {"a gap in a side wall with no screen beside",
     17,
     {{0, 7, '.'}},
     "rules",
     "screen 17, cell (0, 7): the left edge has no neighbour screen"},
    {"a door cell on a screen without a door",
     2,
     {{15, 5, 'D'}},
     "rules",
     "screen 2, cell (15, 5): door cell on a screen without a door"},
    {"a take cell where nothing can be taken",
     3,
     {{15, 5, 'T'}},
     "rules",
     "screen 3, cell (15, 5): take cell on a screen where nothing can be taken"},
    {"a place cell where nothing is laid",
     3,
     {{15, 5, 'P'}},
     "rules",
     "screen 3, cell (15, 5): place cell on a screen where nothing is laid down"},
};

TEST(TempleChecker, TheCompiledTempleLoads) {
    TempleCopy copy;
    // The subcommand, and the older spelling of the mode as an option.
    for (const char* options : {"rules --screens 1", "--structure-only --screens 1"}) {
        const Output r = copy.check(options);
        EXPECT_EQ(r.status, 0) << options << "\n" << r.out;
        EXPECT_NE(r.out.find("temple: rules checked on 1 screens"), std::string::npos) << options << "\n"
                                                                                       << r.out;
    }
}

// Command lines refused before anything is loaded (status 2), and the list of subcommands.
TEST(TempleChecker, CommandLines) {
    const struct {
        const char* arguments;
        int status;
        const char* expected;  // a piece of what it prints
    } cases[] = {
        {"--help", 0, "  montage OUT.png --columns N PICTURE..."},
        {"help", 0, "  rules [--map FILE] [--screens 1-15,20]"},
        {"nonsense", 2, "usage: zephrel-temple-check"},
        {"--nonsense", 2, "usage:"},
        {"rules contrast", 2, "usage:"},
        {"--structure-only --route-only", 2, "usage:"},
        {"rules --route out.rep", 2, "usage:"},
        {"contrast --harmless", 2, "usage:"},
        {"route --screens 0", 2, "usage:"},
        {"route --hint 6", 2, "usage:"},
        {"all --seed", 2, "usage:"},
        {"sheet out.png", 2, "usage:"},
        {"tour-script --shots shots", 2, "usage:"},
        {"tour-script a.rep b.rep --shots shots", 2, "usage:"},
        {"montage --columns 2", 2, "usage:"},
        {"rules stray", 2, "usage:"},
    };
    for (const auto& c : cases) {
        const Output r = shell(std::string("'") + ZEPHREL_TEMPLE_CHECK + "' " + c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.out;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.arguments << "\n" << r.out;
    }
}

TEST(TempleChecker, NamesEachFaultItsScreenAndCell) {
    for (const Fault& f : kFaults) {
        SCOPED_TRACE(f.what);
        TempleCopy copy;
        ASSERT_TRUE(copy.edit(f.screen, f.edits));
        const Output r = copy.check(std::string(f.options) + " --screens " + std::to_string(f.screen));
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find(f.expected), std::string::npos) << r.out;
    }
}

TEST(TempleChecker, AMissingStartCellIsNamed) {
    // Screen 13 is where the teleport of screen 12 puts the hero: without its start cell he stays in the air.
    TempleCopy copy;
    // Every start cell of screen 13 becomes empty.
    std::ifstream in(ZEPHREL_SOURCE_DIR "/content/maps/mapa/pantallas/13.screen");
    std::vector<Edit> edits;
    int row = -1;
    for (std::string line; std::getline(in, line);) {
        if (line == "mask") {
            row = 0;
            continue;
        }
        if (line == "end") row = -1;
        if (row < 0 || line.empty()) continue;
        for (int c = 0; c < 32 && c < (int)line.size(); c++)
            if (line[c] == 'S') edits.push_back({c, row, '.'});
        row++;
    }
    ASSERT_FALSE(edits.empty());
    ASSERT_TRUE(copy.edit(13, edits));
    const Output r = copy.check("rules --screens 13");
    EXPECT_NE(r.out.find("screen 13: needs a start cell"), std::string::npos) << r.out;
}

TEST(TempleChecker, ADoorThatHoldsNothingIsFound) {
    // Screen 4's door is laid open: the passage to screen 5 is there before treasure 27 is laid.
    TempleCopy copy;
    std::vector<Edit> open;
    for (int r = 10; r <= 14; r++)
        for (int c = 28; c <= 29; c++) open.push_back({c, r, '.'});
    ASSERT_TRUE(copy.edit(4, open));
    const Output r = copy.check("--harmless --screens 4");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("screen 4: the door does not close the way"), std::string::npos) << r.out;
    EXPECT_NE(
        r.out.find("screen 4, cell (28, 10): the door picture stands here but no door cell lies under it"),
        std::string::npos)
        << r.out;
}

// The contrast check reads the real pictures of the run folder through the copied map: a deadly cell that
// nothing is drawn on is named, and the real temple passes.
TEST(TempleChecker, ContrastNamesADeadlyCellDrawnAsWall) {
    TempleCopy copy;
    const Output clean = copy.check("contrast --screens 29");
    EXPECT_EQ(clean.status, 0) << clean.out;
    EXPECT_NE(clean.out.find("temple: contrast checked on 1 screens"), std::string::npos) << clean.out;

    ASSERT_TRUE(copy.edit(29, {{20, 4, '^'}}));
    const Output r = copy.check("contrast --screens 29");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("screen 29, cell (20, 4): deadly cell with (almost) no spikes"), std::string::npos)
        << r.out;
}

}  // namespace
