# The two commands of the README. Each installs what is missing, configures, builds.
PRESET ?= release
JOBS ?= $(shell nproc)

.PHONY: run test build deps bench clean test-web

deps:
	bash scripts/install-deps.sh

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./build/$(PRESET)/src/skyrig $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The browser test (tests/web) on build/web; `make web` builds it.
test-web:
	bash tests/web/run.sh

bench: build
	for b in build/$(PRESET)/bench/bench_*; do $$b --benchmark_format=console; done

clean:
	rm -rf build
