// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Runs the real game application without a window, one unpaced frame at a time, as a script says.
#ifndef REPLAY_DRIVER_H
#define REPLAY_DRIVER_H

#include <string>
#include <utility>
#include <vector>

#include "demo_grabadora.h"
#include "replay_script.h"
#include "replay_stepper.h"

class TZephrelGame;
struct TDemo;

struct ReplayOptions {
    bool hasSeed = false;
    unsigned seed = 0;
    // "" keeps the build's start-of-game flags; else normal, infinite-lives or harmless.
    std::string start;
    bool traceEveryFrame = false;
    bool printRate = false;
    // Work on the player's own settings, where the game keeps them, instead of a private copy.
    bool playerSettings = false;
    // Play the game scene as the handhelds have it (no pause panel, Escape leaves play at once, no controls
    // page, key hint or extra keys), so desktop and console runs of one script compare frame for frame.
    bool handheldScene = false;
    // Record the run as a demo into this file ("" none).
    std::string record;
    // A picture shotDir/NNNNNNN.png after every shotEvery-th frame (0 none).
    int shotEvery = 0;
    std::string shotDir;
};

// The desktop's side of the replay: SDL's events for keys and focus, PNG pictures, trace lines on standard
// output; the script itself is run by ReplayStepper.
class ReplayDriver : private ReplayPlatform {
  public:
    // Exit statuses of the tool.
    enum {
        OK = ReplayStepper::OK,
        EXPECT_FAILED = ReplayStepper::EXPECT_FAILED,
        USAGE = ReplayStepper::USAGE,
        FAILED = ReplayStepper::FAILED
    };

    explicit ReplayDriver(const ReplayOptions& options);
    ~ReplayDriver() override;

    // Finds the data as the game does and brings up SDL and the game, on a private copy of the settings
    // unless told otherwise; false with a message on failure.
    bool start(std::string& error);
    // Runs the commands until they end or the game ends; returns an exit status (FAILED when a data file
    // the game cannot do without ended it).
    int run(const std::vector<ReplayCommand>& commands);
    // Writes the demo of the frames run so far (--record); false with a message.
    bool saveDemo(std::string& error);
    // Plays a demo to its end or to its first difference; OK when it stayed in sync, else EXPECT_FAILED,
    // with the verdict on standard output (and the difference on standard error).
    int playDemo(const TDemo& demo);

    // The trace fields in their printed order; the settings copy is read back for the config.* fields.
    std::vector<std::pair<std::string, std::string>> traceFields() const;
    std::string traceLine() const;
    const std::string& configPath() const { return is_configPath; }

  private:
    void pf_frame();
    // On a console build every key must sit on a button; else a message and false.
    bool pf_reachable(const ReplayCommand& c, std::string& error) const;
    bool pushKeys(const ReplayCommand& c, bool down, std::string& error) override;
    void pushFocus(const std::string& what) override;
    bool shot(const std::string& path, std::string& error) override;
    void trace(const std::string& line) override;
    bool pf_copySettings(std::string& error);

    ReplayOptions io_options;
    TZephrelGame* io_game = nullptr;
    std::string is_tempDir;
    std::string is_configPath;
    std::string is_startDir;
    long il_frame = 0;
    bool ib_sdlStarted = false;
    TDemoGrabadora io_grabadora;
};

// Writes the current display picture (any SDL surface) as an 8-bit RGB PNG.
bool replayWritePng(const char* path, struct SDL_Surface* surface, std::string& error);

#endif
