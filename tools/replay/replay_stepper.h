// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Runs a replay script frame by frame: what each command does to the keys and the focus, the frames it runs,
// its pictures, traces and checks. The desktop driver runs it to the end at once; the page runs it a batch of
// frames each time the browser calls. How a key or a focus event reaches the game, how a picture is saved and
// where a trace line goes are the platform's.
#ifndef REPLAY_STEPPER_H
#define REPLAY_STEPPER_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "replay_script.h"

class TQVGame;

// What the desktop driver and the page do each in their own way.
class ReplayPlatform {
  public:
    virtual ~ReplayPlatform() = default;
    // The command's keys go down (or up) as the device's own events; false with a message when one cannot
    // (a key on no console button).
    virtual bool pushKeys(const ReplayCommand& c, bool down, std::string& error) = 0;
    // The window's focus event: "lost", "gained" or "iconified".
    virtual void pushFocus(const std::string& what) = 0;
    // The current picture saved as `file`; false with a message.
    virtual bool shot(const std::string& file, std::string& error) = 0;
    // One trace line, printed or handed to the page.
    virtual void trace(const std::string& line) = 0;
};

class ReplayStepper {
  public:
    // How a script ended, as the driver's exit status.
    enum Status { OK = 0, EXPECT_FAILED = 1, USAGE = 2, FAILED = 3 };

    // `frame` is the number of frames the game has run before the script's first.
    ReplayStepper(const std::vector<ReplayCommand>& commands, TQVGame* game, const std::string& configPath,
                  ReplayPlatform& platform, long frame = 0);

    // A trace line after every frame.
    void traceEveryFrame(bool on) { ib_traceEveryFrame = on; }
    // A picture `dir`/NNNNNNN.png (the frame's number) after every n-th frame; 0 none.
    void shotEvery(int n, const std::string& dir);

    // Runs commands until `budget` frames have run; false once the script has ended, the game has, or a
    // command failed (then status() and message() say how).
    bool step(long budget);
    bool running() const { return ib_running; }
    Status status() const { return ie_status; }
    // Why a command failed ("line 7: expected ..."), "" when none did.
    const std::string& message() const { return is_message; }
    // The commands not run because the game ended before them.
    size_t commandsLeft() const { return ia_commands.size() - ii_next; }
    long frame() const { return il_frame; }

    std::vector<std::pair<std::string, std::string>> traceFields() const;

  private:
    void pf_frame();
    void pf_fail(Status status, const std::string& message);

    std::vector<ReplayCommand> ia_commands;
    TQVGame* io_game;
    std::string is_configPath;
    ReplayPlatform& io_platform;
    long il_frame;
    bool ib_traceEveryFrame = false;
    int ii_shotEvery = 0;
    std::string is_shotDir;

    size_t ii_next = 0;
    // Frames still to run for the current command, and what follows them: its keys let go, then for a press
    // one more frame.
    long il_framesLeft = 0;
    bool ib_releaseAfter = false;
    bool ib_extraFrame = false;
    bool ib_running = true;
    Status ie_status = OK;
    std::string is_message;
};

#endif
