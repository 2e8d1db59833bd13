// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The 53-byte settings file: layout, short and damaged files, and the whole-file rewrite.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "zephrel.h"
#include "zephrel_config.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The file a first start writes: window, Spanish twice, the console's keys, full volume.
const Bytes kDefaultFile = {
    0,                                                                        // full screen
    0,    0, 0, 0, 0,    0, 0, 0,                                             // languages
    0x14, 1, 0, 0, 0x13, 1, 0, 0, 'y',  0, 0, 0, 'x', 0, 0, 0, 27,  0, 0, 0,  // left right long short esc
    13,   0, 0, 0, 0x11, 1, 0, 0, 0x12, 1, 0, 0, '>', 0, 0, 0, '<', 0, 0, 0,  // enter up down vol+ vol-
    128,  0, 0, 0,                                                            // volume
};

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write((const char*)bytes.data(), bytes.size());
}

void putInt(Bytes& b, size_t at, int v) {
    for (int i = 0; i < 4; i++) b[at + i] = (unsigned char)((unsigned)v >> (8 * i));
}

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zephrel-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/config";
    }
    void TearDown() override {
        std::remove(path.c_str());
        std::remove((path + ".tmp").c_str());
        rmdir((path + ".tmp").c_str());
        rmdir(dir.c_str());
    }
    std::string dir, path;
};

TEST_F(SettingsTest, DefaultsEncodeToTheKnownFile) {
    TZephrelConfig config;
    Bytes bytes(TZephrelConfig::kFileSize);
    config.encode(bytes.data());
    EXPECT_EQ(bytes, kDefaultFile);
}

TEST_F(SettingsTest, EveryFieldComesBackFromItsOffset) {
    Bytes bytes = kDefaultFile;
    bytes[0] = 1;
    putInt(bytes, 1, 3);
    putInt(bytes, 5, 2);
    putInt(bytes, 9 + 4 * 8, 'p');
    putInt(bytes, 49, 77);
    TZephrelConfig config;
    config.decode(bytes.data(), bytes.size());
    EXPECT_TRUE(config.ib_fullScreen);
    EXPECT_EQ(config.ii_idioma, 3);
    EXPECT_EQ(config.ii_idiomaAnterior, 2);
    EXPECT_EQ(config.ia_keys[GK_VOLUME_UP], 'p');
    EXPECT_EQ(config.ia_keys[GK_VOLUME_DOWN], '<');
    EXPECT_EQ(config.ii_volume, 77);
}

// A short file replaces what it holds and leaves the rest; a field cut short keeps its upper bytes.
TEST_F(SettingsTest, ShortFileOverlaysOnlyWhatItHolds) {
    Bytes full(TZephrelConfig::kFileSize, 0);
    full[0] = 1;
    putInt(full, 1, 2);
    putInt(full, 5, 1);
    for (int k = 0; k < 10; k++) putInt(full, 9 + 4 * k, 300 + k);
    putInt(full, 49, 0);
    struct Case {
        size_t length;
        bool fullScreen;
        int idioma, anterior, key0, key9, volume;
    } cases[] = {
        {0, false, 0, 0, 276, '<', 128}, {1, true, 0, 0, 276, '<', 128},
        {3, true, 2, 0, 276, '<', 128},  // language: low two bytes replaced (2, 0) over 0
        {9, true, 2, 1, 276, '<', 128},  {10, true, 2, 1, (276 & ~0xFF) | (300 & 0xFF), '<', 128},
        {49, true, 2, 1, 300, 309, 128}, {50, true, 2, 1, 300, 309, 0},  // volume's low byte 0 over 128
        {53, true, 2, 1, 300, 309, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        writeFile(path, Bytes(full.begin(), full.begin() + c.length));
        TZephrelConfig config;
        ASSERT_TRUE(config.read(path.c_str()));
        EXPECT_EQ(config.ib_fullScreen, c.fullScreen);
        EXPECT_EQ(config.ii_idioma, c.idioma);
        EXPECT_EQ(config.ii_idiomaAnterior, c.anterior);
        EXPECT_EQ(config.ia_keys[0], c.key0);
        EXPECT_EQ(config.ia_keys[9], c.key9);
        EXPECT_EQ(config.ii_volume, c.volume);
    }
}

TEST_F(SettingsTest, BytesBeyondTheRecordAreIgnored) {
    Bytes bytes = kDefaultFile;
    putInt(bytes, 49, 5);
    bytes.insert(bytes.end(), {9, 9, 9, 9, 9});
    writeFile(path, bytes);
    TZephrelConfig config;
    ASSERT_TRUE(config.read(path.c_str()));
    EXPECT_EQ(config.ii_volume, 5);
}

// Values the game would use as table indices fall back to their defaults; the others stay.
TEST_F(SettingsTest, OutOfRangeValuesFallBackToDefaults) {
    struct Case {
        size_t at;
        int stored;
        int expected;
        int TZephrelConfig::*field;
        int slot;  // -1: a plain field
    } cases[] = {
        {1, 4, 0, &TZephrelConfig::ii_idioma, -1},
        {1, -1, 0, &TZephrelConfig::ii_idioma, -1},
        {1, 3, 3, &TZephrelConfig::ii_idioma, -1},
        {5, 9, 0, &TZephrelConfig::ii_idiomaAnterior, -1},
        {49, 129, 128, &TZephrelConfig::ii_volume, -1},
        {49, -3, 128, &TZephrelConfig::ii_volume, -1},
        {49, 0, 0, &TZephrelConfig::ii_volume, -1},
        {9 + 4 * 4, 512, 27, nullptr, 4},
        {9 + 4 * 4, -1, 27, nullptr, 4},
        {9 + 4 * 4, 511, 511, nullptr, 4},
        {9 + 4 * 0, 100000, 276, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.at) + " value " + std::to_string(c.stored));
        Bytes bytes = kDefaultFile;
        putInt(bytes, c.at, c.stored);
        writeFile(path, bytes);
        TZephrelConfig config;
        ASSERT_TRUE(config.read(path.c_str()));
        EXPECT_EQ(c.slot < 0 ? config.*c.field : config.ia_keys[c.slot], c.expected);
    }
}

TEST_F(SettingsTest, WriteReplacesTheFileWholeAndLeavesNoTemporary) {
    writeFile(path, Bytes(80, 0xEE));
    TZephrelConfig config;
    config.ii_volume = 64;
    ASSERT_TRUE(config.write(path.c_str()));
    Bytes expected = kDefaultFile;
    expected[49] = 64;
    EXPECT_EQ(readFile(path), expected);
    EXPECT_NE(access((path + ".tmp").c_str(), F_OK), 0);
}

// Runs `check` in a child process as the unprivileged user "nobody" (when the tests run as root, the
// permissions under test would not hold for them) with at most `maxFileBytes` per file written (a full disk
// as write() sees it); the child's exit status is its verdict: 0 passes.
int inChild(bool asNobody, long maxFileBytes, const std::function<bool()>& check) {
    const pid_t child = fork();
    if (child == 0) {
        if (asNobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        if (maxFileBytes >= 0) {
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit = {(rlim_t)maxFileBytes, (rlim_t)maxFileBytes};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
        }
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool isLink(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// What saving does to what lies at the settings file's name and beside it. The temporary file has a fresh
// name each time and is created exclusively, so no link planted beside the file is written through; a link
// at the file's own name is followed only when the player owns it.
TEST_F(SettingsTest, SavingKeepsWhatItMustNotTouch) {
    TZephrelConfig config;
    config.ii_volume = 1;
    Bytes written = kDefaultFile;
    written[49] = 1;
    const std::string victim = dir + "/victim", elsewhere = dir + "/elsewhere";
    const Bytes victimBytes = {'m', 'i', 'n', 'e'};

    // A link at the old temporary name, pointing at another file: that file stays as it was.
    writeFile(victim, victimBytes);
    writeFile(path, kDefaultFile);
    ASSERT_EQ(symlink(victim.c_str(), (path + ".tmp").c_str()), 0);
    EXPECT_TRUE(config.write(path.c_str()));
    EXPECT_EQ(readFile(victim), victimBytes);
    EXPECT_FALSE(isLink(path));
    EXPECT_EQ(readFile(path), written);
    std::remove((path + ".tmp").c_str());

    // The player's own link (settings kept with their dotfiles): written through, the link stays.
    std::remove(path.c_str());
    writeFile(elsewhere, kDefaultFile);
    ASSERT_EQ(symlink(elsewhere.c_str(), path.c_str()), 0);
    EXPECT_TRUE(config.write(path.c_str()));
    EXPECT_TRUE(isLink(path));
    EXPECT_EQ(readFile(elsewhere), written);

    // A link someone else made: refused, its target untouched.
    if (geteuid() == 0) {
        writeFile(victim, victimBytes);
        std::remove(path.c_str());
        ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0);
        ASSERT_EQ(lchown(path.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(config.write(path.c_str()));
        EXPECT_EQ(readFile(victim), victimBytes);
    }
    std::remove(path.c_str());
    std::remove(victim.c_str());
    std::remove(elsewhere.c_str());

    // A folder in the file's place stays a folder.
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    EXPECT_FALSE(config.write(path.c_str()));
    struct stat info;
    EXPECT_TRUE(stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
    rmdir(path.c_str());
}

// A write that cannot complete (a full disk, a folder the player cannot write) keeps the old file intact
// and leaves no temporary file behind; the file keeps its permissions.
TEST_F(SettingsTest, FailedWriteKeepsTheOldFile) {
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    writeFile(path, kDefaultFile);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    auto unchanged = [&] {
        TZephrelConfig config;
        config.ii_volume = 1;
        return !config.write(path.c_str()) && readFile(path) == kDefaultFile;
    };
    EXPECT_EQ(inChild(false, 10, unchanged), 0) << "full disk";
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    EXPECT_EQ(inChild(true, -1, unchanged), 0) << "read-only folder";
    ASSERT_EQ(chmod(dir.c_str(), 0700), 0);
    const std::string listing = "ls -A '" + dir + "'";
    FILE* ls = popen(listing.c_str(), "r");
    char name[256] = {0};
    std::string names;
    while (std::fgets(name, sizeof name, ls)) names += name;
    pclose(ls);
    EXPECT_EQ(names, "config\n");

    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    TZephrelConfig config;
    ASSERT_TRUE(config.write(path.c_str()));
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A new file gets the permissions the player's umask gives, and always the player's own reading and writing.
TEST_F(SettingsTest, NewFileTakesThePlayersUmask) {
    const struct { mode_t mask, mode; } cases[] = {{022, 0644}, {077, 0600}, {0777, 0600}, {0, 0666}};
    for (const auto& c : cases) {
        std::remove(path.c_str());
        const mode_t before = umask(c.mask);
        TZephrelConfig config;
        const bool written = config.write(path.c_str());
        umask(before);
        ASSERT_TRUE(written);
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, c.mode) << std::oct << c.mask;
    }
}

// A file that is there but cannot be read is not a first run: it is never written over.
TEST_F(SettingsTest, UnreadableFileIsNotMissing) {
    TZephrelConfig config;
    EXPECT_EQ(config.leer(path.c_str()), TZephrelConfig::AUSENTE);
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    EXPECT_EQ(config.leer(path.c_str()), TZephrelConfig::ILEGIBLE);
    rmdir(path.c_str());
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(config.leer(path.c_str()), TZephrelConfig::ILEGIBLE);
    std::remove(path.c_str());
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
    writeFile(path, kDefaultFile);
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    EXPECT_EQ(inChild(true, -1,
                      [&] {
                          TZephrelConfig c;
                          return c.leer(path.c_str()) == TZephrelConfig::ILEGIBLE;
                      }),
              0);
}

TEST_F(SettingsTest, MissingFileReadsNothing) {
    TZephrelConfig config;
    config.ii_volume = 33;
    EXPECT_FALSE(config.read(path.c_str()));
    EXPECT_EQ(config.ii_volume, 33);
}

// The desktop's text file: what it names is read, the rest keeps its value, other lines are skipped (older
// and newer games share the file), and a write reads back the same.
TEST_F(SettingsTest, DesktopFileReadsItsLinesAndSkipsTheRest) {
    const struct {
        const char* nombre;
        const char* texto;
        bool aviso;
        int escala;
        bool reloj;
    } casos[] = {
        {"all three", "hint-shown 1\nscale 3\nclock 1\n", true, 3, true},
        {"clock alone", "clock 1\n", false, 0, true},
        {"clock off", "clock 0\nscale 2\n", false, 2, false},
        {"unknown lines around", "window-x 12\nclock 1\nnonsense\n\nclock\nhint-shown 1 extra\n", true, 0,
         true},
        {"older file without a clock", "hint-shown 1\nscale 2\n", true, 2, false},
    };
    for (const auto& c : casos) {
        std::ofstream(path) << c.texto;
        TZephrelDesktopConfig leida;
        ASSERT_TRUE(leida.read(path.c_str())) << c.nombre;
        EXPECT_EQ(leida.ib_avisoVisto, c.aviso) << c.nombre;
        EXPECT_EQ(leida.ii_escala, c.escala) << c.nombre;
        EXPECT_EQ(leida.ib_reloj, c.reloj) << c.nombre;
        ASSERT_TRUE(leida.write(path.c_str())) << c.nombre;
        TZephrelDesktopConfig otra;
        ASSERT_TRUE(otra.read(path.c_str())) << c.nombre;
        EXPECT_EQ(otra.ib_avisoVisto, c.aviso) << c.nombre;
        EXPECT_EQ(otra.ii_escala, c.escala) << c.nombre;
        EXPECT_EQ(otra.ib_reloj, c.reloj) << c.nombre;
    }
}

// The controls & options page's lines: mute, start at the menu and a pad button for each slot; a line naming
// no slot or no button leaves the default, and a write reads back the same.
TEST_F(SettingsTest, DesktopFileKeepsMuteStartAtTheMenuAndPadButtons) {
    const int kNinguno = -1;
    const struct {
        const char* nombre;
        const char* texto;
        bool mudo;
        bool menu;
        int boton2;  // the long jump's button
        int boton4;  // the abandon slot's
    } casos[] = {
        {"none: the defaults", "clock 1\n", false, false, kNinguno, kNinguno},
        {"all", "mute 1\nstart-menu 1\npad-2 6\npad-4 1\n", true, true, 6, 1},
        {"a button no pad has", "pad-2 16\npad-4 -7\n", false, false, kNinguno, kNinguno},
        {"no such slot", "pad-10 3\npad--1 3\npad- 3\npad-2x 3\npad-x 3\n", false, false, kNinguno, kNinguno},
        {"the last line counts", "pad-2 5\npad-2 7\nmute 1\nmute 0\n", false, false, 7, kNinguno},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::ofstream(path) << c.texto;
        TZephrelDesktopConfig leida;
        ASSERT_TRUE(leida.read(path.c_str()));
        for (int vuelta = 0; vuelta < 2; vuelta++) {
            EXPECT_EQ(leida.ib_mudo, c.mudo);
            EXPECT_EQ(leida.ib_empezarEnMenu, c.menu);
            EXPECT_EQ(leida.ia_botones[GK_LONG_JUMP], c.boton2);
            EXPECT_EQ(leida.ia_botones[GK_ESCAPE], c.boton4);
            for (int slot : {0, 1, 3, 5, 6, 7, 8, 9}) EXPECT_EQ(leida.ia_botones[(size_t)slot], kNinguno);
            ASSERT_TRUE(leida.write(path.c_str()));
            leida = TZephrelDesktopConfig();
            ASSERT_TRUE(leida.read(path.c_str()));
        }
    }
}

// The application's own load and save, on the class-wide settings.
class GameSettingsTest : public SettingsTest {
  protected:
    static TZephrelGame& game() {
        static TZephrelGame* one = new TZephrelGame();
        return *one;
    }
    void SetUp() override {
        SettingsTest::SetUp();
        game();  // built first: its constructor clears the key table
        TZephrelGame::gs_configPath = path.c_str();
        TZephrelGame::gi_volume = 128;
        TZephrelGame::gi_idioma = TZephrelGame::gi_idioma_anterior = 0;
        for (int k = 0; k < GK_COUNT; k++) TZephrelGame::ga_GameKeys[k] = TZephrelConfig::ia_defaultKeys[k];
        TQVGame::releaseKeys();
        TQVGame::ci_endgame = false;
    }
};

TEST_F(GameSettingsTest, FirstStartWritesTheDefaults) {
    game().loadConfiguration();
    EXPECT_EQ(readFile(path), kDefaultFile);
    EXPECT_FALSE(game().ib_fullScreen);
}

TEST_F(GameSettingsTest, LoadTakesEveryValue) {
    Bytes bytes = kDefaultFile;
    bytes[0] = 1;
    putInt(bytes, 1, 2);
    putInt(bytes, 5, 3);
    putInt(bytes, 9 + 4 * GK_ENTER, 'j');
    putInt(bytes, 49, 90);
    writeFile(path, bytes);
    game().loadConfiguration();
    EXPECT_TRUE(game().ib_fullScreen);
    EXPECT_EQ(TZephrelGame::gi_idioma, 2);
    EXPECT_EQ(TZephrelGame::gi_idioma_anterior, 3);
    EXPECT_EQ(TZephrelGame::ga_GameKeys[GK_ENTER], 'j');
    EXPECT_EQ(TZephrelGame::gi_volume, 90);
}

TEST_F(GameSettingsTest, VolumeStepRewritesOnlyTheVolume) {
    Bytes bytes = kDefaultFile;
    putInt(bytes, 1, 1);
    putInt(bytes, 5, 2);
    writeFile(path, bytes);
    game().loadConfiguration();
    TQVGame::KeyState['<'] = 1;
    game().doRun();
    // Written once the key is let go.
    TQVGame::KeyState['<'] = 0;
    game().doRun();
    const Bytes after = readFile(path);
    ASSERT_EQ(after.size(), 53u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 49, after.begin()));
    EXPECT_EQ(Bytes(after.begin() + 49, after.end()), Bytes({127, 0, 0, 0}));
}

TEST_F(GameSettingsTest, RemappedVolumeUpSlotChangesTheKey) {
    Bytes bytes = kDefaultFile;
    putInt(bytes, 9 + 4 * GK_VOLUME_UP, 'p');
    putInt(bytes, 49, 50);
    writeFile(path, bytes);
    game().loadConfiguration();

    TQVGame::KeyState['>'] = 1;
    game().doRun();
    EXPECT_EQ(TZephrelGame::gi_volume, 50);
    TQVGame::releaseKeys();
    TQVGame::KeyState['p'] = 1;
    game().doRun();
    EXPECT_EQ(TZephrelGame::gi_volume, 51);
}

// The game plays on its defaults and keeps its hands off the file: language and volume are the player's.
TEST_F(GameSettingsTest, UnreadableFileIsNeitherUsedNorOverwritten) {
    Bytes bytes = kDefaultFile;
    putInt(bytes, 1, 2);
    putInt(bytes, 49, 40);
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    writeFile(path, bytes);
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    EXPECT_EQ(inChild(true, -1,
                      [&] {
                          game().loadConfiguration();
                          TQVGame::KeyState['<'] = 1;
                          game().doRun();
                          TQVGame::KeyState['<'] = 0;
                          game().doRun();
                          return TZephrelGame::gi_idioma == 0 && TZephrelGame::gi_volume == 127;
                      }),
              0);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0u);
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(readFile(path), bytes);
}

TEST_F(GameSettingsTest, UnwritableFileLeavesSettingsInMemory) {
    TZephrelGame::gs_configPath = (dir + "/no-such-folder/config").c_str();
    game().loadConfiguration();
    TQVGame::KeyState['<'] = 1;
    game().doRun();
    EXPECT_EQ(TZephrelGame::gi_volume, 127);
}

}  // namespace
