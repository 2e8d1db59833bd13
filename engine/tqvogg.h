// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// One piece of music on the mixer's single music stream.
#ifndef TQVOGG_H
#define TQVOGG_H

#include <SDL_mixer.h>

#include <vector>

#include "qv_core.h"

class TQVOgg : public TQVObject {
    QV_DECLARE_CLASS

  public:
    TQVOgg();
    ~TQVOgg() override;
    TQVOgg(const TQVOgg&) = delete;
    TQVOgg& operator=(const TQVOgg&) = delete;

    // There is one music stream: load, stop and close halt whatever music plays, even another object's.
    bool load(const char* path);
    void play(bool loop, int volume);
    void stop();
    bool isPlaying();
    void close();

    Mix_Music* getMusic() const { return io_music; }

  protected:
    Mix_Music* io_music;
    // The file's bytes, which the mixer streams the music from.
    std::vector<unsigned char> io_bytes;
};

#endif
