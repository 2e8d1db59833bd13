// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "mapwriter.h"

#include <cstdio>
#include <memory>

namespace mapwriter {

namespace {

// Little-endian byte sink with patching for offsets that are known only later.
class ByteSink {
  public:
    // Holds a reference to the caller's vector, which must outlive the sink; every write appends
    // to it.
    explicit ByteSink(std::vector<uint8_t>& out) : out_(out) {}
    size_t size() const { return out_.size(); }
    void byte(unsigned v) { out_.push_back(static_cast<uint8_t>(v & 0xFF)); }
    // Low byte first, and bits above 16 are dropped: word(0x1234) appends 0x34 then 0x12.
    void word(unsigned v) {
        byte(v);
        byte(v >> 8);
    }
    void dword(uint32_t v) {
        word(v & 0xFFFF);
        word(v >> 16);
    }
    void zeros(size_t n) { out_.insert(out_.end(), n, 0); }
    // A text field of exactly n bytes, padded with zero bytes.
    void text(const std::string& s, size_t n) {
        // The caller must keep s no longer than n; writeMap checks the magic and names before
        // writing any of them.
        out_.insert(out_.end(), s.begin(), s.end());
        zeros(n - s.size());
    }
    void bytes(const std::vector<uint8_t>& b) { out_.insert(out_.end(), b.begin(), b.end()); }
    // Overwrites four bytes that were already appended, lowest byte first, without changing the
    // size.
    void patchDword(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out_[at + i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
    }

  private:
    std::vector<uint8_t>& out_;
};

// error may be null, in which case only false is returned.
bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// The fixed part is 18 bytes; x and y pass through uint16_t, so negative positions are stored as
// two's complement.
void writeOperation(ByteSink& sink, const MpbOperation& op) {
    sink.word(op.bank);
    sink.word(op.image);
    sink.word(static_cast<uint16_t>(op.x));
    sink.word(static_cast<uint16_t>(op.y));
    sink.word(op.countX);
    sink.word(op.countY);
    sink.word(op.stepX);
    sink.word(op.stepY);
    sink.byte(op.inCells ? 1 : 0);
    sink.byte(op.type);
    // Only animated operations carry the 9 further bytes of frame range, delay, pause and
    // ping-pong flag.
    if (op.animated()) {
        sink.word(op.firstFrame);
        sink.word(op.lastFrame);
        sink.word(op.frameDelay);
        sink.word(op.endPause);
        sink.byte(op.pingPong ? 1 : 0);
    }
}

void writeBank(ByteSink& sink, const MpbBank& bank) {
    sink.byte(bank.type);
    sink.word(bank.frameWidth);
    sink.word(bank.frameHeight);
    sink.word(bank.rows);
    sink.word(bank.columns);
    sink.byte(bank.keyRed);
    sink.byte(bank.keyGreen);
    sink.byte(bank.keyBlue);
    // A zero byte follows the three key colour bytes.
    sink.byte(0);
    sink.byte(bank.transparent ? 1 : 0);
    // The image file name is length-prefixed and has no terminator; each rectangle then takes 18
    // bytes, a word index and four dwords.
    sink.word(static_cast<unsigned>(bank.imageFile.size()));
    sink.text(bank.imageFile, bank.imageFile.size());
    sink.word(static_cast<unsigned>(bank.rects.size()));
    for (const MpbRect& rect : bank.rects) {
        sink.word(rect.index);
        sink.dword(rect.left);
        sink.dword(rect.top);
        sink.dword(rect.width);
        sink.dword(rect.height);
    }
}

void writeScreen(ByteSink& sink, const MpbScreen& screen) {
    sink.word(screen.maskRowBytes);
    sink.word(screen.maskRows);
    // writeMap has already checked that mask holds maskRowBytes times maskRows bytes.
    sink.bytes(screen.mask);
    sink.word(static_cast<unsigned>(screen.operations.size()));
    for (const MpbOperation& op : screen.operations) writeOperation(sink, op);
}

// A directory of banks or screens: the count, then name, id and a record offset per entry. The offsets
// are known only once the records are laid out; returns where each one is to be patched.
template <class Entry>
std::vector<size_t> writeDirectory(ByteSink& sink, const std::vector<Entry>& entries, size_t nameSize) {
    // Each entry takes nameSize + 2 + 4 bytes, and the offset is a zero placeholder.
    sink.word(static_cast<unsigned>(entries.size()));
    std::vector<size_t> offsetAt;
    for (const Entry& entry : entries) {
        sink.text(entry.name, nameSize);
        sink.word(entry.id);
        offsetAt.push_back(sink.size());
        sink.dword(0);
    }
    return offsetAt;
}

}  // namespace

// Rounds up to whole bytes: 10 cells at 3 bits are 30 bits, and (30 + 7) / 8 gives 4 bytes.
int maskRowBytesFor(int cells, int bits) { return (cells * bits + 7) / 8; }

bool MpbScreen::setMaskCells(const std::vector<std::vector<int>>& cells, int bits, std::string* error) {
    // With 0 bits each row is 0 bytes and only the value 0 fits, since 1 << 0 is 1.
    if (bits < 0 || bits > 7) return fail(error, "bits per cell must be 0 to 7");
    // The first row sets the width, and every other row must match it.
    size_t columns = cells.empty() ? 0 : cells[0].size();
    int rowBytes = maskRowBytesFor(static_cast<int>(columns), bits);
    if (cells.size() > 0xFFFF || rowBytes > 0xFFFF) return fail(error, "mask too large");
    // Starts all zero so that only set bits need to be ORed in; mask and its sizes change only
    // after every cell has passed.
    std::vector<uint8_t> packed(static_cast<size_t>(rowBytes) * cells.size(), 0);
    for (size_t r = 0; r < cells.size(); ++r) {
        if (cells[r].size() != columns) return fail(error, "mask rows differ in length");
        for (size_t c = 0; c < columns; ++c) {
            int value = cells[r][c];
            if (value < 0 || value >= (1 << bits)) return fail(error, "mask value does not fit");
            // Bit k of the value (counted from the top) goes to bit position c*bits + k of the row.
            for (int k = 0; k < bits; ++k) {
                if (!((value >> (bits - 1 - k)) & 1)) continue;
                size_t pos = c * bits + k;
                packed[r * rowBytes + pos / 8] |= static_cast<uint8_t>(0x80 >> (pos % 8));
            }
        }
    }
    mask = std::move(packed);
    maskRowBytes = static_cast<uint16_t>(rowBytes);
    maskRows = static_cast<uint16_t>(cells.size());
    return true;
}

uint8_t MpbMap::maskFlags() const {
    // An explicit raw value wins; otherwise one bit is set at maskBits, so maskBits 3 gives 0x08,
    // and & 7 keeps the shift below 8.
    if (rawMaskFlags) return *rawMaskFlags;
    return static_cast<uint8_t>(1u << (maskBits & 7));
}

bool writeMap(const MpbMap& map, std::vector<uint8_t>& out, std::string* error) {
    // All checks run before any byte is built, so out is left unchanged on every failure.
    if (map.magic.size() > mapformat::kHeaderSkip) return fail(error, "magic text longer than 32 bytes");
    if (!map.rawMaskFlags && (map.maskBits < 0 || map.maskBits > 7))
        return fail(error, "bits per mask cell must be 0 to 7");
    if (map.banks.size() > 0xFFFF) return fail(error, "too many banks");
    if (map.screens.size() > 0xFFFF) return fail(error, "too many screens");
    for (const MpbBank& bank : map.banks) {
        if (bank.name.size() > kBankNameSize)
            return fail(error, "bank name longer than 80 bytes: " + bank.name);
        if (bank.imageFile.size() > 0xFFFF) return fail(error, "image file name too long");
        if (bank.rects.size() > 0xFFFF) return fail(error, "too many frame rectangles");
    }
    for (const MpbScreen& screen : map.screens) {
        if (screen.name.size() > kScreenNameSize)
            return fail(error, "screen name longer than 32 bytes: " + screen.name);
        // A screen without a record needs only its name checked, because only its directory entry
        // is written.
        if (!screen.hasRecord) continue;
        if (screen.mask.size() != static_cast<size_t>(screen.maskRowBytes) * screen.maskRows)
            return fail(error, "mask of screen " + std::to_string(screen.id) + " does not match its size");
        if (screen.operations.size() > 0xFFFF) return fail(error, "too many graph operations");
    }

    std::vector<uint8_t> bytes;
    ByteSink sink(bytes);
    // The header holds the magic padded to kHeaderSkip bytes, then four size words, three
    // background bytes, five zero bytes, the mask flags and four more zero bytes.
    sink.text(map.magic, mapformat::kHeaderSkip);
    sink.word(map.screenWidth);
    sink.word(map.screenHeight);
    sink.word(map.cellWidth);
    sink.word(map.cellHeight);
    sink.byte(map.backgroundRed);
    sink.byte(map.backgroundGreen);
    sink.byte(map.backgroundBlue);
    sink.zeros(1 + 4);
    sink.byte(map.maskFlags());
    sink.zeros(4);

    // Both directories come directly after the header, banks first, and all records follow them,
    // so every offset is known only below.
    const std::vector<size_t> bankOffsetAt = writeDirectory(sink, map.banks, kBankNameSize);
    const std::vector<size_t> screenOffsetAt = writeDirectory(sink, map.screens, kScreenNameSize);

    for (size_t b = 0; b < map.banks.size(); ++b) {
        const MpbBank& bank = map.banks[b];
        // Offsets count from the start of the file and point at where the record is about to
        // begin.
        sink.patchDword(bankOffsetAt[b], static_cast<uint32_t>(sink.size()));
        writeBank(sink, bank);
    }

    for (size_t s = 0; s < map.screens.size(); ++s) {
        const MpbScreen& screen = map.screens[s];
        if (!screen.hasRecord) continue;  // the entry keeps offset 0
        sink.patchDword(screenOffsetAt[s], static_cast<uint32_t>(sink.size()));
        writeScreen(sink, screen);
    }

    // The size is checked only now, because offsets are 32-bit and depend on the complete layout.
    if (bytes.size() > 0xFFFFFFFFu) return fail(error, "map larger than 4 GiB");
    out = std::move(bytes);
    return true;
}

bool writeMapFile(const MpbMap& map, const std::string& path, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!writeMap(map, bytes, error)) return false;
    // The unique_ptr closes the file on the early return paths.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return fail(error, "cannot create " + path);
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // release hands the file to the explicit fclose so it is not closed twice; fclose can fail
    // while flushing buffered data, so its result counts toward success.
    written = std::fclose(file.release()) == 0 && written;
    if (!written) {
        std::remove(path.c_str());  // never leave a half-written map behind
        return fail(error, "cannot write " + path);
    }
    return true;
}

}  // namespace mapwriter
