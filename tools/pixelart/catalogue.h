// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The catalogue of pictures the game relies on (content/pictures/catalogue.txt): for each map bank the image
// numbers that must exist and their size, the named animation sequences, and the fonts.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace catalogue {

struct Need {
    std::string map;  // "mapa" or "idioma"
    int bank = 0;
    int w = 0, h = 0;  // 0 = any size
    std::vector<int> images;
};

struct Sequence {
    std::string name;
    std::vector<int> images;
};

// A picture the game draws at a fixed place, which must lie inside an area (the play area or the screen).
struct Place {
    std::string map;
    int bank = 0, image = 0, x = 0, y = 0, areaW = 0, areaH = 0;
};

struct Catalogue {
    std::vector<std::pair<std::string, std::string>> maps;  // name, path in the run folder
    std::vector<Need> needs;
    std::vector<Place> places;
    std::vector<Sequence> sequences;
    std::vector<std::string> fonts;
    std::string mapPath(const std::string& name) const {
        for (auto& m : maps)
            if (m.first == name) return m.second;
        return std::string();
    }
};

// "12" or "12-17" appended to `out`; false on anything else.
inline bool numbers(const std::string& word, std::vector<int>& out) {
    char* end = nullptr;
    long a = std::strtol(word.c_str(), &end, 10);
    if (end == word.c_str()) return false;
    long b = a;
    if (*end == '-') {
        const char* rest = end + 1;
        b = std::strtol(rest, &end, 10);
        if (end == rest) return false;
    }
    if (*end != '\0' || b < a) return false;
    for (long i = a; i <= b; ++i) out.push_back(static_cast<int>(i));
    return true;
}

// False with "LINE: message" in `error` on a malformed line.
inline bool load(const std::string& path, Catalogue& c, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        auto fail = [&](const std::string& m) {
            error = path + ":" + std::to_string(lineNo) + ": " + m;
            return false;
        };
        if (w[0] == "map" && w.size() == 3) {
            c.maps.emplace_back(w[1], w[2]);
        } else if (w[0] == "font" && w.size() == 2) {
            c.fonts.push_back(w[1]);
        } else if (w[0] == "need" && w.size() >= 5) {
            Need n;
            n.map = w[1];
            n.bank = std::atoi(w[2].c_str());
            if (w[3] != "any" && std::sscanf(w[3].c_str(), "%dx%d", &n.w, &n.h) != 2)
                return fail("size WxH or any");
            for (size_t i = 4; i < w.size(); ++i)
                if (!numbers(w[i], n.images)) return fail("bad image number '" + w[i] + "'");
            c.needs.push_back(n);
        } else if (w[0] == "place" && w.size() == 8) {
            Place p;
            p.map = w[1];
            int* fields[] = {&p.bank, &p.image, &p.x, &p.y, &p.areaW, &p.areaH};
            for (int i = 0; i < 6; ++i) *fields[i] = std::atoi(w[2 + i].c_str());
            c.places.push_back(p);
        } else if (w[0] == "sequence" && w.size() >= 3) {
            Sequence s;
            s.name = w[1];
            for (size_t i = 2; i < w.size(); ++i)
                if (!numbers(w[i], s.images)) return fail("bad image number '" + w[i] + "'");
            c.sequences.push_back(s);
        } else {
            return fail("unknown line");
        }
    }
    return true;
}

}  // namespace catalogue
