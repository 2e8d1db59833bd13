// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The browser's pictures: the engine's own memory, drawn by the engine itself. The browser's SDL keeps
// every surface as a canvas of the page and reads it back into memory after drawing on it; here the
// surface calls the engine makes are answered in the engine's memory instead (these definitions take the
// place of that SDL's own), with the desktop's colours and rounding (tqvsoftblit.h). Only the page's
// display stays the browser SDL's canvas, and the picture reaches it once a frame (tqvwebvideo.cpp).
#include <SDL.h>
#include <SDL_gfxPrimitives.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "tqvsoftblit.h"
#include "tqvsurfaces.h"

extern "C" {
// stb_image, which the web build links (-sSTB_IMAGE=1).
unsigned char* stbi_load_from_memory(const unsigned char* buffer, int len, int* x, int* y, int* comp,
                                     int req_comp);
void stbi_image_free(void* data);
}

namespace {

// A surface of ours: SDL's record, its format, and what SDL 1.2's format would keep besides.
struct Picture {
    SDL_Surface surface;
    SDL_PixelFormat format;
    Uint32 key;
    Uint8 alpha;
};

// Marks our surfaces apart from the display's, which the browser's SDL made.
char kOurs;

Picture* ours(SDL_Surface* s) {
    return s != nullptr && s->lock_data == &kOurs ? reinterpret_cast<Picture*>(s) : nullptr;
}

void channel(Uint32 mask, Uint8& shift, Uint8& loss) {
    shift = 0;
    loss = 8;
    if (mask == 0) return;
    while (!(mask & 1)) mask >>= 1, ++shift;
    while (mask & 1) mask >>= 1, --loss;
}

// The look a blit draws a surface with.
qvsoft::Look lookOf(SDL_Surface* s) {
    qvsoft::Look look;
    if (Picture* p = ours(s)) {
        look.keyed = (s->flags & SDL_SRCCOLORKEY) != 0;
        look.key = p->key;
        look.alphaOn = (s->flags & SDL_SRCALPHA) != 0;
        look.alpha = p->alpha;
    }
    return look;
}

SDL_Surface* newSurface(int w, int h, int depth, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
    if (w < 0 || h < 0 || (depth != 16 && depth != 24 && depth != 32)) return nullptr;
    // No masks: SDL's defaults, 5-6-5 in 16 bits, 8 bits a channel from red down otherwise.
    if (r == 0 && g == 0 && b == 0) {
        if (depth == 16)
            r = 0xF800, g = 0x07E0, b = 0x001F;
        else
            r = 0xFF0000, g = 0x00FF00, b = 0x0000FF;
    }
    Picture* p = static_cast<Picture*>(std::calloc(1, sizeof(Picture)));
    if (p == nullptr) return nullptr;
    SDL_PixelFormat& f = p->format;
    f.BitsPerPixel = (Uint8)depth;
    f.BytesPerPixel = (Uint8)((depth + 7) / 8);
    f.Rmask = r, f.Gmask = g, f.Bmask = b, f.Amask = a;
    channel(r, f.Rshift, f.Rloss);
    channel(g, f.Gshift, f.Gloss);
    channel(b, f.Bshift, f.Bloss);
    channel(a, f.Ashift, f.Aloss);
    f.refcount = 1;
    p->alpha = SDL_ALPHA_OPAQUE;
    SDL_Surface& s = p->surface;
    s.format = &f;
    s.w = w;
    s.h = h;
    // Rows start on 4-byte boundaries, as SDL lays them out.
    s.pitch = (w * f.BytesPerPixel + 3) & ~3;
    s.pixels = std::calloc((size_t)s.pitch * h + 4, 1);
    s.lock_data = &kOurs;
    s.clip_rect = {0, 0, w, h};
    s.refcount = 1;
    if (s.pixels == nullptr) {
        std::free(p);
        return nullptr;
    }
    return &s;
}

// The rectangle of a blit or fill within the destination's clip rectangle; false when nothing is left.
bool clipTo(const SDL_Rect& clip, int& x, int& y, int& w, int& h, int* sx = nullptr, int* sy = nullptr) {
    if (x < clip.x) {
        const int d = clip.x - x;
        w -= d, x = clip.x;
        if (sx) *sx += d;
    }
    if (y < clip.y) {
        const int d = clip.y - y;
        h -= d, y = clip.y;
        if (sy) *sy += d;
    }
    w = std::min(w, clip.x + clip.w - x);
    h = std::min(h, clip.y + clip.h - y);
    return w > 0 && h > 0;
}

}  // namespace

SDL_Surface* SDL_CreateRGBSurface(Uint32 flags, int width, int height, int depth, Uint32 Rmask, Uint32 Gmask,
                                  Uint32 Bmask, Uint32 Amask) {
    (void)flags;
    return newSurface(width, height, depth, Rmask, Gmask, Bmask, Amask);
}

void SDL_FreeSurface(SDL_Surface* surface) {
    // The display is the browser SDL's and lives as long as the page.
    if (Picture* p = ours(surface)) {
        std::free(surface->pixels);
        std::free(p);
    }
}

// The pixels are always in memory.
int SDL_LockSurface(SDL_Surface* surface) { return ours(surface) ? 0 : -1; }
void SDL_UnlockSurface(SDL_Surface*) {}

int SDL_SetColorKey(SDL_Surface* surface, int flag, Uint32 key) {
    Picture* p = ours(surface);
    if (p == nullptr) return -1;
    if (flag & SDL_SRCCOLORKEY) {
        surface->flags |= SDL_SRCCOLORKEY;
        p->key = key;
    } else {
        surface->flags &= ~SDL_SRCCOLORKEY;
        p->key = 0;
    }
    return 0;
}

int SDL_SetAlpha(SDL_Surface* surface, Uint32 flag, Uint8 alpha) {
    Picture* p = ours(surface);
    if (p == nullptr) return -1;
    if (flag & SDL_SRCALPHA) {
        surface->flags |= SDL_SRCALPHA;
        p->alpha = alpha;
    } else {
        surface->flags &= ~SDL_SRCALPHA;
        p->alpha = SDL_ALPHA_OPAQUE;
    }
    return 0;
}

Uint32 SDL_MapRGB(const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b) {
    return qvsoft::mapRGBA(format, r, g, b, SDL_ALPHA_OPAQUE);
}

Uint32 SDL_MapRGBA(const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    return qvsoft::mapRGBA(format, r, g, b, a);
}

void SDL_GetRGB(Uint32 pixel, const SDL_PixelFormat* format, Uint8* r, Uint8* g, Uint8* b) {
    Uint8 a;
    qvsoft::getRGBA(pixel, format, r, g, b, &a);
}

int SDL_FillRect(SDL_Surface* dst, const SDL_Rect* rect, Uint32 color) {
    if (!ours(dst)) return -1;
    int x = rect ? rect->x : 0, y = rect ? rect->y : 0, w = rect ? rect->w : dst->w,
        h = rect ? rect->h : dst->h;
    if (clipTo(dst->clip_rect, x, y, w, h)) qvsoft::fill(dst, x, y, w, h, color);
    return 0;
}

// As SDL 1.2 clips a blit: the source rectangle to the source, then to the destination's clip rectangle;
// the rectangle drawn is written back into dstrect.
int SDL_UpperBlit(SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
    if (!ours(src) || !ours(dst)) return -1;
    int sx = 0, sy = 0, w = src->w, h = src->h;
    int dx = dstrect ? dstrect->x : 0, dy = dstrect ? dstrect->y : 0;
    if (srcrect != nullptr) {
        sx = srcrect->x, sy = srcrect->y, w = srcrect->w, h = srcrect->h;
        if (sx < 0) w += sx, dx -= sx, sx = 0;
        if (sy < 0) h += sy, dy -= sy, sy = 0;
        w = std::min(w, src->w - sx);
        h = std::min(h, src->h - sy);
    }
    const bool shown = w > 0 && h > 0 && clipTo(dst->clip_rect, dx, dy, w, h, &sx, &sy);
    if (dstrect != nullptr) *dstrect = {dx, dy, shown ? w : 0, shown ? h : 0};
    if (shown) qvsoft::blit(src, lookOf(src), sx, sy, w, h, dst, dx, dy);
    return 0;
}

// A copy in another format: the pixels as they are (no key, no blending), the key colour and translucency
// carried over.
SDL_Surface* SDL_ConvertSurface(SDL_Surface* src, SDL_PixelFormat* fmt, Uint32 flags) {
    (void)flags;
    Picture* from = ours(src);
    if (from == nullptr) return nullptr;
    SDL_Surface* to =
        newSurface(src->w, src->h, fmt->BitsPerPixel, fmt->Rmask, fmt->Gmask, fmt->Bmask, fmt->Amask);
    if (to == nullptr) return nullptr;
    qvsoft::blit(src, qvsoft::Look(), 0, 0, src->w, src->h, to, 0, 0);
    if (src->flags & SDL_SRCCOLORKEY) {
        Uint8 r, g, b, a;
        qvsoft::getRGBA(from->key, src->format, &r, &g, &b, &a);
        SDL_SetColorKey(to, SDL_SRCCOLORKEY, qvsoft::mapRGBA(to->format, r, g, b, SDL_ALPHA_OPAQUE));
    }
    if (src->flags & SDL_SRCALPHA) SDL_SetAlpha(to, SDL_SRCALPHA, from->alpha);
    return to;
}

// The display the pictures are made ready for is the game's 16-bit picture: 5-6-5, as on the desktop.
SDL_Surface* SDL_DisplayFormat(SDL_Surface* surface) {
    SDL_PixelFormat picture{};
    picture.BitsPerPixel = 16;
    picture.Rmask = 0xF800, picture.Gmask = 0x07E0, picture.Bmask = 0x001F;
    return SDL_ConvertSurface(surface, &picture, 0);
}

// With its alpha: 32 bits, alpha on top, then red, green and blue.
SDL_Surface* SDL_DisplayFormatAlpha(SDL_Surface* surface) {
    SDL_PixelFormat argb{};
    argb.BitsPerPixel = 32;
    argb.Rmask = 0x00FF0000, argb.Gmask = 0x0000FF00, argb.Bmask = 0x000000FF, argb.Amask = 0xFF000000;
    return SDL_ConvertSurface(surface, &argb, 0);
}

// SDL_gfx's primitives on our surfaces.
int lineColor(SDL_Surface* dst, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 color) {
    if (!ours(dst)) return -1;
    qvsoft::line(dst, x1, y1, x2, y2, color);
    return 0;
}

int rectangleColor(SDL_Surface* dst, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 color) {
    if (!ours(dst)) return -1;
    qvsoft::rectangle(dst, x1, y1, x2, y2, color);
    return 0;
}

int boxColor(SDL_Surface* dst, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 color) {
    if (!ours(dst)) return -1;
    qvsoft::box(dst, x1, y1, x2, y2, color);
    return 0;
}

int circleColor(SDL_Surface* dst, Sint16 x, Sint16 y, Sint16 rad, Uint32 color) {
    if (!ours(dst)) return -1;
    qvsoft::ellipse(dst, x, y, rad, rad, color, false);
    return 0;
}

int filledCircleColor(SDL_Surface* dst, Sint16 x, Sint16 y, Sint16 r, Uint32 color) {
    if (!ours(dst)) return -1;
    qvsoft::ellipse(dst, x, y, r, r, color, true);
    return 0;
}

int ellipseColor(SDL_Surface* dst, Sint16 x, Sint16 y, Sint16 rx, Sint16 ry, Uint32 color) {
    if (!ours(dst)) return -1;
    qvsoft::ellipse(dst, x, y, rx, ry, color, false);
    return 0;
}

int filledEllipseColor(SDL_Surface* dst, Sint16 x, Sint16 y, Sint16 rx, Sint16 ry, Uint32 color) {
    if (!ours(dst)) return -1;
    qvsoft::ellipse(dst, x, y, rx, ry, color, true);
    return 0;
}

void qvSurfaceKeyAndAlpha(SDL_Surface* s, bool& keyed, Uint32& key, bool& alphaOn, int& alpha) {
    const qvsoft::Look look = lookOf(s);
    keyed = look.keyed;
    key = look.key;
    alphaOn = look.alphaOn;
    alpha = look.alpha;
}

// Decoded as SDL_image decodes a PNG: red, green, blue in that byte order, 24 bits, or 32 with the alpha on
// top and translucency on.
SDL_Surface* qvDecodePicture(const unsigned char* bytes, size_t size) {
    int w = 0, h = 0, comp = 0;
    unsigned char* data = stbi_load_from_memory(bytes, (int)size, &w, &h, &comp, 0);
    if (data == nullptr) return nullptr;
    if (comp != 3 && comp != 4) {
        stbi_image_free(data);
        const int wanted = comp == 2 ? 4 : 3;
        data = stbi_load_from_memory(bytes, (int)size, &w, &h, &comp, wanted);
        if (data == nullptr) return nullptr;
        comp = wanted;
    }
    SDL_Surface* s = newSurface(w, h, comp * 8, 0x0000FF, 0x00FF00, 0xFF0000, comp == 4 ? 0xFF000000 : 0);
    if (s != nullptr) {
        for (int y = 0; y < h; ++y)
            std::memcpy((Uint8*)s->pixels + (size_t)y * s->pitch, data + (size_t)y * w * comp,
                        (size_t)w * comp);
        if (comp == 4) SDL_SetAlpha(s, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
    }
    stbi_image_free(data);
    return s;
}

// The browser has no files to keep a picture in.
bool qvSavePicture(SDL_Surface*, const char*) { return false; }
