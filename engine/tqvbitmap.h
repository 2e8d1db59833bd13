// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A picture: one SDL surface, the destination of every drawing call made on it.
#ifndef TQVBITMAP_H
#define TQVBITMAP_H

#include <SDL.h>

#include "qv_core.h"

class TQVBitmap : public TQVObject {
    QV_DECLARE_CLASS

  public:
    // Wraps a surface; a shared surface is left alone when the bitmap is deleted.
    TQVBitmap(SDL_Surface* surface, bool shared);
    ~TQVBitmap() override;

    // Factories: each returns a new bitmap owning its surface record, or null.
    static TQVBitmap* create(int w, int h, int depth);
    static TQVBitmap* create(int w, int h, bool hardware);
    static TQVBitmap* create(TQVBitmap* source);
    // A picture of its own holding a copy of part of the parent, as it is now.
    static TQVBitmap* create(TQVBitmap* parent, int x, int y, int w, int h);
    static TQVBitmap* loadFromFile(const char* path, bool displayFormat);
    // A picture file as SDL decodes it, or null: only a regular PNG or BMP file whose header promises a
    // picture of a sensible size reaches the decoder.
    static SDL_Surface* loadSurface(const char* path);
    TQVBitmap* clone();
    TQVBitmap* cloneFlipX();
    TQVBitmap* cloneFlipY();
    TQVBitmap* cloneFlipXY();

    SDL_Surface* getSurface() const { return io_surface; }
    bool ownsSurface() const { return ib_ownsSurface; }
    int getWidth() const { return io_surface->w; }
    int getHeight() const { return io_surface->h; }
    void getSize(int& w, int& h) const {
        w = getWidth();
        h = getHeight();
    }
    int getColorDepth() const { return io_surface->format->BitsPerPixel; }
    bool isAlpha() const { return ib_alphaOn; }
    bool isTransparent() const { return ib_keyed; }
    // The key as a pixel value of this bitmap's format, and the whole-picture translucency (255 opaque).
    Uint32 getKeyPixel() const { return ii_keyPixel; }
    int getAlpha() const { return ii_alpha; }

    // With runLengths, SDL keeps the picture as runs of shown pixels and copies whole runs: much quicker to
    // draw, dearer to read or write pixel by pixel (each lock unpacks the runs). For pictures only drawn.
    void setTransparentColor(unsigned colour, bool runLengths = false);
    void unsetTransparentColor();
    void setAlpha(int alpha);
    void disableAlpha();
    bool makeDisplayCompatible();
    bool makeDisplayCompatibleWithAlpha();
    // SDL encodes a keyed picture's run lengths on its first blit to a surface, which made the first showing
    // of a picture cost as much as a whole frame. This does it now, by blitting one pixel of this picture
    // onto `target` and putting that pixel back, so nothing shows. No effect without a target or on an empty
    // one.
    void encodeRunLengthsFor(TQVBitmap* target);
    bool copyPalette(TQVBitmap* source);
    bool saveToFile(const char* path);
    bool lock();
    void unlock();

    // Colours are 0xRRGGBBAA; a read always reports alpha 0xFF, and 0 outside the bitmap.
    unsigned getPixel(int x, int y);
    void setPixel(int x, int y, unsigned colour);

    void clear(unsigned colour);
    void clear(unsigned char r, unsigned char g, unsigned char b);
    // Only the rectangle (clipped to the bitmap); nothing when it is empty.
    void clear(unsigned colour, int x, int y, int w, int h);
    void draw(TQVBitmap* image, int x, int y);
    void draw(TQVBitmap* image, int srcX, int srcY, int srcW, int srcH, int dstX, int dstY);
    void drawSprite(TQVBitmap* image, int x, int y, bool flipX, bool flipY);
    void drawLine(int x1, int y1, int x2, int y2, unsigned colour);
    void drawRect(int x1, int y1, int x2, int y2, unsigned colour);
    void drawRectFilled(int x1, int y1, int x2, int y2, unsigned colour);
    void drawCircle(int x, int y, int radius, unsigned colour);
    void drawCircleFilled(int x, int y, int radius, unsigned colour);
    void drawEllipse(int x, int y, int rx, int ry, unsigned colour);
    void drawEllipseFilled(int x, int y, int rx, int ry, unsigned colour);

    // Per-pixel effects: a black silhouette, a channel tint and a filtered resize.
    void drawSpriteShadowed(TQVBitmap* image, int x, int y, bool flipX, bool flipY, int alpha);
    void drawSpriteColorized(TQVBitmap* image, int x, int y, bool flipX, bool flipY, int r, int g, int b);
    void bilinearStretch(TQVBitmap* image, int srcX, int srcY, int srcW, int srcH, int dstX, int dstY,
                         int dstW, int dstH);

  protected:
    SDL_Surface* io_surface;
    bool ib_ownsSurface;
    // The key colour and translucency as set on this bitmap: read back from here, never from the surface's
    // pixel format, which the browser's SDL does not keep.
    bool ib_keyed;
    Uint32 ii_keyPixel;
    bool ib_alphaOn;
    int ii_alpha;

  private:
    void pf_takeSurface(SDL_Surface* surface);
    void pf_applyKey(Uint32 pixel, Uint32 flags);
    void pf_applyAlpha(bool on, int alpha);
    TQVBitmap* cloneFlipped(bool alongX);
    TQVBitmap* flippedCopy(bool flipX, bool flipY);
    void blitStrip(TQVBitmap* image, int sx, int sy, int w, int h, int dx, int dy);
};

#endif
