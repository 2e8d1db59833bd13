// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvbitmap.h"

#include <SDL_gfxPrimitives.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "tqvfilecheck.h"
#include "tqvgame.h"
#include "tqvrectangle.h"
#include "tqvsurfaces.h"

QV_DEFINE_CLASS(TQVBitmap);

namespace {

// Colours are 0xRRGGBBAA, so red is the top byte and alphaOf the bottom one; for 0x11223344, red
// gives 0x11 and alphaOf gives 0x44.
Uint8 red(unsigned c) { return (c >> 24) & 0xFF; }
Uint8 green(unsigned c) { return (c >> 16) & 0xFF; }
Uint8 blue(unsigned c) { return (c >> 8) & 0xFF; }
Uint8 alphaOf(unsigned c) { return c & 0xFF; }

// A raw pixel of the surface as 0xRRGGBBFF.
unsigned toColour(Uint32 pixel, SDL_PixelFormat* format) {
    Uint8 r, g, b;
    SDL_GetRGB(pixel, format, &r, &g, &b);
    // SDL_GetRGB widens each channel to 8 bits, and the alpha byte is always 0xFF, so no colour
    // read through here ends in any other alpha.
    return (unsigned)r << 24 | (unsigned)g << 16 | (unsigned)b << 8 | 0xFF;
}

// Both tests are needed: a surface of 8 bits or fewer counts as palettised only if SDL gave it a
// palette.
bool isPalettised(SDL_Surface* s) { return s->format->BitsPerPixel <= 8 && s->format->palette != nullptr; }

// The format of the picture the game draws into, when it is not the display's own: the desktop's window keeps
// the display's depth while the game draws in 16 bits. Pictures are made ready for the game's picture, or
// every blit onto it would convert them back. Null when the two are the same (the consoles) or not set up.
SDL_PixelFormat* pictureFormatApartFromDisplay() {
    SDL_Surface* picture = TQVGame::ScreenSurf;
    SDL_Surface* display = SDL_GetVideoSurface();
    // Same surface object or either one missing: there is no second format to convert for.
    if (picture == nullptr || display == nullptr || picture == display) return nullptr;
    const SDL_PixelFormat* p = picture->format;
    const SDL_PixelFormat* d = display->format;
    // Depth and all four masks must match; a 32-bit display over a 16-bit game picture differs in
    // depth, so the picture's format is returned.
    const bool same = p->BitsPerPixel == d->BitsPerPixel && p->Rmask == d->Rmask && p->Gmask == d->Gmask &&
                      p->Bmask == d->Bmask && p->Amask == d->Amask;
    return same ? nullptr : picture->format;
}

// What SDL_DisplayFormat makes, for the game's picture instead of the display.
SDL_Surface* convertForPicture(SDL_Surface* s, SDL_PixelFormat* picture) {
    // A software surface that keeps the source's key, alpha and run-length flags, so the converted
    // picture draws as the original did.
    return SDL_ConvertSurface(s, picture,
                              SDL_SWSURFACE | (s->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCELOK)));
}

// What SDL_DisplayFormatAlpha makes, for the game's picture instead of the display: 32 bits with alpha, red
// and blue in the picture's order.
SDL_Surface* convertWithAlphaForPicture(SDL_Surface* s, SDL_PixelFormat* picture) {
    // The defaults put red high and blue low, with alpha in the top byte; the swap mirrors a
    // picture whose blue sits high, e.g. 16 bits with Rmask 0x1F and Bmask 0xF800 gives r 0xFF and
    // b 0xFF0000.
    Uint32 r = 0x00FF0000, b = 0x000000FF;
    const bool blueHigh2 = picture->BytesPerPixel == 2 && picture->Rmask == 0x1F &&
                           (picture->Bmask == 0xF800 || picture->Bmask == 0x7C00);
    const bool blueHigh4 =
        picture->BytesPerPixel >= 3 && picture->Rmask == 0xFF && picture->Bmask == 0xFF0000;
    if (blueHigh2 || blueHigh4) std::swap(r, b);
    // A 1x1 surface exists only to carry the wanted pixel format into SDL_ConvertSurface, and it
    // is freed once the conversion is done.
    SDL_Surface* model = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, r, 0x0000FF00, b, 0xFF000000);
    if (model == nullptr) return nullptr;
    SDL_Surface* converted =
        SDL_ConvertSurface(s, model->format, SDL_SWSURFACE | (s->flags & (SDL_SRCALPHA | SDL_RLEACCELOK)));
    SDL_FreeSurface(model);
    return converted;
}

}  // namespace

// The bitmap frees the surface on deletion exactly when it is not shared.
TQVBitmap::TQVBitmap(SDL_Surface* surface, bool shared) : io_surface(nullptr), ib_ownsSurface(!shared) {
    pf_takeSurface(surface);
}

void TQVBitmap::pf_takeSurface(SDL_Surface* surface) {
    // The cache is reset to unkeyed and opaque first, so a null surface leaves consistent values;
    // a real surface then fills the four fields through qvSurfaceKeyAndAlpha.
    io_surface = surface;
    ib_keyed = false;
    ii_keyPixel = 0;
    ib_alphaOn = false;
    ii_alpha = SDL_ALPHA_OPAQUE;
    if (surface != nullptr) qvSurfaceKeyAndAlpha(surface, ib_keyed, ii_keyPixel, ib_alphaOn, ii_alpha);
}

void TQVBitmap::pf_applyKey(Uint32 pixel, Uint32 flags) {
    // The cached key is set together with the surface so later reads need not consult the surface
    // format; without SDL_SRCCOLORKEY the stored pixel is 0.
    ib_keyed = (flags & SDL_SRCCOLORKEY) != 0;
    ii_keyPixel = ib_keyed ? pixel : 0;
    SDL_SetColorKey(io_surface, flags, pixel);
}

void TQVBitmap::pf_applyAlpha(bool on, int alpha) {
    ib_alphaOn = on;
    // Only the low 8 bits are kept, so 300 becomes 44; with alpha off the cache reads 255 whatever
    // value was passed.
    ii_alpha = on ? (alpha & 0xFF) : SDL_ALPHA_OPAQUE;
    SDL_SetAlpha(io_surface, on ? SDL_SRCALPHA : 0, (Uint8)(alpha & 0xFF));
}

TQVBitmap::~TQVBitmap() {
    // A shared or absent surface is left to its owner.
    if (ib_ownsSurface && io_surface != nullptr) SDL_FreeSurface(io_surface);
}

TQVBitmap* TQVBitmap::create(int w, int h, int depth) {
    // Zero masks let SDL choose its default layout for the depth.
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, depth, 0, 0, 0, 0);
    return s ? new TQVBitmap(s, false) : nullptr;
}

TQVBitmap* TQVBitmap::create(int w, int h, bool hardware) {
    // The game's picture comes before the display, so a new bitmap matches the surface that
    // drawing goes into.
    SDL_Surface* display = TQVGame::ScreenSurf ? TQVGame::ScreenSurf : SDL_GetVideoSurface();
    if (display == nullptr) return nullptr;
    SDL_PixelFormat* f = display->format;
    SDL_Surface* s = SDL_CreateRGBSurface(hardware ? SDL_HWSURFACE : SDL_SWSURFACE, w, h, f->BitsPerPixel,
                                          f->Rmask, f->Gmask, f->Bmask, f->Amask);
    return s ? new TQVBitmap(s, false) : nullptr;
}

TQVBitmap* TQVBitmap::create(TQVBitmap* source) {
    if (source == nullptr) return nullptr;
    SDL_Surface* src = source->io_surface;
    SDL_PixelFormat* f = src->format;
    // Same flags, size and format as the source, but no pixels are copied; only the palette is
    // brought over below, so the result starts blank.
    SDL_Surface* s = SDL_CreateRGBSurface(src->flags, src->w, src->h, f->BitsPerPixel, f->Rmask, f->Gmask,
                                          f->Bmask, f->Amask);
    if (s == nullptr) return nullptr;
    TQVBitmap* result = new TQVBitmap(s, false);
    result->copyPalette(source);
    return result;
}

TQVBitmap* TQVBitmap::create(TQVBitmap* parent, int x, int y, int w, int h) {
    if (parent == nullptr) return nullptr;
    SDL_Surface* p = parent->io_surface;
    // The whole rectangle must lie inside the parent: a view reaching past it would read foreign memory.
    if (x < 0 || y < 0 || x >= p->w || y >= p->h || w < 0 || h < 0 || (long long)x + w > p->w ||
        (long long)y + h > p->h)
        return nullptr;
    // A picture of its own holding a copy of the rectangle, made the same way on every SDL: the browser's
    // cannot make a surface over another's memory. Rows are copied raw, so no key or alpha gets in the way.
    SDL_PixelFormat* f = p->format;
    SDL_Surface* s =
        SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (s == nullptr) return nullptr;
    // The copied bytes are palette indices, so the new surface needs the parent's colours for them
    // to mean the same.
    if (isPalettised(p) && s->format->palette != nullptr)
        SDL_SetColors(s, f->palette->colors, 0, f->palette->ncolors);
    // An empty rectangle needs no locking and gives an empty picture.
    if (w > 0 && h > 0) {
        // On either lock failure, every lock already taken is released and the new surface freed,
        // so no half-made bitmap escapes.
        if (SDL_LockSurface(p) != 0) {
            SDL_FreeSurface(s);
            return nullptr;
        }
        if (SDL_LockSurface(s) != 0) {
            SDL_UnlockSurface(p);
            SDL_FreeSurface(s);
            return nullptr;
        }
        const int bpp = f->BytesPerPixel;
        // Each row starts at the parent's byte offset; with x 3, y 2, 2 bytes a pixel and pitch
        // 640, row 0 is read from byte 1286, and w*bpp bytes are copied.
        for (int row = 0; row < h; ++row)
            std::memcpy((Uint8*)s->pixels + (size_t)row * s->pitch,
                        (const Uint8*)p->pixels + (size_t)(y + row) * p->pitch + (size_t)x * bpp,
                        (size_t)w * bpp);
        SDL_UnlockSurface(s);
        SDL_UnlockSurface(p);
    }
    return new TQVBitmap(s, false);
}

SDL_Surface* TQVBitmap::loadSurface(const char* path) {
    // A small file can promise a huge picture (a PNG of 12000 pixels a side is 560 KB): the header is read
    // before the decoder makes room for the pixels.
    std::vector<unsigned char> bytes;
    // The size cap applies while the file is read, so an oversized file never reaches the checker
    // or the decoder.
    if (qvReadFile(path, kQVMaxPictureBytes, bytes) != QVRead::OK) return nullptr;
    // A non-null answer from the checker rejects the picture.
    if (qvCheckPicture(bytes.data(), bytes.size()) != nullptr) return nullptr;
    // The checked bytes, not the file again: it may have changed in between.
    return qvDecodePicture(bytes.data(), bytes.size());
}

TQVBitmap* TQVBitmap::loadFromFile(const char* path, bool displayFormat) {
    SDL_Surface* loaded = loadSurface(path);
    if (loaded == nullptr) return nullptr;
    TQVBitmap* result = new TQVBitmap(loaded, false);
    // Alpha-blended files keep a per-pixel alpha format; the rest get a plain one. If a conversion
    // fails the loaded surface stays, still usable.
    if (displayFormat) {
        if (loaded->flags & SDL_SRCALPHA)
            result->makeDisplayCompatibleWithAlpha();
        else
            result->makeDisplayCompatible();
    }
    return result;
}

TQVBitmap* TQVBitmap::clone() {
    // Same format and flags, so the copy has the source's exact pixel layout.
    SDL_Surface* copy = SDL_ConvertSurface(io_surface, io_surface->format, io_surface->flags);
    if (copy == nullptr) return nullptr;
    TQVBitmap* result = new TQVBitmap(copy, false);
    // The conversion carries the key over.
    if (ib_alphaOn) result->pf_applyAlpha(true, ii_alpha);
    return result;
}

TQVBitmap* TQVBitmap::cloneFlipX() { return cloneFlipped(true); }
TQVBitmap* TQVBitmap::cloneFlipY() { return cloneFlipped(false); }

TQVBitmap* TQVBitmap::cloneFlipXY() {
    // Two single flips give both; the intermediate copy is deleted once the second flip exists.
    TQVBitmap* half = cloneFlipX();
    if (half == nullptr) return nullptr;
    TQVBitmap* result = half->cloneFlipY();
    delete half;
    return result;
}

TQVBitmap* TQVBitmap::cloneFlipped(bool alongX) {
    // A blank picture of the same format; the loops below fill it.
    TQVBitmap* result = create(this);
    if (result == nullptr) return nullptr;
    // Saved before the source's alpha is switched off, so it can be restored afterwards.
    const bool hadAlpha = isAlpha();
    const Uint8 savedAlpha = (Uint8)ii_alpha;
    const bool keyed = isTransparent();
    const Uint32 key = ii_keyPixel;
    if (isPalettised(io_surface)) result->copyPalette(this);
    // Pixels the strips leave uncovered (keyed ones) must read as transparent in the copy.
    if (keyed) SDL_FillRect(result->io_surface, nullptr, key);
    // Blit raw pixels, not blended ones.
    if (hadAlpha) SDL_SetAlpha(io_surface, 0, savedAlpha);
    const int w = getWidth(), h = getHeight();
    if (alongX) {
        // Column c lands at w-1-c: with w 4, column 0 goes to 3 and column 3 to 0.
        for (int c = 0; c < w; ++c) result->blitStrip(this, c, 0, 1, h, w - 1 - c, 0);
    } else {
        // Row r lands at h-1-r, the same mirror turned on its side.
        for (int r = 0; r < h; ++r) result->blitStrip(this, 0, r, w, 1, 0, h - 1 - r);
    }
    // The key and its run-length setting carry over.
    if (keyed) result->pf_applyKey(key, SDL_SRCCOLORKEY | (io_surface->flags & SDL_RLEACCEL));
    if (hadAlpha) {
        result->pf_applyAlpha(true, savedAlpha);
        // The source's translucency was only switched off for the copy, and here it is given back.
        SDL_SetAlpha(io_surface, SDL_SRCALPHA, savedAlpha);
    }
    return result;
}

void TQVBitmap::setTransparentColor(unsigned colour, bool runLengths) {
    // The colour is mapped to the nearest pixel value of the surface's format; its alpha byte
    // plays no part.
    pf_applyKey(SDL_MapRGB(io_surface->format, red(colour), green(colour), blue(colour)),
                SDL_SRCCOLORKEY | (runLengths ? SDL_RLEACCEL : 0));
}

// Flags 0 clear the key, and the cached pixel becomes 0.
void TQVBitmap::unsetTransparentColor() { pf_applyKey(0, 0); }

void TQVBitmap::setAlpha(int alpha) { pf_applyAlpha(true, alpha); }

// Translucency off; the cache then reads 255.
void TQVBitmap::disableAlpha() { pf_applyAlpha(false, 0); }

bool TQVBitmap::makeDisplayCompatible() {
    // The picture's own format when it differs from the display, otherwise SDL's display format.
    SDL_PixelFormat* picture = pictureFormatApartFromDisplay();
    SDL_Surface* converted = picture ? convertForPicture(io_surface, picture) : SDL_DisplayFormat(io_surface);
    // On failure the old surface and its settings stay as they were.
    if (converted == nullptr) return false;
    // A shared surface is left to its owner, but the converted one always belongs to this bitmap.
    if (ib_ownsSurface) SDL_FreeSurface(io_surface);
    // Key and alpha are read afresh from the converted surface.
    pf_takeSurface(converted);
    ib_ownsSurface = true;
    return true;
}

bool TQVBitmap::makeDisplayCompatibleWithAlpha() {
    SDL_PixelFormat* picture = pictureFormatApartFromDisplay();
    SDL_Surface* converted =
        picture ? convertWithAlphaForPicture(io_surface, picture) : SDL_DisplayFormatAlpha(io_surface);
    if (converted == nullptr) return false;
    // As in makeDisplayCompatible: only an owned surface is freed, and ownership of the new one is
    // taken.
    if (ib_ownsSurface) SDL_FreeSurface(io_surface);
    pf_takeSurface(converted);
    ib_ownsSurface = true;
    return true;
}

void TQVBitmap::encodeRunLengthsFor(TQVBitmap* target) {
    SDL_Surface* screen = target != nullptr ? target->io_surface : nullptr;
    if (screen == nullptr || getWidth() < 1 || getHeight() < 1) return;
    // At most 4 bytes, the largest pixel, so the saved buffer always fits.
    const int bytes = screen->format->BytesPerPixel;
    Uint8 saved[4] = {0, 0, 0, 0};
    if (SDL_LockSurface(screen) != 0) return;
    std::memcpy(saved, screen->pixels, bytes);
    SDL_UnlockSurface(screen);
    SDL_Rect src = {0, 0, 1, 1};
    SDL_Rect dst = {0, 0, 0, 0};
    // Blitting one pixel to (0,0) makes SDL do its encoding now; the pixel it overwrote is written
    // back below.
    SDL_UpperBlit(io_surface, &src, screen, &dst);
    if (SDL_LockSurface(screen) != 0) return;
    std::memcpy(screen->pixels, saved, bytes);
    SDL_UnlockSurface(screen);
}

bool TQVBitmap::copyPalette(TQVBitmap* source) {
    if (source == nullptr) return false;
    SDL_Surface* src = source->io_surface;
    // Both must be palettised with equal colour counts; otherwise nothing changes and the result
    // is false.
    if (!isPalettised(io_surface) || !isPalettised(src)) return false;
    if (io_surface->format->palette->ncolors != src->format->palette->ncolors) return false;
    SDL_SetColors(io_surface, src->format->palette->colors, 0, src->format->palette->ncolors);
    return true;
}

bool TQVBitmap::saveToFile(const char* path) { return qvSavePicture(io_surface, path); }

bool TQVBitmap::lock() {
    // A surface that does not need locking reports success without any call.
    if (!SDL_MUSTLOCK(io_surface)) return true;
    return SDL_LockSurface(io_surface) == 0;
}

void TQVBitmap::unlock() {
    if (SDL_MUSTLOCK(io_surface)) SDL_UnlockSurface(io_surface);
}

unsigned TQVBitmap::getPixel(int x, int y) {
    // Out-of-range reads give 0, which no in-range read can equal, since those always end in alpha
    // 0xFF.
    if (x < 0 || y < 0 || x >= io_surface->w || y >= io_surface->h) return 0;
    if (!lock()) return 0;
    const int bpp = io_surface->format->BytesPerPixel;
    const Uint8* p = (const Uint8*)io_surface->pixels + y * io_surface->pitch + x * bpp;
    Uint32 raw = 0;
    switch (bpp) {
        case 1:
            raw = *p;
            break;
        case 2:
            raw = *(const Uint16*)p;
            break;
        case 3:
            // The three bytes are put together low byte first, as SDL_GetRGB expects a raw pixel
            // value.
            raw = p[0] | p[1] << 8 | p[2] << 16;
            break;
        case 4:
            raw = *(const Uint32*)p;
            break;
    }
    unlock();
    // The format is read after unlocking; only the pixel bytes needed the lock.
    return toColour(raw, io_surface->format);
}

void TQVBitmap::setPixel(int x, int y, unsigned colour) {
    const SDL_Rect& clip = io_surface->clip_rect;
    // The test is against the clip rectangle, not the whole surface, so writes outside the clip
    // are dropped.
    if (x < clip.x || y < clip.y || x >= clip.x + clip.w || y >= clip.y + clip.h) return;
    if (!lock()) return;
    const int bpp = io_surface->format->BytesPerPixel;
    Uint8* p = (Uint8*)io_surface->pixels + y * io_surface->pitch + x * bpp;
    // The alpha byte is used only when the format has an alpha mask.
    const Uint32 value =
        SDL_MapRGBA(io_surface->format, red(colour), green(colour), blue(colour), alphaOf(colour));
    switch (bpp) {
        case 1:
            *p = (Uint8)value;
            break;
        case 2:
            *(Uint16*)p = (Uint16)value;
            break;
        case 3: {
            // Each channel goes to the byte its shift names: SDL_image gives RGB-ordered 24-bit surfaces too.
            const SDL_PixelFormat* f = io_surface->format;
            // Converts a channel shift to a byte index: on little-endian a red shift of 16 is byte
            // 2, and on big-endian it is byte 0.
            auto at = [](int shift) { return SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 2 - shift / 8; };
            p[at(f->Rshift)] = red(colour);
            p[at(f->Gshift)] = green(colour);
            p[at(f->Bshift)] = blue(colour);
            break;
        }
        case 4:
            *(Uint32*)p = value;
            break;
    }
    unlock();
}

void TQVBitmap::clear(unsigned colour) { clear(red(colour), green(colour), blue(colour)); }

void TQVBitmap::clear(unsigned char r, unsigned char g, unsigned char b) {
    SDL_FillRect(io_surface, nullptr, SDL_MapRGB(io_surface->format, r, g, b));
}

void TQVBitmap::clear(unsigned colour, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    // The far edges are worked out in long long so x+w cannot overflow, and are then cut to the
    // surface.
    const int x2 = (int)std::min<long long>((long long)x + w, io_surface->w);
    const int y2 = (int)std::min<long long>((long long)y + h, io_surface->h);
    // A negative start is clamped after the far edge is fixed: x -5, w 10 on a 100-wide surface
    // fills columns 0 to 4.
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (x >= x2 || y >= y2) return;
    // The area is now inside the surface, so SDL's 16-bit rectangle fields hold it.
    SDL_Rect area = {(Sint16)x, (Sint16)y, (Uint16)(x2 - x), (Uint16)(y2 - y)};
    SDL_FillRect(io_surface, &area, SDL_MapRGB(io_surface->format, red(colour), green(colour), blue(colour)));
}

// SDL keeps blit positions in 16 bits: a position beyond them would wrap around onto the picture, and
// nothing placed that far off can show on a surface anyway.
static bool onSdlGrid(int x, int y) { return x >= -32768 && x <= 32767 && y >= -32768 && y <= 32767; }

// A translucent 32-bit picture drawn on a 5-6-5 picture: SDL takes its general path there, about a hundred
// instructions a pixel, and a fading logo of 15,000 pixels would cost more than the rest of the frame. This
// loop gives SDL's very pixels (each channel widened by a shift, d + ((s - d) * alpha + 255) / 256 rounded
// down, narrowed by a shift; alpha 0 draws nothing) in a fraction of the time. Anything else goes to SDL.
static bool isBlendOnto565(SDL_Surface* src, bool alphaOn, bool keyed, int alpha, SDL_Surface* dst) {
    // The fast path needs a 32-bit source without an alpha mask and with full 8-bit channels,
    // alpha on but below opaque, no key, and an exact 5-6-5 destination; neither surface may need
    // locking, since the loop touches their pixels directly.
    const SDL_PixelFormat* s = src->format;
    const SDL_PixelFormat* d = dst->format;
    return s->BytesPerPixel == 4 && s->Amask == 0 && s->Rloss == 0 && s->Gloss == 0 && s->Bloss == 0 &&
           alphaOn && !keyed && alpha != SDL_ALPHA_OPAQUE && d->BytesPerPixel == 2 && d->Rmask == 0xF800 &&
           d->Gmask == 0x07E0 && d->Bmask == 0x001F && !SDL_MUSTLOCK(src) && !SDL_MUSTLOCK(dst);
}

static inline unsigned blendChannel(int s, int d, int alpha) {
    // The +255 and the shift give SDL's rounding: s 255, d 0 and alpha 128 give (32640+255)>>8 =
    // 128.
    return (unsigned)(d + (((s - d) * alpha + 255) >> 8));
}

// The quick translucent path: false, with nothing drawn, when the two pictures are not its case.
static bool blendOnto565(SDL_Surface* src, bool alphaOn, bool keyed, int alpha, SDL_Surface* dst, int x,
                         int y) {
    if (!isBlendOnto565(src, alphaOn, keyed, alpha, dst)) return false;
    // Fully transparent counts as handled, so SDL is not called to draw nothing.
    if (alpha == 0) return true;
    // Clipped as SDL clips a whole-picture blit: against the destination's clip rectangle.
    const SDL_Rect& clip = dst->clip_rect;
    const TQVRectangle shown =
        TQVRectangle(x, y, src->w, src->h).intersection(TQVRectangle(clip.x, clip.y, clip.w, clip.h));
    if (shown.isEmpty()) return true;
    // The offset into the source of the first shown pixel: drawn at x -10 with the clip starting
    // at 0, sx is 10.
    const int sx = shown.ii_x - x, sy = shown.ii_y - y;
    const SDL_PixelFormat* f = src->format;
    const Uint32 rMask = f->Rmask, gMask = f->Gmask, bMask = f->Bmask;
    const int rShift = f->Rshift, gShift = f->Gshift, bShift = f->Bshift;
    for (int row = 0; row < shown.ii_height; ++row) {
        const Uint32* in = (const Uint32*)((const Uint8*)src->pixels + (sy + row) * src->pitch) + sx;
        Uint16* out = (Uint16*)((Uint8*)dst->pixels + (shown.ii_y + row) * dst->pitch) + shown.ii_x;
        for (int c = 0; c < shown.ii_width; ++c) {
            const Uint32 p = in[c];
            const unsigned q = out[c];
            // Each 5-6-5 channel is widened to the top of a byte: q 0xFFFF gives 0xF8, 0xFC and
            // 0xF8.
            const unsigned r = blendChannel((p & rMask) >> rShift, (q >> 8) & 0xF8, alpha);
            const unsigned g = blendChannel((p & gMask) >> gShift, (q >> 3) & 0xFC, alpha);
            const unsigned b = blendChannel((p & bMask) >> bShift, (q << 3) & 0xF8, alpha);
            // The blended channels are narrowed by the same shifts and packed back into 5-6-5.
            out[c] = (Uint16)((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
        }
    }
    return true;
}

void TQVBitmap::draw(TQVBitmap* image, int x, int y) {
    if (image == nullptr || !onSdlGrid(x, y)) return;
    // The quick blend is tried first; if it declines, SDL draws the whole image, clipping it.
    if (blendOnto565(image->io_surface, image->ib_alphaOn, image->ib_keyed, image->ii_alpha, io_surface, x,
                     y))
        return;
    SDL_Rect dst = {(Sint16)x, (Sint16)y, 0, 0};
    SDL_UpperBlit(image->io_surface, nullptr, io_surface, &dst);
}

void TQVBitmap::draw(TQVBitmap* image, int srcX, int srcY, int srcW, int srcH, int dstX, int dstY) {
    if (image == nullptr) return;
    blitStrip(image, srcX, srcY, srcW, srcH, dstX, dstY);
}

void TQVBitmap::blitStrip(TQVBitmap* image, int sx, int sy, int w, int h, int dx, int dy) {
    // Empty or off-grid blits are dropped, and oversized ones are cut to what SDL's 16-bit sizes
    // hold.
    if (w <= 0 || h <= 0 || !onSdlGrid(dx, dy) || !onSdlGrid(sx, sy)) return;
    if (w > 65535) w = 65535;
    if (h > 65535) h = 65535;
    SDL_Rect src = {(Sint16)sx, (Sint16)sy, (Uint16)w, (Uint16)h};
    SDL_Rect dst = {(Sint16)dx, (Sint16)dy, 0, 0};
    SDL_UpperBlit(image->io_surface, &src, io_surface, &dst);
}

void TQVBitmap::drawSprite(TQVBitmap* image, int x, int y, bool flipX, bool flipY) {
    if (image == nullptr) return;
    const int w = image->getWidth(), h = image->getHeight();
    // Only a double flip makes a temporary copy; a single flip is drawn strip by strip straight
    // from the image.
    if (flipX && flipY) {
        TQVBitmap* both = image->cloneFlipXY();
        if (both == nullptr) return;
        draw(both, x, y);
        delete both;
    } else if (flipX) {
        // Column c lands at x+w-1-c, as in cloneFlipped but offset to the drawing position.
        for (int c = 0; c < w; ++c) blitStrip(image, c, 0, 1, h, x + w - 1 - c, y);
    } else if (flipY) {
        for (int r = 0; r < h; ++r) blitStrip(image, 0, r, w, 1, x, y + h - 1 - r);
    } else {
        draw(image, x, y);
    }
}

void TQVBitmap::drawLine(int x1, int y1, int x2, int y2, unsigned colour) {
    // SDL_gfx takes colours as 0xRRGGBBAA, this class's own form; coordinates are cut to 16 bits.
    lineColor(io_surface, (Sint16)x1, (Sint16)y1, (Sint16)x2, (Sint16)y2, colour);
}

void TQVBitmap::drawRect(int x1, int y1, int x2, int y2, unsigned colour) {
    rectangleColor(io_surface, (Sint16)x1, (Sint16)y1, (Sint16)x2, (Sint16)y2, colour);
}

void TQVBitmap::drawRectFilled(int x1, int y1, int x2, int y2, unsigned colour) {
    boxColor(io_surface, (Sint16)x1, (Sint16)y1, (Sint16)x2, (Sint16)y2, colour);
}

void TQVBitmap::drawCircle(int x, int y, int radius, unsigned colour) {
    circleColor(io_surface, (Sint16)x, (Sint16)y, (Sint16)radius, colour);
}

void TQVBitmap::drawCircleFilled(int x, int y, int radius, unsigned colour) {
    filledCircleColor(io_surface, (Sint16)x, (Sint16)y, (Sint16)radius, colour);
}

void TQVBitmap::drawEllipse(int x, int y, int rx, int ry, unsigned colour) {
    ellipseColor(io_surface, (Sint16)x, (Sint16)y, (Sint16)rx, (Sint16)ry, colour);
}

void TQVBitmap::drawEllipseFilled(int x, int y, int rx, int ry, unsigned colour) {
    filledEllipseColor(io_surface, (Sint16)x, (Sint16)y, (Sint16)rx, (Sint16)ry, colour);
}

TQVBitmap* TQVBitmap::flippedCopy(bool flipX, bool flipY) {
    if (flipX && flipY) return cloneFlipXY();
    if (flipX) return cloneFlipX();
    if (flipY) return cloneFlipY();
    // With no flip a plain copy is still returned, since callers change and delete the result.
    return clone();
}

void TQVBitmap::drawSpriteShadowed(TQVBitmap* image, int x, int y, bool flipX, bool flipY, int alpha) {
    if (image == nullptr) return;
    TQVBitmap* copy = image->flippedCopy(flipX, flipY);
    if (copy == nullptr) return;
    // The key is converted to colour form so it compares with what getPixel returns.
    const unsigned key = toColour(copy->ii_keyPixel, copy->io_surface->format);
    for (int cx = 0; cx < copy->getWidth(); ++cx)
        for (int cy = 0; cy < copy->getHeight(); ++cy)
            if (copy->getPixel(cx, cy) != key) copy->setPixel(cx, cy, 0x000000FF);
    copy->setAlpha(alpha);
    draw(copy, x, y);
    delete copy;
}

void TQVBitmap::drawSpriteColorized(TQVBitmap* image, int x, int y, bool flipX, bool flipY, int r, int g,
                                    int b) {
    if (image == nullptr) return;
    TQVBitmap* copy = image->flippedCopy(flipX, flipY);
    if (copy == nullptr) return;
    const unsigned key = toColour(image->ii_keyPixel, copy->io_surface->format);
    for (int cx = 0; cx < copy->getWidth(); ++cx) {
        for (int cy = 0; cy < copy->getHeight(); ++cy) {
            const unsigned p = copy->getPixel(cx, cy);
            if (p == key) continue;
            // Each channel is scaled by its factor over 255: a factor of 128 turns a red of 200
            // into 100.
            const unsigned nr = ((unsigned)r * red(p)) / 255, ng = ((unsigned)g * green(p)) / 255,
                           nb = ((unsigned)b * blue(p)) / 255;
            // The low byte of the read pixel is kept, which getPixel always sets to 0xFF.
            copy->setPixel(cx, cy, nr << 24 | ng << 16 | nb << 8 | (p & 0xFF));
        }
    }
    draw(copy, x, y);
    delete copy;
}

void TQVBitmap::bilinearStretch(TQVBitmap* image, int srcX, int srcY, int srcW, int srcH, int dstX, int dstY,
                                int dstW, int dstH) {
    if (image == nullptr || dstW <= 0 || dstH <= 0) return;
    // Source steps per destination pixel: with srcW 10 and dstW 20 the ratio is 0.5, so column 3
    // samples 1.5, between columns 1 and 2 at weight 0.5.
    const double xRatio = (double)srcW / dstW, yRatio = (double)srcH / dstH;
    for (int i = 0; i < dstW; ++i) {
        const double fx = i * xRatio;
        const int ix = (int)std::floor(fx);
        const double fracX = fx - ix;
        // At the last source column the right neighbour is the column itself, so reads stay in the
        // rectangle.
        const int ix1 = ix + 1 < srcW ? ix + 1 : ix;
        for (int j = 0; j < dstH; ++j) {
            const double fy = j * yRatio;
            const int iy = (int)std::floor(fy);
            const double fracY = fy - iy;
            const int iy1 = iy + 1 < srcH ? iy + 1 : iy;
            const unsigned p00 = image->getPixel(srcX + ix, srcY + iy);
            const unsigned p10 = image->getPixel(srcX + ix1, srcY + iy);
            const unsigned p01 = image->getPixel(srcX + ix, srcY + iy1);
            const unsigned p11 = image->getPixel(srcX + ix1, srcY + iy1);
            unsigned out = 0xFF;
            // Shifts 24, 16 and 8 walk red, green and blue; alpha stays 0xFF from the start value.
            for (int shift = 24; shift >= 8; shift -= 8) {
                const unsigned c00 = (p00 >> shift) & 0xFF, c10 = (p10 >> shift) & 0xFF;
                const unsigned c01 = (p01 >> shift) & 0xFF, c11 = (p11 >> shift) & 0xFF;
                // Each channel is blended across x on the top and bottom rows, then those two
                // results are blended down y.
                const unsigned top = (unsigned)(c10 * fracX + c00 * (1 - fracX)) & 0xFF;
                const unsigned bottom = (unsigned)(c11 * fracX + c01 * (1 - fracX)) & 0xFF;
                const unsigned value = (unsigned)(bottom * fracY + top * (1 - fracY));
                out |= (value & 0xFF) << shift;
            }
            // Destination writes outside the clip rectangle are dropped by setPixel.
            setPixel(dstX + i, dstY + j, out);
        }
    }
}
