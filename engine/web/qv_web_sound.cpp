// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The browser's part of TQVSystem for sound: its mixer decodes the page's own sound files, found by name.
// (The loop and pauses are in qv_web_loop.cpp, the saved files in qv_web_storage.cpp.)
#include "tqvsystem.h"

Mix_Chunk* TQVSystem::loadChunk(const char* path, const std::vector<unsigned char>&) {
    return Mix_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1);
}

Mix_Music* TQVSystem::loadMusic(const char* path, std::vector<unsigned char>& bytes, size_t) {
    bytes.clear();
    return Mix_LoadMUS(path);
}

// The browser's mixer has no volume per effect (asking aborts): there the channels' volume, which the game
// sets to the same setting, is all there is.
void TQVSystem::setChunkVolume(Mix_Chunk*, int) {}
