// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Arbitrary bytes as a demo file. Reading never crashes, never reads past the bytes and never takes memory
// beyond what the bytes could describe; a demo that reads holds only what a player can use (entries of the
// key table, changes inside its frames), and written again it reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "demo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TDemo demo;
    std::string error;
    if (!demo.leer(std::string((const char*)data, size), error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const TDemo::Cambio& c : demo.ia_cambios)
        if (c.frame == 0 || c.frame > demo.iu_frames || c.entrada <= 0 || c.entrada >= TDemo::kEntradas)
            std::abort();
    if (demo.ia_controles.size() != demo.iu_frames / TDemo::kIntervaloControl) std::abort();
    TDemo again;
    const std::string written = demo.escribir();
    if (!again.leer(written, error) || again.escribir() != written || !(again.ia_cambios == demo.ia_cambios))
        std::abort();
    return 0;
}
