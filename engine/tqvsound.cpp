// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tqvsound.h"

#include <vector>

#include "tqvfilecheck.h"
#include "tqvsystem.h"

QV_DEFINE_CLASS(TQVSound);

TQVSound::TQVSound() : io_chunk(nullptr), ii_channel(-1) {}

TQVSound::~TQVSound() { unload(); }

bool TQVSound::load(const char* path) {
    unload();
    // A header SDL's converter cannot take (a rate of 0, say) would crash it: the file is checked first.
    std::vector<unsigned char> bytes;
    if (qvReadFile(path, kQVMaxSoundBytes, bytes) != QVRead::OK) return false;
    if (qvCheckWav(bytes.data(), bytes.size()) != nullptr) return false;
    io_chunk = TQVSystem::loadChunk(path, bytes);
    return io_chunk != nullptr;
}

void TQVSound::play(bool loop, int volume, int) {
    if (io_chunk == nullptr) return;
    TQVSystem::setChunkVolume(io_chunk, volume);
    ii_channel = Mix_PlayChannelTimed(-1, io_chunk, loop ? -1 : 0, -1);
}

// Once our effect has ended the mixer lends its channel to the next one: the channel counts as ours only
// while it still plays our chunk.
bool TQVSound::isPlaying() {
    return io_chunk != nullptr && ii_channel != -1 && Mix_Playing(ii_channel) != 0 &&
           Mix_GetChunk(ii_channel) == io_chunk;
}

void TQVSound::stop() {
    if (!isPlaying()) return;
    Mix_HaltChannel(ii_channel);
    ii_channel = -1;
}

void TQVSound::unload() {
    if (io_chunk == nullptr) return;
    stop();
    Mix_FreeChunk(io_chunk);
    io_chunk = nullptr;
}
