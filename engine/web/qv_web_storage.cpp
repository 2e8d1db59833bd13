// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The settings in the browser: the page mounts the browser's own storage at the save folder before the
// game starts and copies the folder back into it when asked. When the storage cannot be used (a private
// window, no room left) the page says so once in the console and the game goes on with what it has.
#include <emscripten.h>

#include "qv_web.h"

namespace {

EM_JS(void, pageKeepSaved, (), {
    if (Module.zephrelKeepSaved) Module.zephrelKeepSaved();
});

}  // namespace

namespace qvweb {

const char* saveFolder() { return "/zephrel"; }

void keepSavedFiles() { pageKeepSaved(); }

}  // namespace qvweb
