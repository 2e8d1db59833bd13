// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A sound source: the instruments and timed notes of one effect or tune, read from our text format
// (docs/sound-sources.md). Parsing only builds this description; the renderer turns it into samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise, Pluck };
enum class Filter { None, LowPass, BandPass, HighPass };

struct Instrument {
    std::string name;
    Wave wave = Wave::Sine;
    double attack = 0.005;  // seconds to full level
    double decay = 0.2;     // time constant of the fall towards the sustain level
    double sustain = 1.0;   // level held until the note ends
    double release = 0.05;  // seconds to silence after the note ends
    double gain = 1.0;
    double pan = 0.0;         // -1 left .. 1 right (stereo sources only)
    double vibratoRate = 0;   // Hz
    double vibratoDepth = 0;  // semitones
    double bend = 0;          // semitones above the note at the start, falling away
    double bendTime = 0.05;   // time constant of that fall
    double detune = 0;        // cents; a second oscillator this far above thickens the tone
    Filter filter = Filter::None;
    double cutoff = 0;  // Hz; 0 lets noise follow the note's frequency
    double q = 0.7;
    double pluckDamping = 0.996;  // string loss per period for the plucked wave
};

struct Note {
    double start = 0;   // seconds
    double length = 0;  // seconds held, the release comes after
    double freq = 440;
    double freqEnd = 440;  // sweeps exponentially from freq over the held length
    double gain = 1.0;
    int instrument = 0;
};

struct SoundSource {
    int channels = 1;
    double peakDb = -3;  // the rendered peak is scaled to this level
    bool loop = false;   // tails wrap to the start and both ends meet at silence
    double fade = 0.004;
    double length = 0;  // seconds; 0 = as long as the notes
    uint32_t seed = 1;
    double reverbMix = 0;
    double reverbSize = 0.5;
    std::vector<Instrument> instruments;
    std::vector<Note> notes;
};

// Parses a source. On failure returns false and sets `error` to "NAME:LINE: message".
bool parseSoundSource(const std::string& text, const std::string& name, SoundSource& out, std::string& error);

// Frequency of a pitch name such as "A4", "F#3" or "Bb5" (A4 = 440 Hz); 0 when the name is not a pitch.
double pitchFrequency(const std::string& pitch, int transpose = 0);

}  // namespace synth
