// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The picture source language: a palette of one-letter colours, pixel-grid patterns and drawing statements,
// run top to bottom onto one canvas. docs/art.md describes the statements.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "canvas.h"

namespace pixelart {

class Script {
  public:
    // Runs a source file (and what it includes); false with "FILE:LINE: message" in `error`.
    bool run(const std::string& path, std::string& error);

    const Canvas& canvas() const { return canvas_; }
    bool withAlpha() const { return alpha_; }

  private:
    struct Pattern {
        int w = 0, h = 0;
        std::vector<std::string> rows;
    };

    bool runFile(const std::string& path, std::string& error);
    bool statement(const std::vector<std::string>& words, const std::string& line, std::string& error);
    bool colourOf(const std::string& word, Colour& c, std::string& error) const;
    bool number(const std::string& word, int& v, std::string& error) const;
    bool numbers(const std::vector<std::string>& w, size_t from, size_t count, std::vector<int>& out,
                 std::string& error) const;
    void stamp(const Pattern& p, int x, int y, bool flipX, bool flipY, const std::string& map, int scale);
    void text(int x, int y, int sx, int sy, Colour c, const std::string& s);
    void selectRegion(const Region& r);

    Canvas canvas_;
    bool alpha_ = false;
    Colour background_;
    std::map<char, Colour> palette_;
    std::map<std::string, Pattern> patterns_;
    std::map<std::string, std::map<char, char>> maps_;
    int gridW_ = 0, gridH_ = 0, gridCols_ = 0;
    int ox_ = 0, oy_ = 0;
    Region region_;

    // While a multi-line pattern is being read.
    std::string pending_;
    Pattern building_;
    std::vector<std::string> includeStack_;
};

}  // namespace pixelart
