// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Per-frame figures of the benchmark: what each frame showed and what it cost, and their summary table.
#ifndef BENCH_FRAMES_H
#define BENCH_FRAMES_H

#include <iosfwd>
#include <string>
#include <vector>

struct BenchFrame {
    std::string state;   // language, menu, play, screen-change, instructions, about, ending, tour, cheat
    std::string screen;  // the screen number in play and on the tour, else "-"
    long cost = 0;       // instructions the frame ran (main thread), or 0 when not counted
};

struct BenchRow {
    std::string state, screen;
    size_t frames = 0;
    long median = 0, max = 0;
};

// The state names the table uses for the game scene's state numbers ("-" for the language screen).
std::string benchStateName(const std::string& scene, const std::string& state);

// One row per state and screen, in the order they were first met; screens in play and on the tour in
// ascending order.
std::vector<BenchRow> benchSummarise(const std::vector<BenchFrame>& frames);

// Records are "state screen cost" lines; false on a malformed line (its number in `error`).
bool benchReadRecords(std::istream& in, std::vector<BenchFrame>& out, std::string& error);
void benchWriteRecord(std::ostream& out, const BenchFrame& frame);

// The table and the verdicts against the handheld's budget; false when a figure misses its target.
bool benchReport(std::ostream& out, const std::vector<BenchFrame>& frames);

#endif
