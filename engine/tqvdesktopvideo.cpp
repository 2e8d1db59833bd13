// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The desktop's window: sized to the largest whole-pixel scale that fits, or the desktop's own resolution in
// full screen with the picture centred on black, and the picture enlarged into it every frame.
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qv_core.h"
#include "tqvplatform.h"

namespace {

// Room left for the window frame and panels when choosing the window's scale.
constexpr int kWindowMargin = 48;

int gi_scale = 1;
// The window scale asked for (0: the largest that fits).
int gi_windowScale = 0;
int gi_offsetX = 0, gi_offsetY = 0;
// The desktop's resolution, read before the first mode is set (-1: not read yet).
int gi_desktopW = -1, gi_desktopH = -1;

// Blackens the display around the picture: with double buffering the back buffer's borders need it every
// frame.
void fillBorders(SDL_Surface* dst, int pictureW, int pictureH) {
    const int s = gi_scale;
    SDL_Rect top = {0, 0, (Uint16)dst->w, (Uint16)gi_offsetY};
    SDL_Rect left = {0, (Sint16)gi_offsetY, (Uint16)gi_offsetX, (Uint16)(pictureH * s)};
    SDL_Rect right = {(Sint16)(gi_offsetX + pictureW * s), (Sint16)gi_offsetY,
                      (Uint16)(dst->w - gi_offsetX - pictureW * s), (Uint16)(pictureH * s)};
    SDL_Rect bottom = {0, (Sint16)(gi_offsetY + pictureH * s), (Uint16)dst->w,
                       (Uint16)(dst->h - gi_offsetY - pictureH * s)};
    for (SDL_Rect* r : {&top, &left, &right, &bottom})
        if (r->w > 0 && r->h > 0) SDL_FillRect(dst, r, 0);
}

// Copies the picture to the display, enlarged by whole pixels (nearest neighbour) in one pass over the
// display's rows; repeated rows are copied from the row just written.
void copyScaled(SDL_Surface* src, SDL_Surface* dst) {
    const int bpp = src->format->BytesPerPixel;
    if (bpp != dst->format->BytesPerPixel) return;
    const int s = gi_scale;
    const bool locked = SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) == 0;
    if (SDL_MUSTLOCK(dst) && !locked) return;
    if (s == 1 && gi_offsetX == 0 && gi_offsetY == 0 && src->pitch == dst->pitch && src->h == dst->h) {
        std::memcpy(dst->pixels, src->pixels, (size_t)dst->pitch * dst->h);
    } else {
        if (gi_offsetX > 0 || gi_offsetY > 0) {
            if (locked) SDL_UnlockSurface(dst);
            fillBorders(dst, src->w, src->h);
            if (SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) != 0) return;
        }
        const int outW = std::min(src->w * s, dst->w - gi_offsetX);
        const int outH = std::min(src->h * s, dst->h - gi_offsetY);
        for (int dy = 0; dy < outH; ++dy) {
            Uint8* out = (Uint8*)dst->pixels + (size_t)(gi_offsetY + dy) * dst->pitch + gi_offsetX * bpp;
            if (dy % s != 0) {
                std::memcpy(out, out - dst->pitch, (size_t)outW * bpp);
                continue;
            }
            const Uint8* in = (const Uint8*)src->pixels + (size_t)(dy / s) * src->pitch;
            if (s == 1) {
                std::memcpy(out, in, (size_t)outW * bpp);
            } else if (bpp == 2) {
                Uint16* o = (Uint16*)out;
                for (int dx = 0; dx < outW; ++dx) o[dx] = ((const Uint16*)in)[dx / s];
            } else if (bpp == 4) {
                Uint32* o = (Uint32*)out;
                for (int dx = 0; dx < outW; ++dx) o[dx] = ((const Uint32*)in)[dx / s];
            } else {
                for (int dx = 0; dx < outW; ++dx) std::memcpy(out + dx * bpp, in + (dx / s) * bpp, bpp);
            }
        }
    }
    if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
}

// The desktop's size is only known before the first mode is set.
void readDesktopSize() {
    if (gi_desktopW >= 0) return;
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    gi_desktopW = info ? info->current_w : 0;
    gi_desktopH = info ? info->current_h : 0;
}

// The largest whole scale at which a width x height window fits the desktop, frame and panels included.
int largestWindowScale(int width, int height) {
    if (gi_desktopW <= 0 || gi_desktopH <= 0 || width <= 0 || height <= 0) return 1;
    return std::max(1, std::min(gi_desktopW / width, (gi_desktopH - kWindowMargin) / height));
}

}  // namespace

SDL_Surface* TQVVideo::setMode(int width, int height, int depth, Uint32 flags) {
    readDesktopSize();
    gi_scale = 1;
    gi_offsetX = gi_offsetY = 0;
    int modeW = width, modeH = height;
    if (gi_desktopW > 0 && gi_desktopH > 0 && width > 0 && height > 0) {
        if (flags & SDL_FULLSCREEN) {
            // The desktop's own resolution, the picture enlarged as far as it fits, centred on black.
            modeW = gi_desktopW;
            modeH = gi_desktopH;
        } else {
            const int largest = largestWindowScale(width, height);
            const int scale = gi_windowScale > 0 && gi_windowScale < largest ? gi_windowScale : largest;
            modeW = width * scale;
            modeH = height * scale;
        }
    }
    SDL_Surface* display = SDL_SetVideoMode(modeW, modeH, depth, flags);
    if (display == nullptr) return nullptr;
    if (width > 0 && height > 0) {
        gi_scale = std::max(1, std::min(display->w / width, display->h / height));
        gi_offsetX = std::max(0, (display->w - width * gi_scale) / 2);
        gi_offsetY = std::max(0, (display->h - height * gi_scale) / 2);
    }
    if (gi_offsetX > 0 || gi_offsetY > 0)
        SDL_FillRect(display, nullptr, SDL_MapRGB(display->format, 0, 0, 0));
    return display;
}

void TQVVideo::present(SDL_Surface* picture, SDL_Surface* display) {
    copyScaled(picture, display);
    SDL_Flip(display);
}

int TQVVideo::getScale() { return gi_scale; }

bool TQVVideo::setIdentity(const char* windowClass, const char* iconPath) {
    // SDL names the window's class after these (X11, and Wayland through SDL 2 underneath); a value the
    // player set stays.
    if (windowClass != nullptr) {
        setenv("SDL_VIDEO_X11_WMCLASS", windowClass, 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass, 0);
    }
    if (iconPath == nullptr) return true;
    // A pipe or a folder in the picture's place would block or fail the loader: only a plain file is read.
    SDL_Surface* icon = qvIsRegularFile(iconPath) ? IMG_Load(iconPath) : nullptr;
    if (icon == nullptr) return false;
    SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);
    return true;
}

void TQVVideo::setWindowScale(int scale) { gi_windowScale = std::max(0, scale); }

int TQVVideo::getWindowScale() { return gi_windowScale; }

int TQVVideo::nextWindowScale(int width, int height) {
    readDesktopSize();
    const int largest = largestWindowScale(width, height);
    const int current = gi_windowScale > 0 && gi_windowScale < largest ? gi_windowScale : largest;
    return current >= largest ? 1 : current + 1;
}

void TQVVideo::setCaption(const char* title) {
    if (title != nullptr) SDL_WM_SetCaption(title, title);
}

void TQVVideo::showMessage(const char* message) {
    if (message != nullptr) std::fprintf(stderr, "%s\n", message);
}
