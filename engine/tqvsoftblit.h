// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Pictures drawn by the engine itself, pixel for pixel as the desktop's SDL 1.2 draws them: the browser keeps
// its pictures in the engine's own memory and draws them with these (tests/softblit_test.cpp holds them
// against SDL). Only the fields every SDL's surface has are read; rectangles given here are already clipped.
#ifndef TQVSOFTBLIT_H
#define TQVSOFTBLIT_H

#include <SDL.h>

namespace qvsoft {

// How a picture is drawn onto another: its key colour (a raw pixel of its own) and its whole-picture
// translucency; a picture with an alpha channel and `alphaOn` is blended pixel by pixel instead.
struct Look {
    bool keyed = false;
    Uint32 key = 0;
    bool alphaOn = false;
    int alpha = 255;
};

Uint32 mapRGBA(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b, Uint8 a);
// Channels widened with their high bits repeated in the low ones, as SDL_GetRGB gives them.
void getRGBA(Uint32 pixel, const SDL_PixelFormat* f, Uint8* r, Uint8* g, Uint8* b, Uint8* a);
Uint32 readPixel(const SDL_Surface* s, int x, int y);
void writePixel(SDL_Surface* s, int x, int y, Uint32 pixel);

void fill(SDL_Surface* s, int x, int y, int w, int h, Uint32 pixel);
// w x h pixels from (sx, sy) of src onto (dx, dy) of dst, drawn with src's look.
void blit(const SDL_Surface* src, const Look& look, int sx, int sy, int w, int h, SDL_Surface* dst, int dx,
          int dy);

// The drawing primitives, colours 0xRRGGBBAA, clipped to the destination's clip rectangle: opaque ones
// written as they are, translucent ones blended as SDL_gfx blends them.
void box(SDL_Surface* s, int x1, int y1, int x2, int y2, Uint32 colour);
void rectangle(SDL_Surface* s, int x1, int y1, int x2, int y2, Uint32 colour);
void line(SDL_Surface* s, int x1, int y1, int x2, int y2, Uint32 colour);
void ellipse(SDL_Surface* s, int x, int y, int rx, int ry, Uint32 colour, bool filled);

}  // namespace qvsoft

#endif
