#!/usr/bin/env bash
# A soak of the whole game in one run: the road player plays roads one after another (opening,
# menu, a game, the rewarded video, the menu, a purchase, again) while the promotion feed and
# its pictures come from a server on loopback, and the run's memory, open files and threads are
# sampled from /proc every few seconds. They must stay flat: the script prints them as the run
# went (the first tenth, which holds the start's own growth, the second, the last, and the
# highest) and fails when the last tenth holds more than the second by more than the margins below.
#   scripts/soak.sh [SECONDS] [GAME]   (default 1800 s, build/release/src/skyrig)
# SKYRIG_SOAK_SAMPLE (default 5) is the seconds between samples; the samples go to
# build/soak/samples.tsv, the game's output to build/soak/game.log.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_TOTAL="${1:-1800}"
GAME="${2:-build/release/src/skyrig}"
SAMPLE="${SKYRIG_SOAK_SAMPLE:-5}"
# What may grow between the first tenth and the last: the allocator's own slack, not a leak.
RSS_MARGIN_KIB=8192
[ -x "$GAME" ] || { echo "soak: $GAME is missing (make build first)" >&2; exit 2; }
command -v python3 >/dev/null || { echo "soak: python3 not found" >&2; exit 2; }

OUT=build/soak
rm -rf "$OUT" && mkdir -p "$OUT/feed" "$OUT/data"
# The promotion's pictures as the build made them (SKYRIG_SOAK_PICTURES names another folder).
PICTURES="${SKYRIG_SOAK_PICTURES:-build/release/assets/promo}"
cp "$PICTURES"/*.png "$OUT/feed/"

# The server picks its own port and says which.
python3 - "$OUT/feed" > "$OUT/server.port" 2> "$OUT/server.log" <<'PY' &
import http.server, json, os, sys, functools
folder = sys.argv[1]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
port = server.server_address[1]
base = f"http://127.0.0.1:{port}/"
with open("assets/promo/feed.json") as f:
    feed = json.load(f)
for game in feed["AdsInfo"]:
    for key in ("BubbleUrl", "ImgUrl"):
        game[key] = game[key].replace("bundled://", base)
with open(os.path.join(folder, "feed.json"), "w") as f:
    json.dump(feed, f)
print(port, flush=True)
server.serve_forever()
PY
SERVER=$!
trap 'kill $SERVER 2>/dev/null || true; [ -n "${GAME_PID:-}" ] && kill $GAME_PID 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$OUT/server.port" ] && break; sleep 0.1; done
PORT=$(cat "$OUT/server.port")
[ -n "$PORT" ] || { echo "soak: the feed server did not start" >&2; cat "$OUT/server.log" >&2; exit 1; }

ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy "$GAME" --headless --bot --road --roads 1000000 --seed 7 \
  --data-dir "$OUT/data" --set "promo.feedUrl=http://127.0.0.1:$PORT/feed.json" > "$OUT/game.log" 2>&1 &
GAME_PID=$!
echo "soak: game $GAME_PID for ${SECONDS_TOTAL}s, feed on 127.0.0.1:$PORT, a sample every ${SAMPLE}s"
printf 'seconds\trss_kib\tfds\tthreads\tgames\n' > "$OUT/samples.tsv"
start=$SECONDS
while [ $((SECONDS - start)) -lt "$SECONDS_TOTAL" ]; do
  if ! kill -0 "$GAME_PID" 2>/dev/null; then
    echo "soak: the game ended after $((SECONDS - start)) s; the end of its log:" >&2
    tail -20 "$OUT/game.log" >&2
    exit 1
  fi
  rss=$(awk '/^VmRSS:/ {print $2}' /proc/$GAME_PID/status)
  threads=$(awk '/^Threads:/ {print $2}' /proc/$GAME_PID/status)
  fds=$(ls /proc/$GAME_PID/fd | wc -l)
  games=$(grep -c '^result ' "$OUT/game.log" || true)
  printf '%s\t%s\t%s\t%s\t%s\n' $((SECONDS - start)) "$rss" "$fds" "$threads" "$games" >> "$OUT/samples.tsv"
  sleep "$SAMPLE"
done
kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null || true; GAME_PID=""
feeds=$(grep -c 'GET /feed.json' "$OUT/server.log" || true)
pictures=$(grep -c 'GET /[a-z_]*\.png' "$OUT/server.log" || true)

python3 - "$OUT/samples.tsv" "$RSS_MARGIN_KIB" "$feeds" "$pictures" <<'PY'
import sys
rows = [l.rstrip("\n").split("\t") for l in open(sys.argv[1])][1:]
margin, feeds, pictures = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
rows = [[int(x) for x in r] for r in rows]
tenth = max(1, len(rows) // 10)
first, second, last = rows[:tenth], rows[tenth:2 * tenth] or rows[:tenth], rows[-tenth:]
def avg(part, i): return sum(r[i] for r in part) / len(part)
names = {1: "memory (KiB)", 2: "open files", 3: "threads"}
print(f"soak: {rows[-1][0]} s, {rows[-1][4]} games, {feeds} feed and {pictures} picture downloads, {len(rows)} samples")
failed = False
for i, name in names.items():
    f, a, b, top = avg(first, i), avg(second, i), avg(last, i), max(r[i] for r in rows)
    print(f"soak: {name}: first tenth {f:.0f}, second {a:.0f}, last {b:.0f}, highest {top}")
    allowed = margin if i == 1 else 0
    if b > a + allowed:
        print(f"soak: {name} grew by {b - a:.0f}", file=sys.stderr)
        failed = True
if feeds == 0 or pictures == 0:
    print("soak: the feed was never downloaded", file=sys.stderr)
    failed = True
sys.exit(1 if failed else 0)
PY
