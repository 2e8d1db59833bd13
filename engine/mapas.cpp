// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "mapas.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "mapformat.h"
#include "tqvbitmap.h"
#include "tqvfilecheck.h"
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

// The fixed sizes of the file's records.
using namespace mapformat;

unsigned makeColour(int r, int g, int b) {
    return (unsigned)r << 24 | (unsigned)g << 16 | (unsigned)b << 8 | 0xFF;
}

// Layer numbers 0, 1 and 2 stand for themselves; everything else is layer 3.
int layerOf(int layer) { return layer == 0 || layer == 1 || layer == 2 ? layer : 3; }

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
    : is_basePath(nullptr),
      ii_id(0),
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

int TQVGraphBank::readFromFile(FILE* file) {
    if (!hasRoom(file, kBankEntrySize)) return 0;
    is_name = getString(file, kBankNameSize).trim();
    ii_id = get2BWord(file);
    long recordOffset = (long)(unsigned)get4BWord(file);
    long entryEnd = getCurrentOffset(file);

    if (!seekTo(file, recordOffset) || !hasRoom(file, kBankRecordFixed)) return 0;
    ii_type = getByte(file);
    ii_frameWidth = get2BWord(file);
    ii_frameHeight = get2BWord(file);
    int rows = get2BWord(file);
    int columns = get2BWord(file);
    int red = getByte(file);
    int green = getByte(file);
    int blue = getByte(file);
    getByte(file);
    il_transparentColor = makeColour(red, green, blue);
    ib_transparent = getByte(file) != 0 ? 1 : 0;

    // Stored names carry a two-character current-folder prefix and may use backslashes.
    int nameLength = get2BWord(file);
    if (!hasRoom(file, (long long)nameLength + 2)) return 0;
    TQVString name = getString(file, nameLength).trim();
    TQVString path = TQVString(is_basePath ? is_basePath : "./") + name.mid(2, name.length());
    path.replaceChar('\\', '/');

    int rectCount = get2BWord(file);
    if (!hasRoom(file, (long long)rectCount * kRectSize)) return 0;
    long rectsStart = getCurrentOffset(file);
    int largest = 0;
    for (int k = 0; k < rectCount; k++) {
        int index = get2BWord(file);
        if (index > largest) largest = index;
        seekTo(file, getCurrentOffset(file) + 16);
    }
    if (!seekTo(file, rectsStart)) return 0;

    if (rectCount > 0 && largest + 1 > MAX_FRAMES) return 0;
    TQVVector rects(largest + 1, 5, true);
    rects.fillEmpty(largest + 1);
    for (int k = 0; k < rectCount; k++) {
        int index = get2BWord(file);
        int left = get4BWord(file);
        int top = get4BWord(file);
        int width = get4BWord(file);
        int height = get4BWord(file);
        rects.replaceElementAt(new TQVRectangle(left, top, width, height), index);
    }

    if (std::ferror(file)) return 0;
    // Like every loader, this one takes only regular files: a map naming a pipe must not stall the game.
    TQVBitmap* sheet = TQVBitmap::loadFromFile(path.c_str(), true);
    if (sheet == nullptr) {
        // Name the picture: the map's own failure message alone would not say which file is missing.
        const std::string message = "TQVGraphBank: cannot load the picture " + std::string(path.c_str());
        TQVGame::showAlert(message.c_str());
        return 0;
    }
    const long long sheetW = sheet->getWidth(), sheetH = sheet->getHeight();

    // Every frame must lie inside the picture; checked here, before anything is cut, so that a grid of
    // 65535 x 65535 empty frames never gets its table.
    if (rectCount == 0) {
        long long frames = (long long)columns * rows;
        if (frames > 0 &&
            (ii_frameWidth < 1 || ii_frameHeight < 1 || frames > MAX_FRAMES ||
             (long long)columns * ii_frameWidth > sheetW || (long long)rows * ii_frameHeight > sheetH)) {
            delete sheet;
            return 0;
        }
        io_imageBank =
            TQVImageBank::createStatic(*sheet, columns, rows, ii_frameWidth, ii_frameHeight, false);
    } else {
        for (int i = 0; i < rects.getCount(); i++) {
            TQVRectangle* r = static_cast<TQVRectangle*>(rects.elementAt(i));
            if (r == nullptr) continue;
            if (r->ii_x < 0 || r->ii_y < 0 || r->ii_width < 0 || r->ii_height < 0 ||
                (long long)r->ii_x + r->ii_width > sheetW || (long long)r->ii_y + r->ii_height > sheetH) {
                delete sheet;
                return 0;
            }
        }
        io_imageBank = TQVImageBank::createDynamic(*sheet, rects);
    }
    if (io_imageBank == nullptr) return 0;

    if (ib_transparent) {
        for (int i = 0; i < io_imageBank->size(); i++) {
            TQVBitmap* frame = io_imageBank->getBitmap(i);
            if (frame == nullptr) continue;
            frame->setTransparentColor(il_transparentColor, true);
            // Encoded while the map loads, not on the frame's first showing (a treasure sliding away, say).
            frame->encodeRunLengthsFor(TQVGame::Screen);
        }
    }
    seekTo(file, entryEnd);
    return 1;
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

int TQVGraphOperation::readFromFile(FILE* file) {
    if (!hasRoom(file, kOperationSize)) return 0;
    ii_bank = get2BWord(file);
    ii_image = get2BWord(file);
    ii_x = get2BWordSigned(file);
    ii_y = get2BWordSigned(file);
    ii_countX = get2BWord(file);
    ii_countY = get2BWord(file);
    ii_stepX = get2BWord(file);
    ii_stepY = get2BWord(file);
    ib_inCells = getByte(file) != 0;
    ii_type = getByte(file);
    if (ii_type == 2 || ii_type == 3) {
        if (!hasRoom(file, kAnimationFields)) return 0;
        ii_firstFrame = get2BWord(file);
        ii_lastFrame = get2BWord(file);
        ii_frameDelay = get2BWord(file);
        ii_endPause = get2BWord(file);
        ib_pingPong = getByte(file) != 0;
    }
    return 1;
}

TQVGraphAnimation::TQVGraphAnimation(TQVGraphOperation& operation)
    : TQVGraphOperation(operation), ii_frame(0), ii_delayCount(0), ii_pauseCount(0), ib_reverse(false) {
    // A range whose last frame is below its first holds only the first frame.
    int span = ii_lastFrame - ii_firstFrame + 1;
    ii_frame = span > 0 ? ii_firstFrame + TQVRandom::nextInt() % span : ii_firstFrame;
}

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

int TQVScreenMap::readFromFile(FILE* file) {
    if (!hasRoom(file, kMaskHeader)) return 0;
    int width = get2BWord(file);
    int height = get2BWord(file);
    // The mask must be in the file, and the operation count after it.
    long long maskBytes = (long long)width * height;
    if (!hasRoom(file, maskBytes + 2)) return 0;
    delete[] ia_mask;
    ia_mask = nullptr;
    ii_width = width;
    ii_height = height;
    if (maskBytes > 0) {
        ia_mask = new unsigned char[maskBytes];
        if (!getBytes(file, ia_mask, (long)maskBytes)) return 0;
    }

    int count = get2BWord(file);
    if (!hasRoom(file, (long long)count * kOperationSize)) return 0;
    // All records first, so that each layer gets its room at once.
    std::vector<TQVGraphOperation*> operations;
    operations.reserve(count);
    int perLayer[4] = {0, 0, 0, 0};
    for (int k = 0; k < count; k++) {
        TQVGraphOperation* operation = new TQVGraphOperation();
        operations.push_back(operation);
        if (!operation->readFromFile(file) || std::ferror(file)) {
            for (TQVGraphOperation* read : operations) delete read;
            return 0;
        }
        perLayer[layerOf(operation->ii_type)]++;
    }
    for (int layer = 0; layer < 4; layer++) getGraphicsOperationsForType(layer)->reserve(perLayer[layer]);
    for (TQVGraphOperation* operation : operations) {
        if (operation->ii_type == 1) {
            io_layer1.addElement(operation);
        } else if (operation->ii_type == 0) {
            io_layer0.addElement(operation);
        } else {
            TQVGraphAnimation* animation = new TQVGraphAnimation(*operation);
            delete operation;
            (animation->ii_type == 2 ? io_layer2 : io_layer3).addElement(animation);
        }
    }
    return 1;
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
    ib_loaded = readFromFile(f) != 0;
    std::fclose(f);
    return ib_loaded;
}

int TQVGameMap::readFromFile(FILE* file) {
    // Whatever fails below leaves the map empty, as a failed bank does.
    io_graphBanks.clear();
    io_screenIndex.clear();
    auto fail = [this]() {
        clear();
        return 0;
    };

    if (!seekTo(file, kHeaderSkip) || !hasRoom(file, kHeaderFields)) return fail();
    ii_screenWidth = get2BWord(file);
    ii_screenHeight = get2BWord(file);
    ii_cellWidth = get2BWord(file);
    ii_cellHeight = get2BWord(file);
    int red = getByte(file);
    int green = getByte(file);
    int blue = getByte(file);
    getByte(file);
    il_backgroundColor = makeColour(red, green, blue);
    get4BWord(file);
    ii_maskFlags = getByte(file);
    get4BWord(file);
    // The game counts mask cells by dividing the screen by the cell size, and walks that whole grid to find
    // a start cell: a grid far beyond any screen's would stall it for seconds.
    if (ii_cellWidth == 0 || ii_cellHeight == 0) return fail();
    if ((long long)(ii_screenWidth / ii_cellWidth) * (ii_screenHeight / ii_cellHeight) > MAX_GRID_CELLS)
        return fail();

    int bankCount = get2BWord(file);
    long entries = getCurrentOffset(file);
    if (!hasRoom(file, (long long)bankCount * kBankEntrySize)) return fail();
    if (bankCount >= 1) {
        int largest = 0;
        for (int k = 0; k < bankCount; k++) {
            seekTo(file, getCurrentOffset(file) + kBankNameSize);
            int id = get2BWord(file);
            if (id > largest) largest = id;
            seekTo(file, getCurrentOffset(file) + 4);
        }
        if (!seekTo(file, entries)) return fail();
        io_graphBanks.redim(largest + 1);
        io_graphBanks.fillEmpty(largest + 1);
        long long frames = 0, pixels = 0;
        for (int k = 0; k < bankCount; k++) {
            TQVGraphBank* bank = new TQVGraphBank();
            bank->is_basePath = is_basePath.length() > 0 ? is_basePath.c_str() : nullptr;
            if (!bank->readFromFile(file)) {
                delete bank;
                return fail();
            }
            // Every bank decodes its own picture and makes its own frames: a file naming the same picture
            // thousands of times must not take all the memory there is.
            frames += bank->io_imageBank->size();
            TQVBitmap* sheet = bank->io_imageBank->getSheet();
            if (sheet != nullptr) pixels += (long long)sheet->getWidth() * sheet->getHeight();
            if (frames > MAX_MAP_FRAMES || pixels > MAX_MAP_PIXELS) {
                delete bank;
                return fail();
            }
            // A later bank with the same identifier replaces the earlier one.
            io_graphBanks.replaceElementAt(bank, bank->ii_id);
        }
    }

    if (!hasRoom(file, 2)) return fail();
    int screenCount = get2BWord(file);
    if (!hasRoom(file, (long long)screenCount * kScreenEntrySize)) return fail();
    // Room made at once keeps a large directory linear.
    io_screenIndex.reserve(screenCount);
    for (int k = 0; k < screenCount; k++) {
        TQVScreenIndex* entry = new TQVScreenIndex();
        io_screenIndex.addElement(entry);
        entry->is_name = getString(file, kScreenNameSize).trim();
        entry->ii_id = get2BWord(file);
        entry->il_offset = (long)(unsigned)get4BWord(file);
    }
    if (std::ferror(file)) return fail();
    // A map cut short must stop the start, not the player on the first screen whose record was lost: every
    // screen the directory names is read through once here.
    for (int k = 0; k < screenCount; k++) {
        const TQVScreenIndex* entry = static_cast<TQVScreenIndex*>(io_screenIndex.elementAt(k));
        if (entry->il_offset == 0) continue;
        TQVScreenMap probe(entry->ii_id);
        if (!seekTo(file, entry->il_offset) || !probe.readFromFile(file)) return fail();
    }
    if (std::ferror(file)) return fail();
    return 1;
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
    TQVScreenMap* screen = new TQVScreenMap(id);
    // A record offset past the end leaves no room for the record, and the reader says so.
    if (!seekTo(file, entry->il_offset) || !screen->readFromFile(file)) {
        delete screen;
        TQVGame::showAlert("TQVGameMap: Error cargado TQVScreenMap en getScreen().");
        std::fclose(file);
        return nullptr;
    }
    screen->ii_maskRowBytes = screen->ii_width;
    screen->ii_maskRows = screen->ii_height;
    screen->ii_bitsPerCell = nBits(ii_maskFlags);
    screen->ii_cellMask = nBitsMask(screen->ii_bitsPerCell);
    std::fclose(file);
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
