// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "script.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace pixelart {

// A word starting with '#' counts as a colour only when it is 7 or 9 characters long; any other
// such word, and everything after it, is dropped as a comment. A word starting with a double quote
// also ends the list, and quoted() recovers that text from the raw line.
static Script::Words splitWords(const std::string& line) {
    Script::Words words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        if (w[0] == '#' && w.size() != 7 && w.size() != 9) break;  // a comment, not a colour
        if (w[0] == '"') break;                                    // a quoted text ends the words
        words.push_back(w);
    }
    return words;
}

// Takes everything between the first and the last double quote, so inner quotes stay in the text;
// with one quote or none the result is empty.
static std::string quoted(const std::string& line) {
    size_t a = line.find('"');
    size_t b = line.rfind('"');
    if (a == std::string::npos || b == a) return std::string();
    return line.substr(a + 1, b - a - 1);
}

// The trailing slash is kept so an included name can be appended directly; a path without a slash
// gives an empty prefix, which leaves includes relative to the working directory.
static std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool Script::run(const std::string& path, std::string& error) { return runFile(path, error); }

// While pending_ is set, each line's first word is a pattern row until "end"; otherwise the line's
// words go to statement(). Pattern state lives in members, not locals, so a pattern opened in an
// included file goes on collecting rows in the including file after the include returns.
bool Script::runFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    // opInclude reads the top of this stack, so names in an include resolve against the directory
    // of the file that names them.
    includeStack_.push_back(directoryOf(path));
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Strips the carriage return of CRLF files, which would otherwise stick to the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string err;
        if (!pending_.empty()) {
            std::vector<std::string> w = splitWords(line);
            if (w.empty()) continue;
            if (w[0] == "end") {
                // A later pattern with the same name replaces the earlier one.
                patterns_[pending_] = building_;
                pending_.clear();
                continue;
            }
            const std::string& row = w[0];
            // Every row must match the first row's width: after "ab.." sets w to 4, a row "ab."
            // fails.
            if (building_.w != 0 && static_cast<int>(row.size()) != building_.w) {
                error = path + ":" + std::to_string(lineNo) + ": pattern row of " +
                        std::to_string(row.size()) + " cells, the first had " + std::to_string(building_.w);
                return false;
            }
            building_.w = static_cast<int>(row.size());
            building_.rows.push_back(row);
            building_.h = static_cast<int>(building_.rows.size());
            continue;
        }
        std::vector<std::string> words = splitWords(line);
        if (words.empty()) continue;
        if (!statement(words, line, err)) {
            error = path + ":" + std::to_string(lineNo) + ": " + err;
            return false;
        }
    }
    includeStack_.pop_back();
    // Checked only once the outermost file ends, because a pattern may legitimately close in a
    // file other than the one that opened it.
    if (!pending_.empty() && includeStack_.empty()) {
        error = path + ": pattern " + pending_ + " has no end";
        return false;
    }
    return true;
}

// strtol must consume the whole word, so "12px" and "" fail while "-3" and "+3" pass.
bool Script::number(const std::string& word, int& v, std::string& error) const {
    char* end = nullptr;
    long n = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0') {
        error = "'" + word + "' is not a number";
        return false;
    }
    v = static_cast<int>(n);
    return true;
}

bool Script::numbers(const std::vector<std::string>& w, size_t from, size_t count, std::vector<int>& out,
                     std::string& error) const {
    // The error names the statement by its first word, for example "'rect' needs 4 numbers".
    if (w.size() < from + count) {
        error = "'" + w[0] + "' needs " + std::to_string(count) + " numbers";
        return false;
    }
    // Resizing first means the caller always gets exactly `count` slots when this succeeds.
    out.assign(count, 0);
    for (size_t i = 0; i < count; ++i)
        if (!number(w[from + i], out[i], error)) return false;
    return true;
}

// "." always means the current background and any single character is a palette letter, so a
// one-character word is never handed to parseColour.
bool Script::colourOf(const std::string& word, Colour& c, std::string& error) const {
    if (word == ".") {
        c = background_;
        return true;
    }
    if (word.size() == 1) {
        auto it = palette_.find(word[0]);
        if (it == palette_.end()) {
            error = "colour letter '" + word + "' is not in the palette";
            return false;
        }
        c = it->second;
        return true;
    }
    if (parseColour(word, c)) return true;
    error = "'" + word + "' is not a colour";
    return false;
}

// Every drawing statement adds ox_ and oy_ to its coordinates, so after a region is selected,
// positions count from its top-left corner, and the canvas clip follows the region.
void Script::selectRegion(const Region& r) {
    region_ = r;
    ox_ = r.x;
    oy_ = r.y;
    canvas_.setClip(r);
}

// Each pattern cell becomes a scale × scale block. A '.' cell is skipped; another letter first
// goes through the named map, if one exists, and then through the palette, and a letter missing
// from the palette is skipped without an error. A flip mirrors where a cell lands: in a 4-wide
// pattern, cell 0 lands at column 3.
void Script::stamp(const Pattern& p, int x, int y, bool flipX, bool flipY, const std::string& mapName,
                   int scale) {
    const std::map<char, char>* m = nullptr;
    auto mi = maps_.find(mapName);
    if (mi != maps_.end()) m = &mi->second;
    for (int j = 0; j < p.h; ++j)
        for (int i = 0; i < p.w; ++i) {
            char ch = p.rows[j][i];
            if (ch == '.') continue;
            if (m) {
                auto s = m->find(ch);
                if (s != m->end()) ch = s->second;
            }
            auto pc = palette_.find(ch);
            if (pc == palette_.end()) continue;
            int px = flipX ? p.w - 1 - i : i;
            int py = flipY ? p.h - 1 - j : j;
            canvas_.fillRect(ox_ + x + px * scale, oy_ + y + py * scale, scale, scale, pc->second);
        }
}

// Glyphs are patterns named by one character, and every non-'.' cell is drawn in `c`, ignoring the
// palette. The pen moves by (glyph width + 1) × sx, so a 5-wide glyph at sx 2 moves it 12 pixels;
// a character with no glyph, such as a space, moves it as if 8 wide.
void Script::text(int x, int y, int sx, int sy, Colour c, const std::string& s) {
    int pen = x;
    for (char ch : s) {
        auto it = patterns_.find(std::string(1, ch));
        int advance = 8;
        if (it != patterns_.end()) {
            const Pattern& p = it->second;
            for (int j = 0; j < p.h; ++j)
                for (int i = 0; i < p.w; ++i)
                    if (p.rows[j][i] != '.')
                        canvas_.fillRect(ox_ + pen + i * sx, oy_ + y + j * sy, sx, sy, c);
            advance = p.w;
        }
        pen += (advance + 1) * sx;
    }
}

// The words after a statement's name: a flag given anywhere ("flipx"), or the word after an option's name
// ("scale 2"; empty when absent).
static bool hasFlag(const Script::Words& w, const char* name) {
    return std::find(w.begin(), w.end(), name) != w.end();
}

static std::string optionOf(const Script::Words& w, const char* name) {
    auto it = std::find(w.begin(), w.end(), name);
    // Only the first occurrence counts, and an option name given as the last word yields an empty
    // value, just as if it were absent.
    return (it != w.end() && it + 1 != w.end()) ? *(it + 1) : std::string();
}

// Every statement: its name, whether it draws (and so needs the canvas), how many words it takes with its
// name, and what to say when they do not fit. A handler that fails without saying why gets the same words.
// clang-format off
const Script::Operation Script::kOperations[] = {
    {"canvas",     false, 4, 0, "canvas W H rgb|rgba [KEY]",                      &Script::opCanvas},
    {"colour",     false, 3, 3, "colour LETTER #rrggbb",                          &Script::opColour},
    {"include",    false, 2, 2, "include FILE",                                   &Script::opInclude},
    {"pattern",    false, 2, 2, "pattern NAME",                                   &Script::opPattern},
    {"map",        false, 4, 4, "map NAME FROM TO (two letter lists of one length)", &Script::opMap},
    {"grid",       true,  4, 0, "grid W H COLUMNS",                               &Script::opGrid},
    {"frame",      true,  2, 0, "frame N",                                        &Script::opFrame},
    {"region",     true,  5, 0, "region X Y W H",                                 &Script::opRegion},
    {"whole",      true,  1, 0, "whole",                                          &Script::opWhole},
    {"stamp",      true,  4, 0, "stamp NAME X Y [flipx] [flipy] [map M] [scale S]", &Script::opStamp},
    {"rect",       true,  6, 0, "rect X Y W H COLOUR",                            &Script::opRect},
    {"box",        true,  6, 0, "box X Y W H COLOUR",                             &Script::opBox},
    {"line",       true,  6, 0, "line X1 Y1 X2 Y2 COLOUR",                        &Script::opLine},
    {"pixel",      true,  4, 0, "pixel X Y COLOUR",                               &Script::opPixel},
    {"disc",       true,  5, 0, "disc CX CY R COLOUR",                            &Script::opDisc},
    {"ring",       true,  5, 0, "ring CX CY R COLOUR",                            &Script::opRing},
    {"ellipse",    true,  6, 0, "ellipse CX CY RX RY COLOUR",                     &Script::opEllipse},
    {"bar",        true,  7, 0, "bar CX CY LENGTH THICKNESS DEGREES COLOUR",      &Script::opBar},
    {"poly",       true,  8, 0, "poly COLOUR X1 Y1 X2 Y2 X3 Y3 ...",              &Script::opPoly},
    {"noise",      true,  8, 0, "noise X Y W H COLOUR PERMILLE SEED",             &Script::opNoise},
    {"vgrad",      true,  7, 0, "vgrad X Y W H COLOUR COLOUR ...",                &Script::opVgrad},
    {"copyframe",  true,  2, 0, "copyframe SOURCE [flipx] [flipy] [map M] [dx N] [dy N] (after 'grid')",
                                                                                  &Script::opCopyframe},
    {"outline",    true,  2, 0, "outline COLOUR [diag]",                          &Script::opOutline},
    {"replace",    true,  3, 0, "replace FROM TO",                                &Script::opReplace},
    {"rowcolours", true,  3, 0, "rowcolours COLOUR C0 C1 ...",                    &Script::opRowcolours},
    {"text",       true,  6, 0, "text X Y SCALEX SCALEY COLOUR \"TEXT\"",         &Script::opText},
};
// clang-format on

bool Script::statement(const Words& w, const std::string& line, std::string& error) {
    // The lookup is an exact match on the first word; the checks run in a fixed order (canvas,
    // word count, handler), so a drawing statement before 'canvas' reports that even when its
    // words are also wrong.
    const std::string& op = w[0];
    const Operation* o = std::find_if(std::begin(kOperations), std::end(kOperations),
                                      [&](const Operation& k) { return op == k.name; });
    if (o == std::end(kOperations)) {
        error = "unknown statement '" + op + "'";
        return false;
    }
    // Width zero stands for no canvas yet, so only the statements marked false (canvas, colour,
    // include, pattern, map) may come first.
    if (o->needsCanvas && canvas_.width() == 0) {
        error = "'" + op + "' before 'canvas'";
        return false;
    }
    // For example "colour a" has 2 words, fewer than the 3 it needs, and fails with the synopsis;
    // words beyond minWords are accepted when maxWords is 0 and the handler does not read them.
    if (w.size() < o->minWords || (o->maxWords != 0 && w.size() > o->maxWords)) {
        error = o->synopsis;
        return false;
    }
    if ((this->*o->run)(w, line, error)) return true;
    if (error.empty()) error = o->synopsis;
    return false;
}

// Replaces the whole canvas, filled with the background, and resets the region to cover it;
// palette, patterns, maps and grid settings carry over. Without a fifth word the background is
// transparent black for rgba and opaque magenta for rgb.
bool Script::opCanvas(const Words& w, const std::string&, std::string& error) {
    std::vector<int> n;
    if (!numbers(w, 1, 2, n, error)) return false;
    // Returning false with no message makes statement() report the synopsis.
    if (w[3] != "rgb" && w[3] != "rgba") return false;
    alpha_ = w[3] == "rgba";
    background_ = alpha_ ? Colour{0, 0, 0, 0} : Colour{255, 0, 255, 255};
    // colourOf maps "." to background_, so "canvas 8 8 rgb ." keeps the default background.
    if (w.size() > 4 && !colourOf(w[4], background_, error)) return false;
    canvas_ = Canvas(n[0], n[1], background_);
    selectRegion(Region{0, 0, n[0], n[1]});
    return true;
}

bool Script::opColour(const Words& w, const std::string&, std::string& error) {
    Colour c;
    // "." is refused because colourOf always reads it as the background, so a palette entry under
    // it could never be used.
    if (w[1].size() != 1 || w[1] == ".") return false;
    if (!parseColour(w[2], c)) {
        error = "'" + w[2] + "' is not a colour";
        return false;
    }
    // Redefining a letter overwrites it; patterns stamped earlier keep the colours they were drawn
    // with.
    palette_[w[1][0]] = c;
    return true;
}

bool Script::opInclude(const Words& w, const std::string&, std::string& error) {
    std::string err;
    // Errors nest, giving "in include: FILE:LINE: message" inside the outer file's own prefix.
    if (!runFile(includeStack_.back() + w[1], err)) {
        error = "in include: " + err;
        return false;
    }
    return true;
}

bool Script::opPattern(const Words& w, const std::string&, std::string&) {
    pending_ = w[1];
    building_ = Pattern{};
    return true;
}

bool Script::opMap(const Words& w, const std::string&, std::string&) {
    // Letters pair by position: "map hot ab cd" sends a to c and b to d. Naming an existing map
    // adds to it or overwrites single letters rather than replacing it.
    if (w[2].size() != w[3].size()) return false;
    auto& m = maps_[w[1]];
    for (size_t i = 0; i < w[2].size(); ++i) m[w[2][i]] = w[3][i];
    return true;
}

// Sets only the cell size and column count used by frame, copyframe and rowcolours; the current
// region is left as it was.
bool Script::opGrid(const Words& w, const std::string&, std::string& error) {
    std::vector<int> n;
    if (!numbers(w, 1, 3, n, error)) return false;
    gridW_ = n[0];
    gridH_ = n[1];
    gridCols_ = n[2];
    return true;
}

bool Script::opFrame(const Words& w, const std::string&, std::string& error) {
    std::vector<int> n;
    if (!numbers(w, 1, 1, n, error)) return false;
    if (gridCols_ <= 0) {
        error = "'frame' before 'grid'";
        return false;
    }
    // Frames count left to right, then top to bottom: with 4 columns of 16 × 16 cells, frame 6 is
    // column 2, row 1, at (32, 16).
    selectRegion(Region{(n[0] % gridCols_) * gridW_, (n[0] / gridCols_) * gridH_, gridW_, gridH_});
    return true;
}

bool Script::opRegion(const Words& w, const std::string&, std::string& error) {
    std::vector<int> n;
    if (!numbers(w, 1, 4, n, error)) return false;
    selectRegion(Region{n[0], n[1], n[2], n[3]});
    return true;
}

bool Script::opWhole(const Words&, const std::string&, std::string&) {
    selectRegion(Region{0, 0, canvas_.width(), canvas_.height()});
    return true;
}

// The map name is checked here so a misspelt name is an error, since stamp() would otherwise
// quietly apply no mapping.
bool Script::opStamp(const Words& w, const std::string&, std::string& error) {
    auto it = patterns_.find(w[1]);
    if (it == patterns_.end()) {
        error = "no pattern named " + w[1];
        return false;
    }
    std::vector<int> n;
    if (!numbers(w, 2, 2, n, error)) return false;
    int scale = 1;
    std::string s = optionOf(w, "scale");
    // Scale defaults to 1 when the option is absent.
    if (!s.empty() && !number(s, scale, error)) return false;
    std::string m = optionOf(w, "map");
    if (!m.empty() && !maps_.count(m)) {
        error = "no map named " + m;
        return false;
    }
    stamp(it->second, n[0], n[1], hasFlag(w, "flipx"), hasFlag(w, "flipy"), m, scale);
    return true;
}

// The shapes: numbers from the second word, then a colour.
bool Script::numbersAndColour(const Words& w, size_t count, std::vector<int>& n, Colour& c,
                              std::string& error) const {
    // With count 4, words 1 to 4 are numbers and word 5 is the colour, as in "rect 1 2 3 4 a".
    return numbers(w, 1, count, n, error) && colourOf(w[1 + count], c, error);
}

bool Script::opRect(const Words& w, const std::string&, std::string& error) {
    std::vector<int> n;
    Colour c;
    if (!numbersAndColour(w, 4, n, c, error)) return false;
    // Position is relative to the region origin; only the position is shifted, the size is used as
    // given.
    canvas_.fillRect(ox_ + n[0], oy_ + n[1], n[2], n[3], c);
    return true;
}

bool Script::opBox(const Words& w, const std::string&, std::string& error) {
    std::vector<int> n;
    Colour c;
    if (!numbersAndColour(w, 4, n, c, error)) return false;
    canvas_.frameRect(ox_ + n[0], oy_ + n[1], n[2], n[3], c);
    return true;
}

bool Script::opLine(const Words& w, const std::string&, std::string& error) {
    std::vector<int> n;
    Colour c;
    if (!numbersAndColour(w, 4, n, c, error)) return false;
    canvas_.line(ox_ + n[0], oy_ + n[1], ox_ + n[2], oy_ + n[3], c);
    return true;
}

bool Script::opPixel(const Words& w, const std::string&, std::string& error) {
    std::vector<int> n;
    Colour c;
    if (!numbersAndColour(w, 2, n, c, error)) return false;
    canvas_.plot(ox_ + n[0], oy_ + n[1], c);
    return true;
}

bool Script::opDisc(const Words& w, const std::string&, std::string& error) {
    std::vector<int> n;
    Colour c;
    if (!numbersAndColour(w, 3, n, c, error)) return false;
    canvas_.disc(ox_ + n[0], oy_ + n[1], n[2], c);
    return true;
}

bool Script::opRing(const Words& w, const std::string&, std::string& error) {
    std::vector<int> n;
    Colour c;
    if (!numbersAndColour(w, 3, n, c, error)) return false;
    canvas_.ring(ox_ + n[0], oy_ + n[1], n[2], c);
    return true;
}

bool Script::opEllipse(const Words& w, const std::string&, std::string& error) {
    std::vector<int> n;
    Colour c;
    if (!numbersAndColour(w, 4, n, c, error)) return false;
    canvas_.ellipse(ox_ + n[0], oy_ + n[1], n[2], n[3], c);
    return true;
}

bool Script::opBar(const Words& w, const std::string&, std::string& error) {
    std::vector<int> n;
    Colour c;
    if (!numbersAndColour(w, 5, n, c, error)) return false;
    canvas_.bar(ox_ + n[0], oy_ + n[1], n[2], n[3], n[4], c);
    return true;
}

bool Script::opPoly(const Words& w, const std::string&, std::string& error) {
    std::vector<int> n;
    Colour c;
    // A colour, then whole points.
    if ((w.size() - 2) % 2 != 0 || !colourOf(w[1], c, error)) return false;
    // Minimum 8 words means a colour and at least three points.
    if (!numbers(w, 2, w.size() - 2, n, error)) return false;
    std::vector<double> xy;
    for (size_t i = 0; i < n.size(); i += 2) {
        // The 0.5 moves each vertex to its pixel's centre: point (2, 3) with the region at (16, 0)
        // becomes (18.5, 3.5).
        xy.push_back(ox_ + n[i] + 0.5);
        xy.push_back(oy_ + n[i + 1] + 0.5);
    }
    canvas_.polygon(xy, c);
    return true;
}

// Each pixel of the W × H block draws one value in row order, and is plotted when the value mod
// 1000 is below PERMILLE, so 0 plots nothing and 1000 plots every pixel; the same seed always
// gives the same speckle.
bool Script::opNoise(const Words& w, const std::string&, std::string& error) {
    std::vector<int> n;
    Colour c;
    if (!numbersAndColour(w, 4, n, c, error)) return false;
    int permille = 0, seed = 0;
    // Words 6 and 7 always exist because the statement needs 8 words.
    if (!number(w[6], permille, error) || !number(w[7], seed, error)) return false;
    Noise rng(static_cast<uint32_t>(seed));
    for (int j = 0; j < n[3]; ++j)
        for (int i = 0; i < n[2]; ++i)
            if (static_cast<int>(rng.next() % 1000) < permille)
                canvas_.plot(ox_ + n[0] + i, oy_ + n[1] + j, c);
    return true;
}

// Horizontal bands from top to bottom, one per colour, of equal height.
bool Script::opVgrad(const Words& w, const std::string&, std::string& error) {
    std::vector<int> n;
    if (!numbers(w, 1, 4, n, error)) return false;
    std::vector<Colour> cs;
    for (size_t i = 5; i < w.size(); ++i) {
        Colour c;
        if (!colourOf(w[i], c, error)) return false;
        cs.push_back(c);
    }
    for (int j = 0; j < n[3]; ++j)
        canvas_.fillRect(ox_ + n[0], oy_ + n[1] + j, n[2], 1, cs[static_cast<size_t>(j) * cs.size() / n[3]]);
    return true;
}

// Copies grid cell SOURCE onto the current region origin, shifted by dx and dy, mirrored on read
// when flipped. Map letters are turned into palette colour pairs, so the swap works on colours
// already drawn rather than on pattern letters.
bool Script::opCopyframe(const Words& w, const std::string&, std::string& error) {
    int src = 0;
    if (!number(w[1], src, error) || gridCols_ <= 0) return false;
    int dx = 0, dy = 0;
    if (!optionOf(w, "dx").empty() && !number(optionOf(w, "dx"), dx, error)) return false;
    if (!optionOf(w, "dy").empty() && !number(optionOf(w, "dy"), dy, error)) return false;
    std::vector<std::pair<Colour, Colour>> swaps;
    std::string m = optionOf(w, "map");
    if (!m.empty()) {
        auto mi = maps_.find(m);
        if (mi == maps_.end()) {
            error = "no map named " + m;
            return false;
        }
        for (auto& s : mi->second) {
            Colour a, b;
            if (!colourOf(std::string(1, s.first), a, error) || !colourOf(std::string(1, s.second), b, error))
                return false;
            swaps.emplace_back(a, b);
        }
    }
    int sx = (src % gridCols_) * gridW_, sy = (src / gridCols_) * gridH_;
    bool fx = hasFlag(w, "flipx"), fy = hasFlag(w, "flipy");
    // Reads come from a snapshot, so a source cell that overlaps the destination still yields its
    // original pixels.
    Canvas copy = canvas_;
    for (int j = 0; j < gridH_; ++j)
        for (int i = 0; i < gridW_; ++i) {
            Colour p = copy.get(sx + (fx ? gridW_ - 1 - i : i), sy + (fy ? gridH_ - 1 - j : j));
            // Background pixels are not copied, so the destination keeps whatever it already holds
            // there.
            if (p == background_) continue;
            // Swaps run in the order of the map's source letters and the first match wins, so a
            // colour is swapped at most once.
            for (auto& s : swaps)
                if (p == s.first) {
                    p = s.second;
                    break;
                }
            canvas_.plot(ox_ + i + dx, oy_ + j + dy, p);
        }
    return true;
}

bool Script::opOutline(const Words& w, const std::string&, std::string& error) {
    Colour c;
    if (!colourOf(w[1], c, error)) return false;
    // The background is passed so the canvas can tell empty pixels from filled ones; "diag" is
    // passed as a flag.
    canvas_.outline(background_, c, hasFlag(w, "diag"));
    return true;
}

bool Script::opReplace(const Words& w, const std::string&, std::string& error) {
    Colour from, to;
    if (!colourOf(w[1], from, error) || !colourOf(w[2], to, error)) return false;
    canvas_.replace(from, to);
    return true;
}

// Pixels of the first colour take, row by row of every grid cell, the listed colours (the last repeats).
bool Script::opRowcolours(const Words& w, const std::string&, std::string& error) {
    Colour c;
    if (!colourOf(w[1], c, error)) return false;
    std::vector<Colour> cs;
    for (size_t i = 2; i < w.size(); ++i) {
        Colour k;
        if (!colourOf(w[i], k, error)) return false;
        cs.push_back(k);
    }
    // Without a grid the whole region is one cell.
    int cellH = gridH_ > 0 ? gridH_ : region_.h;
    for (int y = region_.y; y < region_.y + region_.h; ++y) {
        // Rows count from the region's top: with cells 4 high and colours a b, rows 0, 1, 2, 3
        // take a, b, b, b and row 4 starts again at a.
        size_t row = static_cast<size_t>((y - region_.y) % cellH);
        // The list is never empty because the statement needs at least 3 words.
        Colour to = cs[std::min(row, cs.size() - 1)];
        for (int x = region_.x; x < region_.x + region_.w; ++x)
            if (canvas_.get(x, y) == c) canvas_.plot(x, y, to);
    }
    return true;
}

bool Script::opText(const Words& w, const std::string& line, std::string& error) {
    std::vector<int> n;
    Colour c;
    if (!numbersAndColour(w, 4, n, c, error)) return false;
    // The text comes from the raw line because splitWords stops at the opening quote; with no
    // quoted text, nothing is drawn. The numbers are X, Y, then the horizontal and vertical scale,
    // with the position relative to the region.
    text(n[0], n[1], n[2], n[3], c, quoted(line));
    return true;
}

}  // namespace pixelart
