# Front door: `make run` opens the window, `make test` runs every test.
# Both install what is missing first (tools/install-deps).

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CTEST = ctest -j $(JOBS)

.PHONY: all deps build run test test-default test-asan test-fuzz test-windows format format-check clean

all: build

deps:
	tools/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default

run: build
	./build/default/app/orvane

test: deps format-check test-default test-asan test-fuzz test-windows

test-default:
	cmake --preset default
	cmake --build --preset default
	$(CTEST) --preset default

test-asan:
	cmake --preset asan
	cmake --build --preset asan
	$(CTEST) --preset asan

# Replays the seed corpus through the libFuzzer targets.
test-fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz
	$(CTEST) --preset fuzz

# The cross-built core and its tests, run under Wine.
test-windows:
	@if [ -x tools/test-windows ]; then tools/test-windows; else echo "test-windows: not set up yet"; fi

format:
	tools/format --fix

format-check:
	tools/format --check

clean:
	rm -rf build
