// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvsoftblit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace qvsoft {

namespace {

bool is565(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 2 && f->Rmask == 0xF800 && f->Gmask == 0x07E0 && f->Bmask == 0x001F;
}

// A 32-bit picture with its alpha in the top byte and red, green, blue below it.
bool isARGB(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 4 && f->Amask == 0xFF000000 && f->Rmask == 0x00FF0000 &&
           f->Gmask == 0x0000FF00 && f->Bmask == 0x000000FF;
}

bool sameFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->BytesPerPixel == b->BytesPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == b->Amask && a->palette == nullptr && b->palette == nullptr;
}

// Channels widened by a shift alone, as the blits read them (no repeated bits).
struct Rgba {
    unsigned r, g, b, a;
};

Rgba widen(Uint32 p, const SDL_PixelFormat* f) {
    if (f->palette != nullptr) {
        const SDL_Color& c = f->palette->colors[p & 0xFF];
        return {c.r, c.g, c.b, 255};
    }
    return {((p & f->Rmask) >> f->Rshift) << f->Rloss, ((p & f->Gmask) >> f->Gshift) << f->Gloss,
            ((p & f->Bmask) >> f->Bshift) << f->Bloss,
            f->Amask ? ((p & f->Amask) >> f->Ashift) << f->Aloss : 255u};
}

Uint32 narrow(const Rgba& c, const SDL_PixelFormat* f) {
    return mapRGBA(f, (Uint8)c.r, (Uint8)c.g, (Uint8)c.b, (Uint8)c.a);
}

// The desktop's translucent blend of one channel: d + ((s - d) * alpha + 255) / 256, rounded down.
inline unsigned blend8(unsigned s, unsigned d, unsigned alpha) {
    return (unsigned)((int)d + ((((int)s - (int)d) * (int)alpha + 255) >> 8));
}

// A 5-6-5 pixel spread out as 0000 0ggg ggg0 0000 rrrr r000 000b bbbb, so that the three channels blend
// in one multiplication with a 5-bit alpha.
inline Uint32 spread(Uint32 p) { return (p | p << 16) & 0x07E0F81F; }
inline Uint16 gather(Uint32 d) { return (Uint16)((d & 0x07E0F81F) | (d & 0x07E0F81F) >> 16); }
inline Uint16 blend5(Uint32 s, Uint16 dst, unsigned alpha5) {
    Uint32 d = spread(dst);
    d += (s - d) * alpha5 >> 5;
    return gather(d);
}

Uint8* at(const SDL_Surface* s, int x, int y) {
    return (Uint8*)s->pixels + (size_t)y * s->pitch + (size_t)x * s->format->BytesPerPixel;
}

// Everything a blit can be, a pixel at a time: the rule the quick loops below follow.
void blitAnyPixel(Uint32 p, const SDL_Surface* src, const Look& look, SDL_Surface* dst, int x, int y) {
    const SDL_PixelFormat* sf = src->format;
    const SDL_PixelFormat* df = dst->format;
    if (look.alphaOn && sf->Amask != 0) {
        const Rgba s = widen(p, sf);
        if (s.a == 0) return;
        Rgba d = widen(readPixel(dst, x, y), df);
        d.r = blend8(s.r, d.r, s.a);
        d.g = blend8(s.g, d.g, s.a);
        d.b = blend8(s.b, d.b, s.a);
        writePixel(dst, x, y, narrow(d, df));
        return;
    }
    if (look.keyed && (p & ~sf->Amask) == (look.key & ~sf->Amask)) return;
    if (look.alphaOn && look.alpha != 255) {
        const Rgba s = widen(p, sf);
        Rgba d = widen(readPixel(dst, x, y), df);
        d.r = blend8(s.r, d.r, look.alpha);
        d.g = blend8(s.g, d.g, look.alpha);
        d.b = blend8(s.b, d.b, look.alpha);
        writePixel(dst, x, y, narrow(d, df));
        return;
    }
    writePixel(dst, x, y, sameFormat(sf, df) ? p : narrow(widen(p, sf), df));
}

// Both pictures in 5-6-5: the map, the creatures, the hero and the status line.
void blit565(const SDL_Surface* src, const Look& look, int sx, int sy, int w, int h, SDL_Surface* dst, int dx,
             int dy) {
    const bool translucent = look.alphaOn && look.alpha != 255;
    const Uint16 key = (Uint16)look.key;
    for (int row = 0; row < h; ++row) {
        const Uint16* in = (const Uint16*)at(src, sx, sy + row);
        Uint16* out = (Uint16*)at(dst, dx, dy + row);
        if (!translucent && !look.keyed) {
            std::memmove(out, in, (size_t)w * 2);
        } else if (!translucent) {
            for (int c = 0; c < w; ++c)
                if (in[c] != key) out[c] = in[c];
        } else if (look.keyed) {
            // A see-through creature: SDL blends keyed pictures with the full 8-bit alpha.
            for (int c = 0; c < w; ++c) {
                if (in[c] == key) continue;
                const unsigned s = in[c], d = out[c];
                const unsigned r = blend8((s >> 8) & 0xF8, (d >> 8) & 0xF8, look.alpha);
                const unsigned g = blend8((s >> 3) & 0xFC, (d >> 3) & 0xFC, look.alpha);
                const unsigned b = blend8((s << 3) & 0xF8, (d << 3) & 0xF8, look.alpha);
                out[c] = (Uint16)((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
            }
        } else if (look.alpha == 128) {
            // Half and half, the low bit of each channel dropped and carried as SDL does.
            for (int c = 0; c < w; ++c) {
                const unsigned s = in[c], d = out[c];
                out[c] = (Uint16)((((s & 0xF7DE) + (d & 0xF7DE)) >> 1) + (s & d & 0x0821));
            }
        } else {
            const unsigned alpha5 = (unsigned)look.alpha >> 3;
            for (int c = 0; c < w; ++c) out[c] = blend5(spread(in[c]), out[c], alpha5);
        }
    }
}

// The fonts: 32-bit pictures with their own alpha, on 5-6-5 (a 5-bit alpha, as SDL's blit for this pair).
void blitARGBto565(const SDL_Surface* src, int sx, int sy, int w, int h, SDL_Surface* dst, int dx, int dy) {
    for (int row = 0; row < h; ++row) {
        const Uint32* in = (const Uint32*)at(src, sx, sy + row);
        Uint16* out = (Uint16*)at(dst, dx, dy + row);
        for (int c = 0; c < w; ++c) {
            const Uint32 s = in[c];
            const unsigned alpha5 = s >> 27;
            if (alpha5 == 31) {
                out[c] = (Uint16)((s >> 8 & 0xF800) + (s >> 5 & 0x07E0) + (s >> 3 & 0x001F));
            } else if (alpha5 != 0) {
                const Uint32 spreadS = ((s & 0xFC00) << 11) + (s >> 8 & 0xF800) + (s >> 3 & 0x001F);
                out[c] = blend5(spreadS, out[c], alpha5);
            }
        }
    }
}

// A 32-bit picture drawn without blending on 5-6-5 (the letters of the menus and pages), each channel cut to
// its top bits as SDL's own conversion does; a keyed picture skips its key colour, whatever the alpha byte.
bool is8BitChannels(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 4 && f->palette == nullptr && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0;
}

void blit32to565(const SDL_Surface* src, const Look& look, int sx, int sy, int w, int h, SDL_Surface* dst,
                 int dx, int dy) {
    const SDL_PixelFormat* f = src->format;
    const unsigned rs = f->Rshift, gs = f->Gshift, bs = f->Bshift;
    const Uint32 colour = ~f->Amask, key = look.key & colour;
    for (int row = 0; row < h; ++row) {
        const Uint32* in = (const Uint32*)at(src, sx, sy + row);
        Uint16* out = (Uint16*)at(dst, dx, dy + row);
        for (int c = 0; c < w; ++c) {
            const Uint32 p = in[c];
            if (look.keyed && (p & colour) == key) continue;
            out[c] = (Uint16)(((p >> rs) & 0xF8) << 8 | ((p >> gs) & 0xFC) << 3 | ((p >> bs) & 0xFF) >> 3);
        }
    }
}

void plot(SDL_Surface* s, int x, int y, Uint32 colour) { box(s, x, y, x, y, colour); }

}  // namespace

Uint32 mapRGBA(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    return (Uint32)(r >> f->Rloss) << f->Rshift | (Uint32)(g >> f->Gloss) << f->Gshift |
           (Uint32)(b >> f->Bloss) << f->Bshift | ((Uint32)(a >> f->Aloss) << f->Ashift & f->Amask);
}

void getRGBA(Uint32 pixel, const SDL_PixelFormat* f, Uint8* r, Uint8* g, Uint8* b, Uint8* a) {
    auto channel = [pixel](Uint32 mask, int shift, int loss) {
        const unsigned v = (pixel & mask) >> shift;
        return (Uint8)((v << loss) + (v >> (8 - 2 * loss)));
    };
    if (f->palette != nullptr) {
        const SDL_Color& c = f->palette->colors[pixel & 0xFF];
        *r = c.r, *g = c.g, *b = c.b, *a = 255;
        return;
    }
    *r = channel(f->Rmask, f->Rshift, f->Rloss);
    *g = channel(f->Gmask, f->Gshift, f->Gloss);
    *b = channel(f->Bmask, f->Bshift, f->Bloss);
    *a = f->Amask ? channel(f->Amask, f->Ashift, f->Aloss) : 255;
}

Uint32 readPixel(const SDL_Surface* s, int x, int y) {
    const Uint8* p = at(s, x, y);
    switch (s->format->BytesPerPixel) {
        case 1:
            return *p;
        case 2:
            return *(const Uint16*)p;
        case 3:
            return p[0] | p[1] << 8 | p[2] << 16;
        default:
            return *(const Uint32*)p;
    }
}

void writePixel(SDL_Surface* s, int x, int y, Uint32 pixel) {
    Uint8* p = at(s, x, y);
    switch (s->format->BytesPerPixel) {
        case 1:
            *p = (Uint8)pixel;
            break;
        case 2:
            *(Uint16*)p = (Uint16)pixel;
            break;
        case 3:
            p[0] = (Uint8)pixel, p[1] = (Uint8)(pixel >> 8), p[2] = (Uint8)(pixel >> 16);
            break;
        default:
            *(Uint32*)p = pixel;
            break;
    }
}

void fill(SDL_Surface* s, int x, int y, int w, int h, Uint32 pixel) {
    if (w <= 0 || h <= 0) return;
    if (s->format->BytesPerPixel == 2) {
        // Four pixels a store where the row allows (the whole picture is cleared every frame).
        const Uint64 four = (Uint64)(pixel & 0xFFFF) * 0x0001000100010001ull;
        for (int row = 0; row < h; ++row) {
            Uint16* p = (Uint16*)at(s, x, y + row);
            int c = 0;
            for (; c < w && ((uintptr_t)(p + c) & 7) != 0; ++c) p[c] = (Uint16)pixel;
            for (; c + 4 <= w; c += 4) std::memcpy(p + c, &four, 8);
            for (; c < w; ++c) p[c] = (Uint16)pixel;
        }
        return;
    }
    for (int row = 0; row < h; ++row)
        for (int c = 0; c < w; ++c) writePixel(s, x + c, y + row, pixel);
}

void blit(const SDL_Surface* src, const Look& look, int sx, int sy, int w, int h, SDL_Surface* dst, int dx,
          int dy) {
    if (w <= 0 || h <= 0) return;
    const SDL_PixelFormat* sf = src->format;
    const SDL_PixelFormat* df = dst->format;
    if (is565(sf) && is565(df)) return blit565(src, look, sx, sy, w, h, dst, dx, dy);
    if (look.alphaOn && isARGB(sf) && is565(df)) return blitARGBto565(src, sx, sy, w, h, dst, dx, dy);
    const bool blends = look.alphaOn && (sf->Amask != 0 || look.alpha != 255);
    if (!blends && is8BitChannels(sf) && is565(df)) return blit32to565(src, look, sx, sy, w, h, dst, dx, dy);
    if (!look.keyed && !look.alphaOn && sameFormat(sf, df)) {
        for (int row = 0; row < h; ++row)
            std::memmove(at(dst, dx, dy + row), at(src, sx, sy + row), (size_t)w * sf->BytesPerPixel);
        return;
    }
    for (int row = 0; row < h; ++row)
        for (int c = 0; c < w; ++c)
            blitAnyPixel(readPixel(src, sx + c, sy + row), src, look, dst, dx + c, dy + row);
}

void box(SDL_Surface* s, int x1, int y1, int x2, int y2, Uint32 colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const SDL_Rect& clip = s->clip_rect;
    x1 = std::max(x1, (int)clip.x);
    y1 = std::max(y1, (int)clip.y);
    x2 = std::min(x2, (int)clip.x + (int)clip.w - 1);
    y2 = std::min(y2, (int)clip.y + (int)clip.h - 1);
    if (x1 > x2 || y1 > y2) return;
    const SDL_PixelFormat* f = s->format;
    const Uint8 r = colour >> 24, g = colour >> 16, b = colour >> 8, a = colour & 0xFF;
    const Uint32 pixel = mapRGBA(f, r, g, b, a);
    if (a == 255) return fill(s, x1, y1, x2 - x1 + 1, y2 - y1 + 1, pixel);
    // SDL_gfx blends each channel within its place in the pixel: d + ((c - d) * alpha >> 8), masked.
    auto mix = [&](Uint32 d, Uint32 mask) {
        const long long dc = d & mask, cc = pixel & mask;
        return (Uint32)((dc + (((cc - dc) * a) >> 8)) & mask);
    };
    if (f->BytesPerPixel == 2) {
        for (int y = y1; y <= y2; ++y) {
            Uint16* row = (Uint16*)at(s, 0, y);
            for (int x = x1; x <= x2; ++x) {
                const Uint32 d = row[x];
                row[x] = (Uint16)(mix(d, f->Rmask) | mix(d, f->Gmask) | mix(d, f->Bmask) | (d & f->Amask));
            }
        }
        return;
    }
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const Uint32 d = readPixel(s, x, y);
            writePixel(s, x, y, mix(d, f->Rmask) | mix(d, f->Gmask) | mix(d, f->Bmask) | (d & f->Amask));
        }
    }
}

void rectangle(SDL_Surface* s, int x1, int y1, int x2, int y2, Uint32 colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    box(s, x1, y1, x2, y1, colour);
    if (y2 != y1) box(s, x1, y2, x2, y2, colour);
    if (y2 - y1 > 1) {
        box(s, x1, y1 + 1, x1, y2 - 1, colour);
        if (x2 != x1) box(s, x2, y1 + 1, x2, y2 - 1, colour);
    }
}

// A line's ends brought inside the clip rectangle one edge at a time, the far end first when only it is
// outside, along the line's slope in single precision; false when nothing of it is inside.
bool clipLine(const SDL_Rect& clip, int& x1, int& y1, int& x2, int& y2) {
    const int left = clip.x, right = clip.x + clip.w - 1, top = clip.y, bottom = clip.y + clip.h - 1;
    auto code = [&](int x, int y) {
        return (x < left) | (x > right) << 1 | (y < top) << 2 | (y > bottom) << 3;
    };
    for (;;) {
        int c1 = code(x1, y1), c2 = code(x2, y2);
        if ((c1 | c2) == 0) return true;
        if (c1 & c2) return false;
        if (c1 == 0) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            std::swap(c1, c2);
        }
        const float m = x2 != x1 ? (float)(y2 - y1) / (float)(x2 - x1) : 1.0f;
        if (c1 & 1) {
            y1 += (Sint16)((left - x1) * m);
            x1 = left;
        } else if (c1 & 2) {
            y1 += (Sint16)((right - x1) * m);
            x1 = right;
        } else if (c1 & 8) {
            if (x2 != x1) x1 += (Sint16)((bottom - y1) / m);
            y1 = bottom;
        } else {
            if (x2 != x1) x1 += (Sint16)((top - y1) / m);
            y1 = top;
        }
    }
}

void line(SDL_Surface* s, int x1, int y1, int x2, int y2, Uint32 colour) {
    if (x1 == x2 || y1 == y2) return box(s, x1, y1, x2, y2, colour);
    if (!clipLine(s->clip_rect, x1, y1, x2, y2)) return;
    // Along the longer axis a pixel a step; the shorter one steps when its share, counted over both lengths
    // plus one, reaches the longer.
    const int stepX = x2 >= x1 ? 1 : -1, stepY = y2 >= y1 ? 1 : -1;
    int along = (x2 - x1) * stepX + 1, across = (y2 - y1) * stepY + 1;
    const bool steep = along < across;
    if (steep) std::swap(along, across);
    int x = x1, y = y1, share = 0;
    for (int i = 0; i < along; ++i) {
        plot(s, x, y, colour);
        share += across;
        if (steep)
            y += stepY;
        else
            x += stepX;
        if (share >= along) {
            share -= along;
            if (steep)
                x += stepX;
            else
                y += stepY;
        }
    }
}

// Row by row: the ellipse's half-width on each row, rounded; an outline joins each row's ends to the next
// row's, so that steep parts leave no gaps.
void ellipse(SDL_Surface* s, int x, int y, int rx, int ry, Uint32 colour, bool filled) {
    if (rx < 0 || ry < 0) return;
    auto half = [rx, ry](int dy) {
        if (ry == 0) return rx;
        return (int)std::lround((double)rx * std::sqrt(1.0 - (double)dy * dy / ((double)ry * ry)));
    };
    for (int dy = -ry; dy <= ry; ++dy) {
        const int w = half(dy);
        if (filled) {
            box(s, x - w, y + dy, x + w, y + dy, colour);
            continue;
        }
        // The next row towards the middle is wider: this row's outline reaches out to just inside it.
        const int inner = dy == 0 ? w : std::max(w, half(dy < 0 ? dy + 1 : dy - 1) - 1);
        box(s, x - inner, y + dy, x - w, y + dy, colour);
        box(s, x + w, y + dy, x + inner, y + dy, colour);
    }
}

}  // namespace qvsoft
