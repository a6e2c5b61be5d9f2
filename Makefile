# The two commands of the README. Each installs what is missing, configures and builds.
BUILD ?= build
JOBS ?= $(shell nproc)
SANITIZE ?=
CMAKE_FLAGS ?=

.PHONY: run test build configure bench deps

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=$(SANITIZE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-app $(BUILD) $(ARGS)

test: build
	@cd $(BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TOLVINA_ASSETS=$(abspath $(BUILD))/app \
	  LSAN_OPTIONS=suppressions=$(abspath cmake/lsan.supp) ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	@for b in $(BUILD)/bench/*_bench; do $$b; done
