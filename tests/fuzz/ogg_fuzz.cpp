// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Arbitrary bytes as a piece of music, loaded as the game loads one (the stream cut after its last whole
// page, then libvorbis through the mixer), and a loaded piece played a little: no fault, and no load that
// reads far more than the file holds (the fuzzer's timeout catches a load that walks the bytes again and
// again).
#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

#include "fuzz_file.h"
#include "tqvfilecheck.h"
#include "tqvogg.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzFileInit("ogg_fuzz", "music.ogg");
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128) != 0) std::exit(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t length = qvOggLength(data, size);
    if (length > size) std::abort();
    fuzzFileWrite(data, size);
    TQVOgg music;
    if (music.load(fuzzFilePath().c_str())) {
        if (length == 0) std::abort();
        music.play(false, 64);
        SDL_Delay(1);
        music.stop();
    }
    return 0;
}
