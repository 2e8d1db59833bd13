// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Text drawn with fixed-size glyphs cut from one picture; a character set string maps bytes to glyphs.
#ifndef TQVFONT_H
#define TQVFONT_H

#include "qv_core.h"

class TQVBitmap;
class TQVImageBank;

class TQVFont : public TQVObject {
    QV_DECLARE_CLASS

  public:
    TQVFont();
    ~TQVFont() override;
    TQVFont(const TQVFont&) = delete;
    TQVFont& operator=(const TQVFont&) = delete;

    // Replaces the glyphs with a grid cut from the picture; false (and no glyphs) when it cannot be read.
    // A transparent colour of 0 sets no colour key.
    bool load(const char* path, int charWidth, int charHeight, int columns, int rows, bool separated,
              unsigned transparentColor);
    // Borrowed: the text must outlive the font's use of it. Glyph n shows character n of the set.
    void setCharacters(const char* characters) { is_characters = characters; }
    void setSpaceBetweenChars(int space) { ii_spaceBetweenChars = space; }
    int getTextWidth(const char* text) const;
    int getTextHeight() const { return ii_charHeight; }
    int getCharWidth() const { return ii_charWidth; }
    int getSpaceBetweenChars() const { return ii_spaceBetweenChars; }
    const char* getCharacters() const { return is_characters; }
    TQVImageBank* getGlyphs() const { return io_glyphs; }
    void setAlpha(int alpha);
    void disableAlpha();

    // x = -1 centres the text in the band 0..width. With yOffsets (width entries), each glyph whose left
    // edge lies in the band is moved down by the entry at that edge.
    void drawText(TQVBitmap& target, const char* text, int x, int y, int* yOffsets, int width);
    // The same, each glyph on a plate of the colour (0xRRGGBBAA) filling its cell where it is drawn: a line
    // that crosses a picture reads on the plate, not on the picture.
    void drawTextOnPlate(TQVBitmap& target, const char* text, int x, int y, int* yOffsets, int width,
                         unsigned plateColour);

  protected:
    void pf_drawText(TQVBitmap& target, const char* text, int x, int y, int* yOffsets, int width,
                     const unsigned* plateColour);

    TQVImageBank* io_glyphs;
    int ii_charWidth;
    int ii_charHeight;
    int ii_spaceBetweenChars;
    const char* is_characters;
};

#endif
