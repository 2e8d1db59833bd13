// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The desktop program's command line: the parser by table, then the real program run with each kind of option
// and no display at all (--help and --version must not open one, nor touch a file), and an override of the
// saved full-screen choice that lasts for one run only.
#include <SDL.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "zephrel.h"
#include "zephrel_config.h"
#include "zephrel_opciones.h"

namespace {

using Accion = TZephrelOpciones::Accion;

TEST(OptionsTest, ParsesEveryOptionAndRejectsTheRest) {
    const struct {
        std::vector<const char*> args;
        Accion accion;
        int pantalla, escala;
        const char* error;  // a piece of the message, for ERROR
    } cases[] = {
        {{}, Accion::JUGAR, -1, 0, ""},
        {{"--fullscreen"}, Accion::JUGAR, 1, 0, ""},
        {{"--window"}, Accion::JUGAR, 0, 0, ""},
        {{"--fullscreen", "--window"}, Accion::JUGAR, 0, 0, ""},
        {{"--scale", "3"}, Accion::JUGAR, -1, 3, ""},
        {{"--scale=2", "--fullscreen"}, Accion::JUGAR, 1, 2, ""},
        {{"--help"}, Accion::AYUDA, -1, 0, ""},
        {{"-h"}, Accion::AYUDA, -1, 0, ""},
        {{"--version"}, Accion::VERSION, -1, 0, ""},
        {{"--window", "--help", "--bogus"}, Accion::AYUDA, 0, 0, ""},
        {{"--version", "--help"}, Accion::VERSION, -1, 0, ""},
        {{"--bogus"}, Accion::ERROR, -1, 0, "unknown option '--bogus'"},
        {{"--bogus", "--help"}, Accion::ERROR, -1, 0, "unknown option"},
        {{"-f"}, Accion::ERROR, -1, 0, "unknown option '-f'"},
        {{"level3"}, Accion::ERROR, -1, 0, "unexpected argument 'level3'"},
        {{"--scale"}, Accion::ERROR, -1, 0, "needs a number"},
        {{"--scale", "0"}, Accion::ERROR, -1, 0, "not '0'"},
        {{"--scale", "33"}, Accion::ERROR, -1, 0, "from 1 to 32"},
        {{"--scale", "-2"}, Accion::ERROR, -1, 0, "not '-2'"},
        {{"--scale", "2x"}, Accion::ERROR, -1, 0, "not '2x'"},
        {{"--scale="}, Accion::ERROR, -1, 0, "not ''"},
        {{"--fullscreen=yes"}, Accion::ERROR, -1, 0, "unknown option"},
        {{"--record", "run.zdm", "--window"}, Accion::JUGAR, 0, 0, ""},
        {{"--playdemo", "run.zdm"}, Accion::JUGAR, -1, 0, ""},
        {{"--record"}, Accion::ERROR, -1, 0, "option '--record' needs a file"},
        {{"--playdemo", ""}, Accion::ERROR, -1, 0, "option '--playdemo' needs a file"},
        {{"--record", "a.zdm", "--playdemo", "b.zdm"}, Accion::ERROR, -1, 0, "recorded or played, not both"},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"zephrel"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string what;
        for (const char* a : c.args) what += std::string(a) + " ";
        SCOPED_TRACE(what);
        const TZephrelOpciones o = TZephrelOpciones::leer((int)argv.size(), argv.data());
        EXPECT_EQ(o.accion, c.accion);
        if (c.accion == Accion::ERROR) {
            EXPECT_NE(o.error.find(c.error), std::string::npos) << o.error;
            EXPECT_EQ(o.error.find('\n'), std::string::npos) << "one line";
        } else {
            EXPECT_EQ(o.pantalla, c.pantalla);
            EXPECT_EQ(o.escala, c.escala);
            // The demo's file, for the option that names one.
            for (size_t i = 0; i + 1 < c.args.size(); i++) {
                const std::string a = c.args[i];
                if (a == "--record" || a == "--playdemo") {
                    EXPECT_EQ(a == "--record" ? o.grabar : o.reproducir, c.args[i + 1]);
                }
            }
        }
    }
}

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string readAll(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char b[4096];
        size_t n;
        while ((n = std::fread(b, 1, sizeof b, f)) > 0) text.append(b, n);
        std::fclose(f);
    }
    return text;
}

std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zephrel-options-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ASSERT_EQ(mkdir((dir + "/home").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((dir + "/work").c_str(), 0755), 0);
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    // The real program from an empty folder, with no display of any kind and a home of its own; standard
    // output and error kept apart.
    Outcome program(const std::string& args) {
        const std::string command =
            "cd '" + dir + "/work' && timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY HOME='" + dir +
            "/home' XDG_CONFIG_HOME='" + dir + "/home/.config' SDL_VIDEODRIVER=x11 '" + ZEPHREL_RUN_DIR +
            "/zephrel' " + args + " >'" + dir + "/out' 2>'" + dir + "/err'";
        Outcome r;
        const int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = readAll(dir + "/out");
        r.err = readAll(dir + "/err");
        std::remove((dir + "/out").c_str());
        std::remove((dir + "/err").c_str());
        return r;
    }
    std::string dir;
};

TEST_F(ProgramTest, AnswersWithoutADisplayAndExitsWithTheRightStatus) {
    const std::string usage = TZephrelOpciones::uso();
    const struct {
        const char* args;
        int status;
        std::string out;
        std::string errFirstLine;  // "" when standard error must stay empty
    } cases[] = {
        {"--help", 0, usage, ""},
        {"--version", 0, std::string("zephrel ") + TZephrelOpciones::version() + "\n", ""},
        {"--window --help", 0, usage, ""},
        {"--bogus", 2, "", "zephrel: unknown option '--bogus'"},
        {"--scale 0", 2, "", "zephrel: --scale takes a whole number from 1 to 32, not '0'"},
        {"--scale", 2, "", "zephrel: option '--scale' needs a number"},
        {"extra", 2, "", "zephrel: unexpected argument 'extra'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = program(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        if (c.errFirstLine.empty()) {
            EXPECT_EQ(r.err, "");
        } else {
            // One line of error, then the usage.
            EXPECT_EQ(r.err, c.errFirstLine + "\n" + usage);
        }
        // Nothing was opened: no settings, no folder made in the home or where it was started.
        EXPECT_TRUE(entries(dir + "/work").empty());
        EXPECT_TRUE(entries(dir + "/home").empty());
    }
    EXPECT_NE(std::string(TZephrelOpciones::version()), "");
}

// Playing (no answering option) does go on to SDL, which finds no display here and says so.
TEST_F(ProgramTest, GoodOptionsGoOnToTheGame) {
    const Outcome r = program("--window --scale 2");
    EXPECT_NE(r.status, 2);
    EXPECT_EQ(r.out.find("Usage"), std::string::npos);
    EXPECT_EQ(r.err.find("Usage"), std::string::npos);
}

class OverrideTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER), 0);
    }
};

TEST_F(OverrideTest, FullScreenFromTheCommandLineLastsOneRun) {
    char pattern[] = "/tmp/zephrel-override-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/config";
    TZephrelGame::gs_configPath = path.c_str();
    TZephrelConfig windowed;
    ASSERT_TRUE(windowed.write(path.c_str()));

    TZephrelGame::gi_forzarPantalla = 1;
    TZephrelGame game;
    ASSERT_TRUE(game.init());
    EXPECT_TRUE(game.isFullScreen());
    game.decreaseVolume();  // any change rewrites the file
    TZephrelConfig saved;
    ASSERT_TRUE(saved.read(path.c_str()));
    EXPECT_FALSE(saved.ib_fullScreen) << "the saved choice is still the window";

    // The player's own Alt+Return is a choice that is kept.
    game.doToggleFullScreen();
    ASSERT_TRUE(saved.read(path.c_str()));
    EXPECT_EQ(saved.ib_fullScreen, game.isFullScreen());
    std::system(("rm -rf '" + std::string(pattern) + "'").c_str());
}

}  // namespace
