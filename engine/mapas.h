// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Map files (.mpb): the map with its graph banks, screens with their layers of placed,
// tiled and animated graphics, and the collision mask of each screen.
//
// A map is a file a player can replace, so nothing is built from it before it has been read whole into plain
// records and checked (mapfile.h): every directory, record, block and count against the bytes the file
// really has, before it is read or made room for. A file that does not hold together loads as an empty map
// (or gives no screen).
#ifndef MAPAS_H
#define MAPAS_H

#include <cstdio>

#include "mapfile.h"
#include "qv_core.h"
#include "tqvstring.h"
#include "tqvvector.h"

class TQVBitmap;
class TQVImageBank;

// One entry of the screen directory.
class TQVScreenIndex : public TQVObject {
    QV_DECLARE_CLASS

  public:
    TQVScreenIndex() : ii_id(0), il_offset(0) {}

    TQVString is_name;
    int ii_id;
    // Absolute offset of the screen record (0..2^32-1); 0 means the screen has no record.
    long long il_offset;
};

// One picture of the map cut into numbered frames.
class TQVGraphBank : public TQVObject {
    QV_DECLARE_CLASS

  public:
    TQVGraphBank();
    ~TQVGraphBank() override;
    TQVGraphBank(const TQVGraphBank&) = delete;
    TQVGraphBank& operator=(const TQVGraphBank&) = delete;

    // Takes a checked record, loads its picture (the stored name after the map's base path, "./" when that
    // is empty) and cuts it into frames; false when the picture does not load or a frame lies outside it.
    bool load(const mapfile::Bank& record, const TQVString& basePath);
    // Null for an empty slot or an index outside the bank.
    TQVBitmap* getImage(int index);

    TQVString is_name;
    int ii_id;
    int ii_type;
    int ii_frameWidth;
    int ii_frameHeight;
    unsigned il_transparentColor;
    int ib_transparent;
    TQVImageBank* io_imageBank;
};

// One graphic placed on a screen, once or tiled over cells.
class TQVGraphOperation : public TQVObject {
    QV_DECLARE_CLASS

  public:
    TQVGraphOperation();
    explicit TQVGraphOperation(const mapfile::Operation& record);

    int ii_bank;
    int ii_image;
    int ii_x;
    int ii_y;
    int ii_countX;
    int ii_countY;
    int ii_stepX;
    int ii_stepY;
    bool ib_inCells;
    int ii_type;
    int ii_firstFrame;
    int ii_lastFrame;
    int ii_frameDelay;
    int ii_endPause;
    bool ib_pingPong;
};

// An operation whose frame runs through a range.
class TQVGraphAnimation : public TQVGraphOperation {
    QV_DECLARE_CLASS

  public:
    // Copies the operation and starts at a random frame of its range, so that neighbours run out of step.
    explicit TQVGraphAnimation(TQVGraphOperation& operation);

    int ii_frame;
    int ii_delayCount;
    int ii_pauseCount;
    bool ib_reverse;
};

// One screen: its collision mask and four layers of operations.
class TQVScreenMap : public TQVObject {
    QV_DECLARE_CLASS

  public:
    explicit TQVScreenMap(int id);
    ~TQVScreenMap() override;
    TQVScreenMap(const TQVScreenMap&) = delete;
    TQVScreenMap& operator=(const TQVScreenMap&) = delete;

    // Takes a checked record: the mask, and each operation into its layer (types other than 0 and 1 as
    // animations).
    void build(const mapfile::Screen& record);
    // Layer 0, 1 or 2; any other value gives layer 3.
    TQVVector* getGraphicsOperationsForType(int layer);
    // Removes and destroys the first operation of the layer showing `image` of `bank`.
    void deleteGraphOperation(int layer, int bank, int image);
    // The value of one cell; 0 for any cell outside the mask.
    int getMask(int column, int row);

    unsigned char* ia_mask;
    int ii_bitsPerCell;
    int ii_maskRowBytes;
    int ii_maskRows;
    int ii_cellMask;
    int ii_id;
    int ii_width;
    int ii_height;
    TQVVector io_layer0;
    TQVVector io_layer1;
    TQVVector io_layer3;
    TQVVector io_layer2;
};

// A map file: header, graph banks loaded at once, screens read on request.
class TQVGameMap : public TQVObject {
    QV_DECLARE_CLASS

  public:
    TQVGameMap();
    ~TQVGameMap() override;
    TQVGameMap(const TQVGameMap&) = delete;
    TQVGameMap& operator=(const TQVGameMap&) = delete;

    // Opens basePath + file (no separator added) and reads it; a loaded map is emptied first, even when this
    // load fails.
    bool setMapFile(const char* file, const TQVString& basePath);
    // The whole file read and checked, then the banks built; on failure the map is left empty.
    bool readFromFile(FILE* file);
    void clear();

    TQVGraphBank* getGraphBank(int id);
    TQVImageBank* getImageBank(int id);

    // A new screen read from the file, owned by the caller; null when there is none or its record is damaged.
    TQVScreenMap* getScreen(int id);
    // Layers 0, 1, 3, 2; with useFastBuffer and a buffer, the buffer stands for layer 0.
    void drawScreen(TQVBitmap& target, TQVScreenMap* screen, bool useFastBuffer);
    void drawScreenGraphOperations(TQVBitmap& target, TQVScreenMap* screen, int layer);
    void drawGraphOperation(TQVBitmap& target, TQVGraphOperation& operation);
    // One tick for every animation of layer 2 or 3; other layers do not move.
    void animateGraphOperations(TQVScreenMap* screen, int layer);
    bool createBufferForFastDrawing(int width, int height);
    void drawFastBuffer(TQVScreenMap* screen, int colour);

    // Bits per mask cell: the position of the lowest set bit among bits 0..8 of the header flags.
    static int nBits(int flags);
    static int nBitsMask(int bits);

    // What all the banks of one map may hold together in pixels of decoded pictures (64 MiB in 32 bits),
    // many times what the game's maps need (the frame slots are limited in mapfile.h).
    static const long long MAX_MAP_PIXELS = 16LL * 1024 * 1024;

    bool ib_loaded;
    TQVString is_mapFile;
    TQVString is_basePath;
    int ii_screenWidth;
    int ii_screenHeight;
    int ii_cellWidth;
    int ii_cellHeight;
    int ii_maskFlags;
    unsigned il_backgroundColor;
    TQVVector io_graphBanks;
    TQVVector io_screenIndex;
    TQVBitmap* io_fastBuffer;

  private:
    bool build(const mapfile::Map& map);
};

#endif
