// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Turns a sound source into samples: interleaved floats at 22050 Hz, peak-scaled as the source asks.
#pragma once

#include <vector>

#include "sound_source.h"

namespace synth {

constexpr int kRate = 22050;

struct Audio {
    int channels = 1;
    int rate = kRate;
    std::vector<float> samples;  // interleaved, -1 .. 1
    size_t frames() const { return samples.size() / channels; }
};

Audio render(const SoundSource& source);

// The consoles' cheaper music: mono (their speaker is one) at half the rate, which costs the Vorbis decoder
// about a quarter of the work.
Audio consoleVersion(const Audio& audio);

}  // namespace synth
