// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The player's settings and the 53-byte file that keeps them between runs.
#ifndef ZEPHREL_CONFIG_H
#define ZEPHREL_CONFIG_H

#include <array>
#include <cstddef>
#include <string>

// Field order of the file: full-screen byte, language, previous language, ten key codes, volume; the numbers
// are 32-bit little-endian, with no padding.
class TZephrelConfig {
  public:
    static const int kFileSize = 53;
    static const int kKeySlots = 10;
    static const int kMaxVolume = 128;
    static const int kLanguages = 4;
    static const int kKeyCodes = 512;
    // The key codes the slots read until the player's settings say otherwise: left, right, Y (long jump),
    // X (short jump), Escape, Return, up, down, and the characters of the console's volume buttons.
    static constexpr std::array<int, kKeySlots> ia_defaultKeys = {276, 275, 'y', 'x', 27,
                                                                  13,  273, 274, '>', '<'};

    TZephrelConfig();

    // Lays the first n bytes of a file image over the current values: a short image leaves the fields past
    // its end as they were, and a field cut short has only its first bytes replaced.
    void decode(const unsigned char* bytes, size_t n);
    void encode(unsigned char bytes[kFileSize]) const;
    // A value the game could not use (it would index past a table) goes back to its default.
    void sanitize();

    // What reading the file found: it was read, there is none (a first run), or there is one that cannot be
    // read (no permission, a folder or a pipe in its place), which must not be written over.
    enum Lectura { LEIDO, AUSENTE, ILEGIBLE };
    // Reads the file over the current values and sanitizes them; `problema`, when given, says why not.
    Lectura leer(const char* path, std::string* problema = nullptr);
    // Whether the file was read.
    bool read(const char* path);
    // Replaces the file whole: the bytes go to a fresh temporary file beside it, which is renamed over the
    // old one only once completely written, so a crash or a full disk leaves the previous settings intact. A
    // link in the file's place is written through when the player owns it, else refused (false).
    bool write(const char* path) const;

    bool ib_fullScreen;
    int ii_idioma;
    int ii_idiomaAnterior;
    int ia_keys[kKeySlots];
    int ii_volume;
};

// What only the desktop remembers, in a small text file of "name value" lines beside the 53-byte file: that
// file is shared with the handhelds and has no byte to spare, so its layout stays as it is. Unknown lines are
// skipped and missing ones keep their defaults, so older and newer games read each other's file.
class TZephrelDesktopConfig {
  public:
    static const int kPadSlots = TZephrelConfig::kKeySlots;
    static constexpr std::array<int, kPadSlots> kSinBotones = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // Pad buttons a setting may name.
    static const int kPadButtons = 16;
    // Whether the key hint of a fresh install's first game has been shown.
    bool ib_avisoVisto = false;
    // The window's whole scale, 0 for the largest that fits the desktop.
    int ii_escala = 0;
    // The play clock is shown in the status area's corner (line "clock 1").
    bool ib_reloj = false;
    // Sound and music are silent whatever the volume (line "mute 1").
    bool ib_mudo = false;
    // The game starts at the menu when a language has been saved, not at the language screen
    // ("start-menu 1").
    bool ib_empezarEnMenu = false;
    // The pad button each game-key slot has been given on the controls page, -1 for none (lines
    // "pad-SLOT BUTTON"); a slot without one keeps the pad's own buttons for its key.
    std::array<int, kPadSlots> ia_botones = kSinBotones;

    // The file beside the settings file at `configPath`.
    static std::string pathFor(const std::string& configPath);
    // A file this large is not one the game wrote.
    static const size_t kMaxFileSize = 64 * 1024;

    // Reads the file over the current values (they are left as they were when it cannot be read).
    TZephrelConfig::Lectura leer(const char* path, std::string* problema = nullptr);
    bool read(const char* path);
    // Replaced whole through a temporary file, as the settings file is.
    bool write(const char* path) const;
};

#endif
