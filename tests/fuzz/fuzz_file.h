// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The file a fuzzer writes each input into, in a private folder (in memory when the system offers it), since
// the loaders under test read files as the game does.
#ifndef FUZZ_FILE_H
#define FUZZ_FILE_H

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

inline std::string& fuzzFilePath() {
    static std::string path;
    return path;
}

// Makes the folder, named after the fuzzer; `file` is the name the input is written under.
inline void fuzzFileInit(const char* fuzzer, const char* file) {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/zephrel_" + fuzzer + "_XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) std::exit(1);
    fuzzFilePath() = pattern + "/" + file;
    std::atexit([] {
        const std::string& p = fuzzFilePath();
        std::remove(p.c_str());
        rmdir(p.substr(0, p.rfind('/')).c_str());
    });
}

inline void fuzzFileWrite(const uint8_t* data, size_t size) {
    FILE* f = std::fopen(fuzzFilePath().c_str(), "wb");
    if (f == nullptr) std::abort();
    if (std::fwrite(data, 1, size, f) != size) std::abort();
    if (std::fclose(f) != 0) std::abort();
}

#endif
