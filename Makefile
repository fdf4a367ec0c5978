# Entry points: make run, make test, make build, make bench, make fuzz, make screenshot.
PRESET ?= $(if $(CI),ci,dev)
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)

.PHONY: all deps build run test test-main test-asan fuzz fuzz-run bench screenshot format clean package \
	windows test-windows

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./build/bin/Quodra

# Every test: the main build's tests under a virtual X server, the engine's
# tests under ASan and UBSan, and a bounded fuzzing run.
test: test-main test-asan fuzz-run test-windows

# Tests that drive real windows, servers and compositors wait for the events they
# need, never on fixed sleeps: a failure counts the first time.
test-main: build
	xvfb-run -a -s "-screen 0 1920x1080x24" ctest --preset $(PRESET) -j $(JOBS)

test-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target quodra-fuzz-convert

fuzz-run: fuzz
	bash scripts/run-fuzz.sh $(FUZZ_SECONDS)

# The Windows build, cross-compiled into build-win/ (see "Quodra on Windows" in README.md);
# its libraries are built once into a cache outside the build folder.
windows:
	bash scripts/windows/build.sh

# The Windows build's tests under wine; they fail when wine is missing, which `make windows`
# installs. WIN_GUI=OFF limits both to the command line and its tests.
WIN_GUI ?= ON
test-windows: build
	QUODRA_WIN_GUI=$(WIN_GUI) bash scripts/windows/build.sh
	bash scripts/windows/run-tests.sh build-win build

bench: build
	bash scripts/run-bench.sh

screenshot: build
	bash scripts/screenshot.sh

# The Debian package build/quodra_<version>_<arch>.deb.
package: build
	cmake --build --preset $(PRESET) --target package

format:
	find engine support update app cli bench tests fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

clean:
	rm -rf build build-asan build-fuzz build-win
