// SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// zephrel-mapc: compiles a map manifest and its screen files into a .mpb map file.
#include <cstdio>
#include <fstream>
#include <string>

#include "mapc_compiler.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: zephrel-mapc [-o OUT.mpb] [--depfile OUT.d] MANIFEST\n");
    return 2;
}

// Replaces only an extension in the last path component, so "maps/world.txt" gives
// "maps/world.mpb", while "dir.v2/world" has its dot before the slash and gives
// "dir.v2/world.mpb".
std::string defaultOutput(const std::string& manifest) {
    size_t slash = manifest.find_last_of('/');
    size_t dot = manifest.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return manifest + ".mpb";
    return manifest.substr(0, dot) + ".mpb";
}

// Make-style rule; blanks in paths are escaped the way make reads them.
std::string escaped(const std::string& path) {
    std::string out;
    for (char c : path) {
        // Only spaces get a backslash; every other character is copied as is.
        if (c == ' ') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string output, depfile, manifest;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A trailing "-o" or "--depfile" with no value falls through to the dash branch and prints
        // usage; a repeated flag keeps its last value.
        if ((arg == "-o" || arg == "--depfile") && i + 1 < argc) {
            (arg == "-o" ? output : depfile) = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else if (manifest.empty()) {
            manifest = arg;
        } else {
            return usage();
        }
    }
    if (manifest.empty()) return usage();
    if (output.empty()) output = defaultOutput(manifest);

    mapc::CompileResult result;
    mapc::CompileError error;
    // Compile errors exit with 1 and usage errors exit with 2.
    if (!mapc::compileMap(manifest, result, error)) {
        std::fprintf(stderr, "%s\n", error.text().c_str());
        return 1;
    }
    std::string writeError;
    if (!mapwriter::writeMapFile(result.map, output, &writeError)) {
        std::fprintf(stderr, "%s: %s\n", manifest.c_str(), writeError.c_str());
        return 1;
    }
    // The depfile is written only after the map file succeeds, and it names the output as target
    // and every input read, manifest first.
    if (!depfile.empty()) {
        std::ofstream dep(depfile);
        dep << escaped(output) << ":";
        for (const std::string& input : result.inputs) dep << " " << escaped(input);
        dep << "\n";
        // Stream errors are sticky, so one check after all writes covers them.
        if (!dep) {
            std::fprintf(stderr, "cannot write %s\n", depfile.c_str());
            return 1;
        }
    }
    return 0;
}
