// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvfilereader.h"

#include <sys/stat.h>

TQVFileReader::TQVFileReader(FILE* file) : io_file(file), il_size(0), il_offset(0), ib_failed(false) {
    // fstat leaves the stream's buffer alone, unlike a seek to the end and back. A folder or a device has no
    // size to trust and would read on for ever.
    struct stat info;
    const long here = file ? std::ftell(file) : -1;
    if (here < 0 || fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        ib_failed = true;
        return;
    }
    il_size = (long long)info.st_size;
    il_offset = here < il_size ? here : il_size;
}

bool TQVFileReader::take(long long length) {
    if (ib_failed) return false;
    if (length < 0 || length > bytesLeft()) {
        ib_failed = true;
        return false;
    }
    return true;
}

bool TQVFileReader::need(long long length) { return take(length); }

// The game reads its files from one thread only, so the stream's lock is left out: a screen's record is read
// a byte at a time while the screen is entered, and the locking getc cost a fifth of that frame.
int TQVFileReader::getByte() {
    if (!take(1)) return 0;
    const int c = getc_unlocked(io_file);
    if (c == EOF) {
        // The file was cut after its size was taken.
        ib_failed = true;
        return 0;
    }
    il_offset++;
    return c;
}

int TQVFileReader::get2BWord() {
    if (!take(2)) return 0;
    const int b0 = getByte();
    const int b1 = getByte();
    return b0 + 256 * b1;
}

int TQVFileReader::get2BWordSigned() {
    const int value = get2BWord();
    return (value & 0x8000) ? value - 65536 : value;
}

unsigned TQVFileReader::get4BWord() {
    if (!take(4)) return 0;
    unsigned value = 0;
    for (int i = 0; i < 4; i++) value |= (unsigned)getByte() << (8 * i);
    return value;
}

void TQVFileReader::getBytes(void* buffer, long long length) {
    if (length == 0 || !take(length)) return;
    if (std::fread(buffer, (size_t)length, 1, io_file) != 1) {
        ib_failed = true;
        return;
    }
    il_offset += length;
}

TQVString TQVFileReader::getString(int length) {
    if (length <= 0 || !take(length)) return TQVString();
    char* text = new char[length + 1];
    int kept = 0;
    for (int i = 0; i < length; i++) {
        const int c = getByte();
        if (c != 0) text[kept++] = (char)c;
    }
    text[kept] = 0;
    TQVString result(text);
    delete[] text;
    return result;
}

void TQVFileReader::skip(long long length) {
    if (take(length)) seekTo(il_offset + length);
}

void TQVFileReader::seekTo(long long offset) {
    if (ib_failed) return;
    if (offset < 0 || offset > il_size || std::fseek(io_file, (long)offset, SEEK_SET) != 0) {
        ib_failed = true;
        return;
    }
    il_offset = offset;
}
