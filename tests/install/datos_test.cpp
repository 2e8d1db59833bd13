// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Finding Data/ from any working directory, and where the settings go for each kind of folder.
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "zephrel.h"
#include "zephrel_datos.h"

namespace {

std::string here() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

bool isFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A private tree of folders; the working directory, HOME and XDG_CONFIG_HOME are put back afterwards.
class DatosTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zephrel-datos-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        startDir = here();
        saveEnv("HOME", home);
        saveEnv("XDG_CONFIG_HOME", xdg);
        configPath = TZephrelGame::gs_configPath.c_str();
        setenv("HOME", (root + "/home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/xdg").c_str(), 1);
        folder("start");
        ASSERT_EQ(chdir((root + "/start").c_str()), 0);
    }

    void TearDown() override {
        ASSERT_EQ(chdir(startDir.c_str()), 0);
        restoreEnv("HOME", home);
        restoreEnv("XDG_CONFIG_HOME", xdg);
        TZephrelGame::gs_configPath = configPath.c_str();
        std::system(("chmod -R u+w " + root + " && rm -rf " + root).c_str());
    }

    // Makes root/<path> and its parents.
    std::string folder(const std::string& path) {
        const std::string full = root + "/" + path;
        std::system(("mkdir -p " + full).c_str());
        return full;
    }
    // A game data folder: Data/ with the temple map in it.
    void data(const std::string& path) {
        folder(path + "/Data");
        std::system(("touch " + root + "/" + path + "/Data/mapa.mpb").c_str());
    }

    static void saveEnv(const char* name, std::pair<bool, std::string>& saved) {
        const char* v = std::getenv(name);
        saved = {v != nullptr, v ? v : ""};
    }
    static void restoreEnv(const char* name, const std::pair<bool, std::string>& saved) {
        if (saved.first)
            setenv(name, saved.second.c_str(), 1);
        else
            unsetenv(name);
    }

    std::string root, startDir, configPath;
    std::pair<bool, std::string> home, xdg;
};

TEST_F(DatosTest, FindsDataAndChoosesWhereTheSettingsLive) {
    // Each case: where Data/ folders exist, which places follow the working directory, whether the start
    // folder's Data/ is read-only; then the folder the game must settle in and the settings path it must use.
    struct Case {
        const char* name;
        std::vector<const char*> dataIn;
        std::vector<TZephrelDatos::Lugar> places;
        bool startReadOnly;
        const char* expectDir;
        const char* expectConfig;
    };
    const std::vector<Case> cases = {
        {"working directory first", {"start", "inst"}, {{"@/inst", true}}, false, "start", "Data/config"},
        {"beside the program", {"run"}, {{"@/run", false}, {"@/inst", true}}, false, "run", "Data/config"},
        {"installed: settings in XDG",
         {"inst"},
         {{"@/run", false}, {"@/inst", true}},
         false,
         "inst",
         "@/xdg/zephrel/config"},
        {"first place that has it",
         {"a", "b"},
         {{"@/none", true}, {"@/a", true}, {"@/b", false}},
         false,
         "a",
         "@/xdg/zephrel/config"},
        {"read-only working Data/", {"start"}, {}, true, "start", "@/xdg/zephrel/config"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (const char* d : c.dataIn) data(d);
        if (c.startReadOnly) chmod((root + "/start/Data").c_str(), 0555);
        std::vector<TZephrelDatos::Lugar> places = c.places;
        for (auto& p : places) p.carpeta.replace(0, 1, root);

        std::string error;
        ASSERT_TRUE(TZephrelDatos::preparar(places, error)) << error;
        EXPECT_EQ(here(), root + "/" + c.expectDir);
        std::string config = c.expectConfig;
        if (config[0] == '@') config.replace(0, 1, root);
        EXPECT_EQ(std::string(TZephrelGame::gs_configPath.c_str()), config);
        // The player's configuration folder exists before the first save, and only when it is used.
        EXPECT_EQ(isFolder(root + "/xdg/zephrel"), config != "Data/config");
    }
}

TEST_F(DatosTest, NoDataAnywhereNamesEveryPlaceAndStaysPut) {
    // Folders named Data/ without the game's files in them do not count.
    folder("start/Data");
    folder("inst/Data");
    const std::vector<TZephrelDatos::Lugar> places = {{root + "/run", false}, {root + "/inst", true}};
    std::string error;
    EXPECT_FALSE(TZephrelDatos::preparar(places, error));
    EXPECT_EQ(here(), root + "/start");
    EXPECT_NE(error.find("Data/"), std::string::npos) << error;
    for (const char* where : {"/start", "/run", "/inst"})
        EXPECT_NE(error.find(root + where), std::string::npos) << where << " missing from: " << error;
}

TEST_F(DatosTest, UserSettingsPathFollowsXdgThenHome) {
    struct Case {
        const char* name;
        const char* xdg;  // nullptr: unset
        const char* home;
        std::string expect;
    };
    const std::vector<Case> cases = {
        {"XDG_CONFIG_HOME set", "/somewhere/cfg", "/h", "/somewhere/cfg/zephrel/config"},
        {"unset: ~/.config", nullptr, "/h", "/h/.config/zephrel/config"},
        {"empty counts as unset", "", "/h", "/h/.config/zephrel/config"},
        {"relative is ignored", "cfg", "/h", "/h/.config/zephrel/config"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.xdg)
            setenv("XDG_CONFIG_HOME", c.xdg, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(TZephrelDatos::rutaConfigUsuario(), c.expect);
    }
}

// The game's own save writes where the lookup pointed it, creating nothing in a read-only data folder.
TEST_F(DatosTest, GameSaveLandsInTheUserFolder) {
    data("inst");
    chmod((root + "/inst/Data").c_str(), 0555);
    std::string error;
    ASSERT_TRUE(TZephrelDatos::preparar({{root + "/inst", true}}, error)) << error;
    const int idioma = TZephrelGame::gi_idioma;
    TZephrelGame::gi_idioma = 2;
    {
        TZephrelGame game;
        game.saveConfiguration();
    }
    TZephrelGame::gi_idioma = idioma;
    struct stat st;
    ASSERT_EQ(stat((root + "/xdg/zephrel/config").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 53);
    EXPECT_NE(stat((root + "/inst/Data/config").c_str(), &st), 0);
}

}  // namespace
