// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Writes a short mono sine tone as an Ogg Vorbis file, for tests that need music to play.
#ifndef TESTS_SOUND_OGGWRITER_H
#define TESTS_SOUND_OGGWRITER_H

// False when the encoder or the file cannot be set up.
bool writeToneOgg(const char* path, int rate, int milliseconds, double frequency);

#endif
