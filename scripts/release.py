#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""Makes a release (`make release VERSION=X.Y.Z`, docs/RELEASING.md): from a clean checkout, the Unreleased
section of CHANGELOG.md becomes the release's, dated today; the version and date go into CMakeLists.txt, a
Debian revision X.Y.Z-1 into debian/changelog and the release into the AppStream description's <releases>;
the release's quick checks are run by name on the changed tree; then the commit "Release X.Y.Z", the tag
vX.Y.Z, and the tarball with its checksum (`make dist`).
usage: release.py X.Y.Z [--date YYYY-MM-DD]"""

import datetime
import email.utils
import html
import os
import re
import subprocess
import sys
import tempfile
import textwrap

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
METAINFO = "content/desktop/zephrel.metainfo.xml.in"
# The checks that need the sources and a configured tree only, no compiler: licences, metadata, manual pages.
CHECKS = ["release.reuse_lint", "release.licences", "release.metadata", "release.publisher", "release.manpages"]


def die(message):
    sys.exit(f"release: {message}")


def git(*args, check=True):
    return subprocess.run(["git", "-C", ROOT, *args], capture_output=True, text=True, check=check).stdout.strip()


def read(name):
    with open(os.path.join(ROOT, name), encoding="utf-8") as f:
        return f.read()


def write(name, text):
    with open(os.path.join(ROOT, name), "w", encoding="utf-8") as f:
        f.write(text)


def publisher():
    values = {}
    for line in read("publisher.conf").splitlines():
        key, sep, value = line.partition("=")
        if sep and not line.startswith("#"):
            values[key.strip()] = value.strip()
    return values


def unreleased(changelog):
    """(text before the section's items, the items, the rest) of CHANGELOG.md's Unreleased section."""
    match = re.search(r"^## \[Unreleased\]\n(.*?)(?=^## \[)", changelog, re.S | re.M)
    if not match:
        die("CHANGELOG.md has no '## [Unreleased]' section before the last release")
    return changelog[:match.start()], match.group(1).strip("\n"), changelog[match.end():]


LONGEST_ITEM = 500


def fitted(item):
    """An item cut to the sentences that fit in LONGEST_ITEM characters as the description shows it."""
    def length(text):
        text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", text)
        return len(text.replace("`", "").replace("**", ""))

    if length(item) <= LONGEST_ITEM:
        return item
    kept = ""
    for sentence in re.split(r"(?<=\.) +(?=[A-Z`])", item):
        if length(kept + " " + sentence if kept else sentence) > LONGEST_ITEM:
            break
        kept = kept + " " + sentence if kept else sentence
    if not kept:  # one sentence too long: cut between words
        words, kept = item.split(" "), ""
        for word in words:
            if length(kept + " " + word + " ...") > LONGEST_ITEM:
                break
            kept = kept + " " + word if kept else word
        kept += " ..."
    return kept


def as_appstream(markdown, indent):
    """CHANGELOG.md's items as an AppStream description: paragraphs, and lists of items, in plain text."""
    def plain(text):
        text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", text)  # a link keeps its words
        return html.escape(text.replace("`", "").replace("**", ""), quote=False)

    blocks, item = [], None  # blocks: ("p", text) or ("ul", [items])
    for line in markdown.splitlines():
        if line.startswith("- "):
            if not blocks or blocks[-1][0] != "ul":
                blocks.append(("ul", []))
            blocks[-1][1].append(line[2:].strip())
            item = True
        elif line.startswith("  ") and item and line.strip():
            blocks[-1][1][-1] += " " + line.strip()
        elif line.strip():
            if item is False and blocks and blocks[-1][0] == "p":
                blocks[-1] = ("p", blocks[-1][1] + " " + line.strip())
            else:
                blocks.append(("p", line.strip()))
            item = False
        else:
            item = None if not blocks or blocks[-1][0] != "ul" else item
    pad = " " * indent

    def element(tag, text, pad):
        # Lines of the file's width: AppStream reads the spaces and line ends inside an element as one space.
        return textwrap.fill(f"<{tag}>{plain(text)}</{tag}>", width=110, initial_indent=pad,
                             subsequent_indent=pad + "  ", break_long_words=False, break_on_hyphens=False)

    # Software centres want a description to open with a paragraph, and no item over 500 characters: a long
    # item keeps the sentences that fit (CHANGELOG.md keeps the whole).
    if not blocks or blocks[0][0] != "p":
        blocks.insert(0, ("p", "This release brings:"))
    blocks = [(kind, [fitted(i) for i in content] if kind == "ul" else content) for kind, content in blocks]

    out = []
    for kind, content in blocks:
        if kind == "p":
            out.append(element("p", content, pad))
        else:
            out.append(f"{pad}<ul>")
            out += [element("li", i, pad + "  ") for i in content]
            out.append(f"{pad}</ul>")
    return "\n".join(out)


def main():
    args = sys.argv[1:]
    today = datetime.datetime.now(datetime.timezone.utc)
    if "--date" in args:
        i = args.index("--date")
        today = datetime.datetime.strptime(args[i + 1], "%Y-%m-%d").replace(hour=12, tzinfo=datetime.timezone.utc)
        del args[i:i + 2]
    if len(args) != 1 or not re.fullmatch(r"\d+\.\d+\.\d+", args[0]):
        die("usage: make release VERSION=X.Y.Z (three numbers)")
    version, date = args[0], today.strftime("%Y-%m-%d")

    # The tree: a checkout of its own, clean, the version new and greater, something to release.
    if git("rev-parse", "--show-toplevel", check=False) != ROOT:
        die(f"{ROOT} is not a git checkout of its own")
    if git("status", "--porcelain"):
        die("the tree has uncommitted changes:\n" + git("status", "--short"))
    if git("tag", "--list", f"v{version}"):
        die(f"the tag v{version} exists already")
    cmake = read("CMakeLists.txt")
    current = re.search(r"^project\([^)]* VERSION ([0-9.]+)", cmake, re.M).group(1)
    if tuple(map(int, version.split("."))) <= tuple(map(int, current.split("."))):
        die(f"{version} does not follow the current version {current}")
    head, items, rest = unreleased(read("CHANGELOG.md"))
    if not items.strip():
        die("CHANGELOG.md's Unreleased section is empty: nothing to release")
    if subprocess.run([sys.executable, os.path.join(ROOT, "scripts/publisher.py"), "--check", ROOT]).returncode:
        die("debian/ differs from publisher.conf")

    # The version and the date, where they are written.
    cmake = re.sub(r"^(project\([^)]* VERSION )[0-9.]+", rf"\g<1>{version}", cmake, count=1, flags=re.M)
    cmake = re.sub(r"^set\(ZEPHREL_RELEASE_DATE [0-9-]+\)", f"set(ZEPHREL_RELEASE_DATE {date})", cmake, count=1,
                   flags=re.M)
    write("CMakeLists.txt", cmake)
    write("CHANGELOG.md", f"{head}## [Unreleased]\n\n## [{version}] - {date}\n\n{items}\n\n{rest}")
    v = publisher()
    entry = (f"zephrel ({version}-1) unstable; urgency=medium\n\n  * New upstream release {version}.\n\n"
             f" -- {v['CONTACT_NAME']} <{v['CONTACT_EMAIL']}>  {email.utils.format_datetime(today)}\n\n")
    write("debian/changelog", entry + read("debian/changelog"))
    # With a second entry the package is no first upload: the overrides of its missing bug closure go.
    for name in ("debian/zephrel.lintian-overrides", "debian/zephrel-data.lintian-overrides"):
        if os.path.exists(os.path.join(ROOT, name)):
            rules = [l for l in read(name).splitlines() if l.strip() and not l.startswith("#")]
            if all(r.endswith(": initial-upload-closes-no-bugs") for r in rules):
                git("rm", "-q", name)
    metainfo = read(METAINFO)
    release = (f'    <release version="{version}" date="{date}">\n      <description>\n'
               f"{as_appstream(items, 8)}\n      </description>\n    </release>\n")
    if "  <releases>\n" not in metainfo:
        die(f"{METAINFO} has no <releases>")
    write(METAINFO, metainfo.replace("  <releases>\n", "  <releases>\n" + release, 1))

    # The release's checks, named, on a tree configured from the changed sources.
    with tempfile.TemporaryDirectory(prefix="zephrel-release-") as build:
        print(f"release: configuring {build} for {' '.join(CHECKS)}")
        subprocess.run(["cmake", "-S", ROOT, "-B", build], check=True, stdout=subprocess.DEVNULL)
        pattern = "^(" + "|".join(re.escape(c) for c in CHECKS) + ")$"
        ran = subprocess.run(["ctest", "--test-dir", build, "-R", pattern, "--output-on-failure"],
                             capture_output=True, text=True)
        print(ran.stdout)
        if ran.returncode or f"0 tests failed out of {len(CHECKS)}" not in ran.stdout:
            git("reset", "-q", "--hard")
            die("the release's checks did not all pass: the tree is as it was")

    git("commit", "-q", "-a", "-m", f"Release {version}")
    git("tag", "-a", f"v{version}", "-m", f"Release {version}")
    subprocess.run(["make", "-s", "-C", ROOT, "dist"], check=True)
    print(f"release: {version} of {date} is the commit {git('rev-parse', '--short', 'HEAD')}, tagged v{version};"
          f" zephrel-{version}.tar.gz and its .sha256 are in {ROOT}")


if __name__ == "__main__":
    main()
