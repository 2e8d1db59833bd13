// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "zephrel_config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "qv_core.h"
#include "tqvfilecheck.h"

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

// Where the settings are written: the file itself, or, when it is a link the player made (a settings file
// kept with their other dotfiles), the file the link leads to. A link someone else planted in a folder others
// can write to is not followed: it would lead the game's writes to the player's own files.
static bool writeTarget(const char* path, std::string& target) {
    struct stat link;
    if (lstat(path, &link) != 0 || !S_ISLNK(link.st_mode)) {
        target = path;
        return true;
    }
    if (link.st_uid != geteuid()) return false;
    char* real = realpath(path, nullptr);
    if (real == nullptr) return false;
    target = real;
    std::free(real);
    return true;
}

// The file is written whole or not at all: into a fresh temporary file beside it, then renamed over it, so a
// crash or a full disk leaves the old file as it was. The temporary file gets a name nobody can have chosen
// in advance and is created exclusively, so no link lying in wait is ever written through.
static bool writeWhole(const char* path, const void* data, size_t size) {
    std::string target;
    if (!writeTarget(path, target)) return false;
    std::string temp = target + ".XXXXXX";
    const int fd = mkstemp(&temp[0]);
    if (fd < 0) return false;
    // The file keeps the permissions it had; a new one gets those the player's umask allows, and always
    // the player's own reading and writing (the browser's file system reports a umask of 777).
    struct stat old;
    mode_t mode;
    if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 0777;
    } else {
        const mode_t mask = umask(022);
        umask(mask);
        mode = (0666 & ~mask) | 0600;
    }
    bool ok = fchmod(fd, mode) == 0;
    const char* bytes = static_cast<const char*>(data);
    for (size_t done = 0; ok && done < size;) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += (size_t)n;
    }
    // On power loss the rename must not reach the disk before the bytes do.
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) unlink(temp.c_str());
    return ok;
}

// What an attempt to read a settings file found: a missing file is the first run, anything else that cannot
// be read (no permission, a folder or a pipe in its place) is the player's and is never written over.
static TZephrelConfig::Lectura lecturaDe(QVRead result) {
    if (result == QVRead::OK) return TZephrelConfig::LEIDO;
    return result == QVRead::MISSING ? TZephrelConfig::AUSENTE : TZephrelConfig::ILEGIBLE;
}

TZephrelConfig::Lectura TZephrelConfig::leer(const char* path, std::string* problema) {
    // Bytes past the last field do not count, however many there are.
    std::vector<unsigned char> bytes;
    const QVRead result = qvReadFileStart(path, kFileSize, bytes);
    if (problema != nullptr) *problema = qvReadProblem(result);
    if (result != QVRead::OK) return lecturaDe(result);
    decode(bytes.data(), bytes.size());
    sanitize();
    return LEIDO;
}

bool TZephrelConfig::read(const char* path) { return leer(path) == LEIDO; }

bool TZephrelConfig::write(const char* path) const {
    unsigned char bytes[kFileSize];
    encode(bytes);
    return writeWhole(path, bytes, sizeof bytes);
}

std::string TZephrelDesktopConfig::pathFor(const std::string& configPath) { return configPath + "-desktop"; }

TZephrelConfig::Lectura TZephrelDesktopConfig::leer(const char* path, std::string* problema) {
    std::vector<unsigned char> bytes;
    const QVRead result = qvReadFile(path, kMaxFileSize, bytes);
    if (problema != nullptr) *problema = qvReadProblem(result);
    if (result != QVRead::OK) return lecturaDe(result);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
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
        if (name == "mute") ib_mudo = value != 0;
        if (name == "start-menu") ib_empezarEnMenu = value != 0;
        // A button no pad has is no button.
        if (name.compare(0, 4, "pad-") == 0) {
            char* end = nullptr;
            const long slot = std::strtol(name.c_str() + 4, &end, 10);
            if (end != name.c_str() + 4 && *end == '\0' && slot >= 0 && slot < kPadSlots)
                ia_botones[(size_t)slot] = value >= 0 && value < kPadButtons ? (int)value : -1;
        }
    }
    return TZephrelConfig::LEIDO;
}

bool TZephrelDesktopConfig::read(const char* path) { return leer(path) == TZephrelConfig::LEIDO; }

bool TZephrelDesktopConfig::write(const char* path) const {
    std::string text = "hint-shown " + std::to_string(ib_avisoVisto ? 1 : 0) + "\nscale " +
                       std::to_string(ii_escala) + "\nclock " + std::to_string(ib_reloj ? 1 : 0) + "\nmute " +
                       std::to_string(ib_mudo ? 1 : 0) + "\nstart-menu " +
                       std::to_string(ib_empezarEnMenu ? 1 : 0) + "\n";
    for (int slot = 0; slot < kPadSlots; slot++)
        text += "pad-" + std::to_string(slot) + " " + std::to_string(ia_botones[(size_t)slot]) + "\n";
    return writeWhole(path, text.data(), text.size());
}
