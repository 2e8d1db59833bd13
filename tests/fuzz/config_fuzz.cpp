// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Arbitrary bytes as the settings file. Whatever the file holds, the settings read from it must be usable
// as the game uses them: the language indexes four-entry tables, the key codes the 512-entry key table and
// the volume stays within 0..128. Bytes past the 53 the file has must not matter, and what is saved must
// read back the same.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "zephrel_config.h"

namespace {

std::string gs_path;  // the settings file being tried, in a private folder

// Tables of the sizes the game indexes with these values; a value out of range trips the address checker.
volatile unsigned char ga_keyState[TZephrelConfig::kKeyCodes];
volatile int ga_perLanguage[TZephrelConfig::kLanguages];

bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

bool same(const TZephrelConfig& a, const TZephrelConfig& b) {
    return a.ib_fullScreen == b.ib_fullScreen && a.ii_idioma == b.ii_idioma &&
           a.ii_idiomaAnterior == b.ii_idiomaAnterior && a.ii_volume == b.ii_volume &&
           std::memcmp(a.ia_keys, b.ia_keys, sizeof a.ia_keys) == 0;
}

void use(const TZephrelConfig& c) {
    int sum = ga_perLanguage[c.ii_idioma] + ga_perLanguage[c.ii_idiomaAnterior];
    for (int k = 0; k < TZephrelConfig::kKeySlots; k++) sum += ga_keyState[c.ia_keys[k]];
    if (c.ii_volume < 0 || c.ii_volume > TZephrelConfig::kMaxVolume) std::abort();
    (void)sum;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // In memory when the system offers it: a file is written for every input.
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/zephrel_config_fuzz_XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) std::exit(1);
    gs_path = pattern + "/config";
    std::atexit([] {
        std::remove(gs_path.c_str());
        rmdir(gs_path.substr(0, gs_path.rfind('/')).c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!writeFile(gs_path, data, size)) return 0;

    // Read over the defaults, as at the first start, and over other values, as after a change.
    TZephrelConfig fromDefaults;
    if (!fromDefaults.read(gs_path.c_str())) std::abort();
    use(fromDefaults);

    TZephrelConfig fromOthers;
    fromOthers.ib_fullScreen = true;
    fromOthers.ii_idioma = fromOthers.ii_idiomaAnterior = 3;
    for (int& key : fromOthers.ia_keys) key = 511;
    fromOthers.ii_volume = 0;
    if (!fromOthers.read(gs_path.c_str())) std::abort();
    use(fromOthers);
    // A whole file leaves nothing of what was there before.
    if (size >= (size_t)TZephrelConfig::kFileSize && !same(fromDefaults, fromOthers)) std::abort();

    // Only the first 53 bytes count.
    TZephrelConfig fromBytes;
    fromBytes.decode(data, size < (size_t)TZephrelConfig::kFileSize ? size : TZephrelConfig::kFileSize);
    fromBytes.sanitize();
    if (!same(fromDefaults, fromBytes)) std::abort();

    // Saved and read again, the settings come back unchanged (the bytes the file would get; writing the
    // file itself waits for the disk, which would slow the search a hundredfold).
    unsigned char saved[TZephrelConfig::kFileSize];
    fromDefaults.encode(saved);
    TZephrelConfig again;
    again.ii_volume = 7;
    again.decode(saved, sizeof saved);
    if (!same(fromDefaults, again)) std::abort();
    return 0;
}
