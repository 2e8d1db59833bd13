// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A bounded cursor over one open file: bytes, little-endian words, fixed-length strings, positions and the
// room left, with an error flag that sticks.
#ifndef TQVFILEREADER_H
#define TQVFILEREADER_H

#include <cstdio>

#include "tqvstring.h"

// Reads fields from a position it keeps itself, never beyond the end of the file. A read past the end (or a
// seek outside the file, or a failing stream) sets the error once and reads nothing; every field read after
// it gives 0. So a record is read field after field and `failed` asked once at its end, and no garbage
// value from past the end can ever be mistaken for data.
class TQVFileReader {
  public:
    // The file is borrowed and read from its current position; only a regular file has a size to trust, so
    // anything else starts failed.
    explicit TQVFileReader(FILE* file);
    TQVFileReader(const TQVFileReader&) = delete;
    TQVFileReader& operator=(const TQVFileReader&) = delete;

    int getByte();
    int get2BWord();
    int get2BWordSigned();
    unsigned get4BWord();
    // Exactly `length` bytes into `buffer`.
    void getBytes(void* buffer, long long length);
    // Exactly `length` bytes, zero bytes dropped wherever they stand, no trimming.
    TQVString getString(int length);
    void skip(long long length);
    // Moves to an offset from the start; one beyond the end of the file fails.
    void seekTo(long long offset);

    long long getCurrentOffset() const { return il_offset; }
    long long fileSize() const { return il_size; }
    long long bytesLeft() const { return il_size - il_offset; }
    // Whether `length` more bytes are there; when they are not, the error is set: a count that promises more
    // than the file holds is checked with this before anything is made room for.
    bool need(long long length);

    bool failed() const { return ib_failed; }
    void fail() { ib_failed = true; }

  private:
    // Whether `length` bytes can be read now; sets the error when not.
    bool take(long long length);

    FILE* io_file;
    long long il_size;
    long long il_offset;
    bool ib_failed;
};

#endif
