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
    using Words = std::vector<std::string>;

    // Runs a source file (and what it includes); false with "FILE:LINE: message" in `error`.
    bool run(const std::string& path, std::string& error);

    const Canvas& canvas() const { return canvas_; }
    bool withAlpha() const { return alpha_; }

  private:
    struct Pattern {
        int w = 0, h = 0;
        std::vector<std::string> rows;
    };

    // One statement: a name, then its handler on the line's words (the name first) and the line itself.
    using Handler = bool (Script::*)(const Words& w, const std::string& line, std::string& error);
    struct Operation {
        const char* name;
        bool needsCanvas;
        size_t minWords, maxWords;  // with the name; a most of 0 is no most
        const char* synopsis;       // the error when the words do not fit
        Handler run;
    };
    static const Operation kOperations[];

    bool runFile(const std::string& path, std::string& error);
    bool statement(const Words& words, const std::string& line, std::string& error);
    bool opCanvas(const Words& w, const std::string& line, std::string& error);
    bool opColour(const Words& w, const std::string& line, std::string& error);
    bool opInclude(const Words& w, const std::string& line, std::string& error);
    bool opPattern(const Words& w, const std::string& line, std::string& error);
    bool opMap(const Words& w, const std::string& line, std::string& error);
    bool opGrid(const Words& w, const std::string& line, std::string& error);
    bool opFrame(const Words& w, const std::string& line, std::string& error);
    bool opRegion(const Words& w, const std::string& line, std::string& error);
    bool opWhole(const Words& w, const std::string& line, std::string& error);
    bool opStamp(const Words& w, const std::string& line, std::string& error);
    bool opRect(const Words& w, const std::string& line, std::string& error);
    bool opBox(const Words& w, const std::string& line, std::string& error);
    bool opLine(const Words& w, const std::string& line, std::string& error);
    bool opPixel(const Words& w, const std::string& line, std::string& error);
    bool opDisc(const Words& w, const std::string& line, std::string& error);
    bool opRing(const Words& w, const std::string& line, std::string& error);
    bool opEllipse(const Words& w, const std::string& line, std::string& error);
    bool opBar(const Words& w, const std::string& line, std::string& error);
    bool opPoly(const Words& w, const std::string& line, std::string& error);
    bool opNoise(const Words& w, const std::string& line, std::string& error);
    bool opVgrad(const Words& w, const std::string& line, std::string& error);
    bool opCopyframe(const Words& w, const std::string& line, std::string& error);
    bool opOutline(const Words& w, const std::string& line, std::string& error);
    bool opReplace(const Words& w, const std::string& line, std::string& error);
    bool opRowcolours(const Words& w, const std::string& line, std::string& error);
    bool opText(const Words& w, const std::string& line, std::string& error);
    bool numbersAndColour(const Words& w, size_t count, std::vector<int>& n, Colour& c,
                          std::string& error) const;
    bool colourOf(const std::string& word, Colour& c, std::string& error) const;
    bool number(const std::string& word, int& v, std::string& error) const;
    bool numbers(const Words& w, size_t from, size_t count, std::vector<int>& out, std::string& error) const;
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
