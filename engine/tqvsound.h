// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// One sound effect, read from a WAV file and played on any free mixer channel.
#ifndef TQVSOUND_H
#define TQVSOUND_H

#include <SDL_mixer.h>

#include "qv_core.h"

class TQVSound : public TQVObject {
    QV_DECLARE_CLASS

  public:
    TQVSound();
    ~TQVSound() override;
    TQVSound(const TQVSound&) = delete;
    TQVSound& operator=(const TQVSound&) = delete;

    bool load(const char* path);
    // Volume 0..128 (more is taken as 128); the third argument is unused.
    void play(bool loop, int volume, int = 127);
    // Whether the last play still sounds; a channel the mixer has since lent to another effect is not ours.
    bool isPlaying();
    // Halts the last play if it still sounds, and never another effect on its old channel.
    void stop();
    void unload();

    Mix_Chunk* getChunk() const { return io_chunk; }
    int getChannel() const { return ii_channel; }

  protected:
    Mix_Chunk* io_chunk;
    int ii_channel;
};

#endif
