// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The browser's display: the page's canvas, which the page itself enlarges by whole pixels (so the scale
// here is 1). The game draws off-screen, onto a canvas of its own; each frame that picture is put on the page
// reduced to the consoles' 5-6-5 colours and widened again as SDL widens a 16-bit pixel, so the page shows
// the very colours of the desktop and the handhelds (qv_web_sdl.js does it on the canvases).
#include <emscripten.h>

#include <cstdio>

#include "tqvplatform.h"

extern "C" void zephrel_web_present(SDL_Surface* picture, SDL_Surface* display);

namespace {

EM_JS(void, pageTitle, (const char* title), { document.title = UTF8ToString(title); });

}  // namespace

SDL_Surface* TQVVideo::setMode(int width, int height, int depth, Uint32 flags) {
    // Full screen is the page's business (only a player's click may ask for it).
    return SDL_SetVideoMode(width, height, depth, flags & ~SDL_FULLSCREEN);
}

// The page's surfaces are all canvases in its own format: the picture takes the display's.
SDL_Surface* TQVVideo::makePicture(SDL_Surface* display, int width, int height, int, Uint32 flags) {
    const SDL_PixelFormat* f = display->format;
    return SDL_CreateRGBSurface(flags & ~SDL_HWSURFACE, width, height, f->BitsPerPixel, f->Rmask, f->Gmask,
                                f->Bmask, f->Amask);
}

void TQVVideo::present(SDL_Surface* picture, SDL_Surface* display) { zephrel_web_present(picture, display); }

int TQVVideo::getScale() { return 1; }

// The page carries its own icon and title, and scales the canvas itself: the window's identity and scale
// choices of the desktop have nothing to act on here (and nothing is missing: the icon is the page's).
bool TQVVideo::setIdentity(const char*, const char*) { return true; }
void TQVVideo::setWindowScale(int) {}
int TQVVideo::getWindowScale() { return 0; }
int TQVVideo::nextWindowScale(int, int) { return 1; }
bool TQVVideo::hasWindow() { return false; }

void TQVVideo::setCaption(const char* title) {
    if (title != nullptr) pageTitle(title);
}

// Messages go to the browser's console (standard error is its warnings).
void TQVVideo::showMessage(const char* message) {
    if (message != nullptr) std::fprintf(stderr, "%s\n", message);
}
