#!/usr/bin/env bash
# Builds the libraries the fuzz targets reach through the game's readers - zlib, libpng and
# libjpeg-turbo - from Debian's own source packages (the versions the native build links), with
# clang, AddressSanitizer and libFuzzer's coverage, into build/fuzz-deps/prefix, where the
# clang-asan-fuzz preset finds them before the system's. Without them the fuzzer sees none of
# the decoding it drives and cannot steer into it. Each library leaves a stamp naming its source
# version; a second run with the same versions does nothing.
#   scripts/build-fuzz-deps.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=$ROOT/build/fuzz-deps
PREFIX=$OUT/prefix
SRC=$OUT/src
STAMPS=$OUT/stamps
JOBS=${1:-2}
mkdir -p "$PREFIX/include" "$PREFIX/lib" "$SRC" "$STAMPS"

say() { echo "fuzz-deps: $*"; }
fail() { echo "fuzz-deps: $*" >&2; exit 1; }

. "$ROOT/scripts/debian-sources.sh"

# Only what a reader's bugs would be found by: the libraries' own undefined behaviour is theirs,
# and a UBSan stop inside them would end every run at the same place.
export CC=clang
export CFLAGS="-O1 -g -fno-omit-frame-pointer -fsanitize=address,fuzzer-no-link"

build_zlib() {
  ./configure --static --prefix="$PREFIX"
  make -j "$JOBS" libz.a
  make install
}

build_libpng() {
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS="$CFLAGS" -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_INSTALL_LIBDIR=lib -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_INCLUDE_DIR="$PREFIX/include" -DZLIB_LIBRARY="$PREFIX/lib/libz.a"
  cmake --build build-fuzz -j "$JOBS"
  cmake --install build-fuzz
}

build_libjpeg() {
  # The C paths only: the SIMD ones are assembly, which no compiler instruments.
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS="$CFLAGS" -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_INSTALL_LIBDIR="$PREFIX/lib" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
  cmake --build build-fuzz -j "$JOBS"
  cmake --install build-fuzz
}

command -v clang >/dev/null || fail "clang not found (scripts/install-deps.sh --clang)"
ensure_deb_src
build_one zlib zlib build_zlib
build_one libpng libpng1.6 build_libpng
build_one libjpeg libjpeg-turbo build_libjpeg
say "all built in $PREFIX"
