// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The benchmark driver must keep running the real game: 50 idle frames from the start, a rate printed; and
// its table must group frames by state and screen with honest medians.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "bench_frames.h"

TEST(BenchDriver, RunsFiftyFramesAndPrintsTheRate) {
    const std::string command = std::string("\"") + ZEPHREL_BENCH + "\" --frames 50";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buffer[256] = {};
    std::string output;
    while (std::fgets(buffer, sizeof buffer, p)) output += buffer;
    EXPECT_EQ(pclose(p), 0) << output;
    EXPECT_NE(output.find("frames=50 "), std::string::npos) << output;
    EXPECT_NE(output.find("frames-per-second="), std::string::npos) << output;
}

TEST(BenchTable, RowsPerStateAndScreenWithMedianAndMax) {
    std::istringstream records(
        "menu - 100\nplay 3 500\nplay 1 10\nplay 3 700\nplay 3 600\nmenu - 300\nplay 1 20\nload-menu - 9\n");
    std::vector<BenchFrame> frames;
    std::string error;
    ASSERT_TRUE(benchReadRecords(records, frames, error)) << error;
    const std::vector<BenchRow> rows = benchSummarise(frames);
    ASSERT_EQ(rows.size(), 4u);
    struct Want {
        const char *state, *screen;
        size_t frames;
        long median, max;
    };
    // Screens of a state in ascending order; an even count takes the upper median.
    const Want want[] = {{"menu", "-", 2, 300, 300},
                         {"play", "1", 2, 20, 20},
                         {"play", "3", 3, 600, 700},
                         {"load-menu", "-", 1, 9, 9}};
    for (size_t i = 0; i < rows.size(); i++) {
        EXPECT_EQ(rows[i].state, want[i].state) << i;
        EXPECT_EQ(rows[i].screen, want[i].screen) << i;
        EXPECT_EQ(rows[i].frames, want[i].frames) << i;
        EXPECT_EQ(rows[i].median, want[i].median) << i;
        EXPECT_EQ(rows[i].max, want[i].max) << i;
    }
}

TEST(BenchTable, VerdictsAgainstTheBudget) {
    struct Case {
        const char* records;
        bool pass;
    };
    const Case cases[] = {
        {"play 4 540000\nmenu - 1500000\n", true},
        {"play 4 540001\nmenu - 100\n", false},
        {"play 4 100\ntour 2 1500001\n", false},
        // Reading a map is outside the frame budget.
        {"play 4 100\nload-menu - 90000000\n", true},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.records);
        std::vector<BenchFrame> frames;
        std::string error;
        ASSERT_TRUE(benchReadRecords(in, frames, error)) << error;
        std::ostringstream out;
        EXPECT_EQ(benchReport(out, frames), c.pass) << c.records << out.str();
    }
}

TEST(BenchTable, MalformedRecordIsNamed) {
    std::istringstream in("play 1 5\nplay one\n");
    std::vector<BenchFrame> frames;
    std::string error;
    EXPECT_FALSE(benchReadRecords(in, frames, error));
    EXPECT_NE(error.find("record 2"), std::string::npos) << error;
}
