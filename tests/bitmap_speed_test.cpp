// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Drawing shortcuts the frames rely on for speed must leave exactly the pixels of the slow way: a partial
// clear, and keyed pictures drawn from run-length data.
#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "tqvbitmap.h"

namespace {

constexpr unsigned kBlack = 0x000000FF, kWhite = 0xFFFFFFFF, kRed = 0xFF0000FF, kMagenta = 0xFF00FFFF;

using Bitmap = std::unique_ptr<TQVBitmap>;

// The pixels as rows of letters: '#' for the clear colour, '.' for anything else.
std::string shape(TQVBitmap& b, unsigned colour) {
    std::string out;
    for (int y = 0; y < b.getHeight(); ++y) {
        for (int x = 0; x < b.getWidth(); ++x) out += b.getPixel(x, y) == colour ? '#' : '.';
        out += '\n';
    }
    return out;
}

TEST(BitmapClearArea, ClearsOnlyTheRectangleClippedToTheBitmap) {
    struct Case {
        const char* what;
        int x, y, w, h;
        const char* expected;
    };
    static const Case cases[] = {
        {"inside", 1, 1, 2, 1, "....\n.##.\n....\n"},
        {"the lower rows", 0, 1, 4, 2, "....\n####\n####\n"},
        {"past the right and bottom edges", 2, 2, 10, 10, "....\n....\n..##\n"},
        {"from left of and above the bitmap", -3, -3, 4, 4, "#...\n....\n....\n"},
        {"empty width", 1, 1, 0, 2, "....\n....\n....\n"},
        {"negative height", 1, 1, 2, -1, "....\n....\n....\n"},
        {"wholly outside", 5, 0, 2, 2, "....\n....\n....\n"},
        {"a size that would overflow", 1, 1, INT_MAX, INT_MAX, "....\n.###\n.###\n"},
    };
    for (const Case& c : cases) {
        Bitmap b(TQVBitmap::create(4, 3, 16));
        b->clear(kWhite);
        b->clear(kRed, c.x, c.y, c.w, c.h);
        EXPECT_EQ(shape(*b, kRed), c.expected) << c.what;
    }
}

// A keyed picture with a hole, an opaque row and a lone shown pixel, drawn over a white frame.
TEST(BitmapRunLengths, KeyedDrawIsTheSameWithRunLengthsAndPixelsStayReadable) {
    const unsigned rows[3][4] = {
        {kMagenta, kBlack, kBlack, kMagenta},
        {kRed, kRed, kRed, kRed},
        {kMagenta, kMagenta, kMagenta, kBlack},
    };
    std::string drawn[2];
    for (bool runs : {false, true}) {
        Bitmap sheet(TQVBitmap::create(6, 5, 16));
        sheet->clear(kWhite);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) sheet->setPixel(1 + x, 1 + y, rows[y][x]);
        // A view of the sheet, as the map's frames are.
        Bitmap image(TQVBitmap::create(sheet.get(), 1, 1, 4, 3));
        image->setTransparentColor(kMagenta, runs);
        for (int pass = 0; pass < 2; ++pass) {
            Bitmap frame(TQVBitmap::create(6, 5, 16));
            frame->clear(kWhite);
            frame->draw(image.get(), 1, 1);
            std::string picture;
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 6; ++x) picture += std::to_string(frame->getPixel(x, y)) + ",";
            if (pass == 0) drawn[runs] = picture;
            EXPECT_EQ(picture, drawn[runs]) << "drawn twice, runs " << runs;
            // Reading a pixel unpacks the runs; the next draw must pack them again the same.
            EXPECT_EQ(image->getPixel(0, 1), kRed);
            EXPECT_EQ(image->getPixel(0, 0), kMagenta);
        }
        EXPECT_TRUE(image->isTransparent());
    }
    EXPECT_EQ(drawn[0], drawn[1]);
}

}  // namespace
