// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvimagebank.h"

#include "tqvbitmap.h"
#include "tqvrectangle.h"

QV_DEFINE_CLASS(TQVImageBank);

TQVImageBank::TQVImageBank() : io_images(10, 10, true), io_sheet(nullptr) {}

TQVImageBank::~TQVImageBank() {
    // The images were cut from the sheet; they go first, the sheet last.
    io_images.clear();
    delete io_sheet;
    io_sheet = nullptr;
}

TQVImageBank* TQVImageBank::createStatic(TQVBitmap& sheet, int columns, int rows, int cellWidth,
                                         int cellHeight, bool separated) {
    TQVImageBank* bank = new TQVImageBank();
    bank->io_sheet = &sheet;
    // A negative count cuts nothing rather than a grid of the product's size.
    if (columns < 0) columns = 0;
    if (rows < 0) rows = 0;
    bank->io_images.fillEmpty((long)columns * rows);
    const int gap = separated ? 1 : 0;
    // Held locked while the images are cut, so that a sheet whose pixels must be fetched (a canvas in the
    // browser) is fetched once, not once an image.
    sheet.lock();
    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < columns; c++) {
            TQVBitmap* image = TQVBitmap::create(&sheet, c * (cellWidth + gap), r * (cellHeight + gap),
                                                 cellWidth, cellHeight);
            if (image == nullptr) {
                sheet.unlock();
                delete bank;
                return nullptr;
            }
            bank->io_images.replaceElementAt(image, r * columns + c);
        }
    }
    sheet.unlock();
    return bank;
}

TQVImageBank* TQVImageBank::createStatic(const char* path, int columns, int rows, int cellWidth,
                                         int cellHeight, bool separated) {
    TQVBitmap* sheet = TQVBitmap::loadFromFile(path, true);
    if (sheet == nullptr) return nullptr;
    return createStatic(*sheet, columns, rows, cellWidth, cellHeight, separated);
}

TQVImageBank* TQVImageBank::createDynamic(TQVBitmap& sheet, TQVVector& rectangles) {
    TQVImageBank* bank = new TQVImageBank();
    bank->io_sheet = &sheet;
    const int count = rectangles.getCount();
    bank->io_images.fillEmpty(count);
    sheet.lock();
    for (int i = 0; i < count; i++) {
        TQVObject* element = rectangles.elementAt(i);
        // Anything but a rectangle leaves its slot empty, like a missing one.
        if (element == nullptr || !element->isInstanceOf((long)&TQVRectangle::CLASS_ID)) continue;
        TQVRectangle* rect = static_cast<TQVRectangle*>(element);
        TQVBitmap* image = TQVBitmap::create(&sheet, rect->ii_x, rect->ii_y, rect->ii_width, rect->ii_height);
        if (image == nullptr) {
            sheet.unlock();
            delete bank;
            return nullptr;
        }
        bank->io_images.replaceElementAt(image, i);
    }
    sheet.unlock();
    return bank;
}

TQVImageBank* TQVImageBank::createDynamic(const char* path, TQVVector& rectangles) {
    TQVBitmap* sheet = TQVBitmap::loadFromFile(path, true);
    if (sheet == nullptr) return nullptr;
    return createDynamic(*sheet, rectangles);
}

TQVBitmap* TQVImageBank::getBitmap(int index) const {
    return static_cast<TQVBitmap*>(io_images.elementAt(index));
}
