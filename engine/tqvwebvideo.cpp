// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The browser's display: the page's canvas, which the page itself enlarges by whole pixels (so the scale
// here is 1). The game draws off-screen, into its 16-bit picture in the engine's memory
// (web/qv_web_surfaces.cpp); each frame that picture is widened as SDL widens a 16-bit pixel (the high bits
// repeated in the low ones), so the page shows the very colours of the desktop and the handhelds, and put on
// the canvas in one piece.
#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "tqvplatform.h"

namespace {

EM_JS(void, pageTitle, (const char* title), { document.title = UTF8ToString(title); });

// The frame's bytes (red, green, blue, alpha) put on the canvas straight from the engine's memory, through
// one picture the page keeps over them (made again only when the memory grows and moves): no copy, and
// nothing left each frame for the browser to collect.
EM_JS(void, putFrame, (const Uint8* rgba, int w, int h), {
    var frame = Module.zephrelFrame;
    if (!frame || frame.memory != HEAPU8.buffer || frame.at != rgba || frame.w != w || frame.h != h) {
        var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4);
        var context = Module['canvas'].getContext('2d');
        frame = Module.zephrelFrame = {memory : HEAPU8.buffer, at : rgba, w : w, h : h, context : context};
        frame.image = new ImageData(pixels, w, h);
    }
    frame.context.putImageData(frame.image, 0, 0);
});

// Every 5-6-5 colour as the four bytes the canvas takes.
const std::vector<Uint32>& widened() {
    static const std::vector<Uint32> table = [] {
        std::vector<Uint32> t(65536);
        for (Uint32 p = 0; p < 65536; ++p) {
            const Uint32 r = p >> 11, g = (p >> 5) & 0x3F, b = p & 0x1F;
            t[p] = (r << 3 | r >> 2) | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2) << 16 | 0xFF000000u;
        }
        return t;
    }();
    return table;
}

// Two rows of pixels compared eight bytes at a time (the C library's memcmp goes a byte at a time).
bool sameRow(const Uint16* a, const Uint16* b, int w) {
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        Uint64 p, q;
        std::memcpy(&p, a + x, 8);
        std::memcpy(&q, b + x, 8);
        if (p != q) return false;
    }
    for (; x < w; ++x)
        if (a[x] != b[x]) return false;
    return true;
}

}  // namespace

SDL_Surface* TQVVideo::setMode(int width, int height, int depth, Uint32 flags) {
    // Full screen is the page's business (only a player's click may ask for it).
    return SDL_SetVideoMode(width, height, depth, flags & ~SDL_FULLSCREEN);
}

void TQVVideo::present(SDL_Surface* picture, SDL_Surface*) {
    if (picture == nullptr || picture->format->BytesPerPixel != 2) return;
    // The canvas's bytes, and the 16-bit picture they were widened from: a row that has not changed since
    // the last frame is not widened again (most of a screen stands still from one frame to the next).
    static std::vector<Uint32> frame;
    static std::vector<Uint16> shown;
    const int w = picture->w, h = picture->h;
    const size_t size = (size_t)w * h;
    const bool fresh = frame.size() != size;
    if (fresh) {
        frame.assign(size, 0);
        shown.assign(size, 0);
    }
    const std::vector<Uint32>& table = widened();
    bool changed = fresh;
    for (int y = 0; y < h; ++y) {
        const Uint16* in = (const Uint16*)((const Uint8*)picture->pixels + (size_t)y * picture->pitch);
        Uint16* was = shown.data() + (size_t)y * w;
        if (!fresh && sameRow(in, was, w)) continue;
        changed = true;
        Uint32* out = frame.data() + (size_t)y * w;
        for (int x = 0; x < w; ++x) {
            was[x] = in[x];
            out[x] = table[in[x]];
        }
    }
    // A picture that stands still (a pause, a page of text) leaves the canvas alone, and the browser has
    // nothing to draw again.
    if (changed) putFrame((const Uint8*)frame.data(), w, h);
}

// The picture keeps the depth asked for (5-6-5 in 16 bits) in the engine's memory, as on the desktop: present
// widens it on its way to the canvas.
SDL_Surface* TQVVideo::makePicture(SDL_Surface*, int width, int height, int depth, Uint32) {
    const bool rgb565 = depth == 16;
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, depth, rgb565 ? 0xF800 : 0, rgb565 ? 0x07E0 : 0,
                                rgb565 ? 0x001F : 0, 0);
}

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
