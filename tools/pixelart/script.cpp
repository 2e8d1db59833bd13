// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "script.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace pixelart {

static std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        if (w[0] == '#' && w.size() != 7 && w.size() != 9) break;  // a comment, not a colour
        if (w[0] == '"') break;                                    // a quoted text ends the words
        words.push_back(w);
    }
    return words;
}

static std::string quoted(const std::string& line) {
    size_t a = line.find('"');
    size_t b = line.rfind('"');
    if (a == std::string::npos || b == a) return std::string();
    return line.substr(a + 1, b - a - 1);
}

static std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool Script::run(const std::string& path, std::string& error) { return runFile(path, error); }

bool Script::runFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    includeStack_.push_back(directoryOf(path));
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string err;
        if (!pending_.empty()) {
            std::vector<std::string> w = splitWords(line);
            if (w.empty()) continue;
            if (w[0] == "end") {
                patterns_[pending_] = building_;
                pending_.clear();
                continue;
            }
            const std::string& row = w[0];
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
    if (!pending_.empty() && includeStack_.empty()) {
        error = path + ": pattern " + pending_ + " has no end";
        return false;
    }
    return true;
}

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
    if (w.size() < from + count) {
        error = "'" + w[0] + "' needs " + std::to_string(count) + " numbers";
        return false;
    }
    out.assign(count, 0);
    for (size_t i = 0; i < count; ++i)
        if (!number(w[from + i], out[i], error)) return false;
    return true;
}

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

void Script::selectRegion(const Region& r) {
    region_ = r;
    ox_ = r.x;
    oy_ = r.y;
    canvas_.setClip(r);
}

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

bool Script::statement(const std::vector<std::string>& w, const std::string& line, std::string& error) {
    const std::string& op = w[0];
    std::vector<int> n;
    Colour c;
    auto flag = [&](const char* name) { return std::find(w.begin(), w.end(), name) != w.end(); };
    auto option = [&](const char* name) -> std::string {
        auto it = std::find(w.begin(), w.end(), name);
        return (it != w.end() && it + 1 != w.end()) ? *(it + 1) : std::string();
    };
    bool needCanvas = op != "canvas" && op != "colour" && op != "include" && op != "pattern" && op != "map";
    if (needCanvas && canvas_.width() == 0) {
        error = "'" + op + "' before 'canvas'";
        return false;
    }

    if (op == "canvas") {
        if (!numbers(w, 1, 2, n, error)) return false;
        if (w.size() < 4 || (w[3] != "rgb" && w[3] != "rgba")) {
            error = "canvas W H rgb|rgba [KEY]";
            return false;
        }
        alpha_ = w[3] == "rgba";
        background_ = alpha_ ? Colour{0, 0, 0, 0} : Colour{255, 0, 255, 255};
        if (w.size() > 4 && !colourOf(w[4], background_, error)) return false;
        canvas_ = Canvas(n[0], n[1], background_);
        selectRegion(Region{0, 0, n[0], n[1]});
    } else if (op == "colour") {
        if (w.size() != 3 || w[1].size() != 1 || w[1] == ".") {
            error = "colour LETTER #rrggbb";
            return false;
        }
        if (!parseColour(w[2], c)) {
            error = "'" + w[2] + "' is not a colour";
            return false;
        }
        palette_[w[1][0]] = c;
    } else if (op == "include") {
        if (w.size() != 2) {
            error = "include FILE";
            return false;
        }
        std::string err;
        if (!runFile(includeStack_.back() + w[1], err)) {
            error = "in include: " + err;
            return false;
        }
    } else if (op == "pattern") {
        if (w.size() != 2) {
            error = "pattern NAME";
            return false;
        }
        pending_ = w[1];
        building_ = Pattern{};
    } else if (op == "map") {
        if (w.size() != 4 || w[2].size() != w[3].size()) {
            error = "map NAME FROM TO (two letter lists of one length)";
            return false;
        }
        auto& m = maps_[w[1]];
        for (size_t i = 0; i < w[2].size(); ++i) m[w[2][i]] = w[3][i];
    } else if (op == "grid") {
        if (!numbers(w, 1, 3, n, error)) return false;
        gridW_ = n[0];
        gridH_ = n[1];
        gridCols_ = n[2];
    } else if (op == "frame") {
        if (!numbers(w, 1, 1, n, error)) return false;
        if (gridCols_ <= 0) {
            error = "'frame' before 'grid'";
            return false;
        }
        selectRegion(Region{(n[0] % gridCols_) * gridW_, (n[0] / gridCols_) * gridH_, gridW_, gridH_});
    } else if (op == "region") {
        if (!numbers(w, 1, 4, n, error)) return false;
        selectRegion(Region{n[0], n[1], n[2], n[3]});
    } else if (op == "whole") {
        selectRegion(Region{0, 0, canvas_.width(), canvas_.height()});
    } else if (op == "stamp") {
        if (w.size() < 4) {
            error = "stamp NAME X Y [flipx] [flipy] [map M] [scale S]";
            return false;
        }
        auto it = patterns_.find(w[1]);
        if (it == patterns_.end()) {
            error = "no pattern named " + w[1];
            return false;
        }
        if (!numbers(w, 2, 2, n, error)) return false;
        int scale = 1;
        std::string s = option("scale");
        if (!s.empty() && !number(s, scale, error)) return false;
        std::string m = option("map");
        if (!m.empty() && !maps_.count(m)) {
            error = "no map named " + m;
            return false;
        }
        stamp(it->second, n[0], n[1], flag("flipx"), flag("flipy"), m, scale);
    } else if (op == "rect" || op == "box") {
        if (!numbers(w, 1, 4, n, error) || w.size() < 6 || !colourOf(w[5], c, error)) {
            if (error.empty()) error = op + " X Y W H COLOUR";
            return false;
        }
        if (op == "rect")
            canvas_.fillRect(ox_ + n[0], oy_ + n[1], n[2], n[3], c);
        else
            canvas_.frameRect(ox_ + n[0], oy_ + n[1], n[2], n[3], c);
    } else if (op == "line") {
        if (!numbers(w, 1, 4, n, error) || w.size() < 6 || !colourOf(w[5], c, error)) {
            if (error.empty()) error = "line X1 Y1 X2 Y2 COLOUR";
            return false;
        }
        canvas_.line(ox_ + n[0], oy_ + n[1], ox_ + n[2], oy_ + n[3], c);
    } else if (op == "pixel") {
        if (!numbers(w, 1, 2, n, error) || w.size() < 4 || !colourOf(w[3], c, error)) {
            if (error.empty()) error = "pixel X Y COLOUR";
            return false;
        }
        canvas_.plot(ox_ + n[0], oy_ + n[1], c);
    } else if (op == "disc" || op == "ring") {
        if (!numbers(w, 1, 3, n, error) || w.size() < 5 || !colourOf(w[4], c, error)) {
            if (error.empty()) error = op + " CX CY R COLOUR";
            return false;
        }
        if (op == "disc")
            canvas_.disc(ox_ + n[0], oy_ + n[1], n[2], c);
        else
            canvas_.ring(ox_ + n[0], oy_ + n[1], n[2], c);
    } else if (op == "ellipse") {
        if (!numbers(w, 1, 4, n, error) || w.size() < 6 || !colourOf(w[5], c, error)) {
            if (error.empty()) error = "ellipse CX CY RX RY COLOUR";
            return false;
        }
        canvas_.ellipse(ox_ + n[0], oy_ + n[1], n[2], n[3], c);
    } else if (op == "bar") {
        if (!numbers(w, 1, 5, n, error) || w.size() < 7 || !colourOf(w[6], c, error)) {
            if (error.empty()) error = "bar CX CY LENGTH THICKNESS DEGREES COLOUR";
            return false;
        }
        canvas_.bar(ox_ + n[0], oy_ + n[1], n[2], n[3], n[4], c);
    } else if (op == "poly") {
        if (w.size() < 8 || (w.size() - 2) % 2 != 0 || !colourOf(w[1], c, error)) {
            if (error.empty()) error = "poly COLOUR X1 Y1 X2 Y2 X3 Y3 ...";
            return false;
        }
        if (!numbers(w, 2, w.size() - 2, n, error)) return false;
        std::vector<double> xy;
        for (size_t i = 0; i < n.size(); i += 2) {
            xy.push_back(ox_ + n[i] + 0.5);
            xy.push_back(oy_ + n[i + 1] + 0.5);
        }
        canvas_.polygon(xy, c);
    } else if (op == "noise") {
        if (!numbers(w, 1, 4, n, error) || w.size() < 8 || !colourOf(w[5], c, error)) {
            if (error.empty()) error = "noise X Y W H COLOUR PERMILLE SEED";
            return false;
        }
        int permille = 0, seed = 0;
        if (!number(w[6], permille, error) || !number(w[7], seed, error)) return false;
        Noise rng(static_cast<uint32_t>(seed));
        for (int j = 0; j < n[3]; ++j)
            for (int i = 0; i < n[2]; ++i)
                if (static_cast<int>(rng.next() % 1000) < permille)
                    canvas_.plot(ox_ + n[0] + i, oy_ + n[1] + j, c);
    } else if (op == "vgrad") {
        // Horizontal bands from top to bottom, one per colour, of equal height.
        if (!numbers(w, 1, 4, n, error) || w.size() < 7) {
            if (error.empty()) error = "vgrad X Y W H COLOUR COLOUR ...";
            return false;
        }
        std::vector<Colour> cs;
        for (size_t i = 5; i < w.size(); ++i) {
            if (!colourOf(w[i], c, error)) return false;
            cs.push_back(c);
        }
        for (int j = 0; j < n[3]; ++j)
            canvas_.fillRect(ox_ + n[0], oy_ + n[1] + j, n[2], 1,
                             cs[static_cast<size_t>(j) * cs.size() / n[3]]);
    } else if (op == "copyframe") {
        int src = 0;
        if (w.size() < 2 || !number(w[1], src, error) || gridCols_ <= 0) {
            if (error.empty())
                error = "copyframe SOURCE [flipx] [flipy] [map M] [dx N] [dy N] (after 'grid')";
            return false;
        }
        int dx = 0, dy = 0;
        if (!option("dx").empty() && !number(option("dx"), dx, error)) return false;
        if (!option("dy").empty() && !number(option("dy"), dy, error)) return false;
        std::map<std::string, Colour> none;
        std::vector<std::pair<Colour, Colour>> swaps;
        std::string m = option("map");
        if (!m.empty()) {
            auto mi = maps_.find(m);
            if (mi == maps_.end()) {
                error = "no map named " + m;
                return false;
            }
            for (auto& s : mi->second) {
                Colour a, b;
                if (!colourOf(std::string(1, s.first), a, error) ||
                    !colourOf(std::string(1, s.second), b, error))
                    return false;
                swaps.emplace_back(a, b);
            }
        }
        int sx = (src % gridCols_) * gridW_, sy = (src / gridCols_) * gridH_;
        bool fx = flag("flipx"), fy = flag("flipy");
        Canvas copy = canvas_;
        for (int j = 0; j < gridH_; ++j)
            for (int i = 0; i < gridW_; ++i) {
                Colour p = copy.get(sx + (fx ? gridW_ - 1 - i : i), sy + (fy ? gridH_ - 1 - j : j));
                if (p == background_) continue;
                for (auto& s : swaps)
                    if (p == s.first) {
                        p = s.second;
                        break;
                    }
                canvas_.plot(ox_ + i + dx, oy_ + j + dy, p);
            }
    } else if (op == "outline") {
        if (w.size() < 2 || !colourOf(w[1], c, error)) {
            if (error.empty()) error = "outline COLOUR [diag]";
            return false;
        }
        canvas_.outline(background_, c, flag("diag"));
    } else if (op == "replace") {
        Colour to;
        if (w.size() < 3 || !colourOf(w[1], c, error) || !colourOf(w[2], to, error)) {
            if (error.empty()) error = "replace FROM TO";
            return false;
        }
        canvas_.replace(c, to);
    } else if (op == "rowcolours") {
        // Pixels of the first colour take, row by row of every grid cell, the listed colours (the last
        // repeats).
        if (w.size() < 3 || !colourOf(w[1], c, error)) {
            if (error.empty()) error = "rowcolours COLOUR C0 C1 ...";
            return false;
        }
        std::vector<Colour> cs;
        for (size_t i = 2; i < w.size(); ++i) {
            Colour k;
            if (!colourOf(w[i], k, error)) return false;
            cs.push_back(k);
        }
        int cellH = gridH_ > 0 ? gridH_ : region_.h;
        for (int y = region_.y; y < region_.y + region_.h; ++y) {
            size_t row = static_cast<size_t>((y - region_.y) % cellH);
            Colour to = cs[std::min(row, cs.size() - 1)];
            for (int x = region_.x; x < region_.x + region_.w; ++x)
                if (canvas_.get(x, y) == c) canvas_.plot(x, y, to);
        }
    } else if (op == "text") {
        if (!numbers(w, 1, 4, n, error) || w.size() < 6 || !colourOf(w[5], c, error)) {
            if (error.empty()) error = "text X Y SCALEX SCALEY COLOUR \"TEXT\"";
            return false;
        }
        text(n[0], n[1], n[2], n[3], c, quoted(line));
    } else {
        error = "unknown statement '" + op + "'";
        return false;
    }
    return true;
}

}  // namespace pixelart
