# The two everyday commands: `make run` starts the game, `make test` runs every test.
JOBS ?= $(shell nproc)
CMAKE_DEBUG   = cmake --preset debug >/dev/null
CMAKE_RELEASE = cmake --preset release >/dev/null
CMAKE_TSAN    = cmake --preset tsan >/dev/null

.PHONY: deps run build test test-tsan bench fuzz soak clean

deps:
	@scripts/install-deps

build: deps
	@$(CMAKE_RELEASE)
	cmake --build build/release -j $(JOBS)

run: build
	./build/release/purrlens $(ARGS)

test: deps
	@$(CMAKE_DEBUG)
	cmake --build build/debug -j $(JOBS)
	cd build/debug && ctest --output-on-failure -j $(JOBS) --timeout 600
	@$(MAKE) --no-print-directory test-tsan

# The threaded parts again under ThreadSanitizer.
test-tsan:
	@$(CMAKE_TSAN)
	cmake --build build/tsan -j $(JOBS) --target tsan_tests
	cd build/tsan && ctest --output-on-failure -j $(JOBS) -L tsan --timeout 600

bench: build
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
