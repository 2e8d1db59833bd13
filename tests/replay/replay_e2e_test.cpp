// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The whole program through the headless driver: the language screen walked, confirmed and photographed.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tqvsoftblit.h"
#include "zephrel.h"
#include "zephrel_version.h"

namespace {

// What one driver run gave: `status` is the driver's exit code, or -1 when popen failed or the
// process ended other than by exiting; `out` is everything read from the pipe.
struct ReplayRun {
    int status;
    std::string out;
};

// Runs the driver in the run folder; standard error goes along with standard output unless `errors` says
// otherwise (a redirection such as "2>/dev/null"). `shell` comes before the program (a folder, variables).
ReplayRun replay(const std::string& args, const char* errors = "2>&1", const std::string& shell = "") {
    // The whole line goes to the shell unquoted, so `shell` can hold a `cd ... &&` and variable
    // assignments ending in a space, and callers quote any path that needs it inside `args`.
    const std::string command = shell + ZEPHREL_REPLAY + " " + args + " " + errors;
    FILE* p = popen(command.c_str(), "r");
    ReplayRun run{-1, ""};
    // A failed popen leaves status -1 and empty output, which matches no expected status in the
    // tests.
    if (!p) return run;
    // The pipe is read to its end before pclose, so the driver never blocks on a full pipe and all
    // its output, standard error too when merged, is kept.
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) run.out.append(buffer, n);
    const int raw = pclose(p);
    // pclose returns a wait status: only a normal exit yields the driver's own code, and death by
    // a signal maps to -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// Full path of a script in the tests' script folder.
std::string script(const char* name) { return std::string(REPLAY_SCRIPTS) + "/" + name; }

std::string fileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file reads as the marker "(none)", so a settings file absent both
    // before and after a run still compares equal.
    if (!in) return "(none)";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every fully opaque pixel of the picture's region appears at (dx, dy) on the shot, within the display's
// 16-bit precision. Returns how many were compared (0 when the region holds none) or -1 on a mismatch.
int opaquePixelsMatch(SDL_Surface* shot, SDL_Surface* pic, int sx, int sy, int w, int h, int dx, int dy,
                      std::string& where) {
    int compared = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            Uint8 r, g, b, a, R, G, B;
            SDL_GetRGBA(qvsoft::readPixel(pic, sx + x, sy + y), pic->format, &r, &g, &b, &a);
            // A picture with an alpha mask has only its fully opaque pixels compared; a picture
            // without one has every pixel compared.
            if (pic->format->Amask && a != 255) continue;
            SDL_GetRGB(qvsoft::readPixel(shot, dx + x, dy + y), shot->format, &R, &G, &B);
            // The tolerances are the step sizes of a 5-6-5 display: red and blue keep 5 bits
            // (steps of 8), green 6 bits (steps of 4), so a red of 203 shown as 200 still passes.
            if (std::abs(r - R) > 8 || std::abs(g - G) > 4 || std::abs(b - B) > 8) {
                where = "(" + std::to_string(dx + x) + "," + std::to_string(dy + y) + ")";
                return -1;
            }
            compared++;
        }
    return compared;
}

class ReplayTest : public ::testing::Test {
  protected:
    // The language screen's files, generated into the run folder by the data target.
    static void requireLanguageData() {
        // The paths are relative, so the test process must run in the run folder, the same folder
        // the driver commands run in.
        for (const char* needed : {"Data/Idioma.mpb", "Data/Idioma/qvlogo.png", "Data/Fonts/FuenteBlue.png"})
            ASSERT_EQ(access(needed, R_OK), 0)
                << needed << " is not in the run folder: build the data target";
    }
};

TEST_F(ReplayTest, LanguageWalkedToGermanAndConfirmed) {
    requireLanguageData();
    // Read before the run so that the driver can be shown afterwards to leave the player's saved
    // settings as they were.
    const std::string playerSettings = fileBytes("Data/config");
    // Removes any picture an earlier run left, so the IMG_Load below can only find the one this
    // run's script saves.
    std::remove("replay-language.png");
    const ReplayRun run = replay("--trace " + script("language.rep"));
    ASSERT_EQ(run.status, 0) << run.out;

    // The still language screen with the cursor at (248,138) and language=3; the value after
    // `volume=` is left unchecked.
    EXPECT_NE(run.out.find("scene=language state=still screen=- x=248 y=138 lives=- t1=- t2=- visited=- "
                           "language=3 volume="),
              std::string::npos)
        << run.out;
    // Confirming the choice must reach the game scene within the script's frames.
    EXPECT_NE(run.out.find(" scene=game "), std::string::npos);
    // Every frame traced: the last of them is numbered like the frames the script runs.
    EXPECT_EQ(run.out.find("frame=1 scene="), 0u) << run.out.substr(0, 200);
    EXPECT_EQ(fileBytes("Data/config"), playerSettings) << "the player's settings must not change";

    SDL_Surface* shot = IMG_Load("replay-language.png");
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    // The shot is the game's own 320×240 frame, not a scaled window.
    EXPECT_EQ(shot->w, 320);
    EXPECT_EQ(shot->h, 240);

    std::string where;
    SDL_Surface* logo = IMG_Load("Data/Idioma/qvlogo.png");
    ASSERT_NE(logo, nullptr);
    // The logo's top-left is at (35,25), and at most 285×215 of it is compared, which keeps the
    // region inside the shot: 35+285=320 and 25+215=240. A result of 0, no opaque pixel at all,
    // fails like a mismatch.
    EXPECT_GT(
        opaquePixelsMatch(shot, logo, 0, 0, std::min(logo->w, 285), std::min(logo->h, 215), 35, 25, where), 0)
        << "logo at " << where;

    // DEUTSCH, centred at y 180: its first and last glyphs.
    SDL_Surface* font = IMG_Load("Data/Fonts/FuenteBlue.png");
    ASSERT_NE(font, nullptr);
    // Glyph indices in the font strip, where each glyph is 10 wide and 15 high: D at index 3
    // starts at x 30 and H at index 7 starts at x 70.
    const int D = 3, H = 7;
    // Seven letters, each 10 wide, drawn from x 125 put the seventh letter at 125+6×10=185; both
    // letters sit at y 180.
    EXPECT_GT(opaquePixelsMatch(shot, font, D * 10, 0, 10, 15, 125, 180, where), 0) << "name at " << where;
    EXPECT_GT(opaquePixelsMatch(shot, font, H * 10, 0, 10, 15, 185, 180, where), 0) << "name at " << where;
    SDL_FreeSurface(font);
    SDL_FreeSurface(logo);
    SDL_FreeSurface(shot);
    // The shot is removed only when no ASSERT has stopped the test first, so a failed run leaves
    // it behind.
    std::remove("replay-language.png");
}

// The cursor is drawn where it stands: the region under German changes when the cursor leaves it.
TEST_F(ReplayTest, CursorDrawnUnderTheChosenLanguage) {
    requireLanguageData();
    // mkdtemp replaces the XXXXXX in place, so `dir` then names the folder it made.
    char dir[] = "/tmp/zephrel-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string rep = std::string(dir) + "/cursor.rep";
    const std::string there = std::string(dir) + "/there.png", gone = std::string(dir) + "/gone.png";
    // Holding RIGHT brings the cursor to x 248, and holding LEFT for 16 frames brings it to x 178;
    // the script checks each position before it takes the shot.
    std::ofstream(rep) << "wait 2\nhold RIGHT 60\nwait 1\nexpect x 248\nshot " << there
                       << "\nhold LEFT 16\nwait 1\nexpect x 178\nshot " << gone << "\n";
    const ReplayRun run = replay(rep);
    ASSERT_EQ(run.status, 0) << run.out;
    SDL_Surface* a = IMG_Load(there.c_str());
    SDL_Surface* b = IMG_Load(gone.c_str());
    ASSERT_TRUE(a && b);
    int differing = 0;
    // The 10×10 block at (248,138), where the trace puts the cursor; at least one pixel of it must
    // differ once the cursor has left.
    for (int y = 138; y < 148; y++)
        for (int x = 248; x < 258; x++) differing += qvsoft::readPixel(a, x, y) != qvsoft::readPixel(b, x, y);
    EXPECT_GT(differing, 0);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    // The files go first, because rmdir removes only an empty folder.
    for (const std::string& f : {rep, there, gone}) std::remove(f.c_str());
    rmdir(dir);
}

TEST_F(ReplayTest, FailuresExplainThemselves) {
    requireLanguageData();
    struct Case {
        const char* args;
        int status;
        const char* message;
    } cases[] = {
        {"bad-expect.rep", 1, "line 2: expected scene=game at frame 2, got scene=language"},
        {"bad-script.rep", 2, "line 2: unknown key 'SIDEWAYS'"},
        {"--start sometimes language.rep", 2, "usage:"},
        {"no-such.rep", 2, "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string args = c.args;
        // The script name is the last word. With no space, find_last_of gives npos and npos+1
        // wraps to 0, so "no-such.rep" is taken whole.
        const size_t rep = args.find_last_of(' ') + 1;
        // Options stay as written; only the script name becomes a path in the script folder, so
        // "no-such.rep" names a file that is missing there.
        args = args.substr(0, rep) + script(args.substr(rep).c_str());
        const ReplayRun run = replay(args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }
}

TEST_F(ReplayTest, EscapeEndsTheRunAndTheRateIsPrinted) {
    char path[] = "/tmp/zephrel-e2e-XXXXXX";
    // mkstemp creates the file and opens it; the descriptor is closed at once and the file is
    // written again through ofstream.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // The final expect could only pass at frame 999, so a zero status shows that ESCAPE ended the
    // run long before the 50-frame wait ran out.
    std::ofstream(path) << "wait 3\npress ESCAPE\nwait 50\nexpect frame 999\n";
    // --frames-per-second makes the driver print the frame count and the seconds, which are
    // checked below.
    const ReplayRun run = replay(std::string("--seed 7 --start harmless --frames-per-second ") + path);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("the game ended at frame 5"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("frames=5 seconds="), std::string::npos) << run.out;
    std::remove(path);
}

// A throw-away folder, removed with what is left in it.
class Scratch {
  public:
    // An empty path marks a failed mkdtemp; the tests check path() first, and the destructor then
    // does nothing.
    Scratch() {
        char dir[] = "/tmp/zephrel-e2e-XXXXXX";
        if (mkdtemp(dir)) is_path = dir;
    }
    ~Scratch() {
        // The `chmod -R u+w` comes first because a test makes Data read-only, and rm cannot delete
        // the entries of a folder it cannot write.
        if (!is_path.empty())
            std::system(("chmod -R u+w '" + is_path + "' && rm -rf '" + is_path + "'").c_str());
    }
    const std::string& path() const { return is_path; }
    // Writes the text byte for byte and returns the full path, ready to go into a command line.
    std::string write(const char* name, const std::string& text) const {
        const std::string file = is_path + "/" + name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

  private:
    // Absolute path of the folder under /tmp, empty when the folder could not be made.
    std::string is_path;
};

// Uses lstat, so a symbolic link counts as existing even when its target does not.
bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; i++) text += line;
    return text;
}

// --shot-every takes a picture after every N-th frame, a hold's frames too, each the very picture a `shot` at
// that frame saves.
TEST_F(ReplayTest, ShotEveryNthFrameAsTheScriptsOwnShots) {
    requireLanguageData();
    char dir[] = "/tmp/zephrel-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string d = dir, rep = d + "/every.rep", every = d + "/every";
    ASSERT_EQ(mkdir(every.c_str(), 0700), 0);
    // The hold ends at frame 21 (2+19) and the wait at frame 28, so both of the script's own shots
    // fall on multiples of 7, where --shot-every 7 also saves a picture.
    std::ofstream(rep) << "wait 2\nhold RIGHT 19\nshot " << d << "/21.png\nwait 7\nshot " << d
                       << "/28.png\npress ENTER\n";
    const ReplayRun run = replay("--seed 3 --shot-every 7 " + every + " " + rep);
    ASSERT_EQ(run.status, 0) << run.out;
    std::vector<std::string> saved;
    // Frames 1 to 30 cover every frame the script can run, so any extra periodic picture would
    // show up here.
    for (int frame = 1; frame <= 30; frame++) {
        char name[32];
        // Names are the frame number padded to seven digits: frame 7 gives "/0000007.png", and
        // `name + 1` drops the slash.
        std::snprintf(name, sizeof name, "/%07d.png", frame);
        if (exists(every + name)) saved.push_back(name + 1);
    }
    EXPECT_EQ(saved, (std::vector<std::string>{"0000007.png", "0000014.png", "0000021.png", "0000028.png"}));
    // Byte-identical files: a periodic picture is the very frame a `shot` command saves, encoded
    // the same way.
    EXPECT_EQ(fileBytes((every + "/0000021.png").c_str()), fileBytes((d + "/21.png").c_str()));
    EXPECT_EQ(fileBytes((every + "/0000028.png").c_str()), fileBytes((d + "/28.png").c_str()));
    // Frame 7 must differ from frame 21, so the periodic pictures follow the run rather than
    // repeating one frame.
    EXPECT_NE(fileBytes((every + "/0000021.png").c_str()), fileBytes((every + "/0000007.png").c_str()));
    std::system(("rm -rf '" + d + "'").c_str());
}

// Hostile command lines and scripts are refused before the game runs a frame, each with a message; the
// limits are docs/replay.md's.
TEST_F(ReplayTest, HostileInputsRefusedBeforeAnyFrame) {
    requireLanguageData();
    Scratch scratch;
    ASSERT_FALSE(scratch.path().empty());
    const std::string ok = scratch.write("ok.rep", "wait 1\nexpect frame 1\n");
    const std::string pipe = scratch.path() + "/pipe.rep";
    // A FIFO would block a plain open-and-read; the driver is expected to refuse it as not a
    // regular file.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Status 0 means accepted, 2 refused before any frame, and 3 a write that failed during the
    // run. (5<<20)/7 lines of 7 bytes make about 5 MiB, over the 4194304-byte limit, while 100001
    // lines come to only about 700 KB, so in that case the command limit is what trips.
    const struct Case {
        std::string args;
        int status;
        const char* message;
    } cases[] = {
        {"--seed 4294967295 " + ok, 0, ""},
        {"--seed 0 " + ok, 0, ""},
        {"--seed -1 " + ok, 2, "--seed takes a whole number from 0 to 4294967295, not '-1'\nusage:"},
        {"--seed 4294967296 " + ok, 2, "--seed takes a whole number from 0 to 4294967295, not '4294967296'"},
        {"--seed 0x10 " + ok, 2, "--seed takes a whole number"},
        {ok + " --seed", 2, "option '--seed' needs a value"},
        {scratch.path(), 2, "not a regular file"},
        {pipe, 2, "not a regular file"},
        {"/dev/zero", 2, "cannot read /dev/zero: not a regular file"},
        {scratch.write("huge.rep", repeated("wait 0\n", (5 << 20) / 7)), 2, "larger than 4194304 bytes"},
        {scratch.write("many.rep", repeated("wait 0\n", 100001)), 2,
         "line 100001: more than 100000 commands"},
        {scratch.write("keys.rep", "wait 1\nhold LEFT+ 5\n"), 2, "line 2: empty key name in 'LEFT+'"},
        {scratch.write("count.rep", "hold LEFT 99999999999\n"), 2, "line 1: FRAMES is a whole number"},
        {"--trace " + scratch.write("field.rep", "wait 5\nexpect lifes 3\n"), 2,
         "line 2: no trace field 'lifes'"},
        {scratch.write("full.rep", "wait 1\nshot /dev/full\n"), 3, "line 2: cannot write /dev/full: "},
        {"--shot-every 0 " + scratch.path() + " " + ok, 2, "--shot-every takes a whole number from 1 to"},
        {"--shot-every 5x " + scratch.path() + " " + ok, 2, "--shot-every takes a whole number"},
        {"--shot-every 10000001 " + scratch.path() + " " + ok, 2, "--shot-every takes a whole number"},
        {ok + " --shot-every 5", 2, "--shot-every needs a number of frames and a folder"},
        {"--shot-every 1 " + scratch.path() + "/none " + ok, 3, "frame 1: cannot write "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.substr(0, 120));
        const ReplayRun run = replay(c.args);
        EXPECT_EQ(run.status, c.status) << run.out.substr(0, 500);
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out.substr(0, 500);
        // A refused script runs no frame: no trace line.
        if (c.status == 2) {
            EXPECT_EQ(run.out.find("frame="), std::string::npos) << run.out.substr(0, 500);
        }
    }
}

// --help and --version answer on standard output, exit 0 and start nothing.
TEST_F(ReplayTest, HelpAndVersionOnStandardOutput) {
    const ReplayRun help = replay("--help", "2>/dev/null");
    EXPECT_EQ(help.status, 0);
    // rfind with position 0 checks that the output starts with the usage line.
    EXPECT_EQ(help.out.rfind("usage: zephrel-replay ", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    // The invalid --seed after --version does not change the zero status, so --version answers
    // before that option is checked.
    const ReplayRun version = replay("--version --seed -1", "2>/dev/null");
    EXPECT_EQ(version.status, 0);
    // Standard error is thrown away, so the exact match applies to standard output alone.
    EXPECT_EQ(version.out, "zephrel-replay " ZEPHREL_VERSION "\n");
}

// On data it cannot write (an installed game), the game keeps its settings in the player's configuration
// folder and makes that folder; the driver makes it only when told to work on the player's settings.
TEST_F(ReplayTest, NoConfigurationFolderMadeWithoutPlayerSettings) {
    requireLanguageData();
    const struct Case {
        const char* options;
        bool xdg;  // XDG_CONFIG_HOME set, else ~/.config
        bool made;
    } cases[] = {
        {"", false, false},
        {"", true, false},
        {"--player-settings", true, true},
    };
    // The run folder; each case links the entries of its Data into a scratch Data.
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.options) + (c.xdg ? " with XDG_CONFIG_HOME" : " with HOME only"));
        Scratch scratch;
        const std::string root = scratch.path();
        // A read-only Data/ whose entries are the run folder's.
        ASSERT_EQ(mkdir((root + "/Data").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((root + "/home").c_str(), 0755), 0);
        // Symlinks every entry of the run folder's Data, deletes the links named config and
        // config-desktop so that no saved settings come along, then makes Data 0555 so that the
        // game cannot write there.
        const std::string link = "for f in '" + std::string(here) + "'/Data/*; do ln -s \"$f\" '" + root +
                                 "/Data/'; done && rm -f '" + root + "/Data/config' '" + root +
                                 "/Data/config-desktop' && chmod 0555 '" + root + "/Data'";
        ASSERT_EQ(std::system(link.c_str()), 0);
        const std::string script = scratch.write("start.rep", "wait 2\nexpect scene language\n");
        // The `cd` makes the scratch folder the run folder; `env -u` removes XDG_CONFIG_HOME, so
        // the HOME-only case falls back to $HOME/.config.
        const std::string env = "cd '" + root + "' && HOME='" + root + "/home' " +
                                (c.xdg ? "XDG_CONFIG_HOME='" + root + "/xdg' " : "env -u XDG_CONFIG_HOME ");
        const ReplayRun run = replay(std::string(c.options) + " '" + script + "'", "2>&1", env);
        ASSERT_EQ(run.status, 0) << run.out;
        // Without --player-settings neither folder may appear; with it, the folder and a zephrel
        // folder inside it must both exist.
        const std::string folder = c.xdg ? root + "/xdg" : root + "/home/.config";
        EXPECT_EQ(exists(folder), c.made) << folder;
        if (c.made) {
            EXPECT_TRUE(exists(folder + "/zephrel")) << folder;
        }
    }
}

}  // namespace
