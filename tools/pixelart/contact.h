// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Review sheets: every bank with its frame numbers, every named sequence as a strip, the fonts.
#pragma once

#include <string>

namespace pixelart {

// Reads the catalogue and the generated data under `runDir`; writes PNG sheets into `outDir`.
bool writeContactSheets(const std::string& cataloguePath, const std::string& runDir,
                        const std::string& outDir, std::string& error);

// Draws screen `id` of a compiled map as the game first shows it (layers 0, 1, 3, 2, animations on the frame
// they start with), over the map's background colour.
bool writeScreenPreview(const std::string& mapPath, const std::string& runDir, int id,
                        const std::string& outPath, std::string& error);

}  // namespace pixelart
