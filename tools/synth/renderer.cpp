// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "renderer.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Small fixed-seed generator: the same source always gives the same noise.
class Noise {
  public:
    // Multiplying the seed spreads nearby seeds apart. A zero state would stay zero forever under
    // xorshift, so it is replaced by 1.
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
        if (state_ == 0) state_ = 1;
    }
    // This is a 13/17/5 xorshift step. Dividing the 32-bit state by 2^31 and subtracting 1 gives a
    // value in [-1, 1).
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 2147483648.0 - 1.0;
    }

  private:
    uint32_t state_;
};

// State-variable filter; the cutoff may move with every sample.
class SvFilter {
  public:
    // The cutoff is capped at rate/6.5 so that the coefficient f = 2·sin(π·fc/rate) stays small
    // enough for this filter to remain stable. The low-pass is updated from the previous band
    // value before the high-pass is formed, and the band is updated from that new high-pass.
    double process(double in, Filter type, double cutoff, double q) {
        const double f = 2.0 * std::sin(M_PI * std::min(cutoff, kRate / 6.5) / kRate);
        low_ += f * band_;
        const double high = in - low_ - band_ / q;
        band_ += f * high;
        switch (type) {
            case Filter::LowPass:
                return low_;
            case Filter::BandPass:
                return band_;
            case Filter::HighPass:
                return high;
            default:
                return in;
        }
    }

  private:
    double low_ = 0, band_ = 0;
};

// The phase is wrapped into [0, 1). The triangle rises from -1 at p = 0 to 1 at p = 0.5 and falls
// back to -1 at p = 1. The saw spans ±0.7.
double oscillator(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Square:
            return p < 0.5 ? 0.6 : -0.6;  // quieter: squares sound louder than sines
        case Wave::Triangle:
            return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Saw:
            return 0.7 * (2 * p - 1);
        default:
            return std::sin(kTwoPi * p);
    }
}

// During the attack, the level rises linearly to 1, then decays exponentially toward `sustain`
// with time constant `decay`. After `held`, the level reached at `held` is scaled by r², where r
// falls from 1 to 0 over the release: halfway through the release gives r = 0.5, so a quarter of
// that level.
double envelope(const Instrument& ins, double t, double held) {
    auto level = [&](double u) {
        if (u < ins.attack) return u / ins.attack;
        return ins.sustain + (1.0 - ins.sustain) * std::exp(-(u - ins.attack) / ins.decay);
    };
    if (t < held) return level(t);
    if (ins.release <= 0) return 0;
    const double r = 1.0 - (t - held) / ins.release;
    return r <= 0 ? 0 : level(held) * r * r;
}

// One note into a mono buffer starting at its own first sample.
std::vector<float> renderNote(const Note& note, const Instrument& ins, uint32_t seed) {
    const double held = note.length;
    // The buffer covers the held time plus the release, plus one sample so that a zero-length note
    // still has a sample.
    const size_t count = static_cast<size_t>((held + ins.release) * kRate) + 1;
    std::vector<float> out(count);
    Noise noise(seed);
    SvFilter filter;
    double phase = 0, phase2 = 0;
    // Unfiltered noise gets a band-pass; since `cutoff` 0 means following the note frequency, the
    // noise is pitched.
    const Filter type = ins.filter == Filter::None && ins.wave == Wave::Noise ? Filter::BandPass : ins.filter;

    // A plucked string: a noise-filled delay line averaged on every pass.
    std::vector<double> string;
    size_t pos = 0;
    if (ins.wave == Wave::Pluck) {
        // The delay length sets the pitch: rate divided by frequency, rounded, and at least 2. For
        // example 44100 / 441 Hz gives 100 samples.
        string.resize(std::max<size_t>(2, static_cast<size_t>(kRate / note.freq + 0.5)));
        for (double& s : string) s = noise.next();
    }

    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double f = note.freq;
        // An exponential glide over the held time: from 200 to 400 Hz, the midpoint is 200·√2 ≈
        // 283 Hz. After `held`, the pitch stays at freqEnd.
        if (note.freqEnd != note.freq) f *= std::pow(note.freqEnd / note.freq, std::min(t / held, 1.0));
        // The bend starts `bend` semitones away from the pitch and decays toward it with time
        // constant `bendTime`.
        if (ins.bend != 0) f *= std::pow(2.0, ins.bend * std::exp(-t / ins.bendTime) / 12.0);
        if (ins.vibratoDepth != 0)
            f *= std::pow(2.0, ins.vibratoDepth * std::sin(kTwoPi * ins.vibratoRate * t) / 12.0);

        double s;
        if (ins.wave == Wave::Noise) {
            s = noise.next();
        } else if (ins.wave == Wave::Pluck) {
            // Each sample is replaced by the damped average of itself and its neighbour, so high
            // harmonics die first; a damping below 1 makes the whole string fade.
            const size_t next = (pos + 1) % string.size();
            s = string[pos];
            string[pos] = ins.pluckDamping * 0.5 * (string[pos] + string[next]);
            pos = next;
        } else {
            s = oscillator(ins.wave, phase);
            phase += f / kRate;
            if (ins.detune != 0) {
                s = 0.5 * (s + oscillator(ins.wave, phase2));
                // The second oscillator is offset by `detune` cents, where 1200 cents is an
                // octave; the two are averaged so the level stays the same.
                phase2 += f * std::pow(2.0, ins.detune / 1200.0) / kRate;
            }
        }
        // A cutoff of zero or below makes the filter follow the current, glided frequency.
        if (type != Filter::None) s = filter.process(s, type, ins.cutoff > 0 ? ins.cutoff : f, ins.q);
        out[i] = static_cast<float>(s * envelope(ins, t, held) * ins.gain * note.gain);
    }
    return out;
}

// A small Schroeder reverb: four combs in parallel, two all-passes in series.
class Reverb {
  public:
    // Each delay length is (base + offset) / 2. The per-channel offset of 23 makes the stereo
    // channels' tails differ. Feedback goes from 0.7 to 0.98 as the size goes from 0 to 1, with
    // size clamped to that range.
    Reverb(double size, int offset) {
        static const int combs[4] = {1116, 1188, 1277, 1356};
        static const int allpasses[2] = {556, 441};
        for (int c : combs) combs_.push_back({std::vector<float>((c + offset) / 2), 0});
        for (int a : allpasses) allpasses_.push_back({std::vector<float>((a + offset) / 2), 0});
        feedback_ = 0.7 + 0.28 * std::clamp(size, 0.0, 1.0);
    }
    // The four comb outputs are averaged (× 0.25), then passed through the two all-passes in turn,
    // each using gain 0.5.
    float process(float in) {
        float sum = 0;
        for (auto& c : combs_) {
            float& cell = c.buffer[c.pos];
            const float out = cell;
            cell = in + out * static_cast<float>(feedback_);
            c.pos = (c.pos + 1) % c.buffer.size();
            sum += out;
        }
        float s = sum * 0.25f;
        for (auto& a : allpasses_) {
            float& cell = a.buffer[a.pos];
            const float out = cell - s;
            cell = s + cell * 0.5f;
            a.pos = (a.pos + 1) % a.buffer.size();
            s = out;
        }
        return s;
    }

  private:
    struct Line {
        std::vector<float> buffer;
        size_t pos;
    };
    std::vector<Line> combs_, allpasses_;
    double feedback_;
};

// Each channel gets its own reverb. The wet signal is computed first and then mixed in, so the
// reverb never hears its own output.
void applyReverb(Audio& audio, const SoundSource& source) {
    const size_t frames = audio.frames();
    for (int ch = 0; ch < audio.channels; ++ch) {
        Reverb reverb(source.reverbSize, ch * 23);
        std::vector<float> wet(frames);
        // A loop runs through twice so that its start already hears the tail of its end.
        for (int pass = source.loop ? 0 : 1; pass < 2; ++pass)
            for (size_t i = 0; i < frames; ++i)
                wet[i] = reverb.process(audio.samples[i * audio.channels + ch]);
        for (size_t i = 0; i < frames; ++i)
            audio.samples[i * audio.channels + ch] += static_cast<float>(source.reverbMix) * wet[i];
    }
}

}  // namespace

// A positive `length` fixes the duration; otherwise the length is derived from the notes. For
// example, a note at 1.0 s lasting 0.5 s with a 0.2 s release ends at 1.7 s, and reverb adds 0.3 s
// plus its size.
Audio render(const SoundSource& source) {
    Audio audio;
    audio.channels = source.channels;
    size_t frames = static_cast<size_t>(source.length * kRate);
    if (frames == 0) {
        // A one-shot is as long as its last release, plus room for the reverb to die away.
        double end = 0;
        for (const Note& n : source.notes)
            end = std::max(end, n.start + n.length + source.instruments[n.instrument].release);
        if (source.reverbMix > 0) end += 0.3 + source.reverbSize;
        frames = static_cast<size_t>(end * kRate) + 1;
    }
    audio.samples.assign(frames * audio.channels, 0.0f);

    for (size_t k = 0; k < source.notes.size(); ++k) {
        const Note& note = source.notes[k];
        const Instrument& ins = source.instruments[note.instrument];
        // Each note gets a different noise seed (7919 apart), yet the same source always gives the
        // same seeds.
        const std::vector<float> mono = renderNote(note, ins, source.seed + static_cast<uint32_t>(k) * 7919u);
        // A pan of -1 gives gains {√2, 0}, 0 gives {1, 1}, and 1 gives {0, √2}; the √2 keeps the
        // centre at unity.
        const double angle = (ins.pan + 1.0) * M_PI / 4.0;  // equal-power panning
        const float gains[2] = {static_cast<float>(std::cos(angle) * M_SQRT2),
                                static_cast<float>(std::sin(angle) * M_SQRT2)};
        const size_t first = static_cast<size_t>(std::llround(note.start * kRate));
        for (size_t i = 0; i < mono.size(); ++i) {
            size_t at = first + i;
            // A one-shot simply cuts at the end, although the derived length leaves room for every
            // release.
            if (at >= frames) {
                if (!source.loop) break;
                at %= frames;  // the tail of a looping sound rings on at its start
            }
            for (int ch = 0; ch < audio.channels; ++ch)
                audio.samples[at * audio.channels + ch] +=
                    audio.channels == 1 ? mono[i] : mono[i] * gains[ch];
        }
    }
    if (source.reverbMix > 0) applyReverb(audio, source);

    // Both ends meet silence, so neither a start, an end nor a loop point clicks.
    const size_t fade = std::min(frames / 2, static_cast<size_t>(source.fade * kRate));
    for (size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / fade;
        for (int ch = 0; ch < audio.channels; ++ch) {
            audio.samples[i * audio.channels + ch] *= g;
            audio.samples[(frames - 1 - i) * audio.channels + ch] *= g;
        }
    }

    float peak = 0;
    for (float s : audio.samples) peak = std::max(peak, std::fabs(s));
    if (peak > 0) {
        // Normalises the loudest sample to `peakDb`: at -1 dB, the peak becomes about 0.891.
        // Silence is left alone to avoid dividing by zero.
        const float scale = static_cast<float>(std::pow(10.0, source.peakDb / 20.0)) / peak;
        for (float& s : audio.samples) s *= scale;
    }
    return audio;
}

// Halves the rate and averages all channels into one value per kept frame. With an odd number of
// frames, the last frame is dropped: 5 frames give 2.
Audio consoleVersion(const Audio& audio) {
    Audio out;
    out.rate = audio.rate / 2;
    const size_t frames = audio.frames();
    auto mono = [&](size_t f) {
        float sum = 0;
        for (int ch = 0; ch < audio.channels; ++ch) sum += audio.samples[f * audio.channels + ch];
        return sum / audio.channels;
    };
    // Every second frame, through a small low-pass (1 2 1) so that what lies above the new rate's
    // half does not fold back as noise.
    for (size_t f = 0; f + 1 < frames; f += 2) {
        // The first frame has no earlier neighbour, so it stands in for one.
        const float before = f > 0 ? mono(f - 1) : mono(f);
        out.samples.push_back(0.25f * before + 0.5f * mono(f) + 0.25f * mono(f + 1));
    }
    return out;
}

}  // namespace synth
