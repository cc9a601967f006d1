#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer + UBSan), every library they reach
# instrumented (scripts/build-fuzz-deps.sh builds the decoders so), and runs each for a bounded
# time, seeded with the game's own scenes, templates, sounds, promotion feed, pictures and
# recorded runs, and with the public test suites beside the repository (PngSuite, JSONTestSuite)
# when they are there. Each target's corpus is kept in build/fuzz-corpus/<target>/ from run to run
# (and across a rebuild of the preset), and its coverage is printed as it began and as it ended.
# A crash stops with a non-zero status and leaves its input in build/fuzz-findings/<target>/ to be added
# to tests/data/fuzz/<target>/ as a regression case. Without clang the run fails.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-60}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found (scripts/install-deps.sh --clang)" >&2
  exit 1
fi

PRESET=clang-asan-fuzz
# At most 4 jobs unless SKYRIG_JOBS says: CI has 2 cores, and a shared machine has others building.
JOBS="$(nproc)"; [ "$JOBS" -gt 4 ] && JOBS=4
JOBS="${SKYRIG_JOBS:-$JOBS}"
scripts/build-fuzz-deps.sh "$JOBS"
# The decoders are looked for again, so a build folder configured before they were built finds them.
cmake --preset "$PRESET" -U 'PNG_*' -U 'JPEG_*' -U 'ZLIB_*' >/dev/null
cmake --build --preset "$PRESET" -j "$JOBS" --target fuzz_scene fuzz_sound fuzz_feed fuzz_image fuzz_run fuzz_board_request skyrig_generated_assets >/dev/null

BUILD="build/$PRESET"
CORPORA="build/fuzz-corpus"
FINDINGS="build/fuzz-findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# "cov: N ft: M corp: K/SIZE" of the log's line with `what` (INITED: after the seeds, DONE: at the end).
coverage() {
  grep -E "#[0-9]+[[:space:]]+$1 " "$2" | tail -1 | sed -E 's/.*(cov: [0-9]+ ft: [0-9]+ corp: [0-9]+\/[0-9a-zA-Z]+).*/\1/'
}

run() {
  local target="$1"; shift
  local corpus="$CORPORA/$target"
  mkdir -p "$corpus" "$FINDINGS/$target"
  # Seeds are copied so the fuzzer's additions never land in the source tree.
  for seed in "$@"; do cp -f "$seed" "$corpus/" 2>/dev/null || true; done
  if [ -d "tests/data/fuzz/$target" ]; then cp -f tests/data/fuzz/"$target"/* "$corpus/" 2>/dev/null || true; fi
  echo "fuzz: $target for ${SECONDS_EACH}s ($# seeds given, corpus of $(ls "$corpus" | wc -l) files)"
  "$BUILD/fuzz/fuzz_$target" -max_total_time="$SECONDS_EACH" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$FINDINGS/$target/" -print_final_stats=1 "$corpus" 2>"$FINDINGS/$target.log" || {
      echo "fuzz: $target FAILED; input and log in $FINDINGS/$target/ and $FINDINGS/$target.log" >&2
      tail -40 "$FINDINGS/$target.log" >&2
      return 1
    }
  local began ended runs
  began=$(coverage INITED "$FINDINGS/$target.log")
  ended=$(coverage DONE "$FINDINGS/$target.log")
  runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$FINDINGS/$target.log" | tail -1)
  echo "fuzz: $target coverage: after the seeds ${began:-?}; after ${runs:-?} runs ${ended:-?}"
  if [ -z "$began" ] || [ -z "$ended" ]; then
    echo "fuzz: $target printed no coverage; the end of $FINDINGS/$target.log:" >&2
    tail -20 "$FINDINGS/$target.log" >&2
    return 1
  fi
}

# Every target runs even after another failed; the script fails at the end if any did.
failed=0
run scene assets/scenes/*.json assets/templates/*.json || failed=1
run sound "$BUILD"/assets/sounds/*.ogg || failed=1
TESTDATA=""
for d in ../shared/testdata ../../shared/testdata; do [ -d "$d" ] && TESTDATA="$d" && break; done
run feed assets/promo/feed.json ${TESTDATA:+"$TESTDATA"/jsontestsuite/test_parsing/*.json} || failed=1
# The decoders' own test pictures came with their sources (scripts/build-fuzz-deps.sh).
run image "$BUILD"/assets/promo/*.png "$BUILD"/assets/sprites/*.png ${TESTDATA:+"$TESTDATA"/pngsuite/*.png} \
  build/fuzz-deps/src/libpng1.6-*/tree/contrib/testpngs/*.png \
  build/fuzz-deps/src/libpng1.6-*/tree/contrib/testpngs/crashers/*.png \
  build/fuzz-deps/src/libjpeg-turbo-*/tree/testimages/*.jpg || failed=1
# Runs the game recorded (tests/data/fuzz/run/ holds them with the inputs that once broke it).
run run tests/data/fuzz/run/* || failed=1
# The board server's request readers (tests/data/fuzz/board_request/: a player, a board query, a line).
run board_request || failed=1
exit "$failed"
