// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvogg.h"

#include "tqvfilecheck.h"
#include "tqvsystem.h"

QV_DEFINE_CLASS(TQVOgg);

TQVOgg::TQVOgg() : io_music(nullptr) {}

TQVOgg::~TQVOgg() { close(); }

bool TQVOgg::load(const char* path) {
    close();
    // libvorbis looks for the last page from the end of what it is given: bytes after the stream (a file
    // padded with zeros, say) would have it read them again and again, so it gets the stream alone.
    if (qvReadFile(path, kQVMaxMusicBytes, io_bytes) != QVRead::OK) return false;
    const size_t length = qvOggLength(io_bytes.data(), io_bytes.size());
    if (length == 0) {
        io_bytes.clear();
        return false;
    }
    io_music = TQVSystem::loadMusic(path, io_bytes, length);
    if (io_music == nullptr) io_bytes.clear();
    return io_music != nullptr;
}

void TQVOgg::play(bool loop, int volume) {
    if (io_music == nullptr) return;
    Mix_PlayMusic(io_music, loop ? -1 : 1);
    Mix_VolumeMusic(volume);
}

void TQVOgg::stop() {
    if (io_music != nullptr) Mix_HaltMusic();
}

bool TQVOgg::isPlaying() { return io_music != nullptr && Mix_PlayingMusic() != 0; }

void TQVOgg::close() {
    if (io_music == nullptr) return;
    Mix_HaltMusic();
    Mix_FreeMusic(io_music);
    io_music = nullptr;
    io_bytes.clear();
}
