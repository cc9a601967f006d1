# The two commands of the README. Each installs what is missing, configures, builds.
PRESET ?= release
JOBS ?= $(shell nproc)

.PHONY: run test build deps bench clean web test-web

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

# The game for the browser in build/web/ (index.html, skyrig.js, skyrig.wasm, skyrig.data):
# the host build makes the generated assets, scripts/build-web-deps.sh the libraries (cached in
# build/web-deps/), then the web preset builds with Emscripten.
web:
	bash scripts/install-deps.sh --web
	cmake --preset release
	cmake --build --preset release --target skyrig_generated_assets -j $(JOBS)
	bash scripts/build-web-deps.sh $(JOBS)
	cmake --preset web
	cmake --build --preset web -j $(JOBS)

clean:
	rm -rf build
