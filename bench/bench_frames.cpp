// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "bench_frames.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

namespace {

// The handheld's budget: a 27 ms frame is about 5.4 million cycles at 200 MHz; play keeps to a tenth.
const long kPlayBudget = 540000;
// Limit on the dearest frame that is neither a play row nor a "load-" row; benchReport checks it
// with <=, so exactly 1,500,000 still passes.
const long kOtherBudget = 1500000;

struct StateName {
    const char* number;
    const char* name;
};
// Looked up by exact string match on the state number; a number not listed becomes "state-N" in
// benchStateName.
static const StateName kStateNames[] = {
    {"0", "menu"},     {"7", "play"},    {"500", "instructions"}, {"501", "about"},
    {"800", "ending"}, {"1000", "tour"}, {"10000", "cheat"},
};

// Puts a comma before each digit whose count of remaining digits is a multiple of three: "1500000"
// gets one before index 1 (six left) and one before index 4 (three left), giving "1,500,000".
std::string grouped(long n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); i++) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Only an exact "play" counts, so "enter-play" rows fall under the other budget and "load-play"
// rows under loading.
bool isPlay(const BenchRow& row) { return row.state == "play"; }
// Frames that read a whole map file and decode its pictures: they stand outside the frame budget.
bool isLoad(const BenchRow& row) { return row.state.compare(0, 5, "load-") == 0; }

}  // namespace

// The language scene names the row whatever its state number; otherwise "7" gives "play" and an
// unlisted "42" gives "state-42".
std::string benchStateName(const std::string& scene, const std::string& state) {
    if (scene == "language") return "language";
    for (const StateName& s : kStateNames)
        if (state == s.number) return s.name;
    return "state-" + state;
}

std::vector<BenchRow> benchSummarise(const std::vector<BenchFrame>& frames) {
    std::vector<std::pair<std::string, std::string>> order;
    std::map<std::pair<std::string, std::string>, std::vector<long>> costs;
    for (const BenchFrame& f : frames) {
        const auto key = std::make_pair(f.state, f.screen);
        // Checked before costs[key], whose operator[] would insert the key and hide that it is
        // new.
        if (costs.find(key) == costs.end()) order.push_back(key);
        costs[key].push_back(f.cost);
    }
    // Screens of one state sit together, in screen order, where the state was first met.
    std::map<std::string, size_t> firstMet;
    // emplace leaves an existing entry alone, so each state keeps the index of its first pair.
    for (size_t i = 0; i < order.size(); i++) firstMet.emplace(order[i].first, i);
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return firstMet[a.first] < firstMet[b.first];
        // Screens compare as numbers, so "10" follows "9"; "-" and other non-numbers read as 0,
        // and stable_sort keeps such ties in first-met order.
        return std::atoi(a.second.c_str()) < std::atoi(b.second.c_str());
    });
    std::vector<BenchRow> rows;
    for (const auto& key : order) {
        // Never empty: every key in order had a cost pushed when it was added.
        std::vector<long>& c = costs[key];
        std::sort(c.begin(), c.end());
        BenchRow row;
        row.state = key.first;
        row.screen = key.second;
        row.frames = c.size();
        // The upper median of an even count: a figure some frame really cost.
        row.median = c[c.size() / 2];
        row.max = c.back();
        rows.push_back(row);
    }
    return rows;
}

bool benchReadRecords(std::istream& in, std::vector<BenchFrame>& out, std::string& error) {
    std::string line;
    // n counts blank lines too, so the number in the error is the line's place in the stream.
    for (int n = 1; std::getline(in, line); n++) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        BenchFrame f;
        std::string rest;
        // Fails on a missing field, a non-numeric cost (as in "play one"), any extra field or a
        // negative cost; records read before the bad line stay in out.
        if (!(fields >> f.state >> f.screen >> f.cost) || (fields >> rest) || f.cost < 0) {
            error = "record " + std::to_string(n) + " is not 'state screen instructions': " + line;
            return false;
        }
        out.push_back(f);
    }
    return true;
}

void benchWriteRecord(std::ostream& out, const BenchFrame& frame) {
    // Writes the three space-separated fields that benchReadRecords parses back.
    out << frame.state << ' ' << frame.screen << ' ' << frame.cost << '\n';
}

bool benchReport(std::ostream& out, const std::vector<BenchFrame>& frames) {
    const std::vector<BenchRow> rows = benchSummarise(frames);
    // snprintf truncates a row longer than the buffer instead of overrunning it.
    char line[160];
    std::snprintf(line, sizeof line, "%-14s %6s %7s %14s %14s\n", "state", "screen", "frames", "median instr",
                  "max instr");
    out << line;
    const BenchRow* busiest = nullptr;
    // -1 lets any row beat the start, since records never carry negative costs.
    long playMax = -1, otherMax = -1, loadMax = -1;
    const BenchRow *playWorst = nullptr, *otherWorst = nullptr, *loadWorst = nullptr;
    for (const BenchRow& r : rows) {
        std::snprintf(line, sizeof line, "%-14s %6s %7zu %14s %14s\n", r.state.c_str(), r.screen.c_str(),
                      r.frames, grouped(r.median).c_str(), grouped(r.max).c_str());
        out << line;
        if (isPlay(r)) {
            // The busiest play screen goes by median and the worst by max; strict > keeps the
            // first row met on a tie.
            if (!busiest || r.median > busiest->median) busiest = &r;
            if (r.max > playMax) playMax = r.max, playWorst = &r;
        } else if (isLoad(r)) {
            if (r.max > loadMax) loadMax = r.max, loadWorst = &r;
        } else if (r.max > otherMax) {
            otherMax = r.max, otherWorst = &r;
        }
    }
    bool ok = true;
    // With no play rows there is no play verdict, and ok stays true for that part.
    if (busiest) {
        out << "busiest play screen: " << busiest->screen << " (median " << grouped(busiest->median)
            << ", max " << grouped(busiest->max) << ")\n";
        const bool pass = playMax <= kPlayBudget;
        ok = ok && pass;
        out << "play frame max " << grouped(playMax) << " (screen " << playWorst->screen
            << ") target <= " << grouped(kPlayBudget) << ": " << (pass ? "PASS" : "MISS") << '\n';
    }
    if (otherWorst) {
        const bool pass = otherMax <= kOtherBudget;
        ok = ok && pass;
        out << "other frame max " << grouped(otherMax) << " (" << otherWorst->state << ' '
            << otherWorst->screen << ") target <= " << grouped(kOtherBudget) << ": "
            << (pass ? "PASS" : "MISS") << '\n';
    }
    // Loading frames are only reported: they never change ok.
    if (loadWorst)
        out << "loading frame max " << grouped(loadMax) << " (" << loadWorst->state
            << "): reads a map file, outside the frame budget\n";
    return ok;
}
