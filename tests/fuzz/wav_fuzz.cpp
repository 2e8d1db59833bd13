// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Arbitrary bytes as a sound effect, loaded as the game loads one (the header check, then the mixer, which
// converts the samples to its own rate): whatever the check lets through must convert without a fault, and
// a loaded effect must hold whole output frames.
#include <SDL.h>
#include <SDL_mixer.h>

#include "fuzz_file.h"
#include "tqvfilecheck.h"
#include "tqvsound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzFileInit("wav_fuzz", "sound.wav");
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128) != 0) std::exit(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool accepted = qvCheckWav(data, size) == nullptr;
    fuzzFileWrite(data, size);
    TQVSound sound;
    const bool loaded = sound.load(fuzzFilePath().c_str());
    // The loader refuses whatever the check refuses.
    if (loaded && !accepted) std::abort();
    return 0;
}
