// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "criatura.h"

#include "tqvbitmap.h"
#include "tqvimagebank.h"
#include "tqvsprite.h"

namespace criatura {

void makeTranslucent(TQVSprite& sprite) {
    if (sprite.io_bank == nullptr) return;
    TQVBitmap* image = sprite.io_bank->getBitmap(sprite.ii_image);
    if (image != nullptr) image->setAlpha(150);
}

}  // namespace criatura
