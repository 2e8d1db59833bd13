// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvfilecheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Little-endian: the bytes 0x34 0x12 give 0x1234, and le32 joins two such halves with the low one
// first.
unsigned le16(const unsigned char* p) { return p[0] | (unsigned)p[1] << 8; }
unsigned long le32(const unsigned char* p) { return le16(p) | (unsigned long)le16(p + 2) << 16; }
// Big-endian, the order PNG stores its numbers in: the bytes 00 00 02 9E give 670.
unsigned long be32(const unsigned char* p) {
    return (unsigned long)p[0] << 24 | (unsigned long)p[1] << 16 | (unsigned long)p[2] << 8 | p[3];
}

// Reads at most cap bytes; a file larger than the cap is refused, or cut to it when `cut`.
QVRead readCapped(const char* path, size_t cap, bool cut, std::vector<unsigned char>& out) {
    // Emptied here, and again at the end on any failure, so a caller finds bytes in `out` only
    // when the result is OK.
    out.clear();
    if (path == nullptr) return QVRead::MISSING;
    // O_NONBLOCK keeps the open from waiting on a pipe, O_NOCTTY keeps a terminal from becoming
    // the controlling one, and O_CLOEXEC keeps the descriptor out of child processes.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // ENOTDIR means a part of the path is a file, so it counts as missing too; any other failure,
    // such as a denied permission, counts as unreadable.
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? QVRead::MISSING : QVRead::UNREADABLE;
    struct stat info;
    QVRead result = QVRead::OK;
    // The checks use the open descriptor, so the file that is read is the very one that was
    // checked.
    if (fstat(fd, &info) != 0)
        result = QVRead::UNREADABLE;
    else if (!S_ISREG(info.st_mode))
        result = QVRead::NOT_REGULAR;
    else if ((unsigned long long)info.st_size > cap && !cut)
        result = QVRead::TOO_LARGE;
    if (result == QVRead::OK) {
        // The file may grow while it is read: never more than the cap, and one byte more tells it did.
        out.resize((unsigned long long)info.st_size > cap ? cap + 1 : (size_t)info.st_size + 1);
        size_t got = 0;
        // With a 100-byte file and a cap of 1000 the buffer holds 101 bytes, and the read that
        // returns 0 after byte 100 ends the loop with got at 100.
        while (got < out.size()) {
            const ssize_t n = read(fd, out.data() + got, out.size() - got);
            // A read interrupted by a signal before it moved any byte is simply retried.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = QVRead::UNREADABLE;
                break;
            }
            if (n == 0) break;
            got += (size_t)n;
            // With a cap of 1000 and a file grown to 1200, got reaches 1001: a cut read keeps the
            // first 1000 bytes, a whole read fails as TOO_LARGE.
            if (got > cap) {
                if (cut)
                    got = cap;
                else
                    result = QVRead::TOO_LARGE;
                break;
            }
            // A full buffer grows by 4096 bytes, never beyond cap + 1, so a file that keeps
            // growing is still read until it ends or passes the cap.
            if (got == out.size()) out.resize(got + 4096 > cap + 1 ? cap + 1 : got + 4096);
        }
        // Drops the unused spare room, leaving exactly the bytes read.
        out.resize(got);
    }
    close(fd);
    if (result != QVRead::OK) out.clear();
    return result;
}

}  // namespace

QVRead qvReadFile(const char* path, size_t cap, std::vector<unsigned char>& out) {
    return readCapped(path, cap, false, out);
}

// Cut reads: a larger file gives its first `limit` bytes and OK instead of TOO_LARGE.
QVRead qvReadFileStart(const char* path, size_t limit, std::vector<unsigned char>& out) {
    return readCapped(path, limit, true, out);
}

FILE* qvOpenRegularFile(const char* path) {
    if (path == nullptr) return nullptr;
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info;
    // fdopen hands the descriptor to the stream, so fclose will close it; when no stream is made,
    // the descriptor is closed here.
    FILE* stream = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? fdopen(fd, "rb") : nullptr;
    if (stream == nullptr) close(fd);
    return stream;
}

const char* qvReadProblem(QVRead result) {
    switch (result) {
        case QVRead::OK:
            return "read";
        case QVRead::MISSING:
            return "no such file";
        case QVRead::NOT_REGULAR:
            return "not a regular file";
        case QVRead::UNREADABLE:
            return "cannot be read";
        case QVRead::TOO_LARGE:
            return "far larger than any of the game's files";
    }
    // Reached only by a value outside the enum's five.
    return "cannot be read";
}

const char* qvCheckWav(const unsigned char* bytes, size_t size) {
    // A RIFF file starts with "RIFF", a size and "WAVE", and its chunks follow from byte 12, each
    // an id and a little-endian length, then the body.
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return "not a WAV file";
    bool format = false;
    unsigned blockAlign = 0;
    size_t at = 12;
    while (size - at >= 8) {
        const unsigned char* chunk = bytes + at;
        const unsigned long length = le32(chunk + 4);
        // The length is compared with the room left after the chunk's header, by subtraction, so a
        // length near 2^32 cannot wrap around.
        if (length > size - at - 8) return "a chunk runs past the end of the file";
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16) return "a format chunk too short";
            // The body starts 8 bytes into the chunk: tag, channels, rate, byte rate, block size
            // and bits follow at 8, 10, 12, 16, 20 and 22.
            const unsigned tag = le16(chunk + 8), channels = le16(chunk + 10), bits = le16(chunk + 22);
            const unsigned long rate = le32(chunk + 12), byteRate = le32(chunk + 16);
            blockAlign = le16(chunk + 20);
            if (tag != 1) return "not plain PCM samples";
            if (channels != 1 && channels != 2) return "not one or two channels";
            if (bits != 8 && bits != 16) return "not 8 or 16 bits a sample";
            // SDL's converter doubles or halves the rate one step at a time into a fixed table of steps:
            // rates far from the mixer's overflow it.
            if (rate < 8000 || rate > 96000) return "a sample rate outside 8000 to 96000";
            // Two channels of 16 bits give a block of 4 bytes, and at 22050 a second the byte rate
            // must be 88200.
            if (blockAlign != channels * bits / 8 || byteRate != rate * blockAlign)
                return "a block size or byte rate that does not match its samples";
            format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) return "samples before their format";
            // The block size is nonzero here, since the format was accepted: 10 bytes of data in
            // 4-byte blocks are refused.
            if (length % blockAlign != 0) return "samples cut in the middle";
            // The first data chunk after the format ends the check; anything after it is not
            // looked at.
            return nullptr;
        }
        // Chunks are padded to an even length.
        const size_t next = (size_t)length + (length & 1);
        // A padding byte missing at the very end of the file ends the walk instead of stepping
        // past the end.
        if (next > size - at - 8) break;
        at += 8 + next;
    }
    return format ? "no samples" : "no format chunk";
}

size_t qvOggLength(const unsigned char* bytes, size_t size) {
    size_t at = 0;
    for (;;) {
        // Each page has a 27-byte header: "OggS", a version that must be 0, and at byte 26 the
        // count of entries in the table of segment lengths that follows.
        if (size - at < 27 || std::memcmp(bytes + at, "OggS", 4) != 0 || bytes[at + 4] != 0) return at;
        const size_t segments = bytes[at + 26];
        if (size - at - 27 < segments) return at;
        size_t length = 27 + segments;
        // Three segments of 255, 255 and 10 give a page of 27 + 3 + 520 = 550 bytes.
        for (size_t s = 0; s < segments; s++) length += bytes[at + 27 + s];
        // A cut page ends the stream before it, at the end of the last whole page.
        if (length > size - at) return at;
        at += length;
    }
}

const char* qvCheckPicture(const unsigned char* bytes, size_t size) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    long long width, height;
    if (size >= 8 && std::memcmp(bytes, kPng, 8) == 0) {
        // The first chunk is the header: its length, "IHDR", then width and height.
        if (size < 24 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return "a PNG file without its header";
        // Read unsigned into a long long, so a side above 2^31 stays positive and is refused by
        // the caps instead of turning negative.
        width = (long long)be32(bytes + 16);
        height = (long long)be32(bytes + 20);
    } else if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        // Only the plain kinds of BMP, uncompressed, with all their rows in the file: a few bytes must not
        // make the decoder build a large picture out of nothing.
        if (size < 54 || le32(bytes + 14) < 40) return "a BMP file without its header";
        // The height is negative for rows stored top-down.
        width = (long long)(int)le32(bytes + 18);
        height = (long long)(int)le32(bytes + 22);
        if (height < 0) height = -height;
        const unsigned planes = le16(bytes + 26), bits = le16(bytes + 28);
        const unsigned long compression = le32(bytes + 30);
        if (planes != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
            (compression != 0 && compression != 3))
            return "a kind of BMP file the game does not use";
        // The size is checked only for sides within the caps, so the product below cannot
        // overflow; other sides are refused further down.
        if (width > 0 && height > 0 && width <= kQVMaxPictureSide && height <= kQVMaxPictureSide) {
            // Rows are padded to 4 bytes: 10 pixels at 24 bits take 30 bytes, stored as (240 + 31)
            // / 32 * 4 = 32.
            const unsigned long long row = ((unsigned long long)width * bits + 31) / 32 * 4;
            // The pixels start at the offset stored at byte 10, and all the rows must fit between
            // it and the end of the file.
            if (le32(bytes + 10) + row * (unsigned long long)height > size) return "a BMP file cut short";
        }
    } else {
        return "not a PNG or BMP picture";
    }
    if (width <= 0 || height <= 0) return "a picture with no pixels";
    // Sides of at most 4096 keep the product below 2^25; the pixel cap of 2^22 lets 2048 x 2048
    // through and refuses 4096 x 4096.
    if (width > kQVMaxPictureSide || height > kQVMaxPictureSide || width * height > kQVMaxPicturePixels)
        return "a picture far larger than any of the game's";
    return nullptr;
}
