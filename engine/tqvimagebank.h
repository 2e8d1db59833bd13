// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Numbered pictures cut from one sheet: as a regular grid, or along a list of rectangles.
#ifndef TQVIMAGEBANK_H
#define TQVIMAGEBANK_H

#include "qv_core.h"
#include "tqvvector.h"

class TQVBitmap;

class TQVImageBank : public TQVObject {
    QV_DECLARE_CLASS

  public:
    TQVImageBank();
    // Images first, then the sheet they share their pixels with.
    ~TQVImageBank() override;
    TQVImageBank(const TQVImageBank&) = delete;
    TQVImageBank& operator=(const TQVImageBank&) = delete;

    // The sheet passed by reference becomes the bank's (it must be a heap bitmap), even when the build fails:
    // a failed build deletes everything it made, the sheet included, and returns null.
    static TQVImageBank* createStatic(TQVBitmap& sheet, int columns, int rows, int cellWidth, int cellHeight,
                                      bool separated);
    static TQVImageBank* createStatic(const char* path, int columns, int rows, int cellWidth, int cellHeight,
                                      bool separated);
    // Image i is the part of the sheet under rectangle i; positions without a rectangle stay empty.
    // The vector stays the caller's.
    static TQVImageBank* createDynamic(TQVBitmap& sheet, TQVVector& rectangles);
    static TQVImageBank* createDynamic(const char* path, TQVVector& rectangles);

    // Null for an empty slot or an index out of range; the image stays the bank's.
    TQVBitmap* getBitmap(int index) const;
    // Slots, empty ones included.
    int size() const { return io_images.getCount(); }
    TQVBitmap* getSheet() const { return io_sheet; }

  protected:
    TQVVector io_images;
    TQVBitmap* io_sheet;
};

#endif
