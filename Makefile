# SPDX-FileCopyrightText: 2026 The Zantumere Zephrel Deluxe authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Thin wrapper over CMake: `make play` and `make test` do all set-up themselves.
BUILD     ?= build
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=
HEADLESS  := SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The release's number, written once in CMakeLists.txt.
VERSION   := $(shell sed -n 's/^project([^)]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# The console builds: ARM programs from Debian's armel cross compiler, linked against the armel libraries
# scripts/arm-sysroot.sh unpacks (cmake/arm-linux-gnueabi.cmake says how to use a console SDK instead).
ARM_SYSROOT := $(BUILD)-arm-sysroot
ARM_BUILDS  := $(BUILD)-arm-wiz $(BUILD)-arm-gp2x
empty :=
space := $(empty) $(empty)

# The browser build: emscripten's own SDL; its node must find Debian's packages when the machine's node is
# another one.
WEB       := $(BUILD)-web
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: all deps deps-play configure build play check test arm handheld web deb dist release bench memcheck soak clean

all: build

# Everything: the game, its tools and the tests' needs (clang, valgrind, GoogleTest, ...).
deps:
	@bash scripts/install-deps.sh all

# Only what building and playing need.
deps-play:
	@bash scripts/install-deps.sh play

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Quick on a fresh machine: the game and its Data/ only (the tools that make Data/ come along); the tests are
# left to `make test`.
play: deps-play
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target zephrel
	cd $(BUILD)/run && ./zephrel

# The inner loop: the game, its tools and its tests built as they are (nothing installed, no ARM, Debian or
# browser build), then the quick tests headless: ctest's labels unit and e2e (HACKING.md).
check:
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && $(HEADLESS) ctest --output-on-failure -j $(JOBS) -L 'unit|e2e' --no-tests=error

# Every test headless, with the console builds' ARM programs played under emulation against the desktop's, and
# the web build played in headless Chromium against the desktop's. The Debian packages are built first:
# ctest plays them as installed. The desktop build treats warnings as errors here (it stays so in its cache).
test: override CMAKE_ARGS += -DZEPHREL_WERROR=ON
test: build arm deb web
	@cmake -S . -B $(BUILD) "-DZEPHREL_ARM_BUILDS=$(subst $(space),;,$(abspath $(ARM_BUILDS)))" \
	  -DZEPHREL_ARM_SYSROOT=$(abspath $(ARM_SYSROOT)) >/dev/null
	cd $(BUILD) && $(HEADLESS) ctest --output-on-failure -j $(JOBS)

# The Wiz and GP2X programs for ARM (the game, its headless driver, the music cost meter).
arm: deps
	@bash scripts/arm-sysroot.sh $(ARM_SYSROOT)
	@for t in wiz gp2x; do \
	  cmake -S . -B $(BUILD)-arm-$$t -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/arm-linux-gnueabi.cmake \
	    -DZEPHREL_ARM_SYSROOT=$(abspath $(ARM_SYSROOT)) -DZEPHREL_TARGET=$$t -DZEPHREL_PROGRAM_ONLY=ON >/dev/null && \
	  cmake --build $(BUILD)-arm-$$t -j $(JOBS) || exit 1; \
	done

# The web folder any static file server can serve ($(WEB)/web), and the same as a zip for a game-hosting site
# ($(WEB)/zephrel-web.zip). The Data/ it packs is the desktop build's.
web: build
	@$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB) -DZEPHREL_TARGET=web -DCMAKE_BUILD_TYPE=Release \
	  -DZEPHREL_WEB_DATA=$(abspath $(BUILD)/run/Data) >/dev/null
	@$(EMSCRIPTEN_ENV) cmake --build $(WEB) -j $(JOBS)
	@rm -f $(WEB)/zephrel-web.zip && cd $(WEB)/web && zip -qr ../zephrel-web.zip .
	@echo "web build: $(WEB)/web (serve it: python3 -m http.server -d $(WEB)/web 8000), zip: $(WEB)/zephrel-web.zip" \
	  "($$(du -k $(WEB)/zephrel-web.zip | cut -f1) KiB; budget 2 MB)"

# The folders a player copies to the console's SD card, one per console, in $(BUILD)/handheld/.
handheld: build arm
	bash scripts/handheld-package.sh $(BUILD) $(BUILD)/handheld $(ARM_BUILDS)

# The Debian packages zephrel and zephrel-data in $(BUILD)/deb, with dpkg-buildpackage, checked by lintian.
# The package's build folder is kept there, so a second run rebuilds only what changed.
deb: deps
	bash scripts/make-deb.sh . $(BUILD)/deb $(JOBS)

# The release's source, zephrel-$(VERSION).tar.gz, from git's last commit (nothing built, nothing uncommitted),
# and its SHA-256 checksum beside it, in DIST (the top of the checkout unless given). The same commit gives the
# same bytes: git dates every file by the commit.
DIST ?= .
dist:
	git archive --format=tar.gz --prefix=zephrel-$(VERSION)/ -o $(DIST)/zephrel-$(VERSION).tar.gz HEAD
	cd $(DIST) && sha256sum zephrel-$(VERSION).tar.gz >zephrel-$(VERSION).tar.gz.sha256
	@echo "$(DIST)/zephrel-$(VERSION).tar.gz $(DIST)/zephrel-$(VERSION).tar.gz.sha256"

# A release, from a clean checkout: make release VERSION=X.Y.Z (docs/RELEASING.md). The changelogs, the
# version and the AppStream releases are updated, the release's checks run, the commit tagged vX.Y.Z, and the
# tarball and its checksum made with `make dist`.
release:
	python3 scripts/release.py $(VERSION)

# Figures against the handheld's budget (several minutes under callgrind); never part of `make test`.
bench: build arm web
	bash bench/run-bench.sh $(BUILD)
	bash bench/arm-bench.sh $(BUILD) $(ARM_SYSROOT) $(ARM_BUILDS)
	node bench/web-bench.js $(WEB)/web $(BUILD)/run

# The long reliability runs (docs/RELIABILITY.md); never part of `make test`, which keeps short forms.
# memcheck: the winning route and TOUR_FRAMES of the attract tour under valgrind (some minutes).
# soak: memcheck, then SOAK_FRAMES of seeded random input watching resident memory (about ten minutes), then
# every fuzzer for FUZZ_SECONDS, two at a time (one per core).
TOUR_FRAMES  ?= 20000
SOAK_FRAMES  ?= 2000000
SOAK_SEED    ?= 1
FUZZ_SECONDS ?= 1800

memcheck: build
	$(HEADLESS) bash tests/reliability/checked_runs.sh valgrind $(BUILD)/run/zephrel-replay \
	  $(BUILD)/run/zephrel-temple-check $(BUILD)/run $(BUILD)/long-runs/memcheck $(TOUR_FRAMES) route

soak: memcheck
	cd $(BUILD)/run && $(HEADLESS) ./zephrel-soak --seed $(SOAK_SEED) --frames $(SOAK_FRAMES)
	bash tests/reliability/fuzz_long.sh $(BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD)-wiz $(BUILD)-gp2x $(ARM_BUILDS) $(ARM_SYSROOT) $(WEB)
