// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Compiles the text sources of a map (a manifest plus one file per screen) into an in-memory map
// ready for the writer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mapwriter.h"

namespace mapc {

struct CompileError {
    std::string file;
    int line = 0;  // 0: the error concerns the file as a whole
    std::string message;

    std::string text() const;  // "file:line: message"
};

// Loads one source file; returns false when it cannot be read. Tests pass an in-memory table.
using SourceLoader = std::function<bool(const std::string& path, std::string& contents)>;

bool loadFromDisk(const std::string& path, std::string& contents);

struct CompileResult {
    mapwriter::MpbMap map;
    std::vector<std::string> inputs;  // every source file read, manifest first
};

// Compiles the manifest at `manifestPath` and every file it names. On failure `error` names the
// first bad file and line.
bool compileMap(const std::string& manifestPath, CompileResult& result, CompileError& error,
                const SourceLoader& loader = loadFromDisk);

}  // namespace mapc
