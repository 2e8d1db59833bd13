// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Reads the graph-bank directory of a compiled .mpb map: which picture each bank cuts and how. Used by the
// contact sheets and by the picture tests, so both look at the banks exactly as the game will.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace mpb {

struct Frame {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Bank {
    int id = 0;
    std::string name;
    std::string image;  // path as the game opens it from the run folder, "./" prefix removed
    int frameW = 0, frameH = 0, rows = 0, columns = 0;
    bool keyed = false;
    uint8_t key[3] = {0, 0, 0};
    std::map<int, Frame> frames;  // by image number; a grid bank lists every cell
};

struct Screen {
    int id = 0;
    std::string name;
    uint32_t offset = 0;
};

// One placed picture of a screen: layer type 0/1 static, 2/3 animated (first frame shown).
struct Operation {
    int bank = 0, image = 0, x = 0, y = 0, countX = 0, countY = 0, stepX = 0, stepY = 0;
    bool inCells = false;
    int type = 0;
};

struct ScreenRecord {
    int maskRowBytes = 0, maskRows = 0;
    std::vector<uint8_t> mask;
    std::vector<Operation> operations;
};

struct Map {
    int screenW = 0, screenH = 0, cellW = 0, cellH = 0, maskBits = 0;
    std::vector<Bank> banks;
    std::vector<Screen> screens;
    const Bank* bank(int id) const {
        for (const Bank& b : banks)
            if (b.id == id) return &b;
        return nullptr;
    }
};

namespace detail {
inline int byte(FILE* f) {
    int c = std::fgetc(f);
    return c == EOF ? 255 : c;
}
inline int word(FILE* f) {
    int lo = byte(f);
    return lo + 256 * byte(f);
}
inline uint32_t dword(FILE* f) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(byte(f)) << (8 * i);
    return v;
}
inline std::string text(FILE* f, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        int c = byte(f);
        if (c != 0) s += static_cast<char>(c);
    }
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}
}  // namespace detail

// False when the file cannot be opened or a bank record lies outside it.
inline bool read(const std::string& path, Map& map) {
    using namespace detail;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fseek(f, 32, SEEK_SET);
    map.screenW = word(f);
    map.screenH = word(f);
    map.cellW = word(f);
    map.cellH = word(f);
    std::fseek(f, 48, SEEK_SET);
    // The header holds 2 to the power of the bits per mask cell.
    int flags = byte(f);
    map.maskBits = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (flags & (1 << bit)) {
            map.maskBits = bit;
            break;
        }
    std::fseek(f, 53, SEEK_SET);
    int banks = word(f);
    bool ok = true;
    for (int i = 0; i < banks && ok; ++i) {
        Bank b;
        b.name = text(f, 80);
        b.id = word(f);
        uint32_t offset = dword(f);
        long back = std::ftell(f);
        if (std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0) ok = false;
        byte(f);  // type
        b.frameW = word(f);
        b.frameH = word(f);
        b.rows = word(f);
        b.columns = word(f);
        for (int k = 0; k < 3; ++k) b.key[k] = static_cast<uint8_t>(byte(f));
        byte(f);
        b.keyed = byte(f) != 0;
        int len = word(f);
        std::string name = text(f, len);
        b.image = name.size() >= 2 ? name.substr(2) : std::string();
        for (char& c : b.image)
            if (c == '\\') c = '/';
        int rects = word(f);
        for (int r = 0; r < rects; ++r) {
            int index = word(f);
            Frame fr;
            fr.x = static_cast<int>(dword(f));
            fr.y = static_cast<int>(dword(f));
            fr.w = static_cast<int>(dword(f));
            fr.h = static_cast<int>(dword(f));
            b.frames[index] = fr;
        }
        if (rects == 0)
            for (int r = 0; r < b.rows; ++r)
                for (int c = 0; c < b.columns; ++c)
                    b.frames[r * b.columns + c] = Frame{c * b.frameW, r * b.frameH, b.frameW, b.frameH};
        map.banks.push_back(b);
        std::fseek(f, back, SEEK_SET);
    }
    int screens = word(f);
    for (int i = 0; i < screens && ok; ++i) {
        Screen s;
        s.name = text(f, 32);
        s.id = word(f);
        s.offset = dword(f);
        map.screens.push_back(s);
    }
    std::fclose(f);
    return ok;
}

// Reads the record of screen `id`; false when it has none.
inline bool readScreen(const std::string& path, const Map& map, int id, ScreenRecord& out) {
    using namespace detail;
    const Screen* found = nullptr;
    for (const Screen& s : map.screens)
        if (s.id == id) {
            found = &s;
            break;
        }
    if (!found || found->offset == 0) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fseek(f, static_cast<long>(found->offset), SEEK_SET);
    out.maskRowBytes = word(f);
    out.maskRows = word(f);
    out.mask.resize(static_cast<size_t>(out.maskRowBytes) * out.maskRows);
    for (uint8_t& b : out.mask) b = static_cast<uint8_t>(byte(f));
    int count = word(f);
    for (int i = 0; i < count; ++i) {
        Operation op;
        op.bank = word(f);
        op.image = word(f);
        op.x = static_cast<int16_t>(word(f));
        op.y = static_cast<int16_t>(word(f));
        op.countX = word(f);
        op.countY = word(f);
        op.stepX = word(f);
        op.stepY = word(f);
        op.inCells = byte(f) != 0;
        op.type = byte(f);
        if (op.type == 2 || op.type == 3)
            for (int k = 0; k < 9; ++k) byte(f);
        out.operations.push_back(op);
    }
    std::fclose(f);
    return true;
}

}  // namespace mpb
