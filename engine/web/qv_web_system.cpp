// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The browser: the frame callback runs the frames (qv_web_loop.cpp), a pause moves the next frame, the
// settings are copied into the browser's storage (qv_web_storage.cpp), and the browser's mixer decodes the
// page's own sound files, found by name.
#include "qv_web.h"
#include "tqvsystem.h"

bool TQVSystem::takeOverLoop(TQVGame* game) {
    // A page must never block: the browser's frame callback runs the frames from now on.
    qvweb::runLoop(game);
    return true;
}

void TQVSystem::pause(int ms) { qvweb::pause(ms); }

void TQVSystem::keepSavedFiles() { qvweb::keepSavedFiles(); }

const char* TQVSystem::saveFolder() { return qvweb::saveFolder(); }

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
