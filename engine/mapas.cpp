// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "mapas.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tqvbitmap.h"
#include "tqvfilecheck.h"
#include "tqvfilereader.h"
#include "tqvgame.h"
#include "tqvimagebank.h"
#include "tqvrandom.h"
#include "tqvrectangle.h"

QV_DEFINE_CLASS(TQVScreenIndex);
QV_DEFINE_CLASS(TQVGraphBank);
QV_DEFINE_CLASS(TQVGraphOperation);
QV_DEFINE_CLASS(TQVGraphAnimation);
QV_DEFINE_CLASS(TQVScreenMap);
QV_DEFINE_CLASS(TQVGameMap);

namespace {

// Layer numbers 0, 1 and 2 stand for themselves; everything else is layer 3.
int layerOf(int layer) { return layer == 0 || layer == 1 || layer == 2 ? layer : 3; }

// The frame an animation starts at, drawn at random so that neighbours run out of step; a range whose last
// frame is below its first holds only the first frame.
int startFrame(int first, int last) {
    const int span = last - first + 1;
    return span > 0 ? first + TQVRandom::nextInt() % span : first;
}

long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
long long ceilDiv(long long a, long long b) { return -floorDiv(-a, b); }

// The copies along one axis of a tiled operation that can show on a target `limit` pixels long: i runs from
// `first` to `last` by `step`. Copy i stands at base + i * cell and is `frame` pixels long. Copies wholly
// off the target are left out, so a huge extent costs no more than the copies that can be seen, and no
// position grows beyond what a blit can take.
struct AxisCopies {
    long long first = 0;
    long long last = -1;
    long long step = 1;
};

AxisCopies visibleCopies(long long base, long long cell, long long count, long long step, long long frame,
                         long long limit) {
    AxisCopies copies;
    if (count <= 0 || frame <= 0) return copies;
    // With a step or a cell of 0 every further copy lands on the first one: drawing it once shows the same.
    if (step <= 0 || cell <= 0) {
        if (base + frame > 0 && base < limit) copies.last = 0;
        return copies;
    }
    long long first = floorDiv(-frame - base, cell) + 1;  // base + i * cell + frame > 0
    long long last = ceilDiv(limit - base, cell) - 1;     // base + i * cell < limit
    if (first < 0) first = 0;
    if (last > count - 1) last = count - 1;
    copies.first = ceilDiv(first, step) * step;
    copies.last = last;
    copies.step = step;
    return copies;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Graph banks

TQVGraphBank::TQVGraphBank()
    : ii_id(0),
      ii_type(0),
      ii_frameWidth(0),
      ii_frameHeight(0),
      il_transparentColor(0),
      ib_transparent(0),
      io_imageBank(nullptr) {}

TQVGraphBank::~TQVGraphBank() {
    delete io_imageBank;
    io_imageBank = nullptr;
}

TQVBitmap* TQVGraphBank::getImage(int index) {
    return io_imageBank ? io_imageBank->getBitmap(index) : nullptr;
}

bool TQVGraphBank::load(const mapfile::Bank& record, const TQVString& basePath) {
    is_name = record.name;
    ii_id = record.id;
    ii_type = record.type;
    ii_frameWidth = record.frameWidth;
    ii_frameHeight = record.frameHeight;
    il_transparentColor = record.transparentColour;
    ib_transparent = record.transparent ? 1 : 0;

    // Stored names carry a two-character current-folder prefix and may use backslashes.
    const TQVString name = record.picture.trim();
    TQVString path = TQVString(basePath.length() > 0 ? basePath.c_str() : "./") + name.mid(2, name.length());
    path.replaceChar('\\', '/');

    // Like every loader, this one takes only regular files: a map naming a pipe must not stall the game.
    TQVBitmap* sheet = TQVBitmap::loadFromFile(path.c_str(), true);
    if (sheet == nullptr) {
        // Name the picture: the map's own failure message alone would not say which file is missing.
        const std::string message = "TQVGraphBank: cannot load the picture " + std::string(path.c_str());
        TQVGame::showAlert(message.c_str());
        return false;
    }
    const long long sheetW = sheet->getWidth(), sheetH = sheet->getHeight();

    // Every frame must lie inside the picture; checked here, before anything is cut.
    if (record.rects.empty()) {
        if (record.frameSlots > 0 && ((long long)record.columns * record.frameWidth > sheetW ||
                                      (long long)record.rows * record.frameHeight > sheetH)) {
            delete sheet;
            return false;
        }
        io_imageBank = TQVImageBank::createStatic(*sheet, record.columns, record.rows, record.frameWidth,
                                                  record.frameHeight, false);
    } else {
        // A later rectangle with the same index replaces an earlier one.
        const int slots = (int)record.frameSlots;  // at most the limit of one bank
        std::vector<const mapfile::Rect*> frames(slots, nullptr);
        for (const mapfile::Rect& r : record.rects) frames[r.index] = &r;
        TQVVector rects(slots, 5, true);
        rects.fillEmpty(slots);
        for (const mapfile::Rect* r : frames) {
            if (r == nullptr) continue;
            if (r->left + r->width > sheetW || r->top + r->height > sheetH) {
                delete sheet;
                return false;
            }
            rects.replaceElementAt(new TQVRectangle((int)r->left, (int)r->top, (int)r->width, (int)r->height),
                                   r->index);
        }
        io_imageBank = TQVImageBank::createDynamic(*sheet, rects);
    }
    if (io_imageBank == nullptr) return false;

    if (ib_transparent) {
        for (int i = 0; i < io_imageBank->size(); i++) {
            TQVBitmap* frame = io_imageBank->getBitmap(i);
            if (frame == nullptr) continue;
            frame->setTransparentColor(il_transparentColor, true);
            // Encoded while the map loads, not on the frame's first showing (a treasure sliding away, say).
            frame->encodeRunLengthsFor(TQVGame::Screen);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Graph operations and animations

TQVGraphOperation::TQVGraphOperation()
    : ii_bank(0),
      ii_image(0),
      ii_x(0),
      ii_y(0),
      ii_countX(0),
      ii_countY(0),
      ii_stepX(0),
      ii_stepY(0),
      ib_inCells(false),
      ii_type(0),
      ii_firstFrame(0),
      ii_lastFrame(0),
      ii_frameDelay(0),
      ii_endPause(0),
      ib_pingPong(false) {}

TQVGraphOperation::TQVGraphOperation(const mapfile::Operation& record)
    : ii_bank(record.bank),
      ii_image(record.image),
      ii_x(record.x),
      ii_y(record.y),
      ii_countX(record.countX),
      ii_countY(record.countY),
      ii_stepX(record.stepX),
      ii_stepY(record.stepY),
      ib_inCells(record.inCells),
      ii_type(record.type),
      ii_firstFrame(record.firstFrame),
      ii_lastFrame(record.lastFrame),
      ii_frameDelay(record.frameDelay),
      ii_endPause(record.endPause),
      ib_pingPong(record.pingPong) {}

TQVGraphAnimation::TQVGraphAnimation(TQVGraphOperation& operation)
    : TQVGraphOperation(operation),
      ii_frame(startFrame(ii_firstFrame, ii_lastFrame)),
      ii_delayCount(0),
      ii_pauseCount(0),
      ib_reverse(false) {}

// ---------------------------------------------------------------------------------------------------------
// Screens

TQVScreenMap::TQVScreenMap(int id)
    : ia_mask(nullptr),
      ii_bitsPerCell(0),
      ii_maskRowBytes(0),
      ii_maskRows(0),
      ii_cellMask(0),
      ii_id(id),
      ii_width(0),
      ii_height(0),
      io_layer0(10, 10, true),
      io_layer1(10, 10, true),
      io_layer3(10, 10, true),
      io_layer2(10, 10, true) {}

TQVScreenMap::~TQVScreenMap() {
    delete[] ia_mask;
    ia_mask = nullptr;
}

void TQVScreenMap::build(const mapfile::Screen& record) {
    delete[] ia_mask;
    ia_mask = nullptr;
    ii_width = record.width;
    ii_height = record.height;
    if (!record.mask.empty()) {
        ia_mask = new unsigned char[record.mask.size()];
        std::copy(record.mask.begin(), record.mask.end(), ia_mask);
    }
    // Each layer gets its room at once.
    int perLayer[4] = {0, 0, 0, 0};
    for (const mapfile::Operation& o : record.operations) perLayer[layerOf(o.type)]++;
    for (int layer = 0; layer < 4; layer++) getGraphicsOperationsForType(layer)->reserve(perLayer[layer]);
    for (const mapfile::Operation& o : record.operations) {
        TQVGraphOperation operation(o);
        if (o.type == 1)
            io_layer1.addElement(new TQVGraphOperation(operation));
        else if (o.type == 0)
            io_layer0.addElement(new TQVGraphOperation(operation));
        else
            (o.type == 2 ? io_layer2 : io_layer3).addElement(new TQVGraphAnimation(operation));
    }
}

TQVVector* TQVScreenMap::getGraphicsOperationsForType(int layer) {
    switch (layerOf(layer)) {
        case 0:
            return &io_layer0;
        case 1:
            return &io_layer1;
        case 2:
            return &io_layer2;
        default:
            return &io_layer3;
    }
}

void TQVScreenMap::deleteGraphOperation(int layer, int bank, int image) {
    TQVVector* operations = getGraphicsOperationsForType(layer);
    for (int i = 0; i < operations->getCount(); i++) {
        TQVGraphOperation* operation = static_cast<TQVGraphOperation*>(operations->elementAt(i));
        if (operation != nullptr && operation->ii_bank == bank && operation->ii_image == image) {
            operations->removeElementAt(i, true);
            return;
        }
    }
}

int TQVScreenMap::getMask(int column, int row) {
    const int bits = ii_bitsPerCell;
    // Rows beyond the mask, and columns beyond the cells a row holds, read as empty cells: the hero's probes
    // reach past the right edge of a screen without a neighbour.
    if (ia_mask == nullptr || row < 0 || column < 0 || bits <= 0 || bits > 8) return 0;
    if (row >= ii_maskRows || ii_maskRows > ii_height || ii_maskRowBytes != ii_width) return 0;
    const long long cells = 8LL * ii_maskRowBytes / bits;
    if (column >= cells) return 0;
    const long long p = (long long)column * bits;
    const long long i = (long long)row * ii_maskRowBytes + p / 8;
    const int f = 8 - (int)(p % 8);
    int value;
    if (f < bits)
        value = (ia_mask[i] * 256 + ia_mask[i + 1]) >> (8 - (bits - f));
    else
        value = ia_mask[i] >> (f - bits);
    return value & ii_cellMask & 0xFF;
}

// ---------------------------------------------------------------------------------------------------------
// The map

TQVGameMap::TQVGameMap()
    : ib_loaded(false),
      ii_screenWidth(0),
      ii_screenHeight(0),
      ii_cellWidth(0),
      ii_cellHeight(0),
      ii_maskFlags(0),
      il_backgroundColor(0),
      io_graphBanks(10, 10, true),
      io_screenIndex(10, 10, true),
      io_fastBuffer(nullptr) {}

TQVGameMap::~TQVGameMap() { clear(); }

void TQVGameMap::clear() {
    ib_loaded = false;
    is_mapFile.clear();
    ii_screenWidth = 0;
    ii_screenHeight = 0;
    ii_cellWidth = 0;
    ii_cellHeight = 0;
    ii_maskFlags = 0;
    il_backgroundColor = 0;
    io_graphBanks.clear();
    io_screenIndex.clear();
    delete io_fastBuffer;
    io_fastBuffer = nullptr;
}

bool TQVGameMap::setMapFile(const char* file, const TQVString& basePath) {
    if (ib_loaded) clear();
    is_mapFile = basePath + (file ? file : "");
    is_basePath = basePath;
    FILE* f = qvOpenRegularFile(is_mapFile.c_str());
    if (f == nullptr) return false;
    ib_loaded = readFromFile(f);
    std::fclose(f);
    return ib_loaded;
}

bool TQVGameMap::readFromFile(FILE* file) {
    // Whatever fails below leaves the map empty, as a failed bank does.
    io_graphBanks.clear();
    io_screenIndex.clear();
    TQVFileReader in(file);
    mapfile::Map map;
    if (!mapfile::readMap(in, map) || !build(map)) {
        clear();
        return false;
    }
    return true;
}

bool TQVGameMap::build(const mapfile::Map& map) {
    ii_screenWidth = map.header.screenWidth;
    ii_screenHeight = map.header.screenHeight;
    ii_cellWidth = map.header.cellWidth;
    ii_cellHeight = map.header.cellHeight;
    il_backgroundColor = map.header.backgroundColour;
    ii_maskFlags = map.header.maskFlags;

    if (!map.banks.empty()) {
        int largest = 0;
        for (const mapfile::Bank& record : map.banks) largest = std::max(largest, record.id);
        io_graphBanks.redim(largest + 1);
        io_graphBanks.fillEmpty(largest + 1);
    }
    long long pixels = 0;
    for (const mapfile::Bank& record : map.banks) {
        TQVGraphBank* bank = new TQVGraphBank();
        if (!bank->load(record, is_basePath)) {
            delete bank;
            return false;
        }
        // Every bank decodes its own picture: a file naming the same picture thousands of times must not take
        // all the memory there is.
        TQVBitmap* sheet = bank->io_imageBank->getSheet();
        if (sheet != nullptr) pixels += (long long)sheet->getWidth() * sheet->getHeight();
        if (pixels > MAX_MAP_PIXELS) {
            delete bank;
            return false;
        }
        // A later bank with the same identifier replaces the earlier one.
        io_graphBanks.replaceElementAt(bank, bank->ii_id);
    }

    // Room made at once keeps a large directory linear.
    io_screenIndex.reserve((int)map.screens.size());
    for (const mapfile::ScreenEntry& record : map.screens) {
        TQVScreenIndex* entry = new TQVScreenIndex();
        entry->is_name = record.name;
        entry->ii_id = record.id;
        entry->il_offset = record.offset;
        io_screenIndex.addElement(entry);
    }
    // Loading has always built every screen once, to check it, and each animation drew its start frame then:
    // the draws are kept, so that a game seeded before the load (a replay, the temple's route) plays as
    // it always has.
    for (const mapfile::Screen& screen : map.records)
        for (const mapfile::Operation& o : screen.operations)
            if (o.type != 0 && o.type != 1) startFrame(o.firstFrame, o.lastFrame);
    return true;
}

TQVGraphBank* TQVGameMap::getGraphBank(int id) {
    if (!ib_loaded) return nullptr;
    return static_cast<TQVGraphBank*>(io_graphBanks.elementAt(id));
}

TQVImageBank* TQVGameMap::getImageBank(int id) {
    TQVGraphBank* bank = getGraphBank(id);
    return bank ? bank->io_imageBank : nullptr;
}

TQVScreenMap* TQVGameMap::getScreen(int id) {
    if (!ib_loaded) return nullptr;
    TQVScreenIndex* entry = nullptr;
    for (int i = 0; i < io_screenIndex.getCount() && entry == nullptr; i++) {
        TQVScreenIndex* candidate = static_cast<TQVScreenIndex*>(io_screenIndex.elementAt(i));
        if (candidate != nullptr && candidate->ii_id == id) entry = candidate;
    }
    if (entry == nullptr || entry->il_offset == 0) return nullptr;

    FILE* file = qvOpenRegularFile(is_mapFile.c_str());
    if (file == nullptr) return nullptr;
    // The record is read again from the file, and checked again: the file may have changed since the load.
    mapfile::Screen record;
    TQVFileReader in(file);
    const bool read = mapfile::readScreen(in, entry->il_offset, record);
    std::fclose(file);
    if (!read) {
        TQVGame::showAlert("TQVGameMap: Error cargado TQVScreenMap en getScreen().");
        return nullptr;
    }
    TQVScreenMap* screen = new TQVScreenMap(id);
    screen->build(record);
    screen->ii_maskRowBytes = screen->ii_width;
    screen->ii_maskRows = screen->ii_height;
    screen->ii_bitsPerCell = nBits(ii_maskFlags);
    screen->ii_cellMask = nBitsMask(screen->ii_bitsPerCell);
    return screen;
}

void TQVGameMap::drawGraphOperation(TQVBitmap& target, TQVGraphOperation& operation) {
    TQVGraphBank* bank = getGraphBank(operation.ii_bank);
    if (bank == nullptr) return;
    TQVBitmap* frame = bank->getImage(operation.ii_image);
    if (frame == nullptr) return;

    const long long cellW = ii_cellWidth, cellH = ii_cellHeight;
    const long long baseX = operation.ib_inCells ? operation.ii_x * cellW : operation.ii_x;
    const long long baseY = operation.ib_inCells ? operation.ii_y * cellH : operation.ii_y;
    const AxisCopies columns = visibleCopies(baseX, cellW, operation.ii_countX, operation.ii_stepX,
                                             frame->getWidth(), target.getWidth());
    const AxisCopies rows = visibleCopies(baseY, cellH, operation.ii_countY, operation.ii_stepY,
                                          frame->getHeight(), target.getHeight());
    // Columns outside, rows inside.
    for (long long i = columns.first; i <= columns.last; i += columns.step)
        for (long long j = rows.first; j <= rows.last; j += rows.step)
            target.draw(frame, (int)(baseX + i * cellW), (int)(baseY + j * cellH));
}

void TQVGameMap::drawScreenGraphOperations(TQVBitmap& target, TQVScreenMap* screen, int layer) {
    if (screen == nullptr) return;
    TQVVector* operations = screen->getGraphicsOperationsForType(layer);
    for (int i = 0; i < operations->getCount(); i++) {
        TQVGraphOperation* operation = static_cast<TQVGraphOperation*>(operations->elementAt(i));
        if (operation != nullptr) drawGraphOperation(target, *operation);
    }
}

void TQVGameMap::drawScreen(TQVBitmap& target, TQVScreenMap* screen, bool useFastBuffer) {
    if (useFastBuffer && io_fastBuffer != nullptr)
        target.draw(io_fastBuffer, 0, 0);
    else
        drawScreenGraphOperations(target, screen, 0);
    drawScreenGraphOperations(target, screen, 1);
    drawScreenGraphOperations(target, screen, 3);
    drawScreenGraphOperations(target, screen, 2);
}

void TQVGameMap::animateGraphOperations(TQVScreenMap* screen, int layer) {
    if (screen == nullptr || (layer != 2 && layer != 3)) return;
    TQVVector* operations = screen->getGraphicsOperationsForType(layer);
    for (int i = 0; i < operations->getCount(); i++) {
        TQVObject* element = operations->elementAt(i);
        if (element == nullptr || !element->isInstanceOf((long)&TQVGraphAnimation::CLASS_ID)) continue;
        TQVGraphAnimation* a = static_cast<TQVGraphAnimation*>(element);
        if (a->ii_delayCount < a->ii_frameDelay) {
            a->ii_delayCount++;
        } else {
            a->ii_delayCount = 0;
            bool ended = false;
            if (!a->ib_reverse) {
                if (a->ii_frame < a->ii_lastFrame)
                    a->ii_frame++;
                else
                    ended = true;
            } else {
                if (a->ii_frame > a->ii_firstFrame)
                    a->ii_frame--;
                else
                    ended = true;
            }
            if (ended) {
                if (a->ii_pauseCount < a->ii_endPause) {
                    a->ii_pauseCount++;
                } else {
                    a->ii_pauseCount = 0;
                    if (a->ib_pingPong)
                        a->ib_reverse = !a->ib_reverse;
                    else
                        a->ii_frame = a->ii_firstFrame;
                }
            }
        }
        a->ii_image = a->ii_frame;
    }
}

bool TQVGameMap::createBufferForFastDrawing(int width, int height) {
    delete io_fastBuffer;
    io_fastBuffer = nullptr;
    if (width > 0 && height > 0) io_fastBuffer = TQVBitmap::create(width, height, false);
    return io_fastBuffer != nullptr;
}

void TQVGameMap::drawFastBuffer(TQVScreenMap* screen, int colour) {
    if (io_fastBuffer == nullptr) return;
    io_fastBuffer->clear((unsigned)colour);
    drawScreenGraphOperations(*io_fastBuffer, screen, 0);
}

int TQVGameMap::nBits(int flags) {
    for (int bit = 0; bit <= 8; bit++)
        if (flags & (1 << bit)) return bit;
    return 0;
}

int TQVGameMap::nBitsMask(int bits) {
    int mask = 0;
    for (int i = 0; i < bits; i++) mask = mask * 2 + 1;
    return mask;
}
