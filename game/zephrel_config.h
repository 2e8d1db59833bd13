// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The player's settings and the 53-byte file that keeps them between runs.
#ifndef ZEPHREL_CONFIG_H
#define ZEPHREL_CONFIG_H

#include <array>
#include <cstddef>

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

    // Reads the file over the current values and sanitizes them; false when it cannot be opened.
    bool read(const char* path);
    // Replaces the file whole: the bytes go to a temporary file beside it, which is renamed over the old one
    // only once completely written, so a crash or a full disk leaves the previous settings intact.
    bool write(const char* path) const;

    bool ib_fullScreen;
    int ii_idioma;
    int ii_idiomaAnterior;
    int ia_keys[kKeySlots];
    int ii_volume;
};

#endif
