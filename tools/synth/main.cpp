// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// zephrel-synth: renders our effect recipes and scores into the game's WAV and OGG files.
//
//   zephrel-synth SOURCE OUTPUT.wav|OUTPUT.ogg   render one source
//   zephrel-synth --console SOURCE OUTPUT.ogg    the consoles' version: mono at half the rate
//   zephrel-synth --preview OUTPUT.wav SOURCE... render every source into one stereo file for a listen
//   zephrel-synth --check SOURCE...              parse only, reporting the first error of each source
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "audio_files.h"
#include "renderer.h"
#include "sound_source.h"

namespace {

// Reads the whole file into memory and hands it to the parser together with the path, then prints
// the parser's message on failure.
bool load(const std::string& path, synth::SoundSource& source) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "%s: cannot open\n", path.c_str());
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    if (!synth::parseSoundSource(text.str(), path, source, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

// The match is case-sensitive, so "OUT.WAV" is rejected as a format.
bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Returns -120 dB for silence, where log10(0) would be minus infinity; 0.5 gives about -6.0 dBFS.
double decibels(double v) { return v > 0 ? 20.0 * std::log10(v) : -120.0; }

// Returns 1 on any failure: the source does not load, the extension is unknown, encoding fails or
// the write fails.
int renderOne(const std::string& sourcePath, const std::string& outPath, bool console) {
    synth::SoundSource source;
    if (!load(sourcePath, source)) return 1;
    synth::Audio audio = synth::render(source);
    // The console conversion happens before the format is chosen, so `--console` can also write a
    // WAV even though usage names only OGG.
    if (console) audio = synth::consoleVersion(audio);
    std::vector<unsigned char> bytes;
    if (endsWith(outPath, ".wav"))
        bytes = synth::encodeWav(audio);
    else if (endsWith(outPath, ".ogg"))
        bytes = synth::encodeOgg(audio);
    else {
        std::fprintf(stderr, "%s: the output must end in .wav or .ogg\n", outPath.c_str());
        return 1;
    }
    std::string error;
    // Only encodeOgg can return nothing, since a WAV always has a header; with no error from
    // writeFile, a generic "cannot encode" message is printed.
    if (bytes.empty() || !synth::writeFile(outPath, bytes, error)) {
        std::fprintf(stderr, "%s\n", error.empty() ? ("cannot encode " + outPath).c_str() : error.c_str());
        return 1;
    }
    return 0;
}

// Writes a stereo file: mono sources are copied to both channels, and each source is followed by a
// gap of silence. A source that fails to load stops the preview with 1.
int preview(const std::string& outPath, int count, char** paths) {
    synth::Audio all;
    all.channels = 2;
    // The gap is 0.6 s of frames, times two for the stereo samples.
    const std::vector<float> gap(static_cast<size_t>(0.6 * synth::kRate) * 2, 0.0f);
    for (int i = 0; i < count; ++i) {
        synth::SoundSource source;
        if (!load(paths[i], source)) return 1;
        const synth::Audio audio = synth::render(source);
        double peak = 0, energy = 0;
        // Peak and energy are measured over all interleaved samples, so the RMS figure is the
        // square root of the energy divided by the sample count, across channels.
        for (float s : audio.samples) peak = std::fmax(peak, std::fabs(s)), energy += s * s;
        std::printf("%-40s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS%s\n", paths[i],
                    audio.frames() / double(synth::kRate), decibels(peak),
                    decibels(std::sqrt(energy / audio.samples.size())),
                    source.loop ? "  (loop, heard twice)" : "");
        // Loops are heard twice in a row, so a seam would be heard too.
        for (int pass = 0; pass < (source.loop ? 2 : 1); ++pass)
            for (size_t f = 0; f < audio.frames(); ++f)
                for (int ch = 0; ch < 2; ++ch)
                    all.samples.push_back(audio.samples[f * audio.channels + (audio.channels == 2 ? ch : 0)]);
        all.samples.insert(all.samples.end(), gap.begin(), gap.end());
    }
    std::string error;
    if (!synth::writeFile(outPath, synth::encodeWav(all), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // With no sources given, this still writes a WAV that holds only a header.
    if (argc >= 3 && std::strcmp(argv[1], "--preview") == 0) return preview(argv[2], argc - 3, argv + 3);
    // Keeps going past failures so that every source reports its own first error; the status is 1
    // if any source failed.
    if (argc >= 2 && std::strcmp(argv[1], "--check") == 0) {
        int failures = 0;
        for (int i = 2; i < argc; ++i) {
            synth::SoundSource source;
            failures += load(argv[i], source) ? 0 : 1;
        }
        return failures == 0 ? 0 : 1;
    }
    // The leading-dash check stops a misspelled option from being taken as a source path.
    if (argc == 3 && argv[1][0] != '-') return renderOne(argv[1], argv[2], false);
    if (argc == 4 && std::strcmp(argv[1], "--console") == 0) return renderOne(argv[2], argv[3], true);
    std::fprintf(stderr,
                 "usage: zephrel-synth SOURCE OUTPUT.wav|OUTPUT.ogg\n"
                 "       zephrel-synth --console SOURCE OUTPUT.ogg\n"
                 "       zephrel-synth --preview OUTPUT.wav SOURCE...\n"
                 "       zephrel-synth --check SOURCE...\n");
    // Returns 2 for usage errors, distinct from the 1 that a failed render returns.
    return 2;
}
