// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Arbitrary bytes as a picture, loaded as the game loads one (the header's size check, then SDL_image): no
// fault, and no decoded picture larger than the check allows.
#include <SDL.h>

#include "fuzz_file.h"
#include "tqvbitmap.h"
#include "tqvfilecheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzFileInit("picture_fuzz", "picture.png");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) std::exit(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool accepted = qvCheckPicture(data, size) == nullptr;
    fuzzFileWrite(data, size);
    SDL_Surface* picture = TQVBitmap::loadSurface(fuzzFilePath().c_str());
    if (picture != nullptr) {
        if (!accepted || picture->w > kQVMaxPictureSide || picture->h > kQVMaxPictureSide ||
            (long long)picture->w * picture->h > kQVMaxPicturePixels)
            std::abort();
        SDL_FreeSurface(picture);
    }
    return 0;
}
