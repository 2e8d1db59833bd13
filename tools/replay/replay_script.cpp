// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "replay_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "tqvkeys.h"
#include "zephrel.h"

// Every field name an expect line may use. replayTraceFieldKnown checks against this list at parse
// time, so a misspelled field stops the script before any frame runs. The key.* and pad.* names
// follow the same slot order as kSlotNames.
const char* const kReplayTraceFieldNames[kReplayTraceFieldCount] = {"frame",
                                                                    "scene",
                                                                    "state",
                                                                    "screen",
                                                                    "x",
                                                                    "y",
                                                                    "lives",
                                                                    "t1",
                                                                    "t2",
                                                                    "visited",
                                                                    "language",
                                                                    "volume",
                                                                    "paused",
                                                                    "panel",
                                                                    "continues",
                                                                    "clock",
                                                                    "config.language",
                                                                    "config.previous-language",
                                                                    "config.volume",
                                                                    "page",
                                                                    "waiting",
                                                                    "volume-bar",
                                                                    "mute",
                                                                    "start-menu",
                                                                    "key.LEFT",
                                                                    "key.RIGHT",
                                                                    "key.LONG_JUMP",
                                                                    "key.SHORT_JUMP",
                                                                    "key.ESCAPE",
                                                                    "key.ENTER",
                                                                    "key.UP",
                                                                    "key.DOWN",
                                                                    "key.VOLUME_UP",
                                                                    "key.VOLUME_DOWN",
                                                                    "pad.LEFT",
                                                                    "pad.RIGHT",
                                                                    "pad.LONG_JUMP",
                                                                    "pad.SHORT_JUMP",
                                                                    "pad.ESCAPE",
                                                                    "pad.ENTER",
                                                                    "pad.UP",
                                                                    "pad.DOWN",
                                                                    "pad.VOLUME_UP",
                                                                    "pad.VOLUME_DOWN"};

namespace {

// Indexed by slot number, 0 to GK_COUNT - 1. These are the words a script writes for the game's
// own keys. The driver turns a slot into a key through TZephrelGame::ga_GameKeys only when it
// pushes the event, so the slot follows whatever key the game has bound to it.
static const char* const kSlotNames[GK_COUNT] = {"LEFT",  "RIGHT", "LONG_JUMP", "SHORT_JUMP", "ESCAPE",
                                                 "ENTER", "UP",    "DOWN",      "VOLUME_UP",  "VOLUME_DOWN"};

// A count of frames: decimal digits only, 0 to kReplayMaxCount (leading zeros allowed, no sign).
bool parseCount(const std::string& word, int& out) {
    if (word.empty()) return false;
    long long value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > kReplayMaxCount) return false;
    }
    out = (int)value;
    return true;
}

// KEYS: names joined by '+', none empty, none twice.
bool parseKeys(const std::string& word, std::vector<int>& slots, std::vector<int>& keys, std::string& why) {
    // Names already taken in this word. Duplicates are found by spelling, so LEFT+LEFT is refused,
    // while a slot and a KEY_ name that stand for the same key code both pass.
    std::vector<std::string> seen;
    for (size_t begin = 0;;) {
        const size_t plus = word.find('+', begin);
        // With plus at npos, the length npos takes the rest of the word. Tracing LEFT+KEY_a: the
        // first pass takes LEFT and begin becomes 5, and the second finds no '+' and takes KEY_a.
        // In LEFT+ or +LEFT one name is empty.
        const std::string name = word.substr(begin, plus == std::string::npos ? plus : plus - begin);
        if (name.empty()) {
            why = "empty key name in '" + word + "' (KEYS are names joined by '+')";
            return false;
        }
        for (const std::string& before : seen)
            if (before == name) {
                why = "key '" + name + "' named twice in '" + word + "'";
                return false;
            }
        seen.push_back(name);
        const int slot = replaySlotByName(name);
        const int key = replayRawKeyByName(name);
        // Slot names are tried first; they never begin with KEY_, so no name is both. Slots and
        // raw keys go to separate lists, so the order of names across the two lists is not kept.
        if (slot >= 0) {
            slots.push_back(slot);
        } else if (key >= 0) {
            keys.push_back(key);
        } else {
            why = "unknown key '" + name + "'";
            return false;
        }
        if (plus == std::string::npos) return true;
        begin = plus + 1;
    }
}

}  // namespace

// A linear search over all the names, matching exactly and case-sensitively.
bool replayTraceFieldKnown(const std::string& name) {
    for (const char* field : kReplayTraceFieldNames)
        if (name == field) return true;
    return false;
}

// A slot out of range gives "?" instead of reading past the table; the driver puts this name into
// its message for a key on no console button.
const char* replaySlotName(int slot) { return slot >= 0 && slot < GK_COUNT ? kSlotNames[slot] : "?"; }

// The inverse of replaySlotName: it returns the slot of an exact, case-sensitive name, or -1 so
// that parseKeys goes on to the raw key names.
int replaySlotByName(const std::string& name) {
    for (int slot = 0; slot < GK_COUNT; slot++)
        if (name == kSlotNames[slot]) return slot;
    return -1;
}

namespace {

// Keys outside the slots that scripts name in words; letters and digits are KEY_ and the character.
static const struct {
    const char* name;
    int key;
} kNamedKeys[] = {
    {"KEY_SPACE", TQVKeys::SPACE},   {"KEY_PAUSE", TQVKeys::PAUSE}, {"KEY_BACKSPACE", TQVKeys::BACKSPACE},
    {"KEY_RETURN", TQVKeys::RETURN}, {"KEY_F1", TQVKeys::F1},       {"KEY_F2", TQVKeys::F2},
    {"KEY_F10", TQVKeys::F10}};

}  // namespace

int replayRawKeyByName(const std::string& name) {
    for (const auto& k : kNamedKeys)
        if (name == k.name) return k.key;
    // Exactly five characters: KEY_ followed by one lower-case letter or digit, whose character
    // code is the key code. So KEY_q gives 'q', while KEY_Q and KEY_10 give -1.
    if (name.size() == 5 && name.compare(0, 4, "KEY_") == 0) {
        const char c = name[4];
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return c;
    }
    return -1;
}

std::string replayRawKeyName(int key) {
    for (const auto& k : kNamedKeys)
        if (key == k.key) return k.name;
    // Names a key the way replayRawKeyByName reads it back, so 'q' gives KEY_q and KEY_q gives
    // 'q'. Any other key gives an empty string.
    if ((key >= 'a' && key <= 'z') || (key >= '0' && key <= '9')) return std::string("KEY_") + (char)key;
    return "";
}

// Each non-empty line, once its comment is removed, becomes one ReplayCommand in out. The first
// fault stops the parse with a message naming the line, and the commands already appended stay in
// out.
bool parseReplayScript(const std::string& text, std::vector<ReplayCommand>& out, std::string& error) {
    // The size limit is tested here too, for text that did not come through replayReadScript.
    if (text.size() > kReplayMaxScriptBytes) {
        error = "the script is larger than " + std::to_string(kReplayMaxScriptBytes) + " bytes";
        return false;
    }
    std::stringstream lines(text);
    std::string line;
    long long scriptFrames = 0;
    int commands = 0;
    // number counts every line, blank and comment lines too, so messages name the line as an
    // editor shows it. A last line without a newline is still read.
    for (int number = 1; std::getline(lines, line); number++) {
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        // A script is text: a NUL byte would also cut a file name short.
        if (line.find('\0') != std::string::npos) return fail("a NUL byte (a script is text)");
        // Everything from the first '#' is dropped, so a '#' cannot appear in a shot file name or
        // an expect value.
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        // No command takes more than three words: a fourth is enough to refuse the line.
        std::stringstream in(line);
        std::vector<std::string> words;
        // Splitting on whitespace also drops the carriage return of a line with CRLF endings.
        // Stopping at four words is enough: a fourth word makes args 3, which no command accepts.
        for (std::string w; words.size() < 4 && in >> w;) words.push_back(w);
        if (words.empty()) continue;
        // Only non-empty lines count, and each is counted before its verb is checked.
        if (++commands > kReplayMaxCommands)
            return fail("more than " + std::to_string(kReplayMaxCommands) + " commands");

        ReplayCommand c;
        c.line = number;
        const std::string& verb = words[0];
        const size_t args = words.size() - 1;
        std::string why;
        auto badCount = [&](const std::string& word) {
            return fail("FRAMES is a whole number from 0 to " + std::to_string(kReplayMaxCount) + ", not '" +
                        word + "'");
        };
        if (verb == "wait") {
            c.kind = ReplayCommand::WAIT;
            if (args != 1) return fail("usage: wait FRAMES");
            // FRAMES is checked before KEYS here, so a hold line wrong in both reports the count.
            if (!parseCount(words[1], c.frames)) return badCount(words[1]);
        } else if (verb == "hold") {
            c.kind = ReplayCommand::HOLD;
            if (args != 2) return fail("usage: hold KEYS FRAMES");
            if (!parseCount(words[2], c.frames)) return badCount(words[2]);
            if (!parseKeys(words[1], c.slots, c.keys, why)) return fail(why);
        } else if (verb == "press") {
            c.kind = ReplayCommand::PRESS;
            if (args != 1) return fail("usage: press KEYS");
            if (!parseKeys(words[1], c.slots, c.keys, why)) return fail(why);
        } else if (verb == "down" || verb == "up") {
            c.kind = verb == "down" ? ReplayCommand::DOWN : ReplayCommand::UP;
            if (args != 1) return fail("usage: " + verb + " KEYS");
            if (!parseKeys(words[1], c.slots, c.keys, why)) return fail(why);
        } else if (verb == "focus") {
            c.kind = ReplayCommand::FOCUS;
            if (args != 1 || (words[1] != "lost" && words[1] != "gained" && words[1] != "iconified"))
                return fail("usage: focus lost|gained|iconified");
            // The word is passed as it stands. The driver's pushFocus turns gained into a focus
            // gain, iconified into an iconify event, and lost into a focus loss.
            c.arg = words[1];
        } else if (verb == "shot") {
            c.kind = ReplayCommand::SHOT;
            if (args != 1) return fail("usage: shot FILE.png");
            // Any word is taken as the file; the driver makes a relative one relative to the
            // folder it was started in.
            c.arg = words[1];
        } else if (verb == "trace") {
            c.kind = ReplayCommand::TRACE;
            if (args != 0) return fail("usage: trace");
        } else if (verb == "expect") {
            c.kind = ReplayCommand::EXPECT;
            if (args != 2) return fail("usage: expect FIELD VALUE");
            // Only the field name is checked here; VALUE may be any single word.
            if (!replayTraceFieldKnown(words[1])) return fail("no trace field '" + words[1] + "'");
            c.arg = words[1];
            c.value = words[2];
        } else {
            return fail("unknown command '" + verb + "'");
        }
        // A press runs two frames, a focus event one.
        scriptFrames += c.kind == ReplayCommand::PRESS ? 2 : c.kind == ReplayCommand::FOCUS ? 1 : c.frames;
        // The total is checked after each line, so the line that first takes it over the limit is
        // the one named.
        if (scriptFrames > kReplayMaxScriptFrames)
            return fail("the script runs more than " + std::to_string(kReplayMaxScriptFrames) + " frames");
        out.push_back(c);
    }
    return true;
}

// Opens SCRIPT, checks it and reads it whole into text. On every failure after the open the
// descriptor is closed, and error names the path.
bool replayReadScript(const char* path, std::string& text, std::string& error) {
    // Without O_NONBLOCK, opening a pipe nobody writes into would wait for ever.
    const int fd = open(path, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot read ") + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st;
    // Only a regular file is read; a pipe, device or folder is refused after the open. st_size
    // gives an early refusal before any byte is read.
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!regular || (unsigned long long)st.st_size > kReplayMaxScriptBytes) {
        close(fd);
        error = std::string("cannot read ") + path +
                (regular ? ": the script is larger than " + std::to_string(kReplayMaxScriptBytes) + " bytes"
                         : std::string(": not a regular file"));
        return false;
    }
    // The file may still grow while it is read: never more than the limit and one byte is kept.
    text.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // A read cut short by a signal is tried again, rather than ending the script early or
        // failing.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("cannot read ") + path + ": " + std::strerror(errno);
            close(fd);
            return false;
        }
        // End of file. The text may be empty, which parses to no commands.
        if (n == 0) break;
        text.append(buffer, (size_t)n);
        // Checked after every append, since the file may have grown after fstat.
        if (text.size() > kReplayMaxScriptBytes) {
            close(fd);
            error = std::string("cannot read ") + path + ": the script is larger than " +
                    std::to_string(kReplayMaxScriptBytes) + " bytes";
            return false;
        }
    }
    close(fd);
    return true;
}
