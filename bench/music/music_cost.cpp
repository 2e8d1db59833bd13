// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// zephrel-music-cost FILE.ogg [SECONDS]: decodes the music second by second as SDL_mixer does for the game's
// music stream (with Debian's floating-point Vorbis decoder, or the integer one when built as
// zephrel-music-cost-integer), 4 KB at a time, each piece converted to the mixer's 22050 Hz stereo when the
// file is not. Under qemu with bench/qemu's plugin counting between entries of zephrel_decode_second, it
// gives the cost of one second of music on ARM.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "SDL.h"

#if ZEPHREL_INTEGER_VORBIS
#include <tremor/ivorbisfile.h>
#else
#include <vorbis/vorbisfile.h>
#endif

namespace {
SDL_AudioCVT cvt;
std::vector<Uint8> buffer;
}  // namespace

// Decodes one second of the music (rewinding at its end, as the game's looping music does); returns the
// bytes made. Kept out of line: its entries mark the seconds.
extern "C" __attribute__((noinline)) long zephrel_decode_second(OggVorbis_File* vf, long bytesPerSecond) {
    long made = 0;
    while (made < bytesPerSecond) {
        int section = 0;
        char* at = (char*)buffer.data();
        const int want = (int)std::min<long>(4096, bytesPerSecond - made);
#if ZEPHREL_INTEGER_VORBIS
        const long n = ov_read(vf, at, want, &section);
#else
        const long n = ov_read(vf, at, want, 0, 2, 1, &section);
#endif
        if (n < 0) return -1;
        if (n == 0) {
            if (ov_raw_seek(vf, 0) != 0) return -1;
            continue;
        }
        if (cvt.needed) {
            cvt.buf = buffer.data();
            cvt.len = (int)n;
            SDL_ConvertAudio(&cvt);
        }
        made += n;
    }
    return made;
}

// SDL_main's header renames main; this program needs no SDL start-up.
#undef main
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE.ogg [SECONDS]\n", argv[0]);
        return 2;
    }
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
    FILE* f = std::fopen(argv[1], "rb");
    OggVorbis_File vf;
    if (f == nullptr || ov_open(f, &vf, nullptr, 0) != 0) {
        std::fprintf(stderr, "%s: cannot open %s as Ogg Vorbis\n", argv[0], argv[1]);
        return 1;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    const long bytesPerSecond = info->rate * info->channels * 2;
    SDL_BuildAudioCVT(&cvt, AUDIO_S16LSB, (Uint8)info->channels, (int)info->rate, AUDIO_S16LSB, 2, 22050);
    buffer.resize(4096 * (cvt.needed ? cvt.len_mult : 1));
    for (int s = 0; s < seconds; s++)
        if (zephrel_decode_second(&vf, bytesPerSecond) < 0) {
            std::fprintf(stderr, "%s: decoding failed\n", argv[0]);
            return 1;
        }
    std::printf("rate=%ld channels=%d seconds=%d\n", (long)info->rate, info->channels, seconds);
    ov_clear(&vf);
    return 0;
}
