// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The desktop's window: sized to the largest whole-pixel scale that fits, or the desktop's own resolution in
// full screen with the picture centred on black. The window has the display's own depth, so that neither SDL
// nor the window system converts it on every flip: the game's 16-bit picture is converted once, while it is
// enlarged into the window, through a colour table made once per mode.
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qv_core.h"
#include "tqvbitmap.h"
#include "tqvplatform.h"
#include "tqvscaler.h"

namespace {

// Room left for the window frame and panels when choosing the window's scale.
constexpr int kWindowMargin = 48;

int gi_scale = 1;
// The window scale asked for (0: the largest that fits).
int gi_windowScale = 0;
int gi_offsetX = 0, gi_offsetY = 0;
// The desktop's resolution and depth, read before the first mode is set (-1: not read yet).
int gi_desktopW = -1, gi_desktopH = -1, gi_desktopDepth = -1;
TQVScaler go_scaler;

// The desktop's size and depth are only known before the first mode is set.
void readDesktopSize() {
    if (gi_desktopW >= 0) return;
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    gi_desktopW = info ? info->current_w : 0;
    gi_desktopH = info ? info->current_h : 0;
    gi_desktopDepth = info && info->vfmt ? info->vfmt->BitsPerPixel : 0;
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
    // The display's own depth (a palette display keeps the picture's); whatever SDL gives is taken as it is,
    // with no shadow surface converted behind our back.
    const int modeDepth = gi_desktopDepth >= 15 ? gi_desktopDepth : depth;
    go_scaler.reset();
    SDL_Surface* display = SDL_SetVideoMode(modeW, modeH, modeDepth, flags | SDL_ANYFORMAT);
    if (display == nullptr) return nullptr;
    if (width > 0 && height > 0) {
        gi_scale = std::max(1, std::min(display->w / width, display->h / height));
        gi_offsetX = std::max(0, (display->w - width * gi_scale) / 2);
        gi_offsetY = std::max(0, (display->h - height * gi_scale) / 2);
    }
    SDL_FillRect(display, nullptr, SDL_MapRGB(display->format, 0, 0, 0));
    // A single buffer shows its black borders now; present then updates only the picture's part.
    if ((display->flags & SDL_DOUBLEBUF) != SDL_DOUBLEBUF) SDL_UpdateRect(display, 0, 0, 0, 0);
    return display;
}

SDL_Surface* TQVVideo::makePicture(SDL_Surface*, int width, int height, int depth, Uint32) {
    // The picture keeps the depth asked for (5-6-5 in 16 bits), whatever depth the window has: present
    // converts it once on its way to the window.
    const bool rgb565 = depth == 16;
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, depth, rgb565 ? 0xF800 : 0, rgb565 ? 0x07E0 : 0,
                                rgb565 ? 0x001F : 0, 0);
}

void TQVVideo::present(SDL_Surface* picture, SDL_Surface* display) {
    if (!go_scaler.isReadyFor(picture->format, display))
        go_scaler.setup(picture->format, display, gi_scale, gi_offsetX, gi_offsetY);
    if (SDL_MUSTLOCK(display) && SDL_LockSurface(display) != 0) return;
    // A double-buffered display has two sets of borders; a single buffer keeps the black of the mode change.
    const bool flips = (display->flags & SDL_DOUBLEBUF) == SDL_DOUBLEBUF;
    if (flips && (gi_offsetX > 0 || gi_offsetY > 0)) {
        if (SDL_MUSTLOCK(display)) SDL_UnlockSurface(display);
        go_scaler.fillBorders(display, picture->w, picture->h);
        if (SDL_MUSTLOCK(display) && SDL_LockSurface(display) != 0) return;
    }
    go_scaler.draw(picture, display);
    if (SDL_MUSTLOCK(display)) SDL_UnlockSurface(display);
    if (flips)
        SDL_Flip(display);
    else
        SDL_UpdateRect(display, gi_offsetX, gi_offsetY,
                       std::min(picture->w * gi_scale, display->w - gi_offsetX),
                       std::min(picture->h * gi_scale, display->h - gi_offsetY));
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
    SDL_Surface* icon = TQVBitmap::loadSurface(iconPath);
    if (icon == nullptr) return false;
    SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);
    return true;
}

void TQVVideo::setWindowScale(int scale) { gi_windowScale = std::max(0, scale); }

int TQVVideo::getWindowScale() { return gi_windowScale; }

bool TQVVideo::hasWindow() { return true; }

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
