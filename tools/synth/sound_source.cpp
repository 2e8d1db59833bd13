// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "sound_source.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace synth {

namespace {

// Per-voice parsing state: `position` counts beats from the voice's start and `lastBar` holds the
// position of its last bar line, so each voice keeps its own time and bar checks.
struct Voice {
    int instrument = 0;
    double gain = 1.0;
    int transpose = 0;
    double legato = 0.95;  // share of each note's time that it is held
    int doubling = 0;      // semitones of a quieter copy of every note; 0 = none
    double position = 0;   // beats
    double lastBar = 0;
    bool barSeen = false;
};

// Thrown by every check in the parser and caught only in parseSoundSource, which adds the source
// name and line number.
struct ParseError {
    std::string message;
};

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// A slash is split at its first occurrence and both sides are parsed recursively, so "3/2" gives
// 1.5 and "1/2/4" gives 1 / (2/4) = 2. Otherwise the whole text must be consumed by strtod and be
// finite; the explicit empty check is needed because strtod leaves `end` on the terminator for an
// empty string.
double number(const std::string& text, const std::string& what) {
    // Fractions such as 3/2 keep note lengths exact and readable.
    const auto slash = text.find('/');
    if (slash != std::string::npos) {
        const double n = number(text.substr(0, slash), what), d = number(text.substr(slash + 1), what);
        if (d == 0) throw ParseError{what + " divides by zero: '" + text + "'"};
        return n / d;
    }
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v))
        throw ParseError{"bad " + what + ": '" + text + "'"};
    return v;
}

// A frequency is given in Hz or as a pitch name.
double frequency(const std::string& text) {
    // The pitch name is tried first; pitchFrequency returns 0 for anything that is not one, so
    // plain numbers such as "440" fall through to the Hz parse.
    const double f = pitchFrequency(text);
    if (f > 0) return f;
    const double hz = number(text, "frequency");
    if (hz <= 0) throw ParseError{"frequency must be above 0: '" + text + "'"};
    return hz;
}

// Splits at the first '=', so the value may itself contain '=' or be empty, but the key may not be
// empty.
std::pair<std::string, std::string> keyValue(const std::string& word) {
    const auto eq = word.find('=');
    if (eq == std::string::npos || eq == 0) throw ParseError{"expected key=value, found '" + word + "'"};
    return {word.substr(0, eq), word.substr(eq + 1)};
}

Wave waveNamed(const std::string& v) {
    static const std::map<std::string, Wave> waves = {{"sine", Wave::Sine},         {"square", Wave::Square},
                                                      {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
                                                      {"noise", Wave::Noise},       {"pluck", Wave::Pluck}};
    const auto it = waves.find(v);
    if (it == waves.end()) throw ParseError{"unknown wave '" + v + "'"};
    return it->second;
}

Filter filterNamed(const std::string& v) {
    static const std::map<std::string, Filter> filters = {
        {"none", Filter::None}, {"lp", Filter::LowPass}, {"bp", Filter::BandPass}, {"hp", Filter::HighPass}};
    const auto it = filters.find(v);
    if (it == filters.end()) throw ParseError{"unknown filter '" + v + "'"};
    return it->second;
}

// words[0] is the directive and words[1] the name; settings apply in order, so a repeated key
// keeps its last value.
Instrument parseInstrument(const std::vector<std::string>& words) {
    if (words.size() < 2) throw ParseError{"instrument needs a name"};
    Instrument ins;
    ins.name = words[1];
    for (size_t i = 2; i < words.size(); ++i) {
        const auto [key, value] = keyValue(words[i]);
        if (key == "wave")
            ins.wave = waveNamed(value);
        else if (key == "filter")
            ins.filter = filterNamed(value);
        else if (key == "vibrato") {
            const auto colon = value.find(':');
            if (colon == std::string::npos) throw ParseError{"vibrato is RATE:DEPTH, found '" + value + "'"};
            ins.vibratoRate = number(value.substr(0, colon), "vibrato rate");
            ins.vibratoDepth = number(value.substr(colon + 1), "vibrato depth");
        } else if (key == "bend") {
            // The time after the colon is optional; without a colon substr(0, npos) passes the
            // whole value as the bend and bendTime keeps its default.
            const auto colon = value.find(':');
            ins.bend = number(value.substr(0, colon), "bend");
            if (colon != std::string::npos) ins.bendTime = number(value.substr(colon + 1), "bend time");
        } else {
            // Plain numeric settings map to pointers to members, so adding one needs only a table
            // entry.
            static const std::map<std::string, double Instrument::*> fields = {
                {"attack", &Instrument::attack},
                {"decay", &Instrument::decay},
                {"sustain", &Instrument::sustain},
                {"release", &Instrument::release},
                {"gain", &Instrument::gain},
                {"pan", &Instrument::pan},
                {"detune", &Instrument::detune},
                {"cutoff", &Instrument::cutoff},
                {"q", &Instrument::q},
                {"damping", &Instrument::pluckDamping}};
            const auto it = fields.find(key);
            if (it == fields.end()) throw ParseError{"unknown instrument setting '" + key + "'"};
            ins.*(it->second) = number(value, key);
        }
    }
    // Checked after all settings so the order of keys does not matter; attack and release may be 0
    // but decay, bend time and q must be above 0.
    if (ins.attack < 0 || ins.decay <= 0 || ins.release < 0 || ins.bendTime <= 0 || ins.q <= 0)
        throw ParseError{"instrument '" + ins.name + "' has a negative or zero time"};
    if (ins.pan < -1 || ins.pan > 1) throw ParseError{"pan must lie between -1 and 1"};
    return ins;
}

// Parses a source line by line, keeping state across lines, and writes into `out_` as it goes.
// Note times are converted to seconds when each note is read, so tempo must precede notes, while
// transpose and meter apply only to the tokens and bar lines that follow them. Instruments must be
// defined before any voice or hit names them.
class Parser {
  public:
    explicit Parser(SoundSource& out) : out_(out) {}

    // A '#' at index 0 or after whitespace starts a comment; one inside a word is skipped, so
    // "G#4" stays a pitch.
    void line(const std::string& raw) {
        // A comment starts with '#' at the start of a word, so sharps such as G#4 stay notes.
        size_t hash = raw.find('#');
        while (hash != std::string::npos && hash > 0 &&
               !std::isspace(static_cast<unsigned char>(raw[hash - 1])))
            hash = raw.find('#', hash + 1);
        const std::string text = raw.substr(0, hash);
        const auto words = splitWords(text);
        if (words.empty()) return;
        const std::string& head = words[0];
        // A first word ending in ':' names a voice, as in "lead: C4:1 E4:1 |".
        if (head.back() == ':') return voiceLine(head.substr(0, head.size() - 1), words);
        if (head == "instrument") {
            Instrument ins = parseInstrument(words);
            if (instrumentIndex_.count(ins.name))
                throw ParseError{"instrument '" + ins.name + "' defined twice"};
            // The index is the instrument's position in out_.instruments, which is what notes
            // store.
            instrumentIndex_[ins.name] = static_cast<int>(out_.instruments.size());
            out_.instruments.push_back(ins);
        } else if (head == "voice") {
            voiceDefinition(words);
        } else if (head == "hit") {
            hit(words);
        } else if (head == "loop") {
            expectArgs(words, 0);
            out_.loop = true;
        } else {
            // Reverb takes two values and every other directive one; the count and the first
            // number are checked before the name, so an unknown directive with a bad value reports
            // that value rather than the name.
            expectArgs(words, head == "reverb" ? 2 : 1);
            const double v = number(words[1], head);
            if (head == "channels") {
                if (v != 1 && v != 2) throw ParseError{"channels must be 1 or 2"};
                out_.channels = static_cast<int>(v);
            } else if (head == "peak") {
                // Peak is in dB relative to full scale, so only negative values pass.
                if (v >= 0) throw ParseError{"peak must stay below full scale (0 dB)"};
                out_.peakDb = v;
            } else if (head == "fade")
                out_.fade = positive(v, head);
            else if (head == "length")
                out_.length = positive(v, head);
            else if (head == "seed")
                out_.seed = static_cast<uint32_t>(v);
            else if (head == "transpose")
                transpose_ = static_cast<int>(v);
            else if (head == "meter")
                meter_ = positive(v, head);
            else if (head == "tempo") {
                // Notes already placed were converted with the old tempo, so a later change would
                // leave them inconsistent.
                if (notesPlaced_) throw ParseError{"tempo must come before the notes"};
                tempo_ = positive(v, head);
            } else if (head == "reverb") {
                out_.reverbMix = v;
                out_.reverbSize = number(words[2], "reverb size");
            } else
                throw ParseError{"unknown directive '" + head + "'"};
        }
    }

    // Runs after the last line: checks each voice's final bar, fills in a looping source's length
    // and rejects empty sources.
    void finish() {
        for (const auto& [name, v] : voices_)
            if (v.barSeen && v.position - v.lastBar > meter_ + 1e-9)
                throw ParseError{"voice '" + name + "' ends with a bar longer than the meter"};
        if (out_.loop && out_.length == 0) {
            double beats = 0;
            // Only voice positions count here; hits, which are placed in seconds, do not extend
            // the derived loop length. Example: a longest voice of 16 beats at tempo 120 gives 16
            // × 60 / 120 = 8 s.
            for (const auto& [name, v] : voices_) beats = std::max(beats, v.position);
            out_.length = beats * 60.0 / tempo_;
        }
        if (out_.notes.empty()) throw ParseError{"no notes"};
        if (out_.loop && out_.length <= 0) throw ParseError{"a looping sound needs a length"};
    }

  private:
    static double positive(double v, const std::string& what) {
        if (v <= 0) throw ParseError{what + " must be above 0"};
        return v;
    }

    // `n` counts the values after the directive word.
    static void expectArgs(const std::vector<std::string>& words, size_t n) {
        if (words.size() != n + 1)
            throw ParseError{"'" + words[0] + "' takes " + std::to_string(n) + " value" +
                             (n == 1 ? "" : "s")};
    }

    int instrument(const std::string& name) const {
        const auto it = instrumentIndex_.find(name);
        if (it == instrumentIndex_.end()) throw ParseError{"unknown instrument '" + name + "'"};
        return it->second;
    }

    // Expects "voice NAME INSTRUMENT key=value..."; redefining a voice is an error rather than an
    // override.
    void voiceDefinition(const std::vector<std::string>& words) {
        if (words.size() < 3) throw ParseError{"voice needs a name and an instrument"};
        if (voices_.count(words[1])) throw ParseError{"voice '" + words[1] + "' defined twice"};
        Voice v;
        v.instrument = instrument(words[2]);
        for (size_t i = 3; i < words.size(); ++i) {
            const auto [key, value] = keyValue(words[i]);
            if (key == "gain")
                v.gain = number(value, key);
            else if (key == "transpose")
                v.transpose = static_cast<int>(number(value, key));
            else if (key == "legato")
                v.legato = positive(number(value, key), key);
            else if (key == "double")
                v.doubling = static_cast<int>(number(value, key));
            else
                throw ParseError{"unknown voice setting '" + key + "'"};
        }
        voices_[words[1]] = v;
    }

    // A hit is placed in seconds, not beats, and defaults to 0.1 s. Example: repeat=3 every=0.25
    // step=12 yields starts 0, 0.25 and 0.5 s, with frequencies multiplied by 1, 2 and 4.
    void hit(const std::vector<std::string>& words) {
        if (words.size() < 2) throw ParseError{"hit needs an instrument"};
        Note n;
        n.instrument = instrument(words[1]);
        n.length = 0.1;
        int repeat = 1;
        double every = 0, step = 0;
        for (size_t i = 2; i < words.size(); ++i) {
            const auto [key, value] = keyValue(words[i]);
            if (key == "at")
                n.start = number(value, key);
            else if (key == "len")
                n.length = positive(number(value, key), key);
            else if (key == "gain")
                n.gain = number(value, key);
            else if (key == "repeat")
                repeat = static_cast<int>(positive(number(value, key), key));
            else if (key == "every")
                every = number(value, key);
            else if (key == "step")
                step = number(value, key);  // semitones between repeats
            else if (key == "freq") {
                // "A4:A5" sweeps from the first frequency to the second over the note; without a
                // colon both ends are equal.
                const auto colon = value.find(':');
                n.freq = frequency(value.substr(0, colon));
                n.freqEnd = colon == std::string::npos ? n.freq : frequency(value.substr(colon + 1));
            } else
                throw ParseError{"unknown hit setting '" + key + "'"};
        }
        if (n.start < 0) throw ParseError{"a hit cannot start before 0"};
        for (int r = 0; r < repeat; ++r) {
            Note copy = n;
            copy.start += r * every;
            const double shift = std::pow(2.0, r * step / 12.0);
            copy.freq *= shift;
            copy.freqEnd *= shift;
            out_.notes.push_back(copy);
        }
        notesPlaced_ = true;
    }

    // `words` is taken by value so a trailing "*N" can be removed; the remaining tokens are then
    // played N times, with bar checks applied on every pass.
    void voiceLine(const std::string& name, std::vector<std::string> words) {
        const auto it = voices_.find(name);
        if (it == voices_.end()) throw ParseError{"unknown voice '" + name + "'"};
        Voice& v = it->second;
        int times = 1;
        // splitWords never yields an empty word, so `words.back()[0]` exists.
        if (words.size() > 1 && words.back()[0] == '*') {
            times =
                static_cast<int>(positive(number(words.back().substr(1), "repeat count"), "repeat count"));
            words.pop_back();
        }
        for (int t = 0; t < times; ++t)
            for (size_t i = 1; i < words.size(); ++i) token(v, words[i]);
        notesPlaced_ = true;
    }

    void token(Voice& v, const std::string& tok) {
        if (tok == "|") {
            const double bar = v.position - v.lastBar;
            // The first bar line may close a shorter pickup; every later bar must fill the meter.
            if ((v.barSeen && std::fabs(bar - meter_) > 1e-9) || (!v.barSeen && bar > meter_ + 1e-9)) {
                std::ostringstream msg;
                msg << "bar has " << bar << " beats, the meter says " << meter_;
                throw ParseError{msg.str()};
            }
            v.lastBar = v.position;
            v.barSeen = true;
            return;
        }
        const auto colon = tok.find(':');
        if (colon == std::string::npos) throw ParseError{"a note is PITCH:BEATS, found '" + tok + "'"};
        std::string lengthText = tok.substr(colon + 1);
        double gain = 1.0;
        const auto at = lengthText.find('@');
        if (at != std::string::npos) {
            gain = number(lengthText.substr(at + 1), "note gain");
            lengthText = lengthText.substr(0, at);
        }
        const double beats = positive(number(lengthText, "note length"), "note length");
        const std::string pitches = tok.substr(0, colon);
        if (pitches != "r") {
            std::istringstream chord(pitches);
            std::string p;
            while (std::getline(chord, p, '+')) {
                Note n;
                n.instrument = v.instrument;
                n.freq = n.freqEnd = pitchFrequency(p, transpose_ + v.transpose);
                if (n.freq <= 0) throw ParseError{"bad pitch '" + p + "'"};
                // At the default tempo 120 one beat lasts 0.5 s, so beat 3 starts at 1.5 s.
                n.start = v.position * 60.0 / tempo_;
                // Legato shortens only the held length: one beat at tempo 120 with legato 0.95
                // holds for 0.475 s, while the position still advances by the full beat.
                n.length = beats * v.legato * 60.0 / tempo_;
                n.gain = v.gain * gain;
                out_.notes.push_back(n);
                // The copy is shifted by `doubling` semitones from the already transposed pitch
                // and gets half of the note's gain.
                if (v.doubling != 0) {
                    n.freq = n.freqEnd = n.freq * std::pow(2.0, v.doubling / 12.0);
                    n.gain *= 0.5;
                    out_.notes.push_back(n);
                }
            }
        }
        // Rests also advance the position.
        v.position += beats;
    }

    SoundSource& out_;
    std::map<std::string, int> instrumentIndex_;
    std::map<std::string, Voice> voices_;
    // Directive defaults until a line changes them.
    double tempo_ = 120;
    double meter_ = 4;
    int transpose_ = 0;
    bool notesPlaced_ = false;
};

}  // namespace

// The letter picks a semitone above C, an optional '#' or 'b' shifts it by one, and a single
// octave digit 0–8 follows. MIDI number = 12 × (octave + 1) + semitone + transpose; A4 gives 12 ×
// 5 + 9 = 69, which is 440 Hz, and "Cb4" gives 59, the same as B3.
double pitchFrequency(const std::string& pitch, int transpose) {
    static const int steps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    // Requiring two characters keeps the read of pitch[1] inside the string.
    if (pitch.size() < 2 || pitch[0] < 'A' || pitch[0] > 'G') return 0;
    int semitone = steps[pitch[0] - 'A'];
    size_t i = 1;
    if (pitch[i] == '#')
        semitone++, i++;
    else if (pitch[i] == 'b')
        semitone--, i++;
    // Exactly one character must remain after the accidental, so "C10" or "C#" returns 0.
    if (i + 1 != pitch.size() || pitch[i] < '0' || pitch[i] > '8') return 0;
    const int midi = 12 * (pitch[i] - '0' + 1) + semitone + transpose;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// `out` is reset first, and on failure it may hold a partly parsed source.
bool parseSoundSource(const std::string& text, const std::string& name, SoundSource& out,
                      std::string& error) {
    out = SoundSource{};
    Parser parser(out);
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    try {
        while (std::getline(in, raw)) {
            ++lineNo;
            parser.line(raw);
        }
        // Errors raised by finish() belong to no single line, so they are reported as "NAME:
        // message" without a number.
        lineNo = 0;
        parser.finish();
    } catch (const ParseError& e) {
        error = name + (lineNo > 0 ? ":" + std::to_string(lineNo) : "") + ": " + e.message;
        return false;
    }
    return true;
}

}  // namespace synth
