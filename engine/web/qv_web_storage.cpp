// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The settings in the browser: the page mounts the browser's own storage at the save folder before the
// game starts and copies the folder back into it when asked. When the storage cannot be used (a private
// window, no room left) the page says so once in the console and the game goes on with what it has.
#include <emscripten.h>
#include <sys/stat.h>

#include "tqvsystem.h"

namespace {

// The browser's C library starts a program with the umask 0777, where a new file may not even be read back:
// the settings, written with the umask's permissions, were refused on the next visit. A usual process's
// umask instead, before anything is written.
[[maybe_unused]] const mode_t gi_umaskAnterior = umask(022);

EM_JS(void, pageKeepSaved, (), {
    if (Module.zephrelKeepSaved) Module.zephrelKeepSaved();
});

}  // namespace

const char* TQVSystem::saveFolder() { return "/zephrel"; }

void TQVSystem::keepSavedFiles() { pageKeepSaved(); }
