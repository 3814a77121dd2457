# The two everyday commands: `make run` starts the game, `make test` runs every test.
JOBS ?= $(shell nproc)
CMAKE_DEBUG   = cmake --preset debug >/dev/null
CMAKE_RELEASE = cmake --preset release >/dev/null
CMAKE_TSAN    = cmake --preset tsan >/dev/null

.PHONY: deps run build package test-package test test-tsan bench fuzz fuzz-smoke soak clean web web-deps serve-web test-web format check-format tidy

CMAKE_FUZZ = CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DPURRLENS_FUZZ=ON -DPURRLENS_TESTS=OFF -DPURRLENS_SDL=OFF >/dev/null
FUZZ_SECONDS ?= 300

deps:
	@scripts/install-deps

build: deps
	@$(CMAKE_RELEASE)
	cmake --build build/release -j $(JOBS)

run: build
	./build/release/src/app/purrlens $(ARGS)

# The Debian package of the release build: build/release/purrlens_<version>_<arch>.deb, and its
# debug symbols, purrlens-dbgsym_<version>_<arch>.ddeb. The files in it are dated at the last
# commit, so the same commit packs to the same bytes.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null || date +%s)
package: deps
	@$(CMAKE_RELEASE)
	cmake --build build/release -j $(JOBS) --target purrlens purrlens_docs
	cd build/release && SOURCE_DATE_EPOCH=$(SOURCE_DATE_EPOCH) cpack -G DEB
	@ls build/release/purrlens_*.deb build/release/purrlens-dbgsym_*.ddeb

# The package checked as a Debian maintainer would (lintian, hardening-check, a second build that
# must give the same bytes), then installed into a clean Debian 12 root, played there and purged.
test-package: package
	JOBS=$(JOBS) SOURCE_DATE_EPOCH=$(SOURCE_DATE_EPOCH) tests/package/release_test.sh . build/release build/package-again
	tests/package/clean_system_test.sh build/release/purrlens_*.deb .cache/test-photos/astronaut.png

test: deps check-format
	@$(CMAKE_DEBUG)
	cmake --build build/debug -j $(JOBS)
	cd build/debug && ctest --output-on-failure -j $(JOBS) --timeout 600
	@$(MAKE) --no-print-directory test-tsan
	@$(MAKE) --no-print-directory fuzz-smoke
	@if command -v emcc >/dev/null && command -v chromium >/dev/null && command -v chromedriver >/dev/null; then \
	  $(MAKE) --no-print-directory test-web; \
	else echo "test: the browser test needs the web toolchain (scripts/install-deps --web); skipped"; fi

# The C++ of the tree in the project's style (.clang-format): `make format` rewrites it, `make
# check-format` (part of `make test`) fails on the first file that differs.
FORMATTED = $(shell git ls-files 'src/*.[ch]pp' 'tests/*.[ch]pp' 'bench/*.[ch]pp' 'fuzz/*.[ch]pp' 'tools/*.[ch]pp')
format:
	@if [ -n "$(FORMATTED)" ]; then clang-format -i $(FORMATTED); fi

check-format:
	@if [ -n "$(FORMATTED)" ]; then clang-format --dry-run --Werror $(FORMATTED); fi

# The game's sources under clang-tidy (.clang-tidy); not part of `make test`, it takes minutes.
tidy: deps
	@cmake -S . -B build/tidy -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DPURRLENS_TESTS=OFF >/dev/null
	cmake --build build/tidy -j $(JOBS)
	run-clang-tidy -j $(JOBS) -p build/tidy -quiet '$(CURDIR)/src/'

# The threaded parts again under ThreadSanitizer.
test-tsan:
	@$(CMAKE_TSAN)
	cmake --build build/tsan -j $(JOBS) --target tsan_tests
	cd build/tsan && ctest --output-on-failure -j $(JOBS) -L tsan --timeout 600

# Every fuzz target for FUZZ_SECONDS each, JOBS at a time; a crash fails with the input saved in
# build/fuzz/fuzz-work/.
fuzz: deps
	@$(CMAKE_FUZZ)
	cmake --build build/fuzz -j $(JOBS) --target fuzz_all
	@JOBS=$(JOBS) scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS)

# The short form that `make test` runs.
fuzz-smoke:
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=10

# One simulated hour of play on the sanitizer build: memory stays flat, LeakSanitizer finds nothing.
soak: deps
	@$(CMAKE_DEBUG)
	cmake --build build/debug -j $(JOBS) --target reliability_tests
	PURRLENS_SOAK_SECONDS=3600 build/debug/tests/reliability/reliability_tests --gtest_filter='Soak.*'

# The browser build: build/web/purrlens.html with its script, wasm and packed assets.
WEB_PORT ?= 8080
CMAKE_WEB = emcmake cmake -S . -B build/web-$(1) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPURRLENS_TESTS=OFF \
	-DPURRLENS_WEB_DEPS=$(CURDIR)/build/web-deps $(2) >/dev/null
# emcc's JavaScript optimiser needs Debian's node-acorn, which a Node.js from outside Debian misses.
web web-deps test-web: export NODE_PATH := /usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))
web-deps:
	@scripts/install-deps --web
	@scripts/build-web-deps

web: web-deps
	@$(call CMAKE_WEB,game,)
	cmake --build build/web-game -j $(JOBS) --target purrlens
	@rm -rf build/web && mkdir -p build/web && cp -r build/web-game/src/app/purrlens.* build/web-game/src/app/purrlens-later.data build/web-game/src/app/page.js \
	  build/web-game/src/app/sw.js build/web-game/src/app/build.json build/web-game/src/app/manifest.webmanifest \
	  build/web-game/src/app/icons build/web/
	@ln -sf purrlens.html build/web/index.html
	@echo "web: build/web/purrlens.html (make serve-web to try it)"

serve-web: web
	scripts/serve-web build/web $(WEB_PORT)

# The browser tests: the test page (driver queries open to the page) in headless Chromium, the
# second one with a video clip as the phone's camera.
test-web: web-deps
	@$(call CMAKE_WEB,game,)
	cmake --build build/web-game -j $(JOBS) --target purrlens_test_page
	/usr/bin/python3 tests/web/browser_test.py build/web-game/src/app/test
	/usr/bin/python3 tests/web/camera_test.py build/web-game/src/app/test

bench: build
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
