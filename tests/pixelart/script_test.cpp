// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The picture script run on small sources: what a statement says when its words do not fit, and a few
// statements drawn pixel by pixel.
#include "script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Fixture giving each test a fresh folder of its own, made by mkdtemp and removed with everything
// in it after the test.
class ScriptTest : public ::testing::Test {
  protected:
    // mkdtemp fills in the XXXXXX of pattern in place, so pattern names the new folder. If the
    // assertion fails, dir_ stays empty, and TearDown's check keeps it from running rm -rf on an
    // empty path.
    void SetUp() override {
        char pattern[] = "/tmp/zephrel_pixelart_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    // Runs `source` from a file of its own; the error, empty when it ran through.
    std::string run(pixelart::Script& script, const std::string& source) {
        // Each call overwrites the same t.pix, so one Script can be run again on a new source.
        const std::string path = dir_ + "/t.pix";
        std::ofstream(path) << source;
        std::string error;
        if (script.run(path, error)) return std::string();
        // The path is the test's own: keep the line and the message.
        return error.compare(0, path.size(), path) == 0 ? error.substr(path.size()) : error;
    }

    std::string dir_;
};

// Each expected error is the message after the path: ":N: " with the failing source line, then the
// statement's usage or the reason. A fault on the second line of source gives ":2:".
TEST_F(ScriptTest, AStatementWhoseWordsDoNotFitSaysWhatItTakes) {
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"canvas 4 4", ":1: canvas W H rgb|rgba [KEY]"},
        {"canvas 4 4 rgbx", ":1: canvas W H rgb|rgba [KEY]"},
        {"colour a #ffffff spare", ":1: colour LETTER #rrggbb"},
        {"colour ab #ffffff", ":1: colour LETTER #rrggbb"},
        {"map m ab c", ":1: map NAME FROM TO (two letter lists of one length)"},
        {"rect 0 0 1 1 #ffffff", ":1: 'rect' before 'canvas'"},
        {"canvas 4 4 rgb\nrect 0 0 2", ":2: rect X Y W H COLOUR"},
        {"canvas 4 4 rgb\nrect 0 0 x 2 #ffffff", ":2: 'x' is not a number"},
        {"canvas 4 4 rgb\nrect 0 0 1 1 q", ":2: colour letter 'q' is not in the palette"},
        {"canvas 4 4 rgb\npoly #ffffff 0 0 1 1 2", ":2: poly COLOUR X1 Y1 X2 Y2 X3 Y3 ..."},
        {"canvas 4 4 rgb\npoly #ffffff 0 0 1 1 2 2 3", ":2: poly COLOUR X1 Y1 X2 Y2 X3 Y3 ..."},
        {"canvas 4 4 rgb\nnoise 0 0 4 4 #ffffff 10", ":2: noise X Y W H COLOUR PERMILLE SEED"},
        {"canvas 4 4 rgb\nframe 1", ":2: 'frame' before 'grid'"},
        {"canvas 4 4 rgb\ncopyframe 0",
         ":2: copyframe SOURCE [flipx] [flipy] [map M] [dx N] [dy N] (after 'grid')"},
        {"canvas 4 4 rgb\nstamp nothing 0 0", ":2: no pattern named nothing"},
        {"canvas 4 4 rgb\ntext 0 0 1 1", ":2: text X Y SCALEX SCALEY COLOUR \"TEXT\""},
        {"canvas 4 4 rgb\nsparkle 1", ":2: unknown statement 'sparkle'"},
    };
    // A fresh Script per case, so no canvas, palette or grid from an earlier source carries over;
    // "'rect' before 'canvas'" needs that.
    for (const auto& c : cases) {
        pixelart::Script script;
        EXPECT_EQ(run(script, c.source), c.error) << c.source;
    }
}

// rect 1 0 5 1 inside frame 1 lands at x 4 and 5 of row 0, so frame 1 starts at x 3 and the rect
// is cut at the canvas edge x 5. After whole, pixel 0 1 is placed on the whole canvas again.
TEST_F(ScriptTest, StatementsDrawInTheCurrentFrame) {
    pixelart::Script script;
    ASSERT_EQ(run(script,
                  "canvas 6 2 rgb\n"
                  "colour a #102030\n"
                  "grid 3 2 2\n"
                  "frame 1\n"
                  "rect 1 0 5 1 a\n"  // clipped to frame 1
                  "whole\n"
                  "pixel 0 1 #ffffff\n"),
              "");
    // Pixels never drawn read back as the magenta key, fully opaque.
    const pixelart::Colour key{255, 0, 255, 255}, a{0x10, 0x20, 0x30, 255}, white{255, 255, 255, 255};
    const pixelart::Colour expected[2][6] = {{key, key, key, key, a, a}, {white, key, key, key, key, key}};
    // Pixel-by-pixel comparison; a failure reports the x,y of the mismatch.
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 6; x++) EXPECT_TRUE(script.canvas().get(x, y) == expected[y][x]) << x << "," << y;
}

}  // namespace
