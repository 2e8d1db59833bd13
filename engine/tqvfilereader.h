// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Fields of a binary file: bytes, little-endian words, fixed-length strings, positions and the room left.
#ifndef TQVFILEREADER_H
#define TQVFILEREADER_H

#include <cstdio>

#include "qv_core.h"
#include "tqvstring.h"

// Little-endian field reader that every map class derives from.
class TQVFileReader : public TQVObject {
    QV_DECLARE_CLASS

  public:
    // Reads this object's record at the current position; non-zero on success.
    virtual int readFromFile(FILE* file) = 0;

    // The field readers read at the current position. A byte past the end reads as 255; the map classes never
    // get there, since they check the room left (bytesLeft) before every record.
    static int getByte(FILE* file);
    static int getBytes(FILE* file, void* buffer, long length);
    static int get2BWord(FILE* file);
    static int get2BWordSigned(FILE* file);
    static int get4BWord(FILE* file);
    // Exactly `length` bytes, zero bytes dropped wherever they stand, no trimming.
    static TQVString getString(FILE* file, int length);
    static bool seekTo(FILE* file, long offset);
    static long getCurrentOffset(FILE* file);

    // Bytes from the current position to the end of the file (0 when unknown); the position is kept.
    static long bytesLeft(FILE* file);
    // Whether `length` more bytes can be read from the current position.
    static bool hasRoom(FILE* file, long long length) { return length >= 0 && length <= bytesLeft(file); }
    // Size of the whole file, or -1.
    static long fileSize(FILE* file);
};

#endif
