// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "contact.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "canvas.h"
#include "catalogue.h"
#include "mpb_banks.h"
#include "png_io.h"

namespace pixelart {

namespace {

// Sheet background, and the two shades of the checker that stands in for key-colour pixels.
const Colour kSheet{40, 36, 48, 255};
const Colour kCheckA{70, 66, 80, 255};
const Colour kCheckB{58, 54, 66, 255};

// Labels are drawn with the game's own blue font; the sheet only needs upper-case letters, digits and a few
// signs.
class Labeller {
  public:
    bool load(const std::string& path, std::string& error) { return readPng(path, font_, error); }
    int width(const std::string& s) const { return static_cast<int>(s.size()) * 10; }
    // Each character is upper-cased and '_' is drawn as '-'. Its glyph is its position g in kSet,
    // a 10x15 cell at x = g*10 in the font picture, and pixels with alpha above 127 are drawn
    // opaque. Characters outside the set still take their 10-pixel slot. The ch == 0 test is
    // needed because strchr also matches the terminator. An unloaded font draws nothing.
    void draw(Canvas& dst, int x, int y, const std::string& s) const {
        static const char* kSet =
            "ABCDEFGHIJKLMN\xD1OPQRSTUVWXYZ:.,()*0123456789 "
            "\xC7'-\xC4\xCB\xCF\xD6\xDC\xC1\xC9\xCD\xD3\xDA\xC0\xC8\xCC\xD2"
            "\xD9\xC2\xCA\xCE\xD4\xDB";
        for (size_t i = 0; i < s.size(); ++i) {
            char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
            if (ch == '_') ch = '-';
            const char* p = std::strchr(kSet, ch);
            if (!p || ch == 0 || font_.width() == 0) continue;
            int g = static_cast<int>(p - kSet);
            for (int j = 0; j < 15; ++j)
                for (int k = 0; k < 10; ++k) {
                    Colour c = font_.get(g * 10 + k, j);
                    if (c.a > 127)
                        dst.plot(x + static_cast<int>(i) * 10 + k, y + j, Colour{c.r, c.g, c.b, 255});
                }
        }
    }

  private:
    Canvas font_;
};

// Alpha is ignored, and an unkeyed bank has no key colour.
bool isKey(const mpb::Bank& b, Colour c) {
    return b.keyed && c.r == b.key[0] && c.g == b.key[1] && c.b == b.key[2];
}

// One frame at `scale`, key pixels shown as a checker so the silhouette reads.
void blitFrame(Canvas& dst, int dx, int dy, const Canvas& src, const mpb::Bank& b, const mpb::Frame& f,
               int scale) {
    // Each source pixel becomes a scale x scale block. The checker alternates every 4 destination
    // pixels counted from the frame's corner, so its squares are the same size at every scale.
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            Colour c = src.get(f.x + x, f.y + y);
            bool key = isKey(b, c);
            for (int j = 0; j < scale; ++j)
                for (int i = 0; i < scale; ++i) {
                    int px = x * scale + i, py = y * scale + j;
                    Colour out = key ? (((px / 4 + py / 4) & 1) ? kCheckA : kCheckB) : c;
                    out.a = 255;
                    dst.plot(dx + px, dy + py, out);
                }
        }
}

// True when every pixel is the key colour. A frame of an unkeyed bank with any pixel is never
// empty, and a zero-size frame always is.
bool frameEmpty(const Canvas& src, const mpb::Bank& b, const mpb::Frame& f) {
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x)
            if (!isKey(b, src.get(f.x + x, f.y + y))) return false;
    return true;
}

bool bankSheet(const std::string& mapName, const mpb::Bank& b, const std::string& runDir,
               const Labeller& label, const std::string& outPath, std::string& error) {
    Canvas src;
    if (!readPng(runDir + "/" + b.image, src, error)) return false;
    // Empty frames are left off the sheet and do not count toward the cell size.
    int maxW = 0, maxH = 0;
    std::vector<int> shown;
    for (auto& f : b.frames) {
        if (frameEmpty(src, b, f.second)) continue;
        shown.push_back(f.first);
        maxW = std::max(maxW, f.second.w);
        maxH = std::max(maxH, f.second.h);
    }
    // Scale is 3 when frames fit in 40x40, 2 up to 120 wide, else 1. Frames up to 32x48 give scale
    // 2 and cells of 72x120, so there are at most 1000/72 = 13 columns. With nothing shown, the
    // sheet is one 48-pixel column holding only the title.
    int scale = maxW <= 40 && maxH <= 40 ? 3 : (maxW <= 120 ? 2 : 1);
    int cellW = std::max(maxW * scale, 40) + 8, cellH = maxH * scale + 24;
    int cols = std::max(1, std::min(static_cast<int>(shown.size()), std::max(1, 1000 / cellW)));
    int rows = (static_cast<int>(shown.size()) + cols - 1) / cols;
    Canvas sheet(cols * cellW + 8, rows * cellH + 30, kSheet);
    label.draw(sheet, 8, 6, mapName + " BANK " + std::to_string(b.id) + " " + b.name);
    for (size_t i = 0; i < shown.size(); ++i) {
        const mpb::Frame& f = b.frames.at(shown[i]);
        // The number label sits at the top of the cell, with the frame 17 pixels below it, under
        // the 15-pixel glyphs.
        int x = 8 + static_cast<int>(i % cols) * cellW, y = 28 + static_cast<int>(i / cols) * cellH;
        label.draw(sheet, x, y, std::to_string(shown[i]));
        blitFrame(sheet, x, y + 17, src, b, f, scale);
    }
    return writePng(outPath, sheet, false, error);
}

}  // namespace

bool writeContactSheets(const std::string& cataloguePath, const std::string& runDir,
                        const std::string& outDir, std::string& error) {
    catalogue::Catalogue cat;
    if (!catalogue::load(cataloguePath, cat, error)) return false;
    Labeller label;
    // Labels use the first listed font. The fallback message is set only when nothing else has set
    // an error, as with an empty font list.
    if (cat.fonts.empty() || !label.load(runDir + "/" + cat.fonts.front(), error)) {
        if (error.empty()) error = "the catalogue names no font";
        return false;
    }
    std::map<std::string, mpb::Map> maps;
    for (auto& m : cat.maps) {
        mpb::Map map;
        if (!mpb::read(runDir + "/" + m.second, map)) {
            error = "cannot read " + m.second;
            return false;
        }
        // Every bank of every listed map gets its own sheet, named by map name and bank id, and
        // the first failure stops the run.
        for (const mpb::Bank& b : map.banks)
            if (!bankSheet(m.first, b, runDir, label,
                           outDir + "/bank-" + m.first + "-" + std::to_string(b.id) + ".png", error))
                return false;
        maps[m.first] = map;
    }

    // Sequences: one strip per line, at 3x, from bank 1 of the temple map.
    const mpb::Map& temple = maps[cat.maps.front().first];
    // Sequences are drawn from bank 1 of the first listed map; without that bank the strip sheet
    // is skipped.
    const mpb::Bank* creatures = temple.bank(1);
    if (creatures) {
        Canvas src;
        if (!readPng(runDir + "/" + creatures->image, src, error)) return false;
        size_t longest = 0, nameW = 0;
        for (auto& s : cat.sequences) {
            longest = std::max(longest, s.images.size());
            nameW = std::max(nameW, s.name.size());
        }
        // Cells are spaced for 20-pixel frames at 3x: 64 pixels across and 66 down. The frames
        // start after the longest name, at 10 pixels a character, plus 16.
        const int scale = 3, step = 20 * scale + 4, rowH = 20 * scale + 6;
        int left = static_cast<int>(nameW) * 10 + 16;
        // Long sequences wrap so the sheet stays readable.
        size_t perRow = std::min<size_t>(longest, 12);
        int rows = 0;
        // Each sequence takes ceil(size / perRow) rows, so 30 images at 12 per row take 3.
        for (auto& s : cat.sequences) rows += static_cast<int>((s.images.size() + perRow - 1) / perRow);
        Canvas sheet(left + static_cast<int>(perRow) * step + 8, rows * rowH + 16, kSheet);
        int y = 8;
        for (auto& s : cat.sequences) {
            label.draw(sheet, 8, y + 20, s.name);
            for (size_t i = 0; i < s.images.size(); ++i) {
                // Wrapping moves y down before the image is placed, and an image missing from the
                // bank leaves its cell blank.
                if (i > 0 && i % perRow == 0) y += rowH;
                auto f = creatures->frames.find(s.images[i]);
                if (f == creatures->frames.end()) continue;
                blitFrame(sheet, left + static_cast<int>(i % perRow) * step, y, src, *creatures, f->second,
                          scale);
            }
            y += rowH;
        }
        if (!writePng(outDir + "/sequences.png", sheet, false, error)) return false;
    }

    // Fonts at 3x on two backgrounds, so both the face and the transparent edge show.
    int y = 8;
    // The width fits a font picture up to 670 pixels wide at double size, plus margins. Each font
    // takes two 36-pixel bands, 32 of them filled with the band colour.
    Canvas sheet(67 * 10 * 2 + 16, static_cast<int>(cat.fonts.size()) * 2 * 36 + 16, kSheet);
    for (auto& path : cat.fonts) {
        Canvas font;
        if (!readPng(runDir + "/" + path, font, error)) return false;
        for (int band = 0; band < 2; ++band) {
            Colour bg = band == 0 ? Colour{0, 0, 0, 255} : Colour{200, 160, 96, 255};
            sheet.fillRect(8, y, font.width() * 2, 32, bg);
            for (int py = 0; py < font.height(); ++py)
                for (int px = 0; px < font.width(); ++px) {
                    Colour c = font.get(px, py);
                    // Alpha blend over the band colour: red 255 at alpha 128 over 0 gives 32640 /
                    // 255 = 128.
                    Colour out{static_cast<uint8_t>((c.r * c.a + bg.r * (255 - c.a)) / 255),
                               static_cast<uint8_t>((c.g * c.a + bg.g * (255 - c.a)) / 255),
                               static_cast<uint8_t>((c.b * c.a + bg.b * (255 - c.a)) / 255), 255};
                    sheet.fillRect(8 + px * 2, y + 1 + py * 2, 2, 2, out);
                }
            y += 36;
        }
    }
    return writePng(outDir + "/fonts.png", sheet, false, error);
}

bool writeScreenPreview(const std::string& mapPath, const std::string& runDir, int id,
                        const std::string& outPath, std::string& error) {
    mpb::Map map;
    mpb::ScreenRecord screen;
    if (!mpb::read(runDir + "/" + mapPath, map) ||
        !mpb::readScreen(runDir + "/" + mapPath, map, id, screen)) {
        error = "no screen " + std::to_string(id) + " in " + mapPath;
        return false;
    }
    std::map<int, Canvas> sheets;
    for (const mpb::Bank& b : map.banks)
        if (!readPng(runDir + "/" + b.image, sheets[b.id], error)) return false;
    Canvas out(map.screenW, map.screenH, Colour{0, 0, 0, 255});
    // Layers are drawn in this order so later ones cover earlier ones, and types above 3 are drawn
    // with layer 3.
    for (int layer : {0, 1, 3, 2})
        for (const mpb::Operation& op : screen.operations) {
            if ((op.type > 3 ? 3 : op.type) != layer) continue;
            const mpb::Bank* b = map.bank(op.bank);
            // Operations naming an unknown bank or image are skipped, and so are non-positive
            // steps, which would keep the loops below from ending.
            if (!b || !b->frames.count(op.image) || op.stepX <= 0 || op.stepY <= 0) continue;
            const mpb::Frame& f = b->frames.at(op.image);
            const Canvas& src = sheets[op.bank];
            // i runs 0, stepX, 2*stepX and so on while below countX, so countX 4 with stepX 2
            // places two copies.
            for (int i = 0; i < op.countX; i += op.stepX)
                for (int j = 0; j < op.countY; j += op.stepY) {
                    // With cellW 10, op.x 3 and i 2, cell positions give (3+2)*10 = 50 and pixel
                    // positions give 3 + 2*10 = 23; only the origin changes unit.
                    int x = op.inCells ? (op.x + i) * map.cellW : op.x + i * map.cellW;
                    int y = op.inCells ? (op.y + j) * map.cellH : op.y + j * map.cellH;
                    for (int py = 0; py < f.h; ++py)
                        for (int px = 0; px < f.w; ++px) {
                            Colour c = src.get(f.x + px, f.y + py);
                            // Key pixels are skipped, and plot drops anything beyond the screen.
                            if (!isKey(*b, c)) out.plot(x + px, y + py, Colour{c.r, c.g, c.b, 255});
                        }
                }
        }
    return writePng(outPath, out, false, error);
}

}  // namespace pixelart
