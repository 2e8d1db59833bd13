// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Where the program's running differs by platform beyond its display and input: who runs the frames, a
// pause inside a frame, the saved files, and how the mixer is handed a sound or a piece of music. SDL's
// platforms (the desktop and the handhelds) implement it in tqvsdlsystem.cpp; the browser in web/: the loop
// and pauses in qv_web_loop.cpp, the saved files in qv_web_storage.cpp, sound in qv_web_sound.cpp.
#ifndef TQVSYSTEM_H
#define TQVSYSTEM_H

#include <SDL_mixer.h>

#include <vector>

class TQVGame;

class TQVSystem {
  public:
    // True when the platform runs the game's frames itself from now on (the browser, from its frame
    // callback; this then never returns); false when TQVGame's own loop runs them.
    static bool takeOverLoop(TQVGame* game);
    // A pause asked for inside a frame.
    static void pause(int ms);
    // The settings were written: keep them where the platform keeps files (nothing where they are files).
    static void keepSavedFiles();
    // The folder the settings live in where the platform has its own; null for the usual one.
    static const char* saveFolder();
    // A sound effect for the mixer from its checked file bytes (path names the same file); null on failure.
    static Mix_Chunk* loadChunk(const char* path, const std::vector<unsigned char>& bytes);
    // Music for the mixer from the first `length` of its checked bytes, which the mixer may keep reading
    // while it plays (the platform shrinks or empties them as it needs); null on failure.
    static Mix_Music* loadMusic(const char* path, std::vector<unsigned char>& bytes, size_t length);
    // An effect's own volume, where the platform's mixer has one.
    static void setChunkVolume(Mix_Chunk* chunk, int volume);
};

#endif
