// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The desktop's way from the game's 16-bit picture to a window of the display's own depth: the enlarged
// frame shows the picture's colours at every scale and depth, full screen has black borders, and pictures
// loaded for drawing take the game picture's format, not the window's.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tqvbitmap.h"
#include "tqvgame.h"
#include "tqvscaler.h"

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Uint32 rawPixel(const SDL_Surface* s, int x, int y) {
    const Uint8* p = (const Uint8*)s->pixels + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
        case 2:
            return *(const Uint16*)p;
        case 3:
            return p[0] | p[1] << 8 | p[2] << 16;
        default:
            return *(const Uint32*)p;
    }
}

// A 16-bit picture (5-6-5 unless other masks are given) with the extremes of each channel and a spread of
// other raw pixels.
Surface makePicture(int w, int h, Uint32 r = 0xF800, Uint32 g = 0x07E0, Uint32 b = 0x001F) {
    Surface s(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, r, g, b, 0));
    static const Uint16 kCorners[] = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0821};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            ((Uint16*)((Uint8*)s->pixels + y * s->pitch))[x] =
                i < 6 ? kCorners[i] : (Uint16)(i * 2654435761u >> 7);
        }
    return s;
}

struct DisplayFormat {
    const char* name;
    int depth;
    Uint32 r, g, b;
    bool lossless;  // holds every 5-6-5 colour exactly
};

const DisplayFormat kFormats[] = {
    {"xrgb8888", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, true},
    {"xbgr8888", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, true},
    {"rgb888", 24, 0x00FF0000, 0x0000FF00, 0x000000FF, true},
    {"rgb565", 16, 0xF800, 0x07E0, 0x001F, true},
    {"rgb555", 15, 0x7C00, 0x03E0, 0x001F, false},
};

// Every display pixel of the enlarged picture is the picture pixel it stands for, in the display's format;
// on a display that holds 5-6-5 exactly the colours read back are the picture's own.
void expectEnlarged(const SDL_Surface* picture, SDL_Surface* display, int scale, int x0, int y0,
                    const DisplayFormat& f) {
    TQVBitmap in(const_cast<SDL_Surface*>(picture), true), out(display, true);
    int wrong = 0;
    for (int y = 0; y < picture->h * scale; ++y)
        for (int x = 0; x < picture->w * scale; ++x) {
            const Uint32 source = rawPixel(picture, x / scale, y / scale);
            Uint8 r, g, b;
            SDL_GetRGB(source, picture->format, &r, &g, &b);
            const bool same =
                rawPixel(display, x0 + x, y0 + y) == SDL_MapRGB(display->format, r, g, b) &&
                (!f.lossless || out.getPixel(x0 + x, y0 + y) == in.getPixel(x / scale, y / scale));
            if (!same && ++wrong <= 3)
                ADD_FAILURE() << f.name << " scale " << scale << ": display (" << x0 + x << ", " << y0 + y
                              << ") is not picture (" << x / scale << ", " << y / scale << ")";
        }
    EXPECT_EQ(wrong, 0) << f.name << " scale " << scale;
}

TEST(DesktopScaler, EnlargedWindowShowsThePictureAtEveryScaleAndDepth) {
    Surface picture = makePicture(64, 48);
    for (const DisplayFormat& f : kFormats)
        for (int scale = 1; scale <= 5; ++scale) {
            Surface display(
                SDL_CreateRGBSurface(SDL_SWSURFACE, 64 * scale, 48 * scale, f.depth, f.r, f.g, f.b, 0));
            ASSERT_NE(display, nullptr) << f.name;
            TQVScaler scaler;
            scaler.setup(picture->format, display.get(), scale, 0, 0);
            scaler.draw(picture.get(), display.get());
            expectEnlarged(picture.get(), display.get(), scale, 0, 0, f);
        }
}

// The colour table is built channel by channel, fastest through the channel in the lowest bits when there
// is one: every layout of a 16-bit picture must still give SDL's own colours.
TEST(DesktopScaler, PicturesOfOther16BitLayoutsShowTheirOwnColours) {
    static const struct {
        const char* name;
        Uint32 r, g, b;
    } kPictures[] = {
        {"bgr565", 0x001F, 0x07E0, 0xF800},
        {"rgb555", 0x7C00, 0x03E0, 0x001F},
        {"rgb444 in the high bits", 0xF000, 0x0F00, 0x00F0},
    };
    for (const auto& p : kPictures) {
        Surface picture = makePicture(64, 48, p.r, p.g, p.b);
        ASSERT_NE(picture, nullptr) << p.name;
        for (const DisplayFormat& f : kFormats) {
            Surface display(SDL_CreateRGBSurface(SDL_SWSURFACE, 128, 96, f.depth, f.r, f.g, f.b, 0));
            TQVScaler scaler;
            scaler.setup(picture->format, display.get(), 2, 0, 0);
            scaler.draw(picture.get(), display.get());
            SCOPED_TRACE(p.name);
            expectEnlarged(picture.get(), display.get(), 2, 0, 0,
                           DisplayFormat{f.name, f.depth, f.r, f.g, f.b, false});
        }
    }
}

TEST(DesktopScaler, FullScreenCentresThePictureOnBlack) {
    Surface picture = makePicture(64, 48);
    for (const DisplayFormat& f : kFormats)
        for (int scale = 1; scale <= 5; ++scale) {
            // A screen wider and taller than the enlarged picture, its centre uneven, full of stale colour.
            const int w = 64 * scale + 23, h = 48 * scale + 10;
            Surface display(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f.depth, f.r, f.g, f.b, 0));
            SDL_FillRect(display.get(), nullptr, SDL_MapRGB(display->format, 200, 100, 50));
            const int x0 = (w - 64 * scale) / 2, y0 = (h - 48 * scale) / 2;
            TQVScaler scaler;
            scaler.setup(picture->format, display.get(), scale, x0, y0);
            scaler.fillBorders(display.get(), 64, 48);
            scaler.draw(picture.get(), display.get());
            expectEnlarged(picture.get(), display.get(), scale, x0, y0, f);
            int lit = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool inside = x >= x0 && x < x0 + 64 * scale && y >= y0 && y < y0 + 48 * scale;
                    if (!inside && rawPixel(display.get(), x, y) != 0) lit++;
                }
            EXPECT_EQ(lit, 0) << f.name << " scale " << scale << ": border pixels not black";
        }
}

TEST(DesktopScaler, PartOfThePictureBeyondTheDisplayIsLeftOut) {
    Surface picture = makePicture(64, 48);
    Surface display(SDL_CreateRGBSurface(SDL_SWSURFACE, 100, 70, 32, 0xFF0000, 0xFF00, 0xFF, 0));
    SDL_FillRect(display.get(), nullptr, 0);
    TQVScaler scaler;
    scaler.setup(picture->format, display.get(), 2, 4, 4);  // 128 x 96 at (4, 4) does not fit
    scaler.draw(picture.get(), display.get());
    TQVBitmap in(picture.get(), true), out(display.get(), true);
    // Whole picture pixels only: columns 0-47 (display 4-99) and rows 0-32 (display 4-69).
    EXPECT_EQ(out.getPixel(4 + 2 * 47 + 1, 4 + 2 * 32 + 1), in.getPixel(47, 32));
    EXPECT_EQ(out.getPixel(3, 3), 0x000000FFu);
}

// Loading with the display's format in mind: when the display is 32 bits and the game draws in 5-6-5, a
// picture is made ready for the game's picture (one without alpha in 5-6-5, one with alpha in 32 bits).
TEST(DesktopScaler, LoadedPicturesTakeTheGamePicturesFormatNotTheWindows) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    ASSERT_NE(SDL_SetVideoMode(64, 48, 32, SDL_SWSURFACE), nullptr);
    Surface picture = makePicture(16, 16);
    SDL_Surface* saved = TQVGame::ScreenSurf;
    TQVGame::ScreenSurf = picture.get();
    const std::string dir = ZEPHREL_RUN_DIR;
    std::unique_ptr<TQVBitmap> plain(
        TQVBitmap::loadFromFile((dir + "/Data/Idioma/banderas.png").c_str(), true));
    std::unique_ptr<TQVBitmap> opaque(
        TQVBitmap::loadFromFile((dir + "/Data/Idioma/qvlogo.png").c_str(), false));
    ASSERT_TRUE(plain && opaque);
    EXPECT_EQ(plain->getColorDepth(), 16);
    EXPECT_EQ(plain->getSurface()->format->Gmask, 0x07E0u);
    EXPECT_TRUE(opaque->makeDisplayCompatible());
    EXPECT_EQ(opaque->getColorDepth(), 16);
    SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    TQVBitmap alpha(rgba, false);
    EXPECT_TRUE(alpha.makeDisplayCompatibleWithAlpha());
    EXPECT_EQ(alpha.getColorDepth(), 32);
    EXPECT_EQ(alpha.getSurface()->format->Amask, 0xFF000000u);
    EXPECT_EQ(alpha.getSurface()->format->Rmask, 0x00FF0000u);
    TQVGame::ScreenSurf = saved;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
