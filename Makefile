# Thin wrapper over CMake: `make play` and `make test` do all set-up themselves.
BUILD     ?= build
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=
HEADLESS  := SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

.PHONY: all deps configure build play test targets bench clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	cd $(BUILD)/run && ./zephrel

# Every test headless, then the handheld targets so that neither rots.
test: build targets
	cd $(BUILD) && $(HEADLESS) ctest --output-on-failure -j $(JOBS)

targets: deps
	@for t in wiz gp2x; do \
	  cmake -S . -B $(BUILD)-$$t -DZEPHREL_TARGET=$$t -DZEPHREL_PROGRAM_ONLY=ON >/dev/null && \
	  cmake --build $(BUILD)-$$t -j $(JOBS) --target zephrel || exit 1; \
	done

# Figures against the handheld's budget (several minutes under callgrind); never part of `make test`.
bench: build
	bash bench/run-bench.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD)-wiz $(BUILD)-gp2x
