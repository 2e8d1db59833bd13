// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvogg.h"

QV_DEFINE_CLASS(TQVOgg);

TQVOgg::TQVOgg() : io_music(nullptr) {}

TQVOgg::~TQVOgg() { close(); }

bool TQVOgg::load(const char* path) {
    close();
    if (!qvIsRegularFile(path)) return false;
    io_music = Mix_LoadMUS(path);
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
}
