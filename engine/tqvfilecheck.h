// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the loaders check before a library sees a data file. A file in Data/ may have been planted by someone
// else: it is opened only when it is a regular file, read whole under a cap on its size, and the headers that
// make SDL, the mixer or libvorbis crash, hang or take all the memory are refused first.
#ifndef TQVFILECHECK_H
#define TQVFILECHECK_H

#include <cstddef>
#include <cstdio>
#include <vector>

enum class QVRead { OK, MISSING, NOT_REGULAR, UNREADABLE, TOO_LARGE };

// Caps well above the largest file the game ships (a picture of 670 pixels, 80 KB sounds, 490 KB music).
constexpr size_t kQVMaxPictureBytes = 8u << 20;
constexpr size_t kQVMaxSoundBytes = 8u << 20;
constexpr size_t kQVMaxMusicBytes = 16u << 20;
constexpr long kQVMaxPictureSide = 4096;
constexpr long long kQVMaxPicturePixels = 1LL << 22;

// Reads the whole of `path` into `out` when it is a regular file of at most `cap` bytes. The file is opened
// without blocking, so a named pipe in its place is refused instead of waiting for a writer.
QVRead qvReadFile(const char* path, size_t cap, std::vector<unsigned char>& out);
// The first `limit` bytes at most of a regular file, whatever its size (a file whose tail does not count).
QVRead qvReadFileStart(const char* path, size_t limit, std::vector<unsigned char>& out);
// A regular file opened for reading as a stream, or null (missing, unreadable, or not a regular file): the
// check is made on the open file, so nothing can be put in its place between the check and the open.
FILE* qvOpenRegularFile(const char* path);
// The reason in words ("no such file", "not a regular file", ...), for messages.
const char* qvReadProblem(QVRead result);

// Null when the bytes are a PCM WAV file SDL can convert safely (1 or 2 channels, 8 or 16 bits, a rate the
// mixer's converter handles, chunks inside the file, a data chunk after the format), else what is wrong.
const char* qvCheckWav(const unsigned char* bytes, size_t size);

// The length of the Ogg stream at the start of the bytes: up to the end of its last whole page, 0 when they
// do not start with a page. Whatever follows (zeros, a cut page) is left out, so libvorbis's search for the
// last page never walks through it.
size_t qvOggLength(const unsigned char* bytes, size_t size);

// Null when the bytes start a PNG or BMP picture no larger than the caps above, read from its header before
// anything is decoded; else what is wrong.
const char* qvCheckPicture(const unsigned char* bytes, size_t size);

#endif
