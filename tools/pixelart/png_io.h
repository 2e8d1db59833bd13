// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// PNG files through libpng: written without time stamps, so the same picture always gives the same bytes.
#pragma once

#include <string>

#include "canvas.h"

namespace pixelart {

// Writes RGB (alpha dropped) or RGBA 8-bit; false and a message in `error` on failure.
bool writePng(const std::string& path, const Canvas& canvas, bool withAlpha, std::string& error);
// Reads any 8-bit or palette PNG as RGBA (opaque when the file has no alpha).
bool readPng(const std::string& path, Canvas& canvas, std::string& error);

}  // namespace pixelart
