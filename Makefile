# Front door: `make run` opens the window, `make test` runs every test.
# Both install what is missing first (tools/install-deps).

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CTEST = ctest -j $(JOBS)

.PHONY: all deps build run windows package test test-default test-asan test-tsan test-fuzz test-windows format format-check clean

all: build

deps:
	tools/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default

run: build
	./build/default/app/orvane

# Both Windows programs for both architectures, each one self-contained file: orvane.exe in
# build/windows/app/ (x86_64) and build/windows-x86/app/ (i686), orvane-exports.exe in
# build/windows/cli/ and build/windows-x86/cli/.
windows: deps
	cmake --preset windows
	cmake --build --preset windows --target orvane orvane-exports
	cmake --preset windows-x86
	cmake --build --preset windows-x86 --target orvane orvane-exports

# The Debian package, build/packages/orvane_<version>_amd64.deb (both programs, the desktop
# entry, icons, MIME package and AppStream file), and the Windows programs of both architectures
# in build/packages/orvane-<version>-windows.zip.
package: deps
	cmake --preset default
	cmake --build --preset default
	cpack --config build/default/CPackConfig.cmake -B build/packages
	cmake --preset windows
	cmake --build --preset windows --target orvane orvane-exports
	cmake --preset windows-x86
	cmake --build --preset windows-x86 --target orvane orvane-exports
	cmake -DX86_64=build/windows -DI686=build/windows-x86 -DOUTPUT=build/packages \
		-P cmake/ZipWindowsPrograms.cmake

test: deps format-check test-default test-asan test-tsan test-fuzz test-windows

test-default:
	cmake --preset default
	cmake --build --preset default
	$(CTEST) --preset default

test-asan:
	cmake --preset asan
	cmake --build --preset asan
	$(CTEST) --preset asan

# The command line's tests, its parallel reading among them, under ThreadSanitizer.
test-tsan:
	cmake --preset tsan
	cmake --build --preset tsan
	$(CTEST) --preset tsan

# Replays the seeds through the libFuzzer targets, then fuzzes each for a fixed number of runs
# from a fixed seed (about a minute in all).
test-fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz
	$(CTEST) --preset fuzz

# Both Windows builds (x86_64 and i686) and their tests, run under Wine.
test-windows:
	tools/test-windows

format:
	tools/format --fix

format-check:
	tools/format --check

clean:
	rm -rf build
