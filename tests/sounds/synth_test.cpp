// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The synthesiser: how it reports faults in a source, how it reads pitches and bars, and that it renders
// the same bytes every time, with a looping sound's tail wrapped round to its start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "audio_files.h"
#include "renderer.h"
#include "sound_source.h"

namespace {

using synth::SoundSource;

const char* const kHeader =
    "tempo 60\n"
    "meter 4\n"
    "instrument tone wave=sine attack=0.01 release=0.1\n"
    "voice v tone\n";

struct ErrorCase {
    const char* body;
    const char* expected;  // "line: message" as reported for a source named "s"
};

// Each fault names the source, the line and what is wrong.
const ErrorCase kErrors[] = {
    {"v: | C4:1 C4:1 C4:1 |\n", "s:5: bar has 3 beats, the meter says 4"},
    {"v: C4:2 | C4:4 C4:1 |\n", "s:5: bar has 5 beats, the meter says 4"},
    {"v: | H4:4 |\n", "s:5: bad pitch 'H4'"},
    {"v: | C4 |\n", "s:5: a note is PITCH:BEATS, found 'C4'"},
    {"v: | C4:1/0 |\n", "s:5: note length divides by zero: '1/0'"},
    {"w: | C4:4 |\n", "s:5: unknown voice 'w'"},
    {"voice w harp\n", "s:5: unknown instrument 'harp'"},
    {"instrument tone wave=sine\n", "s:5: instrument 'tone' defined twice"},
    {"instrument x wave=organ\n", "s:5: unknown wave 'organ'"},
    {"instrument x colour=red\n", "s:5: unknown instrument setting 'colour'"},
    {"instrument x attack=fast\n", "s:5: bad attack: 'fast'"},
    {"v: | C4:4 |\ntempo 90\n", "s:6: tempo must come before the notes"},
    {"peak 0\n", "s:5: peak must stay below full scale (0 dB)"},
    {"channels 3\n", "s:5: channels must be 1 or 2"},
    {"loudness 3\n", "s:5: unknown directive 'loudness'"},
    {"hit tone at=-1\n", "s:5: a hit cannot start before 0"},
    {"", "s: no notes"},
    {"v: | C4:4 | C4:4 C4:1\n", "s: voice 'v' ends with a bar longer than the meter"},
};

class SourceErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SourceErrors, NameTheLineAndTheFault) {
    SoundSource source;
    std::string error;
    // The source name s is the prefix of every expected message, followed by the line number when
    // the fault has one.
    EXPECT_FALSE(synth::parseSoundSource(std::string(kHeader) + GetParam().body, "s", source, error));
    EXPECT_EQ(error, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Synth, SourceErrors, ::testing::ValuesIn(kErrors));

// A4 is 440 Hz and each semitone multiplies by the twelfth root of two. C4 is nine semitones down,
// 440 × 2^(-9/12) ≈ 261.626, and C0 is C4 divided by 16.
TEST(SynthPitch, NamesGiveEqualTemperedFrequencies) {
    const struct {
        const char* name;
        double hz;
    } cases[] = {{"A4", 440.0},    {"A3", 220.0},    {"C4", 261.626},
                 {"F#3", 184.997}, {"Bb5", 932.328}, {"C0", 16.352}};
    for (const auto& c : cases) EXPECT_NEAR(synth::pitchFrequency(c.name), c.hz, 0.01) << c.name;
    // A second argument of 3 moves C4 up three semitones, which lands on Eb4.
    EXPECT_NEAR(synth::pitchFrequency("C4", 3), synth::pitchFrequency("Eb4"), 1e-9);
    // Each malformed name here gives 0.0: a missing or two-digit octave, a lowercase or unknown
    // letter, a bad accidental, or the rest r.
    for (const char* bad : {"", "A", "a4", "H4", "A#", "A44", "Ax4", "r"})
        EXPECT_EQ(synth::pitchFrequency(bad), 0.0) << bad;
}

TEST(SynthScore, PlacesNotesByBeatWithPickupsChordsAndRepeats) {
    SoundSource s;
    std::string error;
    ASSERT_TRUE(synth::parseSoundSource(std::string(kHeader) +
                                            "voice w tone legato=0.5 double=12\n"
                                            "v: C4:1 | E4+G4:2 r:2 # a pickup, a chord and a rest\n"
                                            "w: | A4:4@0.5 *2\n",
                                        "s", s, error))
        << error;
    // Voice v gives three notes, the pickup C4 and the two chord notes, since the rest makes none.
    // Voice w's bar is played twice, and each A4 with its octave copy gives four notes.
    ASSERT_EQ(s.notes.size(), 3u + 4u);
    EXPECT_DOUBLE_EQ(s.notes[0].start, 0.0);
    // The pickup takes the one beat before the first bar line, so the chord starts at beat 1, one
    // second in.
    EXPECT_DOUBLE_EQ(s.notes[1].start, 1.0);  // tempo 60: a beat is a second
    EXPECT_DOUBLE_EQ(s.notes[2].start, 1.0);
    EXPECT_NEAR(s.notes[2].freq, 392.0, 0.01);
    // A one-beat note in voice v, which sets no legato, sounds for 0.95 of its second.
    EXPECT_DOUBLE_EQ(s.notes[0].length, 0.95);
    // The second voice: each note with a quieter copy an octave up, held for half its time.
    EXPECT_DOUBLE_EQ(s.notes[3].length, 2.0);
    // The @0.5 suffix sets this note's gain, and its copy at 880 Hz has half of it.
    EXPECT_DOUBLE_EQ(s.notes[3].gain, 0.5);
    EXPECT_NEAR(s.notes[4].freq, 880.0, 1e-9);
    EXPECT_DOUBLE_EQ(s.notes[4].gain, 0.25);
    // The repeat of the four-beat bar starts at beat 4, four seconds in.
    EXPECT_DOUBLE_EQ(s.notes[5].start, 4.0);
}

// The hit starts at 0.8 s and lasts 0.3 s, so in a 1 s loop it runs past the end, and that part
// must reappear near the start.
TEST(SynthRender, LoopTailsWrapToTheStartAndEndsMeetSilence) {
    SoundSource s;
    std::string error;
    ASSERT_TRUE(
        synth::parseSoundSource("loop\nlength 1\nfade 0.01\n"
                                "instrument tone wave=sine attack=0.01 release=0.2\n"
                                "hit tone at=0.8 len=0.3 freq=440\n",
                                "s", s, error))
        << error;
    const synth::Audio a = synth::render(s);
    ASSERT_EQ(a.frames(), size_t(synth::kRate));
    // This gives the largest absolute sample between two times in seconds, indexed at kRate
    // samples per second.
    auto loudest = [&](double from, double to) {
        float m = 0;
        for (size_t i = size_t(from * synth::kRate); i < size_t(to * synth::kRate); ++i)
            m = std::max(m, std::fabs(a.samples[i]));
        return m;
    };
    EXPECT_GT(loudest(0.05, 0.2), 0.3f) << "the note held past the end sounds at the start";
    EXPECT_LT(loudest(0.4, 0.75), 1e-6f) << "silence before the note";
    // With fade 0.01 the first sample is exactly zero and the last is within 0.01 of it.
    EXPECT_EQ(a.samples.front(), 0.0f);
    EXPECT_LT(std::fabs(a.samples.back()), 0.01f);
    // -3 dB is 10^(-3/20) ≈ 0.708 of full scale, and the loudest sample must land within 1e-4 of
    // it.
    EXPECT_NEAR(loudest(0, 1), std::pow(10.0, -3 / 20.0), 1e-4) << "peak scaled to the default -3 dB";
}

TEST(SynthRender, SameSourceGivesTheSameBytes) {
    const std::string text =
        "channels 2\nseed 9\nreverb 0.3 0.5\n"
        "instrument n wave=noise filter=bp attack=0.01 release=0.1 pan=-0.5\n"
        "instrument p wave=pluck release=0.1\n"
        "hit n len=0.3 freq=500:2000\nhit p at=0.1 len=0.3 freq=A3\n";
    SoundSource a, b;
    std::string error;
    ASSERT_TRUE(synth::parseSoundSource(text, "s", a, error)) << error;
    ASSERT_TRUE(synth::parseSoundSource(text, "s", b, error)) << error;
    const synth::Audio ra = synth::render(a), rb = synth::render(b);
    // Parsing the same text twice must render identical audio, so the WAV bytes and the Ogg bytes
    // match.
    EXPECT_EQ(synth::encodeWav(ra), synth::encodeWav(rb));
    const auto oggA = synth::encodeOgg(ra), oggB = synth::encodeOgg(rb);
    ASSERT_FALSE(oggA.empty());
    EXPECT_EQ(oggA, oggB);

    // A different seed gives different noise.
    SoundSource c;
    // Searching for a newline from index 12 finds the one that ends seed 9. The text after it
    // starts at the reverb line, and seed 10 stands in for the first two lines.
    ASSERT_TRUE(synth::parseSoundSource("seed 10\n" + text.substr(text.find('\n', 12) + 1), "s", c, error));
    EXPECT_NE(synth::encodeWav(synth::render(c)), synth::encodeWav(ra));
}

TEST(SynthFiles, WavHeaderDescribes16BitPcmAt22050Hz) {
    synth::Audio a;
    a.channels = 2;
    a.samples = {0.0f, 1.0f, -1.0f, 0.5f};
    const auto w = synth::encodeWav(a);
    // Two stereo frames are four samples of two bytes each, which makes 8 data bytes after the
    // 44-byte header.
    ASSERT_EQ(w.size(), 44u + 8u);
    EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(w[22], 2);                            // channels
    // Only the low two bytes of the rate field are read, which is enough for 22050.
    EXPECT_EQ(w[24] | w[25] << 8, 22050);           // rate
    EXPECT_EQ(w[34], 16);                           // bits
    EXPECT_EQ(w[40] | w[41] << 8, 8);               // data bytes
    // 1.0 and -1.0 map to 32767 and -32767, symmetric about zero.
    EXPECT_EQ(int16_t(w[46] | w[47] << 8), 32767);  // full scale, not wrapped round
    EXPECT_EQ(int16_t(w[48] | w[49] << 8), -32767);
}

}  // namespace
