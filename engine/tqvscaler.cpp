// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvscaler.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Any palette makes two formats differ, so only direct-colour formats with equal depth and equal
// masks match.
bool sameFormat(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
    return a.BitsPerPixel == b.BitsPerPixel && a.BytesPerPixel == b.BytesPerPixel && a.Rmask == b.Rmask &&
           a.Gmask == b.Gmask && a.Bmask == b.Bmask && a.Amask == b.Amask && a.palette == nullptr &&
           b.palette == nullptr;
}

// Three-byte pixels are put together byte by byte in the machine's byte order; the other widths
// are read as one integer.
Uint32 readPixel(const Uint8* p, int bytes) {
    switch (bytes) {
        case 1:
            return *p;
        case 2:
            return *(const Uint16*)p;
        case 3:
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
            return p[0] | p[1] << 8 | p[2] << 16;
#else
            return p[0] << 16 | p[1] << 8 | p[2];
#endif
        default:
            return *(const Uint32*)p;
    }
}

// The inverse of readPixel: a 3-byte value is split into bytes in the same order, and the top byte
// of v is dropped.
void writePixel(Uint8* p, int bytes, Uint32 v) {
    switch (bytes) {
        case 1:
            *p = (Uint8)v;
            break;
        case 2:
            *(Uint16*)p = (Uint16)v;
            break;
        case 3:
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
            p[0] = (Uint8)v, p[1] = (Uint8)(v >> 8), p[2] = (Uint8)(v >> 16);
#else
            p[0] = (Uint8)(v >> 16), p[1] = (Uint8)(v >> 8), p[2] = (Uint8)v;
#endif
            break;
        default:
            *(Uint32*)p = v;
            break;
    }
}

}  // namespace

void TQVScaler::setup(const SDL_PixelFormat* picture, SDL_Surface* display, int scale, int x, int y) {
    // Scales below 1 become 1 and negative offsets become 0, so draw never divides by zero or
    // writes left of or above the display.
    ii_scale = std::max(1, scale);
    ii_x = std::max(0, x);
    ii_y = std::max(0, y);
    io_displaySurface = display;
    ib_copyRows = picture->BytesPerPixel == 2 && sameFormat(*picture, *display->format);
    // The table depends only on the two formats: a new mode of the same depth keeps it.
    const bool sameTable =
        ia_table != nullptr && sameFormat(io_picture, *picture) && sameFormat(io_display, *display->format);
    // The palette pointers are cleared in the stored copies because sameFormat rejects any
    // palette; otherwise the copies could never match on the next setup or in isReadyFor.
    io_picture = *picture;
    io_display = *display->format;
    io_picture.palette = io_display.palette = nullptr;
    // Pictures that are not 16 bits need no table, because drawAnyDepth converts their pixels one
    // by one.
    if (sameTable || picture->BytesPerPixel != 2) return;
    // Every entry is written below: no need to clear it first.
    if (ia_table == nullptr) ia_table.reset(new Uint32[65536]);
    Uint32* table = ia_table.get();
    SDL_PixelFormat* in = const_cast<SDL_PixelFormat*>(picture);
    // A paletted display must map each colour among its entries, which cannot be split by channel,
    // so all 65,536 colours are mapped whole.
    if (display->format->palette != nullptr) {
        for (Uint32 p = 0; p < 65536; ++p) {
            Uint8 r, g, b;
            SDL_GetRGB(p, in, &r, &g, &b);
            table[p] = SDL_MapRGB(display->format, r, g, b);
        }
        return;
    }
    // Without a palette SDL maps each channel on its own (its bits shifted into place, the alpha mask added):
    // a table per channel of the picture, then one OR a colour, gives SDL's very pixels in a tenth of the
    // time (the whole table cost the first frame of every mode some 6 million instructions).
    const Uint32 masks[3] = {in->Rmask, in->Gmask, in->Bmask};
    const Uint8 shifts[3] = {in->Rshift, in->Gshift, in->Bshift};
    std::vector<Uint32> channel[3];
    for (int c = 0; c < 3; ++c) {
        // This is the highest value the channel holds: 5-6-5 green has mask 0x07E0 and shift 5, so
        // levels is 63 and the channel has 64 entries.
        const Uint32 levels = masks[c] >> shifts[c];
        channel[c].resize(levels + 1);
        for (Uint32 v = 0; v <= levels; ++v) {
            Uint8 rgb[3];
            SDL_GetRGB(v << shifts[c], in, &rgb[0], &rgb[1], &rgb[2]);
            channel[c][v] =
                SDL_MapRGB(display->format, c == 0 ? rgb[0] : 0, c == 1 ? rgb[1] : 0, c == 2 ? rgb[2] : 0);
        }
    }
    auto mapped = [&](Uint32 p, int c) { return channel[c][(p & masks[c]) >> shifts[c]]; };
    // The channel in the lowest bits (blue in 5-6-5) runs fastest through the table: the other two are
    // looked up once per run of it.
    int low = -1;
    for (int c = 0; c < 3; ++c)
        if (shifts[c] == 0 && masks[c] != 0 && (masks[c] & (masks[c] + 1)) == 0) low = c;
    if (low < 0) {
        for (Uint32 p = 0; p < 65536; ++p) table[p] = mapped(p, 0) | mapped(p, 1) | mapped(p, 2);
        return;
    }
    // For a 5-bit low channel the run is 32, which gives 2048 runs, each with two lookups for the
    // other channels and 32 entries taken from lowColours.
    const Uint32 run = masks[low] + 1;
    const Uint32* lowColours = channel[low].data();
    for (Uint32 p = 0; p < 65536; p += run) {
        Uint32 others = 0;
        for (int c = 0; c < 3; ++c)
            if (c != low) others |= mapped(p, c);
        // Each p + v differs from p only in the low channel, whose value is v; the bound stops a
        // run at the table's end.
        for (Uint32 v = 0; v < run && p + v < 65536; ++v) table[p + v] = others | lowColours[v];
    }
}

bool TQVScaler::isReadyFor(const SDL_PixelFormat* picture, const SDL_Surface* display) const {
    // The surface pointer must be the one given to setup, and the display's depth and colour masks
    // must equal those stored then.
    return display != nullptr && display == io_displaySurface && sameFormat(io_picture, *picture) &&
           io_display.BitsPerPixel == display->format->BitsPerPixel &&
           io_display.Rmask == display->format->Rmask && io_display.Gmask == display->format->Gmask &&
           io_display.Bmask == display->format->Bmask;
}

// Only the surface pointer is cleared, so isReadyFor fails until setup runs again; the table and
// the stored formats stay.
void TQVScaler::reset() { io_displaySurface = nullptr; }

void TQVScaler::draw(const SDL_Surface* picture, SDL_Surface* display) const {
    const int s = ii_scale;
    // Only whole enlarged pixels that fit are drawn: a display 640 wide at x = 0 and scale 3 takes
    // 640 / 3 = 213 columns of a 320-wide picture.
    const int cols = std::min(picture->w, (display->w - ii_x) / s);
    const int rows = std::min(picture->h, (display->h - ii_y) / s);
    if (cols <= 0 || rows <= 0) return;
    if (ib_copyRows && s == 1) {
        // A display of the picture's own format at its own size: the rows as they are.
        const size_t rowBytes = (size_t)cols * 2;
        Uint8* out = (Uint8*)display->pixels + (size_t)ii_y * display->pitch + (size_t)ii_x * 2;
        for (int y = 0; y < rows; ++y, out += display->pitch)
            std::memcpy(out, (const Uint8*)picture->pixels + (size_t)y * picture->pitch, rowBytes);
        return;
    }
    // Other depths, or a 16-bit picture before any table exists, go through the per-pixel
    // conversion.
    if (picture->format->BytesPerPixel != 2 || ia_table == nullptr) {
        drawAnyDepth(picture, display, cols, rows);
        return;
    }
    // Each table entry is already in the display's format and is cut to the display's pixel width;
    // 3-byte displays need byte writes.
    switch (display->format->BytesPerPixel) {
        case 1:
            drawRows<Uint8>(picture, display, cols, rows);
            break;
        case 2:
            drawRows<Uint16>(picture, display, cols, rows);
            break;
        case 3:
            drawRows3(picture, display, cols, rows);
            break;
        default:
            drawRows<Uint32>(picture, display, cols, rows);
            break;
    }
}

template <typename Pixel>
void TQVScaler::drawRows(const SDL_Surface* picture, SDL_Surface* display, int cols, int rows) const {
    const int s = ii_scale;
    const Uint32* table = ia_table.get();
    const size_t rowBytes = (size_t)cols * s * sizeof(Pixel);
    Uint8* out = (Uint8*)display->pixels + (size_t)ii_y * display->pitch + (size_t)ii_x * sizeof(Pixel);
    for (int y = 0; y < rows; ++y) {
        const Uint16* in = (const Uint16*)((const Uint8*)picture->pixels + (size_t)y * picture->pitch);
        Pixel* o = (Pixel*)out;
        if (s == 1) {
            for (int x = 0; x < cols; ++x) o[x] = (Pixel)table[in[x]];
        } else {
            for (int x = 0; x < cols; ++x, o += s) {
                const Pixel c = (Pixel)table[in[x]];
                for (int k = 0; k < s; ++k) o[k] = c;
            }
        }
        const Uint8* first = out;
        out += display->pitch;
        // After this loop, out points s rows below the row just drawn, where the next picture row
        // starts.
        for (int k = 1; k < s; ++k, out += display->pitch) std::memcpy(out, first, rowBytes);
    }
}

// Three-byte pixels have no integer type to store through, so each copy is written byte by byte
// through writePixel.
void TQVScaler::drawRows3(const SDL_Surface* picture, SDL_Surface* display, int cols, int rows) const {
    const int s = ii_scale;
    const size_t rowBytes = (size_t)cols * s * 3;
    Uint8* out = (Uint8*)display->pixels + (size_t)ii_y * display->pitch + (size_t)ii_x * 3;
    for (int y = 0; y < rows; ++y) {
        const Uint16* in = (const Uint16*)((const Uint8*)picture->pixels + (size_t)y * picture->pitch);
        Uint8* o = out;
        for (int x = 0; x < cols; ++x) {
            const Uint32 c = ia_table[in[x]];
            for (int k = 0; k < s; ++k, o += 3) writePixel(o, 3, c);
        }
        const Uint8* first = out;
        out += display->pitch;
        for (int k = 1; k < s; ++k, out += display->pitch) std::memcpy(out, first, rowBytes);
    }
}

// Pictures of other depths than 16 bits: each pixel read, converted and written on its own.
void TQVScaler::drawAnyDepth(const SDL_Surface* picture, SDL_Surface* display, int cols, int rows) const {
    const int s = ii_scale;
    const int inBytes = picture->format->BytesPerPixel, outBytes = display->format->BytesPerPixel;
    // This is compared on setup's stored copies, whose palettes are null; when they match, raw
    // pixel values pass through unconverted.
    const bool same = sameFormat(io_picture, io_display);
    const size_t rowBytes = (size_t)cols * s * outBytes;
    Uint8* out = (Uint8*)display->pixels + (size_t)ii_y * display->pitch + (size_t)ii_x * outBytes;
    for (int y = 0; y < rows; ++y) {
        const Uint8* in = (const Uint8*)picture->pixels + (size_t)y * picture->pitch;
        Uint8* o = out;
        for (int x = 0; x < cols; ++x) {
            Uint32 c = readPixel(in + (size_t)x * inBytes, inBytes);
            // Pixels in differing formats go through RGB: SDL decodes the picture's pixel and
            // encodes it for the display, without the table.
            if (!same) {
                Uint8 r, g, b;
                SDL_GetRGB(c, picture->format, &r, &g, &b);
                c = SDL_MapRGB(display->format, r, g, b);
            }
            for (int k = 0; k < s; ++k, o += outBytes) writePixel(o, outBytes, c);
        }
        const Uint8* first = out;
        out += display->pitch;
        for (int k = 1; k < s; ++k, out += display->pitch) std::memcpy(out, first, rowBytes);
    }
}

void TQVScaler::fillBorders(SDL_Surface* display, int width, int height) const {
    // The enlarged picture's size is cut to the part inside the display; it can come out negative
    // once the offset passes the display's edge, hence the max(0, ...) below.
    const int w = std::min(width * ii_scale, display->w - ii_x);
    const int h = std::min(height * ii_scale, display->h - ii_y);
    // Top and bottom strips span the whole width, left and right only the picture's band: a 320 x
    // 240 picture at scale 2 and (80, 60) on 800 x 600 leaves top 800 x 60, left 80 x 480, right
    // 80 x 480 at x = 720, and bottom 800 x 60 at y = 540.
    SDL_Rect top = {0, 0, (Uint16)display->w, (Uint16)ii_y};
    SDL_Rect left = {0, (Sint16)ii_y, (Uint16)ii_x, (Uint16)std::max(0, h)};
    SDL_Rect right = {(Sint16)(ii_x + w), (Sint16)ii_y, (Uint16)std::max(0, display->w - ii_x - w),
                      (Uint16)std::max(0, h)};
    SDL_Rect bottom = {0, (Sint16)(ii_y + h), (Uint16)display->w, (Uint16)std::max(0, display->h - ii_y - h)};
    const Uint32 black = SDL_MapRGB(display->format, 0, 0, 0);
    for (SDL_Rect* r : {&top, &left, &right, &bottom})
        if (r->w > 0 && r->h > 0) SDL_FillRect(display, r, black);
}
