#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer + UBSan) and runs each for a bounded
# time, seeded with the game's own scenes, templates, sounds and promotion feed, and with the
# public test suites beside the repository (PngSuite, JSONTestSuite) when they are there. A crash stops with a non-zero
# status and leaves its input in build/fuzz-findings/<target>/ to be added to
# tests/data/fuzz/<target>/ as a regression case.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-60}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, fuzzing skipped"
  exit 0
fi

PRESET=clang-asan-fuzz
cmake --preset "$PRESET" >/dev/null
# At most 4 jobs unless SKYRIG_JOBS says: CI has 2 cores, and a shared machine has others building.
JOBS="$(nproc)"; [ "$JOBS" -gt 4 ] && JOBS=4
cmake --build --preset "$PRESET" -j "${SKYRIG_JOBS:-$JOBS}" --target fuzz_scene fuzz_sound fuzz_feed fuzz_image skyrig_generated_assets >/dev/null

BUILD="build/$PRESET"
FINDINGS="build/fuzz-findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run() {
  local target="$1"; shift
  local corpus="$BUILD/fuzz-corpus/$target"
  mkdir -p "$corpus" "$FINDINGS/$target"
  # Seeds are copied so the fuzzer's additions never land in the source tree.
  for seed in "$@"; do cp -f "$seed" "$corpus/" 2>/dev/null || true; done
  if [ -d "tests/data/fuzz/$target" ]; then cp -f tests/data/fuzz/"$target"/* "$corpus/" 2>/dev/null || true; fi
  echo "fuzz: $target for ${SECONDS_EACH}s ($(ls "$corpus" | wc -l) seeds)"
  "$BUILD/fuzz/fuzz_$target" -max_total_time="$SECONDS_EACH" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$FINDINGS/$target/" -print_final_stats=1 "$corpus" 2>"$FINDINGS/$target.log" || {
      echo "fuzz: $target FAILED; input and log in $FINDINGS/$target/ and $FINDINGS/$target.log" >&2
      tail -40 "$FINDINGS/$target.log" >&2
      return 1
    }
  grep -E '^stat::(number_of_executed_units|new_units_added)|cov:' "$FINDINGS/$target.log" | tail -3
}

# Every target runs even after another failed; the script fails at the end if any did.
failed=0
run scene assets/scenes/*.json assets/templates/*.json || failed=1
run sound "$BUILD"/assets/sounds/*.ogg || failed=1
TESTDATA=""
for d in ../shared/testdata ../../shared/testdata; do [ -d "$d" ] && TESTDATA="$d" && break; done
run feed assets/promo/feed.json ${TESTDATA:+"$TESTDATA"/jsontestsuite/test_parsing/*.json} || failed=1
run image "$BUILD"/assets/promo/*.png ${TESTDATA:+"$TESTDATA"/pngsuite/*.png} || failed=1
exit "$failed"
