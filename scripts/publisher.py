#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""Carries publisher.conf (the game's home, repository, contact) into the files of debian/ that must hold the
values themselves, since a source package is read as it is: the source stanza of debian/control, the header of
debian/copyright and of .reuse/dep5, debian/upstream/metadata and debian/watch.
usage: publisher.py [--check] [SOURCE_DIR]
With --check nothing is written: the files that differ from publisher.conf are named, and the exit status is 1."""

import os
import re
import sys

HEADER = """# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Written by scripts/publisher.py from publisher.conf: edit that file, not this one.
"""


def read_conf(path):
    values = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            key, sep, value = line.partition("=")
            if not sep or not re.fullmatch(r"[A-Z_]+", key):
                sys.exit(f"{path}:{number}: not KEY=value")
            values[key] = value
    needed = {"APP_ID", "HOMEPAGE", "SCREENSHOTS", "CONTACT_NAME", "CONTACT_EMAIL", "VCS_GIT", "VCS_BROWSER", "BUGS",
              "RELEASES"}
    missing = needed - values.keys()
    if missing:
        sys.exit(f"{path}: missing {', '.join(sorted(missing))}")
    return values


def set_fields(text, fields, after):
    """The first paragraph of a deb822 file with each field set: replaced where it is, else added after the
    field `after` in the order given."""
    head, sep, rest = text.partition("\n\n")
    lines = head.split("\n")
    for key, value in fields:
        line = f"{key}: {value}"
        found = [i for i, l in enumerate(lines) if l.startswith(key + ":")]
        if found:
            lines[found[0]] = line
        else:
            at = [i for i, l in enumerate(lines) if l.startswith(after + ":")][0]
            lines.insert(at + 1, line)
        after = key
    return "\n".join(lines) + sep + rest


def wanted(source, v):
    contact = f"{v['CONTACT_NAME']} <{v['CONTACT_EMAIL']}>"
    files = {}

    def edit(name, fields, after):
        with open(os.path.join(source, name), encoding="utf-8") as f:
            files[name] = set_fields(f.read(), fields, after)

    # The control file starts with comments; its source stanza is the first paragraph after them.
    path = os.path.join(source, "debian/control")
    with open(path, encoding="utf-8") as f:
        comments, sep, control = f.read().partition("\n\n")
    files["debian/control"] = comments + sep + set_fields(control, [
        ("Maintainer", contact), ("Homepage", v["HOMEPAGE"]), ("Vcs-Browser", v["VCS_BROWSER"]),
        ("Vcs-Git", v["VCS_GIT"])], "Rules-Requires-Root")
    edit("debian/copyright", [("Upstream-Contact", contact), ("Source", v["HOMEPAGE"])], "Upstream-Contact")
    edit(".reuse/dep5", [("Upstream-Contact", contact), ("Source", v["HOMEPAGE"])], "Upstream-Contact")
    files["debian/upstream/metadata"] = HEADER + "\n".join([
        "---", f"Bug-Database: {v['BUGS']}", f"Bug-Submit: {v['BUGS']}", f"Repository: {v['VCS_GIT']}",
        f"Repository-Browse: {v['VCS_BROWSER']}", f"Screenshots: {v['SCREENSHOTS']}", ""])
    # The tarballs `make dist` makes; a release has no signature yet to check.
    files["debian/watch"] = HEADER + "\n".join([
        "version=4", f"{v['RELEASES']} zephrel-(\\d[\\d.]*)\\.tar\\.gz", ""])
    return files


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    source = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    values = read_conf(os.path.join(source, "publisher.conf"))
    differ = []
    for name, text in wanted(source, values).items():
        path = os.path.join(source, name)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old == text:
            continue
        differ.append(name)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if check and differ:
        print(f"differ from publisher.conf: {' '.join(differ)} (run scripts/publisher.py)")
        return 1
    print(("written: " + " ".join(differ)) if differ and not check else "debian/ agrees with publisher.conf")
    return 0


if __name__ == "__main__":
    sys.exit(main())
