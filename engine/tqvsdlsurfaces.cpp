// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// SDL's own surfaces (the desktop and the handhelds): the surface's format keeps the key and translucency,
// SDL_image decodes the pictures, SDL writes BMP files.
#include <SDL_image.h>

#include "tqvsurfaces.h"

void qvSurfaceKeyAndAlpha(SDL_Surface* s, bool& keyed, Uint32& key, bool& alphaOn, int& alpha) {
    keyed = (s->flags & SDL_SRCCOLORKEY) != 0;
    key = s->format->colorkey;
    alphaOn = (s->flags & SDL_SRCALPHA) != 0;
    alpha = s->format->alpha;
}

SDL_Surface* qvDecodePicture(const unsigned char* bytes, size_t size) {
    return IMG_Load_RW(SDL_RWFromConstMem(bytes, (int)size), 1);
}

bool qvSavePicture(SDL_Surface* s, const char* path) {
    SDL_RWops* out = SDL_RWFromFile(path, "wb");
    if (out == nullptr) return false;
    return SDL_SaveBMP_RW(s, out, 1) == 0;
}
