// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvfilereader.h"

#include <sys/stat.h>

QV_DEFINE_CLASS(TQVFileReader);

// The game reads its files from one thread only, so the stream's lock is left out: a screen's record is read
// a byte at a time while the screen is entered, and the locking getc cost a fifth of that frame.
int TQVFileReader::getByte(FILE* file) {
    int c = getc_unlocked(file);
    return c == EOF ? 255 : c;
}

int TQVFileReader::getBytes(FILE* file, void* buffer, long length) {
    if (length <= 0) return length == 0 ? 1 : 0;
    return std::fread(buffer, (size_t)length, 1, file) == 1 ? 1 : 0;
}

int TQVFileReader::get2BWord(FILE* file) {
    int b0 = getByte(file);
    int b1 = getByte(file);
    return b0 + 256 * b1;
}

int TQVFileReader::get2BWordSigned(FILE* file) {
    int value = get2BWord(file);
    return (value & 0x8000) ? value - 65536 : value;
}

int TQVFileReader::get4BWord(FILE* file) {
    unsigned value = 0;
    for (int i = 0; i < 4; i++) value |= (unsigned)getByte(file) << (8 * i);
    return (int)value;
}

TQVString TQVFileReader::getString(FILE* file, int length) {
    if (length <= 0) return TQVString();
    char* text = new char[length + 1];
    int kept = 0;
    for (int i = 0; i < length; i++) {
        int c = getc_unlocked(file);
        if (c == EOF) c = 255;
        if (c != 0) text[kept++] = (char)c;
    }
    text[kept] = 0;
    TQVString result(text);
    delete[] text;
    return result;
}

bool TQVFileReader::seekTo(FILE* file, long offset) {
    return offset >= 0 && std::fseek(file, offset, SEEK_SET) == 0;
}

long TQVFileReader::getCurrentOffset(FILE* file) { return std::ftell(file); }

long TQVFileReader::fileSize(FILE* file) {
    // fstat leaves the stream's buffer alone, unlike a seek to the end and back.
    // Only a plain file has a size to trust: a folder or a device would read as endless 255s.
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return (long)info.st_size;
}

long TQVFileReader::bytesLeft(FILE* file) {
    long size = fileSize(file);
    long here = std::ftell(file);
    if (size < 0 || here < 0 || here >= size) return 0;
    return size - here;
}
