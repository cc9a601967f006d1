#!/usr/bin/env bash
# Builds the libraries the browser build links - SDL2, Bullet, SQLite, zlib, libpng, libogg and
# libvorbis - for
# Emscripten, from Debian's own source packages (the same versions the native build uses), into
# build/web-deps/prefix. Each library leaves a stamp naming its source version; a second run
# with the same versions does nothing. Emscripten's ports are never used: they download at
# build time.
#   scripts/build-web-deps.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=$ROOT/build/web-deps
PREFIX=$OUT/prefix
SRC=$OUT/src
STAMPS=$OUT/stamps
JOBS=${1:-3}
# Debian's emscripten finds its node modules only here.
export NODE_PATH=/usr/share/nodejs
mkdir -p "$PREFIX/include" "$PREFIX/lib" "$SRC" "$STAMPS"

say() { echo "web-deps: $*"; }
fail() { echo "web-deps: $*" >&2; exit 1; }

. "$ROOT/scripts/debian-sources.sh"

build_zlib() {
  # Its CMake wants win32/, which Debian's tarball lacks.
  emconfigure ./configure --static --prefix="$PREFIX"
  emmake make -j "$JOBS" libz.a
  emmake make install
}

build_libpng() {
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_INCLUDE_DIR="$PREFIX/include" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DM_LIBRARY=
  cmake --build build-web -j "$JOBS"
  cmake --install build-web
}

build_sqlite() {
  # The source package has no amalgamation: make it natively, then compile it alone, for size
  # (a sixth of the game's download) and without what the game never calls (a parser-free
  # list: these leave the SQL the stores speak as it is).
  ./configure --disable-tcl
  make sqlite3.c sqlite3.h
  emcc -Os -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE \
    -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_JSON -DSQLITE_OMIT_UTF16 \
    -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_TCL_VARIABLE
  emar rcs "$PREFIX/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h "$PREFIX/include/"
}

build_bullet() {
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF \
    -DBUILD_CLSOCKET=OFF -DUSE_GLUT=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF
  cmake --build build-web -j "$JOBS"
  cmake --install build-web
}

# libogg's CMake cannot read type sizes from Emscripten's objects, so both build with their
# configure, told it cross-compiles (its test programs would need a node that loads them).
build_libogg() {
  emconfigure ./configure --host=wasm32-unknown-none --disable-shared --enable-static --prefix="$PREFIX"
  emmake make -j "$JOBS"
  emmake make install
}

build_libvorbis() {
  # libvorbisfile decodes the game's sounds; libvorbisenc only serves the tests, which encode
  # their own small files.
  emconfigure ./configure --host=wasm32-unknown-none --disable-shared --enable-static --disable-docs \
    --disable-examples --disable-oggtest \
    --prefix="$PREFIX" --with-ogg="$PREFIX"
  emmake make -j "$JOBS"
  emmake make install
}

build_sdl2() {
  # Each configure check runs emcc: this takes minutes. For size: nothing of it runs per frame
  # but the event pump, and the parts the game never calls (the 2D renderer, SDL's own audio -
  # the sound goes through OpenAL -, haptics, power, locale, URLs) are left out.
  rm -rf build-web
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_RENDER=OFF -DSDL_AUDIO=OFF -DSDL_HAPTIC=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
  cmake --build build-web -j "$JOBS"
  cmake --install build-web
}

command -v emcc >/dev/null || { echo "web-deps: emcc not found (scripts/install-deps.sh --web)" >&2; exit 1; }
ensure_deb_src
build_one zlib zlib build_zlib
build_one libpng libpng1.6 build_libpng
build_one sqlite sqlite3 build_sqlite r2
build_one bullet bullet build_bullet
build_one libogg libogg build_libogg
build_one libvorbis libvorbis build_libvorbis
build_one sdl2 libsdl2 build_sdl2 r2
say "all built in $PREFIX"
