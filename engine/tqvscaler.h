// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Enlarges the game's 16-bit picture by whole pixels into a display of any depth: each picture colour is
// looked up once in a table of all 65,536 colours already in the display's format (built once per display
// mode), each enlarged row is written once and copied for the rows that repeat it.
#ifndef TQVSCALER_H
#define TQVSCALER_H

#include <SDL.h>

#include <memory>

class TQVScaler {
  public:
    // Prepares to show pictures of `picture`'s format on `display`, `scale` times larger, the top left corner
    // at (x, y) of the display. Builds the colour table when the formats differ from the last call's.
    void setup(const SDL_PixelFormat* picture, SDL_Surface* display, int scale, int x, int y);
    // Whether setup was called for this picture format and this display.
    bool isReadyFor(const SDL_PixelFormat* picture, const SDL_Surface* display) const;
    // Writes the picture into the display (which the caller locks if it must). The part of the enlarged
    // picture that falls outside the display is left out.
    void draw(const SDL_Surface* picture, SDL_Surface* display) const;
    // Black around the enlarged picture of a width x height picture.
    void fillBorders(SDL_Surface* display, int width, int height) const;
    // Forgets the display, so that the next setup rebuilds the table.
    void reset();

  private:
    template <typename Pixel>
    void drawRows(const SDL_Surface* picture, SDL_Surface* display, int cols, int rows) const;
    void drawRows3(const SDL_Surface* picture, SDL_Surface* display, int cols, int rows) const;
    void drawAnyDepth(const SDL_Surface* picture, SDL_Surface* display, int cols, int rows) const;

    std::unique_ptr<Uint32[]> ia_table;
    // The display has the picture's own 16-bit format: at scale 1 its rows are copied as they are.
    bool ib_copyRows = false;
    SDL_PixelFormat io_picture{};
    SDL_PixelFormat io_display{};
    const SDL_Surface* io_displaySurface = nullptr;
    int ii_scale = 1, ii_x = 0, ii_y = 0;
};

#endif
