// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "replay_stepper.h"

#include <cstdio>

#include "replay_trace.h"
#include "tqvgame.h"

// Copies the commands into the stepper, so the caller's vector may go away; `frame` seeds the
// counter that traces and picture names show.
ReplayStepper::ReplayStepper(const std::vector<ReplayCommand>& commands, TQVGame* game,
                             const std::string& configPath, ReplayPlatform& platform, long frame)
    : ia_commands(commands),
      io_game(game),
      is_configPath(configPath),
      io_platform(platform),
      il_frame(frame) {}

void ReplayStepper::shotEvery(int n, const std::string& dir) {
    ii_shotEvery = n;
    is_shotDir = dir;
}

std::vector<std::pair<std::string, std::string>> ReplayStepper::traceFields() const {
    return replayTraceFields(io_game, il_frame, is_configPath);
}

// Clears ib_running so step's loop ends before the next command; a later failure would overwrite
// the status and message.
void ReplayStepper::pf_fail(Status status, const std::string& message) {
    ie_status = status;
    is_message = message;
    ib_running = false;
}

// The counter moves before the trace and the picture, so both carry the new frame's number: with
// shotEvery(30, "out"), the thirtieth frame saves "out/0000030.png".
void ReplayStepper::pf_frame() {
    io_game->runFrame();
    il_frame++;
    if (ib_traceEveryFrame) io_platform.trace(replayTraceLine(traceFields()));
    if (ii_shotEvery > 0 && il_frame % ii_shotEvery == 0) {
        char name[16];
        std::snprintf(name, sizeof name, "/%07ld.png", il_frame);
        std::string error;
        if (!io_platform.shot(is_shotDir + name, error))
            pf_fail(FAILED, "frame " + std::to_string(il_frame) + ": " + error);
    }
}

// Only frames spend the budget; down, up, shot, trace and expect cost none, so several of them can
// run within one call.
bool ReplayStepper::step(long budget) {
    while (ib_running && budget > 0) {
        if (TQVGame::ci_endgame) {
            ib_running = false;
            break;
        }
        // The current command's frames are run out before the next command is read.
        if (il_framesLeft > 0) {
            pf_frame();
            il_framesLeft--;
            budget--;
            // ii_next has already moved past the command that set these frames, so ii_next - 1
            // names it. A press runs one frame held, lets go, then one frame released.
            if (il_framesLeft == 0 && ib_releaseAfter) {
                std::string error;
                io_platform.pushKeys(ia_commands[ii_next - 1], false, error);
                ib_releaseAfter = false;
                if (ib_extraFrame) {
                    ib_extraFrame = false;
                    il_framesLeft = 1;
                }
            }
            continue;
        }
        // Script exhausted with the game still going: the stepper stops, and its status stays OK.
        if (ii_next >= ia_commands.size()) {
            ib_running = false;
            break;
        }
        const ReplayCommand& c = ia_commands[ii_next++];
        const std::string at = "line " + std::to_string(c.line) + ": ";
        std::string error;
        switch (c.kind) {
            case ReplayCommand::WAIT:
                il_framesLeft = c.frames;
                break;
            case ReplayCommand::HOLD:
            case ReplayCommand::PRESS:
                if (!io_platform.pushKeys(c, true, error)) {
                    pf_fail(USAGE, at + error);
                    break;
                }
                // A press is always one held frame, whatever c.frames holds.
                il_framesLeft = c.kind == ReplayCommand::PRESS ? 1 : c.frames;
                ib_extraFrame = c.kind == ReplayCommand::PRESS;
                // A hold of no frames lets its keys go at once.
                ib_releaseAfter = il_framesLeft > 0;
                if (!ib_releaseAfter) io_platform.pushKeys(c, false, error);
                break;
            case ReplayCommand::DOWN:
            case ReplayCommand::UP:
                // Keys stay down or up across commands; no frame runs here.
                if (!io_platform.pushKeys(c, c.kind == ReplayCommand::DOWN, error))
                    pf_fail(USAGE, at + error);
                break;
            case ReplayCommand::FOCUS:
                // The event, then the one frame that drains it.
                io_platform.pushFocus(c.arg);
                il_framesLeft = 1;
                break;
            case ReplayCommand::SHOT:
                if (!io_platform.shot(c.arg, error)) pf_fail(FAILED, at + error);
                break;
            case ReplayCommand::TRACE:
                io_platform.trace(replayTraceLine(traceFields()));
                break;
            // An unknown field is a usage error, while a wrong value is EXPECT_FAILED and the
            // message carries the whole trace line.
            case ReplayCommand::EXPECT: {
                const auto fields = traceFields();
                std::string got;
                if (!replayTraceField(fields, c.arg, got))
                    pf_fail(USAGE, at + "no trace field '" + c.arg + "'");
                else if (got != c.value)
                    pf_fail(EXPECT_FAILED, at + "expected " + c.arg + '=' + c.value + " at frame " +
                                               std::to_string(il_frame) + ", got " + c.arg + '=' + got +
                                               '\n' + replayTraceLine(fields));
                break;
            }
        }
    }
    // False once stopped, for any reason; status() tells which.
    return ib_running;
}
