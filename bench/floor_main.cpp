// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// zephrel-floor: the least a desktop frame of the game can cost, to measure the game against (`make bench`).
// A 320x240 16-bit picture is enlarged 4 times (or as far as the screen allows in full screen) into a window
// of the display's own depth through a table of its 65,536 colours in the display's format, shown, and paced
// at 36 frames a second. After a second to settle it measures SECONDS and prints the process's CPU time:
//   zephrel-floor [--seconds N] [--full-screen]
//   -> floor cpu-ms=… seconds=… frames=… depth=… size=WxH
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 320, kHeight = 240, kScale = 4, kFrameMillis = 1000 / 36;

double cpuMillis() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// Some colours that change from frame to frame, so the picture is not the same each time.
void paint(SDL_Surface* picture, int frame) {
    for (int y = 0; y < picture->h; ++y) {
        Uint16* row = (Uint16*)((Uint8*)picture->pixels + y * picture->pitch);
        for (int x = 0; x < picture->w; ++x) row[x] = (Uint16)((x + frame) * 37 ^ y * 2053);
    }
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    bool full = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (!std::strcmp(argv[i], "--full-screen")) {
            full = true;
        } else {
            std::fprintf(stderr, "usage: zephrel-floor [--seconds N] [--full-screen]\n");
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "zephrel-floor: %s\n", SDL_GetError());
        return 3;
    }
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    const int depth = info->vfmt->BitsPerPixel;
    const int w = full ? info->current_w : kWidth * kScale, h = full ? info->current_h : kHeight * kScale;
    SDL_Surface* display = SDL_SetVideoMode(
        w, h, depth, SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_ANYFORMAT | (full ? SDL_FULLSCREEN : 0));
    if (display == nullptr) {
        std::fprintf(stderr, "zephrel-floor: %s\n", SDL_GetError());
        return 3;
    }
    SDL_Surface* picture =
        SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth, kHeight, 16, 0xF800, 0x07E0, 0x001F, 0);
    const int scale = std::min(display->w / kWidth, display->h / kHeight);
    const int x0 = (display->w - kWidth * scale) / 2, y0 = (display->h - kHeight * scale) / 2;
    const int bytes = display->format->BytesPerPixel;
    std::vector<Uint32> table(65536);
    for (Uint32 p = 0; p < 65536; ++p) {
        Uint8 r, g, b;
        SDL_GetRGB(p, picture->format, &r, &g, &b);
        table[p] = SDL_MapRGB(display->format, r, g, b);
    }
    SDL_FillRect(display, nullptr, SDL_MapRGB(display->format, 0, 0, 0));
    SDL_Flip(display);
    SDL_FillRect(display, nullptr, SDL_MapRGB(display->format, 0, 0, 0));

    const Uint32 start = SDL_GetTicks();
    Uint32 measureFrom = 0;
    double cpuFrom = 0;
    long frames = 0;
    for (int frame = 0;; ++frame) {
        const Uint32 deadline = SDL_GetTicks() + kFrameMillis;
        const Uint32 now = SDL_GetTicks();
        if (measureFrom == 0 && now - start >= 1000) {
            measureFrom = now;
            cpuFrom = cpuMillis();
        }
        if (measureFrom != 0 && now - measureFrom >= seconds * 1000) break;
        if (measureFrom != 0) frames++;

        paint(picture, frame);
        if (SDL_MUSTLOCK(display)) SDL_LockSurface(display);
        Uint8* out = (Uint8*)display->pixels + y0 * display->pitch + x0 * bytes;
        const size_t rowBytes = (size_t)kWidth * scale * bytes;
        for (int y = 0; y < kHeight; ++y) {
            const Uint16* in = (const Uint16*)((Uint8*)picture->pixels + y * picture->pitch);
            if (bytes == 4) {
                Uint32* o = (Uint32*)out;
                for (int x = 0; x < kWidth; ++x)
                    for (int k = 0; k < scale; ++k) *o++ = table[in[x]];
            } else if (bytes == 2) {
                Uint16* o = (Uint16*)out;
                for (int x = 0; x < kWidth; ++x)
                    for (int k = 0; k < scale; ++k) *o++ = (Uint16)table[in[x]];
            } else {
                Uint8* o = out;
                for (int x = 0; x < kWidth; ++x)
                    for (int k = 0; k < scale; ++k, o += bytes) std::memcpy(o, &table[in[x]], bytes);
            }
            for (int k = 1; k < scale; ++k) std::memcpy(out + k * display->pitch, out, rowBytes);
            out += scale * display->pitch;
        }
        if (SDL_MUSTLOCK(display)) SDL_UnlockSurface(display);
        SDL_Flip(display);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        const int wait = (int)(deadline - SDL_GetTicks());
        if (wait > 0) SDL_Delay(wait);
    }
    const double cpu = cpuMillis() - cpuFrom;
    const double wall = (SDL_GetTicks() - measureFrom) / 1000.0;
    std::printf("floor cpu-ms=%.1f seconds=%.2f frames=%ld depth=%d size=%dx%d\n", cpu, wall, frames,
                display->format->BitsPerPixel, display->w, display->h);
    SDL_Quit();
    return 0;
}
