// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Arbitrary bytes as the desktop's settings file ("name value" lines): the values read must be usable (a
// window scale of 0 to 64), a file the game could have written must read, and what is saved must read back
// the same.
#include "fuzz_file.h"
#include "zephrel_config.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzFileInit("desktop_config_fuzz", "config-desktop");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzFileWrite(data, size);
    TZephrelDesktopConfig read;
    const TZephrelConfig::Lectura result = read.leer(fuzzFilePath().c_str());
    if (result != TZephrelConfig::LEIDO && size <= TZephrelDesktopConfig::kMaxFileSize) std::abort();
    if (read.ii_escala < 0 || read.ii_escala > 64) std::abort();
    if (!read.write(fuzzFilePath().c_str())) std::abort();
    TZephrelDesktopConfig again;
    if (again.leer(fuzzFilePath().c_str()) != TZephrelConfig::LEIDO) std::abort();
    if (again.ib_avisoVisto != read.ib_avisoVisto || again.ii_escala != read.ii_escala) std::abort();
    return 0;
}
