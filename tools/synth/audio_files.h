// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Writes rendered audio as 16-bit WAV or as Ogg Vorbis, byte for byte the same on every run.
#pragma once

#include <string>
#include <vector>

#include "renderer.h"

namespace synth {

std::vector<short> toPcm16(const Audio& audio);
std::vector<unsigned char> encodeWav(const Audio& audio);
std::vector<unsigned char> encodeOgg(const Audio& audio, float quality = 0.3f);

// Writes `bytes` to `path`; false with `error` set when the file cannot be written.
bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error);

}  // namespace synth
