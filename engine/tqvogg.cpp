// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvogg.h"

#include "tqvfilecheck.h"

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
#if ZEPHREL_TARGET_WEB
    // The browser decodes the page's own files, found by name.
    io_bytes.clear();
    io_music = Mix_LoadMUS(path);
#else
    // The mixer reads the music from these bytes while it plays, and frees the stream with the music.
    io_bytes.resize(length);
    io_music = Mix_LoadMUSType_RW(SDL_RWFromConstMem(io_bytes.data(), (int)length), MUS_OGG, 1);
#endif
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
