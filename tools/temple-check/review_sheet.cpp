// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "review_sheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "replay_driver.h"
#include "tesc_juego.h"

namespace {

// The menu opens in frame 7 of the opening below and starts the tour 400 frames later; the tour shows each
// screen for 101 frames.
const int kTourStarts = 406;
const int kFramesPerScreen = 101;
// The shot is taken 50 frames into a screen's 101-frame showing, about halfway through.
const int kShotAt = 50;

const int kColumns = 9;
// Each tile is 320 by 160 pixels, with a 20-pixel strip above it for the screen number.
const int kTileW = 320, kTileH = 160, kLabelH = 20;

// Digits 3 x 5, one row a string, for the screen numbers over the tiles.
const char* const kDigits[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"}, {"###", "..#", "###", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."},
    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"},
};

// Each digit is drawn as its 3 by 5 pattern with every dot scaled to 3 pixels, and the digits sit
// 12 pixels apart, one blank column between them; so 12 drawn at x puts the 1 at x and the 2 at x
// + 12.
void drawNumber(SDL_Surface* s, int n, int x, int y, Uint32 colour) {
    const std::string text = std::to_string(n);
    const int scale = 3;
    for (size_t k = 0; k < text.size(); k++)
        for (int r = 0; r < 5; r++)
            for (int c = 0; c < 3; c++) {
                // Only the '#' cells of the digit's pattern are filled; the others keep the
                // background.
                if (kDigits[text[k] - '0'][r][c] != '#') continue;
                SDL_Rect dot{(Sint16)(x + (int)k * 4 * scale + c * scale), (Sint16)(y + r * scale), scale,
                             scale};
                SDL_FillRect(s, &dot, colour);
            }
}

std::string shotName(const std::string& shots, int screen) {
    char name[16];
    // The screen number is zero-padded to two digits, so screen 7 becomes SHOTS/07.png.
    std::snprintf(name, sizeof name, "/%02d.png", screen);
    return shots + name;
}

}  // namespace

std::string tourScript(const std::string& shots) {
    std::string out =
        "# Every screen of the temple as the attract tour shows it (written by zephrel-temple-check).\n"
        "wait 3\npress ENTER\nwait 2\nexpect scene game\nexpect state 0\n";
    // The script has reached frame 7 when the menu opens, and every wait covers only the gap to
    // the next shot: the first shot is at 406 + 50 = 456 (wait 449), and each later one is 101
    // frames on.
    int frame = 7;
    for (int i = 0; i < TESC_Juego::NUM_PANTALLAS; i++) {
        const int at = kTourStarts + i * kFramesPerScreen + kShotAt;
        out += "wait " + std::to_string(at - frame) + "\n";
        frame = at;
        // The tour order comes from the game's table, but each file is named by its screen number,
        // so the sheet can lay the shots out in screen order.
        const int screen = TESC_Juego::ia_recorrido_pantallas[i];
        out += "expect state 1000\nexpect screen " + std::to_string(screen) + "\n";
        out += "shot " + shotName(shots, screen) + "\n";
    }
    return out;
}

bool writeSheet(const std::string& shots, const std::string& out, std::string& error) {
    // The rows are rounded up; 45 screens in 9 columns give 5 rows, a 2880 by 900 sheet.
    const int n = TESC_Juego::NUM_PANTALLAS, rows = (n + kColumns - 1) / kColumns;
    SDL_Surface* sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, kColumns * kTileW, rows * (kTileH + kLabelH), 32,
                                              0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    if (!sheet) {
        error = "cannot make the sheet";
        return false;
    }
    // The dark grey background is what fills the tiles left over in the last row.
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 24, 24, 24));
    bool ok = true;
    for (int screen = 1; screen <= n && ok; screen++) {
        // Screen 10, for example, goes to column 0 of row 1, at x 0 and y 180.
        const int x = ((screen - 1) % kColumns) * kTileW, y = ((screen - 1) / kColumns) * (kTileH + kLabelH);
        drawNumber(sheet, screen, x + 4, y + 2, SDL_MapRGB(sheet->format, 255, 230, 120));
        SDL_Surface* shot = IMG_Load(shotName(shots, screen).c_str());
        if (!shot) {
            error = "cannot read " + shotName(shots, screen);
            ok = false;
            break;
        }
        // Only the top-left 320 by 160 of each shot is copied.
        SDL_Rect from{0, 0, kTileW, kTileH}, to{(Sint16)x, (Sint16)(y + kLabelH), kTileW, kTileH};
        SDL_BlitSurface(shot, &from, sheet, &to);
        SDL_FreeSurface(shot);
    }
    // The PNG is written only when every shot was read; the sheet is freed either way.
    if (ok) ok = replayWritePng(out.c_str(), sheet, error);
    SDL_FreeSurface(sheet);
    return ok;
}

bool writeMontage(const std::vector<std::string>& pictures, int columns, const std::string& out,
                  std::string& error) {
    if (pictures.empty() || columns < 1) {
        error = "nothing to lay out";
        return false;
    }
    std::vector<SDL_Surface*> loaded;
    int cellW = 0, cellH = 0;
    // Every picture is loaded before the sheet is made, so that the cell can be as wide and as
    // tall as the largest one.
    for (const std::string& path : pictures) {
        SDL_Surface* s = IMG_Load(path.c_str());
        if (!s) {
            error = "cannot read " + path;
            for (SDL_Surface* l : loaded) SDL_FreeSurface(l);
            return false;
        }
        cellW = std::max(cellW, s->w);
        cellH = std::max(cellH, s->h);
        loaded.push_back(s);
    }
    // The 8-pixel gap only separates columns; the rows are kept apart by the label strip.
    const int gap = 8, rows = ((int)loaded.size() + columns - 1) / columns;
    SDL_Surface* sheet =
        SDL_CreateRGBSurface(SDL_SWSURFACE, columns * (cellW + gap), rows * (cellH + kLabelH), 32, 0x00FF0000,
                             0x0000FF00, 0x000000FF, 0);
    bool ok = sheet != nullptr;
    if (!ok) error = "cannot make the sheet";
    if (ok) {
        SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 24, 24, 24));
        for (size_t i = 0; i < loaded.size(); i++) {
            const int x = (int)(i % columns) * (cellW + gap), y = (int)(i / columns) * (cellH + kLabelH);
            drawNumber(sheet, (int)i + 1, x + 4, y + 2, SDL_MapRGB(sheet->format, 255, 230, 120));
            SDL_Rect to{(Sint16)x, (Sint16)(y + kLabelH), 0, 0};
            // With no source rectangle the whole picture is copied to the cell's top-left corner,
            // so smaller pictures leave the rest of the cell grey.
            SDL_BlitSurface(loaded[i], nullptr, sheet, &to);
        }
        ok = replayWritePng(out.c_str(), sheet, error);
        SDL_FreeSurface(sheet);
    }
    // The loaded pictures are freed whether or not the sheet could be made and written.
    for (SDL_Surface* l : loaded) SDL_FreeSurface(l);
    return ok;
}
