// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The handhelds' display: the mode asked for, whole, at scale 1, with no window, caption or messages. The
// GP2X draws straight into the display surface; the Wiz draws into a picture of the display's size and
// format and copies it over.
#include <algorithm>
#include <cstring>

#include "qv_target.h"
#include "tqvplatform.h"

namespace {

constexpr bool kDrawOnDisplay = qvtarget::kGP2X;

// The Wiz: the picture has the display's size and format, copied in one block, or row by row when the rows
// are laid out differently.
void copyToDisplay(SDL_Surface* src, SDL_Surface* dst) {
    const int bpp = src->format->BytesPerPixel;
    if (bpp != dst->format->BytesPerPixel) return;
    if (SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) != 0) return;
    if (src->pitch == dst->pitch && src->h == dst->h) {
        std::memcpy(dst->pixels, src->pixels, (size_t)dst->pitch * dst->h);
    } else {
        const size_t rowBytes = (size_t)std::min(src->w, dst->w) * bpp;
        for (int y = 0; y < std::min(src->h, dst->h); ++y)
            std::memcpy((Uint8*)dst->pixels + (size_t)y * dst->pitch,
                        (const Uint8*)src->pixels + (size_t)y * src->pitch, rowBytes);
    }
    if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
}

}  // namespace

SDL_Surface* TQVVideo::setMode(int width, int height, int depth, Uint32 flags) {
    return SDL_SetVideoMode(width, height, depth, flags);
}

SDL_Surface* TQVVideo::makePicture(SDL_Surface* display, int, int, int, Uint32 flags) {
    if (kDrawOnDisplay) return display;
    const SDL_PixelFormat* f = display->format;
    return SDL_CreateRGBSurface(flags & ~SDL_HWSURFACE, display->w, display->h, f->BitsPerPixel, f->Rmask,
                                f->Gmask, f->Bmask, f->Amask);
}

void TQVVideo::present(SDL_Surface* picture, SDL_Surface* display) {
    if (!kDrawOnDisplay) copyToDisplay(picture, display);
    SDL_Flip(display);
}

int TQVVideo::getScale() { return 1; }
bool TQVVideo::setIdentity(const char*, const char*) { return true; }
void TQVVideo::setWindowScale(int) {}
int TQVVideo::getWindowScale() { return 1; }
int TQVVideo::nextWindowScale(int, int) { return 1; }
bool TQVVideo::hasWindow() { return false; }
void TQVVideo::setCaption(const char*) {}
void TQVVideo::showMessage(const char*) {}
