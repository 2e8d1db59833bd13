// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The generated pictures and maps hold what the game draws: every image number at its size, RGB bank sheets
// with the magenta colour key, RGBA fonts of 67 glyphs, the language screen laid out under its cursor places.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "../tools/pixelart/catalogue.h"
#include "../tools/pixelart/mpb_banks.h"
#include "mapas.h"
#include "tqvbitmap.h"
#include "tqvimagebank.h"
#include "tqvrectangle.h"
#include "tqvstring.h"
#include "tqvvector.h"

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface load(const std::string& path) { return Surface(IMG_Load(path.c_str())); }

// Raw pixel of a 24- or 32-bit surface, as r, g, b, a.
void pixelAt(SDL_Surface* s, int x, int y, Uint8& r, Uint8& g, Uint8& b, Uint8& a) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 v = 0;
    std::memcpy(&v, p, s->format->BytesPerPixel);
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
}

class Pictures : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(
            catalogue::load(std::string(ZEPHREL_SOURCE_DIR) + "/content/pictures/catalogue.txt", cat_, error))
            << error;
        for (auto& m : cat_.maps) ASSERT_TRUE(mpb::read(m.second, maps_[m.first])) << m.second;
    }
    static const mpb::Bank* bank(const std::string& map, int id) { return maps_.at(map).bank(id); }

    static catalogue::Catalogue cat_;
    static std::map<std::string, mpb::Map> maps_;
};
catalogue::Catalogue Pictures::cat_;
std::map<std::string, mpb::Map> Pictures::maps_;

TEST_F(Pictures, BankSheetsAreRgbWithoutAlphaAndKeyedInMagenta) {
    for (auto& m : maps_)
        for (const mpb::Bank& b : m.second.banks) {
            SCOPED_TRACE(m.first + " bank " + std::to_string(b.id) + " " + b.image);
            Surface s = load(b.image);
            ASSERT_TRUE(s);
            EXPECT_EQ(s->format->BitsPerPixel, 24);
            EXPECT_EQ(s->format->Amask, 0u);
            if (b.keyed) {
                EXPECT_EQ(b.key[0], 255);
                EXPECT_EQ(b.key[1], 0);
                EXPECT_EQ(b.key[2], 255);
            }
        }
}

// The strip is drawn over scrolling text, which must vanish behind it: no key and no key-coloured pixel.
TEST_F(Pictures, BottomStripIsOpaque) {
    const mpb::Bank* b = bank("mapa", 5);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->keyed);
    Surface s = load(b->image);
    ASSERT_TRUE(s);
    int magenta = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, bl, a;
            pixelAt(s.get(), x, y, r, g, bl, a);
            magenta += (r == 255 && g == 0 && bl == 255);
        }
    EXPECT_EQ(magenta, 0);
}

// Every listed image is cut by the engine's image bank from the sheet, has its size and shows something.
TEST_F(Pictures, EveryNeededImageExistsAtItsSize) {
    for (const catalogue::Need& n : cat_.needs) {
        const mpb::Bank* b = bank(n.map, n.bank);
        ASSERT_TRUE(b) << n.map << " has no bank " << n.bank;
        TQVVector rects(10, 10, true);
        int largest = b->frames.empty() ? 0 : b->frames.rbegin()->first;
        rects.fillEmpty(largest + 1);
        for (auto& f : b->frames)
            rects.replaceElementAt(new TQVRectangle(f.second.x, f.second.y, f.second.w, f.second.h), f.first);
        // The sheet as the file holds it (no display is open here); the bank takes it over.
        TQVBitmap* sheet = TQVBitmap::loadFromFile(b->image.c_str(), false);
        ASSERT_TRUE(sheet) << b->image;
        std::unique_ptr<TQVImageBank> images(TQVImageBank::createDynamic(*sheet, rects));
        ASSERT_TRUE(images) << b->image;
        for (int image : n.images) {
            SCOPED_TRACE(n.map + " bank " + std::to_string(n.bank) + " image " + std::to_string(image));
            TQVBitmap* frame = images->getBitmap(image);
            ASSERT_TRUE(frame);
            if (n.w > 0) {
                EXPECT_EQ(frame->getWidth(), n.w);
                EXPECT_EQ(frame->getHeight(), n.h);
            }
            SDL_Surface* s = frame->getSurface();
            bool drawn = false;
            for (int y = 0; y < s->h && !drawn; ++y)
                for (int x = 0; x < s->w && !drawn; ++x) {
                    Uint8 r, g, bl, a;
                    pixelAt(s, x, y, r, g, bl, a);
                    drawn = !(b->keyed && r == b->key[0] && g == b->key[1] && bl == b->key[2]);
                }
            EXPECT_TRUE(drawn) << "the frame is all colour key";
        }
    }
}

TEST_F(Pictures, SequencesUseOnlyListedCreatureImages) {
    std::set<int> listed;
    for (const catalogue::Need& n : cat_.needs)
        if (n.map == "mapa" && n.bank == 1) listed.insert(n.images.begin(), n.images.end());
    ASSERT_FALSE(cat_.sequences.empty());
    for (const catalogue::Sequence& s : cat_.sequences)
        for (int image : s.images) EXPECT_TRUE(listed.count(image)) << s.name << " uses image " << image;
}

TEST_F(Pictures, PlacedPicturesFitTheirArea) {
    for (const catalogue::Place& p : cat_.places) {
        SCOPED_TRACE(p.map + " bank " + std::to_string(p.bank) + " image " + std::to_string(p.image));
        const mpb::Bank* b = bank(p.map, p.bank);
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->frames.count(p.image));
        const mpb::Frame& f = b->frames.at(p.image);
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.x + f.w, p.areaW);
        EXPECT_LE(p.y + f.h, p.areaH);
    }
}

// The two carried treasures are drawn into the holder's slots: they must lie inside the holder picture.
TEST_F(Pictures, TreasureSlotsLieInsideTheHolder) {
    const mpb::Frame holder = bank("mapa", 4)->frames.at(18);
    for (int image : {26, 27, 28, 29, 30, 35, 37, 38, 39, 40})
        for (int slotX : {135, 165}) {
            const mpb::Frame t = bank("mapa", 3)->frames.at(image);
            EXPECT_GE(slotX, 110);
            EXPECT_LE(slotX + t.w, 110 + holder.w) << image;
            EXPECT_LE(186 + t.h, 177 + holder.h) << image;
        }
}

// No pixel of a font is half transparent. The blue font's glyphs stand on an opaque black plate (a credits
// line that scrolls across the title stays readable; on black nothing shows of it); the multicolour font,
// drawn by the status line in every play frame, keeps clear pixels around its ink.
TEST_F(Pictures, FontsAreOneRowOf67GlyphsWithTheirOwnAlpha) {
    ASSERT_EQ(cat_.fonts.size(), 2u);
    for (const std::string& path : cat_.fonts) {
        SCOPED_TRACE(path);
        const bool plated = path.find("FuenteBlue") != std::string::npos;
        Surface s = load(path);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->w, 67 * 10);
        EXPECT_EQ(s->h, 15);
        EXPECT_EQ(s->format->BitsPerPixel, 32);
        EXPECT_NE(s->format->Amask, 0u);
        for (int glyph = 0; glyph < 67; ++glyph) {
            int opaque = 0, clear = 0, ink = 0;
            for (int y = 0; y < 15; ++y)
                for (int x = 0; x < 10; ++x) {
                    Uint8 r, g, b, a;
                    pixelAt(s.get(), glyph * 10 + x, y, r, g, b, a);
                    opaque += a == 255;
                    clear += a == 0;
                    ink += a == 255 && (!plated || (r | g | b) != 0);
                }
            EXPECT_EQ(opaque + clear, 150) << "glyph " << glyph << " has half-transparent pixels";
            if (plated) {
                EXPECT_EQ(opaque, 150) << "glyph " << glyph << " is not all on its plate";
            }
            if (glyph == 43) {  // the blank
                EXPECT_EQ(ink, 0);
            } else {
                EXPECT_GT(ink, 10) << "glyph " << glyph;
            }
        }
    }
}

TEST_F(Pictures, TempleMapHasItsGridAndFortyFiveScreens) {
    const mpb::Map& m = maps_.at("mapa");
    EXPECT_EQ(m.screenW, 320);
    EXPECT_EQ(m.screenH, 160);
    EXPECT_EQ(m.cellW, 10);
    EXPECT_EQ(m.cellH, 10);
    EXPECT_GE(m.maskBits, 3);
    for (int id = 1; id <= 45; ++id) {
        mpb::ScreenRecord screen;
        ASSERT_TRUE(mpb::readScreen("Data/mapa.mpb", m, id, screen)) << "screen " << id;
        EXPECT_EQ(screen.maskRowBytes, (32 * m.maskBits + 7) / 8) << "32 cells a row";
        EXPECT_EQ(screen.maskRows, 16);
    }
}

// Screen 1 of the language map: flags centred over the four cursor places, layer-2 animations, and the logo
// between the top of the screen and the flags.
TEST_F(Pictures, LanguageScreenSitsUnderItsCursorAndLogo) {
    const mpb::Map& m = maps_.at("idioma");
    EXPECT_EQ(m.screenW, 320);
    EXPECT_EQ(m.screenH, 240);
    mpb::ScreenRecord screen;
    ASSERT_TRUE(mpb::readScreen("Data/Idioma.mpb", m, 1, screen));
    const mpb::Frame cursor = bank("idioma", 2)->frames.at(1);

    int animations = 0, flagTop = 240;
    std::set<int> centred;
    for (const mpb::Operation& op : screen.operations) {
        animations += op.type == 2;
        const mpb::Bank* b = m.bank(op.bank);
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->frames.count(op.image)) << "bank " << op.bank << " image " << op.image;
        if (op.type != 1 || op.inCells) continue;
        const mpb::Frame f = b->frames.at(op.image);
        for (int cursorX : {38, 108, 178, 248})
            if (std::abs((op.x + f.w / 2) - (cursorX + cursor.w / 2)) <= 2 && op.y + f.h <= 138) {
                centred.insert(cursorX);
                flagTop = std::min(flagTop, op.y);
            }
    }
    EXPECT_EQ(centred.size(), 4u) << "a flag centred above each cursor place";
    EXPECT_GT(animations, 0);

    Surface logo = load("Data/Idioma/qvlogo.png");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->format->Amask, 0u) << "the logo fades in through whole-picture alpha";
    EXPECT_LE(35 + logo->w, 320);
    EXPECT_LE(25 + logo->h, flagTop);
}

// The game's own reader, on a 16-bit display as the game sets it: both maps load, every needed image is there
// with its colour key, and the screens the scenes ask for exist.
TEST_F(Pictures, GameMapReaderLoadsBothMaps) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    ASSERT_TRUE(SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE));
    for (auto& m : cat_.maps) {
        SCOPED_TRACE(m.second);
        TQVGameMap map;
        ASSERT_TRUE(map.setMapFile(m.second.c_str(), TQVString("./")));
        for (const catalogue::Need& n : cat_.needs) {
            if (n.map != m.first) continue;
            TQVImageBank* images = map.getImageBank(n.bank);
            ASSERT_TRUE(images) << "bank " << n.bank;
            for (int image : n.images) {
                TQVBitmap* frame = images->getBitmap(image);
                ASSERT_TRUE(frame) << "bank " << n.bank << " image " << image;
                EXPECT_EQ(frame->isTransparent(), bank(m.first, n.bank)->keyed);
            }
        }
        const int screens = m.first == "mapa" ? 45 : 1;
        for (int id = 1; id <= screens; ++id) {
            std::unique_ptr<TQVScreenMap> screen(map.getScreen(id));
            ASSERT_TRUE(screen) << "screen " << id;
            if (m.first == "idioma") {
                EXPECT_GT(screen->getGraphicsOperationsForType(2)->getCount(), 0);
            }
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
