// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The browser's own drawing (qvsoft) against the desktop's SDL, pixel for pixel: every kind of picture the
// game draws onto its 5-6-5 picture, at many translucencies, and SDL_gfx's boxes, outlines and lines.
#include <SDL.h>
#include <SDL_gfxPrimitives.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tqvbitmap.h"
#include "tqvsoftblit.h"

namespace {

using Bitmap = std::unique_ptr<TQVBitmap>;

constexpr int kW = 23, kH = 17;

SDL_Surface* surface(int depth, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, kW, kH, depth, r, g, b, a);
}

// Random bytes, and about a third of the pixels the key colour when there is one.
void scribble(SDL_Surface* s, std::mt19937& random, Uint32 key = 0, bool keyed = false) {
    // Rows are found through pitch rather than width, because a surface's rows may carry padding
    // bytes beyond their pixels.
    for (int y = 0; y < s->h; ++y) {
        Uint8* row = (Uint8*)s->pixels + (size_t)y * s->pitch;
        // Only w × BytesPerPixel bytes of each row get random values, so any padding at the row's
        // end is left as it was.
        for (int i = 0; i < s->w * s->format->BytesPerPixel; ++i) row[i] = (Uint8)random();
        if (!keyed) continue;
        // On keyed surfaces, roughly one pixel in three is overwritten with BytesPerPixel bytes of
        // the key. The random pictures therefore contain real runs of see-through pixels.
        for (int x = 0; x < s->w; ++x)
            if (random() % 3 == 0)
                std::memcpy(row + x * s->format->BytesPerPixel, &key, s->format->BytesPerPixel);
    }
}

// A copy of a picture's pixels, for the second drawing.
Bitmap copyOf(TQVBitmap* b) {
    SDL_Surface* s = b->getSurface();
    // Converting to the surface's own format gives an independent surface with the same pixels.
    // The SDL drawing and the qvsoft drawing then each start from identical backgrounds.
    SDL_Surface* c = SDL_ConvertSurface(s, s->format, SDL_SWSURFACE);
    return Bitmap(new TQVBitmap(c, false));
}

// Returns where the first pixel differs, with both values, or an empty string when every pixel
// matches. Comparing it to "" makes a failure print the spot. It walks a's width and height, so
// both surfaces are expected to be the same size.
std::string difference(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const Uint32 p = qvsoft::readPixel(a, x, y), q = qvsoft::readPixel(b, x, y);
            if (p != q)
                return "at " + std::to_string(x) + "," + std::to_string(y) + ": SDL " + std::to_string(p) +
                       ", ours " + std::to_string(q);
        }
    return "";
}

struct Source {
    const char* name;
    int depth;
    Uint32 r, g, b, a;
    bool keyed, runLengths;
    int alpha;  // -1: no whole-picture translucency; kAlphaOff: the alpha byte switched off (the letters)
};

// The value -2 is kept apart from -1 (no translucency) and from the real alphas 0 to 255.
constexpr int kAlphaOff = -2;

TEST(SoftBlit, EveryKindOfPictureDrawsAsSdlDrawsIt) {
    // clang-format off
    const Source sources[] = {
        {"5-6-5",               16, 0xF800, 0x07E0, 0x001F, 0, false, false, -1},
        {"5-6-5 keyed",         16, 0xF800, 0x07E0, 0x001F, 0, true,  false, -1},
        {"5-6-5 run lengths",   16, 0xF800, 0x07E0, 0x001F, 0, true,  true,  -1},
        {"5-6-5 translucent",   16, 0xF800, 0x07E0, 0x001F, 0, false, false, 0},
        {"5-6-5 keyed see-through", 16, 0xF800, 0x07E0, 0x001F, 0, true, false, 0},
        {"run lengths see-through", 16, 0xF800, 0x07E0, 0x001F, 0, true, true, 0},
        {"32-bit translucent",  32, 0xFF0000, 0xFF00, 0xFF, 0, false, false, 0},
        {"32-bit opaque",       32, 0xFF0000, 0xFF00, 0xFF, 0, false, false, -1},
        {"32-bit keyed",        32, 0xFF0000, 0xFF00, 0xFF, 0, true,  false, -1},
        {"32-bit blue first",   32, 0xFF, 0xFF00, 0xFF0000, 0, false, false, -1},
        {"32-bit alpha off",    32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, false, false, kAlphaOff},
        {"32-bit keyed, alpha off", 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, true, false, kAlphaOff},
        {"24-bit opaque",       24, 0xFF, 0xFF00, 0xFF0000, 0, false, false, -1},
        {"24-bit keyed",        24, 0xFF, 0xFF00, 0xFF0000, 0, true,  false, -1},
    };
    // clang-format on
    std::mt19937 random(7);
    for (const Source& source : sources) {
        // Sources without whole-picture translucency get one pass with -1, so setAlpha is never
        // called for them.
        std::vector<int> alphas = {-1};
        // The list covers both ends of the range and the values on each side of 8, 128 and 255,
        // plus a few values in between.
        if (source.alpha >= 0) alphas = {0, 1, 7, 8, 64, 127, 128, 129, 150, 200, 248, 254, 255};
        for (int alpha : alphas) {
            SCOPED_TRACE(std::string(source.name) + " alpha " + std::to_string(alpha));
            SDL_Surface* pixels = surface(source.depth, source.r, source.g, source.b, source.a);
            // With the SDL_SRCALPHA flag cleared, SDL 1.2 copies the pixels and ignores their
            // alpha byte.
            if (source.alpha == kAlphaOff) SDL_SetAlpha(pixels, 0, SDL_ALPHA_OPAQUE);
            Bitmap picture(new TQVBitmap(pixels, false));
            // This is the key pixel in the picture's own format; setTransparentColor below is
            // given the same colour as 0xRRGGBBAA.
            const Uint32 key = SDL_MapRGB(picture->getSurface()->format, 0xF8, 0x00, 0xF8);
            scribble(picture->getSurface(), random, key, source.keyed);
            if (source.keyed) picture->setTransparentColor(0xF800F8FF, source.runLengths);
            if (alpha >= 0) picture->setAlpha(alpha);
            // Whole, and a part of it half off the destination's clip rectangle.
            for (int part = 0; part < 2; ++part) {
                Bitmap sdl(new TQVBitmap(surface(16, 0xF800, 0x07E0, 0x001F, 0), false));
                // The destination is filled with noise, so any blending fault shows up against
                // varied backgrounds.
                scribble(sdl->getSurface(), random);
                Bitmap ours = copyOf(sdl.get());
                // The look carries the picture's own key and alpha state, so qvsoft draws with
                // exactly the settings SDL uses.
                qvsoft::Look look;
                look.keyed = picture->isTransparent();
                look.key = picture->getKeyPixel();
                look.alphaOn = picture->isAlpha();
                look.alpha = picture->getAlpha();
                if (part == 0)
                    sdl->draw(picture.get(), 0, 0);
                else
                    sdl->draw(picture.get(), 3, 2, 12, 9, 15, 11);
                // Run-length pictures keep their pixels only while locked.
                ASSERT_TRUE(picture->lock());
                // From 15,11 in the 23×17 destination only 8 columns and 6 rows remain. The
                // requested part is clipped to that, so qvsoft is handed the same 8×6 area that
                // SDL ends up drawing.
                if (part == 0)
                    qvsoft::blit(picture->getSurface(), look, 0, 0, kW, kH, ours->getSurface(), 0, 0);
                else
                    qvsoft::blit(picture->getSurface(), look, 3, 2, 8, 6, ours->getSurface(), 15, 11);
                picture->unlock();
                EXPECT_EQ(difference(sdl->getSurface(), ours->getSurface()), "") << "part " << part;
            }
        }
    }
}

// The fonts: 32-bit pictures with an alpha of their own, made ready for the 5-6-5 picture as the game makes
// them, every alpha from 0 to 255.
TEST(SoftBlit, PicturesWithTheirOwnAlphaBlendAsSdlBlendsThem) {
    std::mt19937 random(11);
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    scribble(s, random);
    // Byte 3 of each 4-byte pixel is set to its column number. Across the 256 columns it therefore
    // takes every value exactly once.
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 4; ++y) ((Uint8*)s->pixels)[y * s->pitch + x * 4 + 3] = (Uint8)x;
    SDL_SetAlpha(s, SDL_SRCALPHA, 255);
    Bitmap font(new TQVBitmap(s, false));
    // A font's key colour too, which the alpha channel overrides.
    font->setTransparentColor(qvsoft::readPixel(s, 5, 1) << 8 | 0xFF);
    Bitmap sdl(TQVBitmap::create(256, 4, 16));
    scribble(sdl->getSurface(), random);
    Bitmap ours = copyOf(sdl.get());
    qvsoft::Look look;
    look.keyed = font->isTransparent();
    look.key = font->getKeyPixel();
    look.alphaOn = font->isAlpha();
    look.alpha = font->getAlpha();
    // Both must be on, otherwise the case where the alpha channel overrides the key would not be
    // exercised.
    ASSERT_TRUE(look.alphaOn && look.keyed);
    sdl->draw(font.get(), 0, 0);
    qvsoft::blit(s, look, 0, 0, 256, 4, ours->getSurface(), 0, 0);
    EXPECT_EQ(difference(sdl->getSurface(), ours->getSurface()), "");
}

TEST(SoftBlit, BoxesOutlinesAndLinesAsSdlGfxDrawsThem) {
    struct Shape {
        const char* name;
        int x1, y1, x2, y2;
    };
    // clang-format off
    const Shape shapes[] = {
        {"inside", 2, 3, 12, 9}, {"reversed", 12, 9, 2, 3}, {"clipped", -4, -2, 40, 5},
        {"one pixel", 5, 5, 5, 5}, {"a row", 1, 4, 20, 4}, {"a column", 6, 0, 6, 16},
        {"shallow", 0, 0, 22, 7}, {"steep", 3, 16, 9, 0}, {"diagonal", 0, 0, 16, 16},
    };
    // clang-format on
    const Uint32 colours[] = {0xFFFF00FF, 0x000040E0, 0xFFFF0050, 0x12345601, 0x80808080};
    std::mt19937 random(3);
    for (const Shape& shape : shapes) {
        for (Uint32 colour : colours) {
            for (int kind = 0; kind < 3; ++kind) {
                SCOPED_TRACE(std::string(shape.name) + " kind " + std::to_string(kind) + " colour " +
                             std::to_string(colour));
                // Each shape, colour and kind gets fresh surfaces, freed at the end of the loop.
                // One case cannot leak into the next.
                SDL_Surface* sdl = surface(16, 0xF800, 0x07E0, 0x001F, 0);
                scribble(sdl, random);
                SDL_Surface* ours = SDL_ConvertSurface(sdl, sdl->format, SDL_SWSURFACE);
                if (kind == 0) {
                    boxColor(sdl, shape.x1, shape.y1, shape.x2, shape.y2, colour);
                    qvsoft::box(ours, shape.x1, shape.y1, shape.x2, shape.y2, colour);
                } else if (kind == 1) {
                    rectangleColor(sdl, shape.x1, shape.y1, shape.x2, shape.y2, colour);
                    qvsoft::rectangle(ours, shape.x1, shape.y1, shape.x2, shape.y2, colour);
                } else if ((colour & 0xFF) == 0xFF) {
                    lineColor(sdl, shape.x1, shape.y1, shape.x2, shape.y2, colour);
                    qvsoft::line(ours, shape.x1, shape.y1, shape.x2, shape.y2, colour);
                }
                EXPECT_EQ(difference(sdl, ours), "");
                SDL_FreeSurface(sdl);
                SDL_FreeSurface(ours);
            }
        }
    }
}

TEST(SoftBlit, ColoursMapAndReadAsSdlDoes) {
    SDL_Surface* s = surface(16, 0xF800, 0x07E0, 0x001F, 0);
    SDL_Surface* argb = surface(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    for (SDL_Surface* f : {s, argb}) {
        // v steps by 5, giving 52 samples. The Uint8 casts wrap blue and alpha: at v = 40, b is
        // 280 − 256 = 24 and a is 120.
        for (unsigned v = 0; v < 256; v += 5) {
            const Uint8 r = (Uint8)v, g = (Uint8)(255 - v), b = (Uint8)(v * 7), a = (Uint8)(v * 3);
            const Uint32 pixel = SDL_MapRGBA(f->format, r, g, b, a);
            // Both the mapping to a pixel and the reading back to four channels are checked. Both
            // formats are covered: 5-6-5 without alpha and 32-bit with alpha.
            EXPECT_EQ(qvsoft::mapRGBA(f->format, r, g, b, a), pixel);
            Uint8 sdl[4], ours[4];
            SDL_GetRGBA(pixel, f->format, &sdl[0], &sdl[1], &sdl[2], &sdl[3]);
            qvsoft::getRGBA(pixel, f->format, &ours[0], &ours[1], &ours[2], &ours[3]);
            EXPECT_EQ(std::memcmp(sdl, ours, 4), 0) << v;
        }
    }
    SDL_FreeSurface(s);
    SDL_FreeSurface(argb);
}

}  // namespace
