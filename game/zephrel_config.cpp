// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "zephrel_config.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "qv_core.h"

namespace {

// Byte offsets of the fields after the full-screen byte.
const size_t kIdiomaAt = 1, kAnteriorAt = 5, kKeysAt = 9, kVolumeAt = 49;

// Replaces the bytes of a little-endian 32-bit value that lie inside the image.
void readInt(const unsigned char* bytes, size_t n, size_t at, int& value) {
    unsigned u = (unsigned)value;
    for (size_t i = 0; i < 4 && at + i < n; i++)
        u = (u & ~(0xFFu << (8 * i))) | ((unsigned)bytes[at + i] << (8 * i));
    value = (int)u;
}

void writeInt(unsigned char* bytes, size_t at, int value) {
    for (size_t i = 0; i < 4; i++) bytes[at + i] = (unsigned char)((unsigned)value >> (8 * i));
}

}  // namespace

TZephrelConfig::TZephrelConfig()
    : ib_fullScreen(false), ii_idioma(0), ii_idiomaAnterior(0), ii_volume(kMaxVolume) {
    std::copy(ia_defaultKeys.begin(), ia_defaultKeys.end(), ia_keys);
}

void TZephrelConfig::decode(const unsigned char* bytes, size_t n) {
    if (n > 0) ib_fullScreen = bytes[0] != 0;
    readInt(bytes, n, kIdiomaAt, ii_idioma);
    readInt(bytes, n, kAnteriorAt, ii_idiomaAnterior);
    for (int k = 0; k < kKeySlots; k++) readInt(bytes, n, kKeysAt + 4 * k, ia_keys[k]);
    readInt(bytes, n, kVolumeAt, ii_volume);
}

void TZephrelConfig::encode(unsigned char bytes[kFileSize]) const {
    bytes[0] = ib_fullScreen ? 1 : 0;
    writeInt(bytes, kIdiomaAt, ii_idioma);
    writeInt(bytes, kAnteriorAt, ii_idiomaAnterior);
    for (int k = 0; k < kKeySlots; k++) writeInt(bytes, kKeysAt + 4 * k, ia_keys[k]);
    writeInt(bytes, kVolumeAt, ii_volume);
}

void TZephrelConfig::sanitize() {
    if (ii_idioma < 0 || ii_idioma >= kLanguages) ii_idioma = 0;
    if (ii_idiomaAnterior < 0 || ii_idiomaAnterior >= kLanguages) ii_idiomaAnterior = 0;
    for (int k = 0; k < kKeySlots; k++)
        if (ia_keys[k] < 0 || ia_keys[k] >= kKeyCodes) ia_keys[k] = ia_defaultKeys[k];
    if (ii_volume < 0 || ii_volume > kMaxVolume) ii_volume = kMaxVolume;
}

// The file is written whole or not at all: into a temporary file beside it, then renamed over it, so a crash
// or a full disk leaves the old file as it was.
static bool writeWhole(const char* path, const void* data, size_t size) {
    const std::string temp = std::string(path) + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    ok = std::fflush(f) == 0 && ok;
    // On power loss the rename must not reach the disk before the bytes do.
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), path) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

bool TZephrelConfig::read(const char* path) {
    // A pipe or a folder in its place counts as no file: the defaults are used and written over it.
    if (!qvIsRegularFile(path)) return false;
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    unsigned char bytes[kFileSize];
    const size_t n = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    decode(bytes, n);
    sanitize();
    return true;
}

bool TZephrelConfig::write(const char* path) const {
    unsigned char bytes[kFileSize];
    encode(bytes);
    return writeWhole(path, bytes, sizeof bytes);
}

std::string TZephrelDesktopConfig::pathFor(const std::string& configPath) { return configPath + "-desktop"; }

bool TZephrelDesktopConfig::read(const char* path) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        long value = 0;
        if (!(words >> name >> value)) continue;
        if (name == "hint-shown") ib_avisoVisto = value != 0;
        // A scale beyond any desktop is as good as "the largest that fits".
        if (name == "scale") ii_escala = value >= 0 && value <= 64 ? (int)value : 0;
        if (name == "clock") ib_reloj = value != 0;
    }
    return true;
}

bool TZephrelDesktopConfig::write(const char* path) const {
    const std::string text = "hint-shown " + std::to_string(ib_avisoVisto ? 1 : 0) + "\nscale " +
                             std::to_string(ii_escala) + "\nclock " + std::to_string(ib_reloj ? 1 : 0) + "\n";
    return writeWhole(path, text.data(), text.size());
}
