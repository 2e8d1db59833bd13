// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvfont.h"

#include <cstring>

#include "tqvbitmap.h"
#include "tqvimagebank.h"

QV_DEFINE_CLASS(TQVFont);

// An empty character set maps no byte to a glyph until setCharacters is called.
TQVFont::TQVFont()
    : io_glyphs(nullptr), ii_charWidth(0), ii_charHeight(0), ii_spaceBetweenChars(0), is_characters("") {}

TQVFont::~TQVFont() { delete io_glyphs; }

bool TQVFont::load(const char* path, int charWidth, int charHeight, int columns, int rows, bool separated,
                   unsigned transparentColor) {
    // The old glyphs go first, so a failed load leaves none, while the sizes keep their earlier
    // values.
    delete io_glyphs;
    io_glyphs = TQVImageBank::createStatic(path, columns, rows, charWidth, charHeight, separated);
    if (io_glyphs == nullptr) return false;
    ii_charWidth = charWidth;
    ii_charHeight = charHeight;
    // Each glyph of the bank gets the colour key; slots with no bitmap are passed over.
    if (transparentColor != 0) {
        for (int i = 0; i < io_glyphs->size(); i++) {
            TQVBitmap* glyph = io_glyphs->getBitmap(i);
            if (glyph != nullptr) glyph->setTransparentColor(transparentColor);
        }
    }
    return true;
}

int TQVFont::getTextWidth(const char* text) const {
    // For "ABC" with 8-pixel glyphs and 1 pixel between them: 3 * 9 - 1 = 26, with no gap after
    // the last glyph.
    return (int)std::strlen(text) * (ii_charWidth + ii_spaceBetweenChars) - ii_spaceBetweenChars;
}

void TQVFont::setAlpha(int alpha) {
    if (io_glyphs == nullptr) return;
    for (int i = 0; i < io_glyphs->size(); i++) {
        TQVBitmap* glyph = io_glyphs->getBitmap(i);
        if (glyph != nullptr) glyph->setAlpha(alpha);
    }
}

void TQVFont::disableAlpha() {
    if (io_glyphs == nullptr) return;
    for (int i = 0; i < io_glyphs->size(); i++) {
        TQVBitmap* glyph = io_glyphs->getBitmap(i);
        if (glyph != nullptr) glyph->disableAlpha();
    }
}

void TQVFont::drawText(TQVBitmap& target, const char* text, int x, int y, int* yOffsets, int width) {
    pf_drawText(target, text, x, y, yOffsets, width, nullptr);
}

void TQVFont::drawTextOnPlate(TQVBitmap& target, const char* text, int x, int y, int* yOffsets, int width,
                              unsigned plateColour) {
    pf_drawText(target, text, x, y, yOffsets, width, &plateColour);
}

void TQVFont::pf_drawText(TQVBitmap& target, const char* text, int x, int y, int* yOffsets, int width,
                          const unsigned* plateColour) {
    if (io_glyphs == nullptr) return;
    // A band of 320 and a text 26 wide give x = 147.
    if (x == -1) x = (width - getTextWidth(text)) / 2;
    for (const char* p = text; *p != '\0'; p++) {
        // strchr finds the first match, so a character listed twice in the set always uses its
        // first glyph.
        const char* found = std::strchr(is_characters, *p);
        if (found != nullptr) {
            int glyphY = y;
            // The wave table has one entry per column of the band; glyphs outside it stay on the line.
            if (yOffsets != nullptr && x >= 0 && x <= width - 1) glyphY += yOffsets[x];
            TQVBitmap* glyph = io_glyphs->getBitmap((int)(found - is_characters));
            if (glyph != nullptr) {
                if (plateColour != nullptr)
                    target.clear(*plateColour, x, glyphY, ii_charWidth, ii_charHeight);
                target.draw(glyph, x, glyphY);
            }
        }
        // Every byte moves on by one cell, matched or not, so a character outside the set leaves a
        // blank cell and the width agrees with getTextWidth.
        x += ii_charWidth + ii_spaceBetweenChars;
    }
}
