// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// SDL's platforms (the desktop and the handhelds): TQVGame's own loop, SDL's delay, files that are files,
// and the mixer fed from the bytes the engine checked.
#include <SDL.h>

#include "tqvsystem.h"

bool TQVSystem::takeOverLoop(TQVGame*) { return false; }

void TQVSystem::pause(int ms) { SDL_Delay(ms); }

void TQVSystem::keepSavedFiles() {}

const char* TQVSystem::saveFolder() { return nullptr; }

Mix_Chunk* TQVSystem::loadChunk(const char*, const std::vector<unsigned char>& bytes) {
    // The checked bytes, not the file again: it may have changed in between. The mixer frees the stream
    // (last argument 1), and a null stream makes the load fail quietly.
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), (int)bytes.size()), 1);
}

Mix_Music* TQVSystem::loadMusic(const char*, std::vector<unsigned char>& bytes, size_t length) {
    // The mixer reads the music from these bytes while it plays, and frees the stream with the music.
    bytes.resize(length);
    return Mix_LoadMUSType_RW(SDL_RWFromConstMem(bytes.data(), (int)length), MUS_OGG, 1);
}

void TQVSystem::setChunkVolume(Mix_Chunk* chunk, int volume) {
    Mix_VolumeChunk(chunk, volume > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : volume);
}
