// Review sheets: every bank with its frame numbers, every named sequence as a strip, the fonts.
#pragma once

#include <string>

namespace pixelart {

// Reads the catalogue and the generated data under `runDir`; writes PNG sheets into `outDir`.
bool writeContactSheets(const std::string& cataloguePath, const std::string& runDir,
                        const std::string& outDir, std::string& error);

}  // namespace pixelart
