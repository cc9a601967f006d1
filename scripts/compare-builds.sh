#!/usr/bin/env bash
# One seed, one game, whichever compiler, standard library and C library built it: plays a
# headless bot game per seed with each build of the game and fails when their `result` lines
# differ; then every native build replays the first build's recorded runs of those games
# (--replay) and fails when a replay's line is not the line the game printed.
#   scripts/compare-builds.sh                 builds the clang preset's game and compares it
#                                             with build/release's, with a clang + libc++ one
#                                             (build/clang-libcxx) where libc++ is installed,
#                                             and with the browser build under node
#                                             (build/web/skyrig.js) where `make web` made it
#   scripts/compare-builds.sh GAME GAME [...] compares the given games (an executable, or a
#                                             .js file of the browser build, run by node)
# SKYRIG_COMPARE_SEEDS (default "1 2 3") picks the seeds, SKYRIG_JOBS how many games run at once
# (default 2: the CI machine has 2 cores). Only the game executable is built, not the tests.
# SKYRIG_COMPARE_REQUIRE_ALL=1 (CI) makes a build that cannot be made (no libc++, no browser
# build) a failure instead of a line.
set -euo pipefail
cd "$(dirname "$0")/.."
SEEDS="${SKYRIG_COMPARE_SEEDS:-1 2 3}"
JOBS="${SKYRIG_JOBS:-2}"

# A build that cannot be made: a line, or with SKYRIG_COMPARE_REQUIRE_ALL=1 the end of the run.
missing() {
  if [ "${SKYRIG_COMPARE_REQUIRE_ALL:-0}" = 1 ]; then
    echo "compare-builds: $1" >&2
    exit 2
  fi
  echo "compare-builds: $1"
}

exes=("$@")
if [ "${#exes[@]}" -eq 0 ]; then
  exes=(build/release/src/skyrig)
  [ -x "${exes[0]}" ] || { echo "compare-builds: build/release/src/skyrig is missing (make build first)" >&2; exit 2; }
  if ! command -v clang++ >/dev/null 2>&1; then
    echo "compare-builds: clang++ not found, nothing to compare with" >&2
    exit 2
  fi
  cmake --preset clang >/dev/null
  cmake --build --preset clang -j "$JOBS" --target skyrig >/dev/null
  exes+=(build/clang/src/skyrig)
  # libc++ is the standard library of the browser build; natively it is the nearest stand-in.
  if [ "${SKYRIG_COMPARE_LIBCXX:-1}" != 1 ]; then
    :
  elif echo '#include <vector>
int main() { std::vector<int> v{1}; return v[0] - 1; }' | clang++ -stdlib=libc++ -x c++ - -o /dev/null 2>/dev/null; then
    cmake -S . -B build/clang-libcxx -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++ -DBUILD_TESTING=OFF -DSKYRIG_BUILD_BENCH=OFF >/dev/null
    cmake --build build/clang-libcxx -j "$JOBS" --target skyrig >/dev/null
    exes+=(build/clang-libcxx/src/skyrig)
  else
    missing "libc++ not installed (scripts/install-deps.sh --clang), only libstdc++ builds compared"
  fi
  if [ -f build/web/skyrig.js ] && command -v node >/dev/null 2>&1; then
    exes+=(build/web/skyrig.js)
  else
    missing "no browser build (make web), native builds only"
  fi
fi
[ "${#exes[@]}" -ge 2 ] || { echo "compare-builds: give at least two game executables" >&2; exit 2; }

work="$(mktemp -d -t skyrig-compare-XXXXXX)"
trap 'rm -rf "$work"' EXIT

# Each game gets its own data folder (no best score or balance carries over) and its own output.
play() {  # play INDEX SEED
  local exe="${exes[$1]}" out="$work/$1-$2"
  mkdir -p "$out.data"
  local run=("$exe")
  # Under node the browser build keeps its data folder in memory: every game starts afresh.
  case "$exe" in *.js) run=(node "$exe") ;; esac
  # Under node the run would go to the page's memory; natively it is kept for the replays.
  local record=()
  case "$exe" in *.js) ;; *) record=(--record "$out.run") ;; esac
  if "${run[@]}" --headless --bot --seed "$2" --data-dir "$out.data" "${record[@]}" >"$out.stdout" 2>"$out.stderr"; then
    grep '^result ' "$out.stdout" | tail -1 >"$out.result" || true
  fi
}
for seed in $SEEDS; do
  for i in "${!exes[@]}"; do
    play "$i" "$seed" &
    while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
  done
done
wait

status=0
for seed in $SEEDS; do
  first="$(cat "$work/0-$seed.result" 2>/dev/null || true)"
  for i in "${!exes[@]}"; do
    line="$(cat "$work/$i-$seed.result" 2>/dev/null || true)"
    if [ -z "$line" ]; then
      echo "compare-builds: ${exes[$i]} --seed $seed gave no result line" >&2
      tail -5 "$work/$i-$seed.stderr" >&2 || true
      status=1
    elif [ "$line" != "$first" ]; then
      echo "compare-builds: seed $seed differs:" >&2
      echo "  ${exes[0]}: $first" >&2
      echo "  ${exes[$i]}: $line" >&2
      status=1
    fi
  done
  [ -n "$first" ] && echo "seed $seed: $first (${#exes[@]} builds)"
done
[ "$status" -eq 0 ] && echo "compare-builds: the same game from all ${#exes[@]} builds"

# The first build's runs, replayed by every native build (the browser build reads no files of
# the host's): each replay must print the line the recorded game printed.
replays=0
for seed in $SEEDS; do
  first="$(cat "$work/0-$seed.result" 2>/dev/null || true)"
  [ -f "$work/0-$seed.run" ] && [ -n "$first" ] || continue
  for i in "${!exes[@]}"; do
    case "${exes[$i]}" in *.js) continue ;; esac
    line="$("${exes[$i]}" --replay "$work/0-$seed.run" 2>"$work/replay-$i-$seed.stderr" | grep '^result ' | tail -1 || true)"
    if [ "$line" != "$first" ]; then
      echo "compare-builds: ${exes[$i]} replays seed $seed's run otherwise:" >&2
      echo "  recorded: $first" >&2
      echo "  replayed: ${line:-(no line)}" >&2
      tail -3 "$work/replay-$i-$seed.stderr" >&2 || true
      status=1
    fi
    replays=$((replays + 1))
  done
done
[ "$status" -eq 0 ] && echo "compare-builds: $replays replays of the recorded runs gave the recorded lines"
exit "$status"
