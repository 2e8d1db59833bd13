#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""Every file's licences, as its SPDX header (or .reuse/dep5) names them, against the stanza of
debian/copyright that covers it (the last Files pattern that matches, as the format says); and no stanza of
debian/copyright that covers no file.
usage: licences_check.py SOURCE_DIR"""

import fnmatch
import os
import shutil
import subprocess
import sys
import tempfile

# debian/copyright's short names, in SPDX's words.
DEBIAN_TO_SPDX = {"GPL-2+": "GPL-2.0-or-later", "Expat": "MIT", "CC-BY-SA-4.0": "CC-BY-SA-4.0", "CC0-1.0": "CC0-1.0"}


def spdx_of_files(source):
    """{path: set of SPDX licences} from `reuse spdx`: git's files in a checkout of its own; in an unpacked
    release a copy of it without the build trees (which hold generated and third-party files)."""
    toplevel = subprocess.run(["git", "-C", source, "rev-parse", "--show-toplevel"], capture_output=True,
                              text=True).stdout.strip()
    tree, tmp = source, None
    if toplevel != source:
        tmp = tempfile.mkdtemp(prefix="zephrel-licences-")
        tree = os.path.join(tmp, "src")

        def build_tree(folder, names):
            return [n for n in names if (folder == source and (n == "build" or n.startswith("build-"))) or
                    os.path.exists(os.path.join(folder, n, "CMakeCache.txt")) or
                    (n.startswith("zephrel-") and ".tar.gz" in n)]
        shutil.copytree(source, tree, symlinks=True, ignore=build_tree)
    try:
        out = subprocess.run(["reuse", "spdx"], cwd=tree, capture_output=True, text=True, check=True).stdout
    finally:
        if tmp:
            shutil.rmtree(tmp)
    files, name = {}, None
    for line in out.splitlines():
        if line.startswith("FileName: "):
            name = line[len("FileName: "):].removeprefix("./")
            files[name] = set()
        elif line.startswith("LicenseInfoInFile: ") and name is not None:
            files[name].add(line[len("LicenseInfoInFile: "):])
    return files


def copyright_stanzas(path):
    """[(patterns, set of SPDX licences)] of debian/copyright's Files stanzas, in order."""
    stanzas = []
    with open(path, encoding="utf-8") as f:
        paragraphs = f.read().split("\n\n")
    for paragraph in paragraphs:
        fields, key = {}, None
        for line in paragraph.splitlines():
            if line[:1] in (" ", "\t") and key:
                fields[key] += " " + line.strip()
            elif ":" in line:
                key, value = line.split(":", 1)
                fields[key] = value.strip()
        if "Files" in fields:
            if "License" not in fields:
                sys.exit(f"debian/copyright: the stanza 'Files: {fields['Files']}' names no licence")
            names = fields["License"].split(" and ")
            unknown = [n for n in names if n not in DEBIAN_TO_SPDX]
            if unknown:
                sys.exit(f"debian/copyright: licence {unknown} has no SPDX name in {sys.argv[0]}")
            stanzas.append((fields["Files"].split(), {DEBIAN_TO_SPDX[n] for n in names}))
    return stanzas


def main():
    source = os.path.realpath(sys.argv[1])
    files = spdx_of_files(source)
    stanzas = copyright_stanzas(os.path.join(source, "debian", "copyright"))
    failures = []
    used = set()
    for name, licences in sorted(files.items()):
        # A pattern's * crosses folders, and the last stanza that matches counts.
        matching = [i for i, (patterns, _) in enumerate(stanzas) if any(fnmatch.fnmatchcase(name, p) for p in patterns)]
        if not matching:
            failures.append(f"{name}: no stanza of debian/copyright covers it")
            continue
        used.add(matching[-1])
        stanza = stanzas[matching[-1]]
        if licences != stanza[1]:
            failures.append(f"{name}: SPDX says {' AND '.join(sorted(licences)) or 'nothing'}, debian/copyright "
                            f"(Files: {' '.join(stanza[0])}) says {' AND '.join(sorted(stanza[1]))}")
    for i, (patterns, _) in enumerate(stanzas):
        if i not in used:
            failures.append(f"debian/copyright: the stanza 'Files: {' '.join(patterns)}' decides no file")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(files)} files, {len(stanzas)} stanzas: " + ("licences agree" if not failures else
                                                              f"{len(failures)} disagreement(s)"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
