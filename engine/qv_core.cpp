// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "qv_core.h"

#include <sys/stat.h>

// The engine's entry QVMain lives in qv_entry.cpp, on its own: any program that only uses the classes
// (the tests, the tools) then links without needing the game's MainProc.
const char TQVObject::CLASS_ID = 0;

bool qvIsRegularFile(const char* path) {
    struct stat info;
    return path != nullptr && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}
