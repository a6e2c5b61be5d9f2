# The two commands of the README. Each installs what is missing, configures and builds.
BUILD ?= build
JOBS ?= $(shell nproc)
SANITIZE ?=
CMAKE_FLAGS ?=

# A monkey run of `make monkey`.
SEED ?= 1
EVENTS ?= 20000
# The sanitizer build generates the pictures and recordings of the monkey's topics only, and its
# suite's monkey run is this long.
SANITIZE_TOPICS ?= colours;pets;house;weather
SANITIZE_EVENTS ?= 20000

.PHONY: run test build configure bench deps monkey sanitize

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

monkey: build
	@cd $(BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(abspath cmake/lsan.supp) tests/tolvina_monkey --seed $(SEED) --events $(EVENTS)

# The suite, with a monkey run of SANITIZE_EVENTS events, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of its own; any report fails it.
sanitize:
	@UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 $(MAKE) --no-print-directory test BUILD=build-asan \
	  SANITIZE=address,undefined \
	  CMAKE_FLAGS="$(CMAKE_FLAGS) -DCONTENT_TOPICS='$(SANITIZE_TOPICS)' -DMONKEY_SUITE_EVENTS=$(SANITIZE_EVENTS)"
	@grep -h '^monkey: ' build-asan/Testing/Temporary/LastTest.log

bench: build
	@for b in $(BUILD)/bench/*_bench; do $$b; done
