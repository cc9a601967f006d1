# The two commands of the README. Each installs what is missing, configures, builds.
PRESET ?= release
JOBS ?= $(shell nproc)

.PHONY: run test build deps bench clean web test-web server

deps:
	bash scripts/install-deps.sh

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./build/$(PRESET)/src/skyrig $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The online board on this machine: http://127.0.0.1:8787, its SQLite store in build/server-data/
# (docs/leaderboard_server.md). SERVER_ARGS="--port 9000" and so on change it.
server: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS) --target skyrig-server
	./build/$(PRESET)/server/skyrig-server --data build/server-data $(SERVER_ARGS)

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
