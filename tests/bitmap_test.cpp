// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Bitmaps checked pixel by pixel: access, keys, mirrored copies and drawing, views, and the effects.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tqvbitmap.h"

namespace {

constexpr unsigned kBlack = 0x000000FF, kWhite = 0xFFFFFFFF, kRed = 0xFF0000FF, kGreen = 0x00FF00FF,
                   kBlue = 0x0000FFFF, kMagenta = 0xFF00FFFF, kYellow = 0xFFFF00FF;

using Bitmap = std::unique_ptr<TQVBitmap>;

// A bitmap of the given depth whose rows are spelled out colour by colour.
Bitmap make(const std::vector<std::vector<unsigned>>& rows, int depth = 16) {
    // Width comes from the first row and height from the row count, so every row must be as long
    // as the first; at the default 16 bits the full-channel colours above read back unchanged, as
    // the depth test checks.
    Bitmap b(TQVBitmap::create((int)rows[0].size(), (int)rows.size(), depth));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) b->setPixel((int)x, (int)y, rows[y][x]);
    return b;
}

// Reads every pixel into rows of colours, so a whole picture can be compared at once against a
// Rows literal and a failure prints the full grid.
std::vector<std::vector<unsigned>> pixels(TQVBitmap* b) {
    std::vector<std::vector<unsigned>> rows(b->getHeight());
    for (int y = 0; y < b->getHeight(); ++y)
        for (int x = 0; x < b->getWidth(); ++x) rows[y].push_back(b->getPixel(x, y));
    return rows;
}

using Rows = std::vector<std::vector<unsigned>>;

// Each depth must store and return the same four colours, with the depth reported as asked.
TEST(BitmapPixels, ReadAndWriteAtEveryDepth) {
    for (int depth : {16, 24, 32}) {
        Bitmap b = make({{kRed, kGreen}, {kBlue, kWhite}}, depth);
        EXPECT_EQ(b->getColorDepth(), depth);
        EXPECT_EQ(pixels(b.get()), (Rows{{kRed, kGreen}, {kBlue, kWhite}})) << depth;
    }
    // One byte per pixel goes through the palette.
    Bitmap p(TQVBitmap::create(2, 1, 8));
    // Palette index 0 is black, 1 red and 2 blue, so writing blue must store the index of the
    // matching entry, 2, as the raw byte check below shows.
    SDL_Color colours[3] = {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 0, 255, 0}};
    SDL_SetColors(p->getSurface(), colours, 0, 3);
    p->setPixel(0, 0, kBlue);
    p->setPixel(1, 0, kRed);
    EXPECT_EQ(((Uint8*)p->getSurface()->pixels)[0], 2);
    EXPECT_EQ(pixels(p.get()), (Rows{{kBlue, kRed}}));
}

// 24-bit surfaces come in both channel orders (SDL_image gives RGB-ordered ones for RGB PNGs): each channel
// must land in the byte the surface's masks give it.
TEST(BitmapPixels, ThreeBytePixelsFollowTheSurfacesChannelOrder) {
    // Both orders use the same colour, 0x112233, so only the byte positions differ between them.
    const struct {
        const char* name;
        Uint32 rmask, gmask, bmask;
        Uint8 bytes[3];  // red 0x11, green 0x22, blue 0x33 as they lie in memory
    } orders[] = {
        {"red first", 0x0000FF, 0x00FF00, 0xFF0000, {0x11, 0x22, 0x33}},
        {"blue first", 0xFF0000, 0x00FF00, 0x0000FF, {0x33, 0x22, 0x11}},
    };
    for (const auto& o : orders) {
        // No alpha mask: a 24-bit pixel is three bytes, so the pixel at x = 1 starts at byte 3.
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 1, 24, o.rmask, o.gmask, o.bmask, 0);
        ASSERT_NE(s, nullptr);
        // Passing false lets the bitmap free the surface when it goes, as the ownership test
        // further down shows, so nothing else frees s here.
        TQVBitmap b(s, false);
        b.setPixel(1, 0, 0x112233FF);
        const Uint8* p = (const Uint8*)s->pixels + 3;
        EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}),
                  (std::vector<int>{o.bytes[0], o.bytes[1], o.bytes[2]}))
            << o.name;
        // The written pixel reads back with opaque alpha, and the untouched first pixel, all zero
        // bytes, reads as opaque black.
        EXPECT_EQ(b.getPixel(1, 0), 0x112233FFu) << o.name;
        EXPECT_EQ(b.getPixel(0, 0), 0x000000FFu) << o.name;
    }
}

TEST(BitmapPixels, ReadsReportOpaqueAlphaWhateverTheSurfaceHolds) {
    Bitmap b(TQVBitmap::create(1, 1, 32));
    // The surface has a real alpha channel, yet a pixel written with alpha 00 still reads back
    // with alpha FF.
    SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF);
    TQVBitmap a(rgba, false);
    a.setPixel(0, 0, 0x11223300);
    EXPECT_EQ(a.getPixel(0, 0), 0x112233FFu);
}

// Outside the bitmap a read gives 0, not opaque black, and a write changes nothing, on every side
// and at a far corner.
TEST(BitmapPixels, OutsideTheBitmapReadsZeroAndWritesNothing) {
    Bitmap b = make({{kRed, kRed, kRed}, {kRed, kRed, kRed}});
    const struct { int x, y; } outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {3, 2}, {-100, 100}};
    for (const auto& p : outside) {
        EXPECT_EQ(b->getPixel(p.x, p.y), 0u) << p.x << "," << p.y;
        b->setPixel(p.x, p.y, kBlue);
    }
    EXPECT_EQ(pixels(b.get()), (Rows{{kRed, kRed, kRed}, {kRed, kRed, kRed}}));
}

TEST(BitmapKeys, KeyedPixelsLeaveTheBackground) {
    Bitmap image = make({{kRed, kMagenta, kGreen}});
    // The key matches magenta even though the given alpha byte is 00 rather than FF.
    image->setTransparentColor(0xFF00FF00);  // the alpha byte does not matter
    EXPECT_TRUE(image->isTransparent());
    Bitmap dest = make({{kWhite, kWhite, kWhite, kWhite}});
    // Drawn at x = 1: red lands on column 1, magenta is skipped so column 2 stays white, green
    // lands on column 3.
    dest->draw(image.get(), 1, 0);
    EXPECT_EQ(pixels(dest.get()), (Rows{{kWhite, kRed, kWhite, kGreen}}));
    image->unsetTransparentColor();
    EXPECT_FALSE(image->isTransparent());
    // With the key gone, magenta is drawn too; the picture covers columns 0 to 2, so column 3
    // keeps the green of the first draw.
    dest->draw(image.get(), 0, 0);
    EXPECT_EQ(pixels(dest.get()), (Rows{{kRed, kMagenta, kGreen, kGreen}}));
}

TEST(BitmapCopies, MirroredCopiesKeepKeyAndAlpha) {
    const Rows source = {{kRed, kMagenta, kGreen}, {kBlue, kWhite, kYellow}};
    const struct {
        const char* what;
        // A pointer to one of the four copying members, so one loop runs them all.
        TQVBitmap* (TQVBitmap::*copy)();
        Rows expected;
    } cases[] = {
        {"clone", &TQVBitmap::clone, source},
        {"flip x", &TQVBitmap::cloneFlipX, {{kGreen, kMagenta, kRed}, {kYellow, kWhite, kBlue}}},
        {"flip y", &TQVBitmap::cloneFlipY, {{kBlue, kWhite, kYellow}, {kRed, kMagenta, kGreen}}},
        {"flip both", &TQVBitmap::cloneFlipXY, {{kYellow, kWhite, kBlue}, {kGreen, kMagenta, kRed}}},
    };
    for (const auto& c : cases) {
        Bitmap image = make(source);
        image->setTransparentColor(kMagenta);
        image->setAlpha(128);
        // The copy is a new bitmap that the unique_ptr frees; a null result fails the next check.
        Bitmap copy(((*image).*c.copy)());
        ASSERT_TRUE(copy) << c.what;
        EXPECT_EQ(pixels(copy.get()), c.expected) << c.what;
        EXPECT_TRUE(copy->isTransparent()) << c.what;
        // The raw key values must be equal, not merely both set.
        EXPECT_EQ(copy->getSurface()->format->colorkey, image->getSurface()->format->colorkey) << c.what;
        EXPECT_TRUE(copy->isAlpha()) << c.what;
        EXPECT_EQ(copy->getSurface()->format->alpha, 128) << c.what;
        // The source's own alpha setting is back as it was.
        EXPECT_TRUE(image->isAlpha()) << c.what;
        EXPECT_EQ(image->getSurface()->format->alpha, 128) << c.what;
    }
}

TEST(BitmapCopies, KeyedPixelsStayTransparentInAMirroredCopy) {
    Bitmap image = make({{kRed, kMagenta}});
    image->setTransparentColor(kMagenta);
    // The key must survive mirroring: after the flip magenta sits on column 0 and must still be
    // skipped when drawn.
    Bitmap copy(image->cloneFlipX());
    Bitmap dest = make({{kWhite, kWhite}});
    dest->draw(copy.get(), 0, 0);
    EXPECT_EQ(pixels(dest.get()), (Rows{{kWhite, kRed}}));
}

TEST(BitmapDraw, SpritesAreMirroredInPlace) {
    const struct {
        const char* what;
        Rows image;
        bool flipX, flipY;
        // Only the first two rows are compared, so the third row of the destination is never
        // checked.
        Rows expected;  // on a 4 x 3 white destination, drawn at (1, 1)
    } cases[] = {
        {"plain",
         {{kRed, kGreen}},
         false,
         false,
         {{kWhite, kWhite, kWhite, kWhite}, {kWhite, kRed, kGreen, kWhite}}},
        {"flip x",
         {{kRed, kGreen}},
         true,
         false,
         {{kWhite, kWhite, kWhite, kWhite}, {kWhite, kGreen, kRed, kWhite}}},
        {"flip y",
         {{kRed}, {kGreen}},
         false,
         true,
         {{kWhite, kWhite, kWhite, kWhite}, {kWhite, kGreen, kWhite, kWhite}}},
        {"flip both",
         {{kRed, kGreen}, {kBlue, kYellow}},
         true,
         true,
         {{kWhite, kWhite, kWhite, kWhite}, {kWhite, kYellow, kBlue, kWhite}}},
    };
    for (const auto& c : cases) {
        Bitmap image = make(c.image);
        Bitmap dest = make({{kWhite, kWhite, kWhite, kWhite},
                            {kWhite, kWhite, kWhite, kWhite},
                            {kWhite, kWhite, kWhite, kWhite}});
        // For flip y the two-row image drawn at (1, 1) puts its bottom row, green, on row 1; its
        // top row would fall on row 2, which is not compared.
        dest->drawSprite(image.get(), 1, 1, c.flipX, c.flipY);
        Rows got = pixels(dest.get());
        EXPECT_EQ(Rows(got.begin(), got.begin() + 2), c.expected) << c.what;
    }
}

TEST(BitmapDraw, MirroredSpriteKeepsItsTransparency) {
    Bitmap image = make({{kRed, kMagenta, kGreen}});
    image->setTransparentColor(kMagenta);
    Bitmap dest = make({{kWhite, kWhite, kWhite, kWhite}});
    // Mirrored and drawn at x = 1: green on column 1, the keyed magenta leaves column 2 white, red
    // on column 3.
    dest->drawSprite(image.get(), 1, 0, true, false);
    EXPECT_EQ(pixels(dest.get()), (Rows{{kWhite, kGreen, kWhite, kRed}}));
}

TEST(BitmapDraw, PartialBlitAndFill) {
    Bitmap image = make({{kRed, kGreen, kBlue}});
    Bitmap dest = make({{kWhite, kWhite, kWhite}});
    // Copies the source's 2 x 1 rectangle from (1, 0) to the destination's (0, 0), giving green,
    // blue and the untouched white.
    dest->draw(image.get(), 1, 0, 2, 1, 0, 0);
    EXPECT_EQ(pixels(dest.get()), (Rows{{kGreen, kBlue, kWhite}}));
    // A fill colour with alpha 00 still fills with opaque blue.
    dest->clear(0x0000FF00);
    EXPECT_EQ(pixels(dest.get()), (Rows{{kBlue, kBlue, kBlue}}));
    // The arguments are two corners, both included: from (1, 0) to (2, 0) fills columns 1 and 2 of
    // row 0.
    dest->drawRectFilled(1, 0, 2, 0, kYellow);
    EXPECT_EQ(pixels(dest.get()), (Rows{{kBlue, kYellow, kYellow}}));
}

// Both values wrap to 1 in 16 bits (65537 - 65536 and -65535 + 65536), so each must be rejected
// before it reaches SDL.
TEST(BitmapDraw, PositionsBeyondSdlRangeDrawNothing) {
    // SDL keeps positions in 16 bits: 65536 + 1 would otherwise wrap to 1 and land on the picture.
    Bitmap image = make({{kRed}});
    for (int x : {65537, -65535}) {
        Bitmap dest = make({{kWhite, kWhite, kWhite}});
        dest->draw(image.get(), x, 0);
        dest->draw(image.get(), 0, 0, 1, 1, x, 0);
        EXPECT_EQ(pixels(dest.get()), (Rows{{kWhite, kWhite, kWhite}})) << x;
    }
}

// A translucent true-colour picture drawn on a 5-6-5 one: every alpha, both byte orders, pictures cut by
// the edges and by a clip rectangle must give exactly the pixels SDL's own blit gives.
TEST(BitmapDraw, TranslucentBlitGivesSdlsPixelsAtEveryAlpha) {
    // A fixed seed makes every run draw the same pixels, so a failure can be repeated.
    std::mt19937 random(7);
    auto fill = [&random](SDL_Surface* s) {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                // Extremes often, so that the rounding at 0 and 255 is tried.
                auto channel = [&random] {
                    // Values 256 to 259 become 0, 255, 0, 255 by their low bit, which makes the
                    // two extremes come up more often than any other value.
                    const unsigned v = random() % 260;
                    return v < 256 ? v : (v & 1) * 255;
                };
                const Uint32 p = SDL_MapRGB(s->format, channel(), channel(), channel());
                // Only 32-bit and 16-bit surfaces are filled here, so the pixel is stored as one
                // Uint32 or one Uint16.
                if (s->format->BytesPerPixel == 4)
                    ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x] = p;
                else
                    ((Uint16*)((Uint8*)s->pixels + y * s->pitch))[x] = (Uint16)p;
            }
    };
    // Only w times the bytes per pixel are taken from each row, so any padding up to the pitch
    // never counts in the comparison.
    auto raw = [](SDL_Surface* s) {
        std::vector<Uint8> bytes;
        for (int y = 0; y < s->h; ++y) {
            const Uint8* row = (const Uint8*)s->pixels + y * s->pitch;
            bytes.insert(bytes.end(), row, row + s->w * s->format->BytesPerPixel);
        }
        return bytes;
    };
    struct SourceOrder {
        Uint32 r, g, b;
    };
    struct Place {
        int x, y;
        bool clipped;
    };
    // Red in the high byte and red in the low byte, with no alpha mask, so the translucency comes
    // only from setAlpha.
    const SourceOrder orders[] = {{0xFF0000, 0xFF00, 0xFF}, {0xFF, 0xFF00, 0xFF0000}};
    // Inside the 26 x 12 destination, off the top left, past the bottom right edge, inside a clip
    // rectangle, and wholly off to the left (-40 + 17 is below 0).
    const Place places[] = {{3, 2, false}, {-5, -3, false}, {20, 9, false}, {2, 1, true}, {-40, 0, false}};
    for (const SourceOrder& order : orders) {
        SDL_Surface* src = SDL_CreateRGBSurface(SDL_SWSURFACE, 17, 7, 32, order.r, order.g, order.b, 0);
        ASSERT_NE(src, nullptr);
        fill(src);
        TQVBitmap image(src, false);
        for (const Place& place : places)
            for (int alpha = 0; alpha < 256; ++alpha) {
                // A fresh 5-6-5 destination for every alpha, so no draw builds on an earlier one;
                // the green mask confirms the format.
                Bitmap ours(TQVBitmap::create(26, 12, 16));
                ASSERT_EQ(ours->getSurface()->format->Gmask, 0x07E0u);
                fill(ours->getSurface());
                // The reference bitmap is made from ours and then given the same pixels by a plain
                // blit, so both start identical.
                Bitmap sdls(TQVBitmap::create(ours.get()));
                SDL_BlitSurface(ours->getSurface(), nullptr, sdls->getSurface(), nullptr);
                if (place.clipped) {
                    SDL_Rect clip = {4, 3, 9, 4};
                    SDL_SetClipRect(ours->getSurface(), &clip);
                    SDL_SetClipRect(sdls->getSurface(), &clip);
                }
                // The per-surface alpha is set on the bitmap that wraps src, so the SDL blit below
                // uses the same alpha.
                image.setAlpha(alpha);
                ours->draw(&image, place.x, place.y);
                SDL_Rect at = {(Sint16)place.x, (Sint16)place.y, 0, 0};
                // SDL_UpperBlit clips against the destination's clip rectangle, giving the
                // reference pixels.
                SDL_UpperBlit(src, nullptr, sdls->getSurface(), &at);
                // ASSERT stops at the first mismatch, so one bad alpha does not report hundreds of
                // failures.
                ASSERT_EQ(raw(ours->getSurface()), raw(sdls->getSurface()))
                    << "alpha " << alpha << " at " << place.x << "," << place.y << " order " << std::hex
                    << order.r;
            }
    }
}

// A sub-picture is a picture of its own holding the parent's rectangle as it was when cut, made the same
// way on every SDL (the browser's cannot view another picture's memory); neither changes the other later.
TEST(BitmapViews, SubBitmapCopiesTheRectangle) {
    Bitmap parent = make({{kWhite, kWhite, kWhite}, {kWhite, kRed, kBlue}});
    Bitmap view(TQVBitmap::create(parent.get(), 1, 1, 2, 1));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getPixel(0, 0), kRed);
    EXPECT_EQ(view->getPixel(1, 0), kBlue);
    // A read one past the view's width gives 0, the value for outside a bitmap.
    EXPECT_EQ(view->getPixel(2, 0), 0u);  // the view ends where it was cut
    // Writes to the view and to the parent each stay in their own pixels.
    view->setPixel(1, 0, kWhite);
    EXPECT_EQ(parent->getPixel(2, 1), kBlue);
    parent->setPixel(1, 1, kBlue);
    EXPECT_EQ(view->getPixel(0, 0), kRed);
    EXPECT_FALSE(view->isTransparent());
    EXPECT_FALSE(view->isAlpha());
}

// A rectangle is cut only if it lies wholly inside the parent with a positive size; the 2147483647
// sizes check that x + w or y + h cannot wrap round and pass.
TEST(BitmapViews, OnlyRectanglesInsideTheParentAreCut) {
    Bitmap parent = make({{kWhite, kWhite, kWhite, kWhite}, {kWhite, kWhite, kWhite, kWhite}});
    const struct {
        int x, y, w, h;
        bool made;
    } cases[] = {
        {3, 0, 1, 1, true},   {0, 0, 4, 2, true},           {4, 0, 1, 1, false},
        {0, -1, 1, 1, false}, {-1, 0, 1, 1, false},         {0, 2, 1, 1, false},
        {3, 0, 2, 1, false},  {0, 1, 1, 2, false},          {0, 0, -1, 1, false},
        {0, 0, 1, -1, false}, {3, 0, 2147483647, 1, false}, {0, 1, 1, 2147483647, false},
    };
    for (const auto& c : cases) {
        Bitmap view(TQVBitmap::create(parent.get(), c.x, c.y, c.w, c.h));
        EXPECT_EQ(view != nullptr, c.made) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST(BitmapOwnership, SharedSurfaceOutlivesItsBitmap) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 16, 0, 0, 0, 0);
    // A bitmap made with true shares the surface: deleting it leaves the reference count at 1.
    delete new TQVBitmap(s, true);
    EXPECT_EQ(s->refcount, 1);
    // An owning bitmap frees its surface: with an extra reference held, the count drops back.
    ++s->refcount;
    delete new TQVBitmap(s, false);
    EXPECT_EQ(s->refcount, 1);
    // Drops the last reference.
    SDL_FreeSurface(s);
    Bitmap made(TQVBitmap::create(2, 2, 16));
    EXPECT_TRUE(made->ownsSurface());
}

TEST(BitmapFiles, SavedPictureLoadsBackAndMissingOneIsNull) {
    EXPECT_EQ(TQVBitmap::loadFromFile("no/such/picture.png", false), nullptr);
    Bitmap b = make({{kRed, kGreen}, {kBlue, kWhite}}, 24);
    // The process id keeps the name apart from that of any other run of the same test.
    const std::string path = testing::TempDir() + "bitmap_test_" + std::to_string(getpid()) + ".bmp";
    ASSERT_TRUE(b->saveToFile(path.c_str()));
    Bitmap back(TQVBitmap::loadFromFile(path.c_str(), false));
    ASSERT_TRUE(back);
    EXPECT_EQ(pixels(back.get()), (Rows{{kRed, kGreen}, {kBlue, kWhite}}));
    unlink(path.c_str());
    // A folder that does not exist makes the save fail rather than crash.
    EXPECT_FALSE(b->saveToFile("/no/such/folder/x.bmp"));
}

// Each opaque pixel becomes black at alpha 255 and keyed pixels leave the white; at alpha 0
// nothing changes. With flipX, magenta, magenta, green, red is drawn as red, green, magenta,
// magenta, so black, black, white, white.
TEST(BitmapEffects, ShadowIsBlackWhereTheImageIsOpaque) {
    const struct {
        Rows image;
        bool flipX;
        int alpha;
        Rows expected;
    } cases[] = {
        {{{kRed, kMagenta, kGreen, kMagenta}}, false, 255, {{kBlack, kWhite, kBlack, kWhite}}},
        {{{kMagenta, kMagenta, kGreen, kRed}}, true, 255, {{kBlack, kBlack, kWhite, kWhite}}},
        {{{kRed, kMagenta, kGreen, kMagenta}}, false, 0, {{kWhite, kWhite, kWhite, kWhite}}},
    };
    for (const auto& c : cases) {
        Bitmap image = make(c.image);
        image->setTransparentColor(kMagenta);
        Bitmap dest = make({{kWhite, kWhite, kWhite, kWhite}});
        dest->drawSpriteShadowed(image.get(), 0, 0, c.flipX, false, c.alpha);
        EXPECT_EQ(pixels(dest.get()), c.expected) << c.flipX << " " << c.alpha;
    }
}

TEST(BitmapEffects, HalfShadowDarkensByHalf) {
    Bitmap image = make({{kRed}}, 32);
    image->setTransparentColor(kMagenta);
    Bitmap dest = make({{kWhite}}, 32);
    dest->drawSpriteShadowed(image.get(), 0, 0, false, false, 128);
    // Shifting by 24 keeps the red byte; white darkened halfway lands near 127, within 2 to allow
    // for rounding.
    const unsigned grey = dest->getPixel(0, 0) >> 24;
    EXPECT_NEAR((int)grey, 127, 2);
}

// Each channel is scaled by the tint: 255, 0, 255 removes yellow's green, leaving red, and leaves
// blue as blue; the keyed middle pixel leaves the white.
TEST(BitmapEffects, TintScalesChannelsAndSparesTheKey) {
    const struct {
        int r, g, b;
        Rows expected;
    } cases[] = {
        {255, 255, 255, {{kYellow, kWhite, kBlue}}},
        {0, 0, 0, {{kBlack, kWhite, kBlack}}},
        {255, 0, 255, {{kRed, kWhite, kBlue}}},
    };
    for (const auto& c : cases) {
        Bitmap image = make({{kYellow, kMagenta, kBlue}});
        image->setTransparentColor(kMagenta);
        Bitmap dest = make({{kWhite, kWhite, kWhite}});
        dest->drawSpriteColorized(image.get(), 0, 0, false, false, c.r, c.g, c.b);
        EXPECT_EQ(pixels(dest.get()), c.expected) << c.r << "," << c.g << "," << c.b;
    }
    // Mirrored tint.
    Bitmap image = make({{kYellow, kBlue}});
    Bitmap dest = make({{kWhite, kWhite}});
    dest->drawSpriteColorized(image.get(), 0, 0, true, false, 255, 255, 255);
    EXPECT_EQ(pixels(dest.get()), (Rows{{kBlue, kYellow}}));
}

TEST(BitmapEffects, BilinearStretch) {
    Bitmap source = make({{kBlack, kWhite}}, 32);
    Bitmap dest = make({{kBlue, kBlue, kBlue, kBlue, kBlue}}, 32);
    // Two source pixels stretched over four: black, the midpoint grey 0x7F, then white twice; the
    // fifth column lies outside the target and stays blue.
    dest->bilinearStretch(source.get(), 0, 0, 2, 1, 0, 0, 4, 1);
    EXPECT_EQ(pixels(dest.get()), (Rows{{kBlack, 0x7F7F7FFF, kWhite, kWhite, kBlue}}));

    // Same size copies; an empty target draws nothing.
    Bitmap same = make({{kBlue, kBlue}, {kBlue, kBlue}}, 16);
    Bitmap pic = make({{kRed, kGreen}, {kYellow, kWhite}}, 16);
    same->bilinearStretch(pic.get(), 0, 0, 2, 2, 0, 0, 2, 2);
    EXPECT_EQ(pixels(same.get()), (Rows{{kRed, kGreen}, {kYellow, kWhite}}));
    // A target of zero width or negative height must leave the earlier pixels as they were.
    same->bilinearStretch(source.get(), 0, 0, 2, 1, 0, 0, 0, 2);
    same->bilinearStretch(source.get(), 0, 0, 2, 1, 0, 0, 2, -1);
    EXPECT_EQ(pixels(same.get()), (Rows{{kRed, kGreen}, {kYellow, kWhite}}));
}

}  // namespace
