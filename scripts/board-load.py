#!/usr/bin/env python3
"""Load, kill and hostile figures for skyrig-server on loopback.

  scripts/board-load.py [--build build/release] [--runs 48] [--clients 16] [--seconds 15]

Records --runs distinct bot games (seeds 1..N, --seconds of game time each) with the skyrig
executable, starts skyrig-server on a scratch store and
  1. load: --clients threads each register a player and send their share of the runs at once;
     prints verified runs a second, per verifying core, and p50/p99 time to an answer;
  2. kill: sends the runs again to a fresh store, kills the server -9 half way, starts it again
     and checks that every run it acknowledged is there (sent again, it is "already" kept);
  3. hostile: garbage, cut and huge bodies, a forged score, another version's run, bad secrets,
     SQL and control characters in names, a slow client: each must be refused and the server
     must answer a health check after each.
Exit status 0 when every check held.
"""
import argparse, http.client, json, os, random, shutil, signal, socket, statistics, struct, subprocess, sys
import tempfile, threading, time, zlib

def args():
    p = argparse.ArgumentParser()
    p.add_argument("--build", default="build/release")
    p.add_argument("--runs", type=int, default=48)
    p.add_argument("--clients", type=int, default=16)
    p.add_argument("--seconds", type=int, default=15)
    return p.parse_args()

def record_runs(skyrig, folder, n, seconds):
    env = dict(os.environ, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")
    procs, paths = [], []
    for seed in range(1, n + 1):
        path = os.path.join(folder, f"seed{seed}.run")
        paths.append(path)
        procs.append(subprocess.Popen([skyrig, "--headless", "--bot", "--seed", str(seed), "--seconds", str(seconds),
                                       "--record", path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env))
        if len(procs) >= 6:
            procs.pop(0).wait()
    for p in procs:
        p.wait()
    return [open(p, "rb").read() for p in paths]

class Server:
    def __init__(self, exe, data, extra=()):
        self.proc = subprocess.Popen([exe, "--data", data, "--port", "0", "--threads", "32",
                                      "--runs-per-minute", "100000", "--requests-per-minute", "1000000", *extra],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.proc.stdout.readline()
        self.port = int(line.split("127.0.0.1:")[1].split()[0])
    def kill9(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()
    def stop(self):
        self.proc.terminate()
        self.proc.wait()

def request(port, method, path, body=b"", headers=None, timeout=120):
    c = http.client.HTTPConnection("127.0.0.1", port, timeout=timeout)
    try:
        c.request(method, path, body=body, headers=headers or {})
        r = c.getresponse()
        data = r.read()
        try:
            return r.status, json.loads(data)
        except ValueError:
            return r.status, {"not json": data[:80].decode("latin1")}
    finally:
        c.close()

def player(port, n):
    pid, secret = f"{n:032x}", f"{n:064x}"
    status, _ = request(port, "POST", "/v1/players", json.dumps({"id": pid, "secret": secret, "name": f"Bot {n}"}),
                        {"Content-Type": "application/json"})
    assert status in (200, 201), status
    return {"X-Skyrig-Player": pid, "X-Skyrig-Secret": secret}

def send_all(port, runs, clients, stop_after=None, on_stop=None):
    """Each client thread sends its share; returns (latencies, acknowledged run ids, errors)."""
    latencies, acked, errors, lock = [], [], [], threading.Lock()
    sent = [0]
    game_seconds = [0.0]
    def client(i):
        headers = player(port, i + 1)
        for run in runs[i::clients]:
            start = time.perf_counter()
            try:
                status, body = request(port, "POST", "/v1/runs", run, headers)
            except (OSError, http.client.HTTPException) as e:
                with lock: errors.append(str(e))
                continue
            with lock:
                latencies.append(time.perf_counter() - start)
                if status == 200:
                    acked.append(body["run"])
                    line = body.get("line", "")
                    if " seconds=" in line:
                        game_seconds[0] += float(line.split(" seconds=")[1].split()[0])
                else:
                    errors.append(f"{status} {body}")
                sent[0] += 1
                if stop_after is not None and sent[0] == stop_after:
                    on_stop()
    threads = [threading.Thread(target=client, args=(i,)) for i in range(clients)]
    begin = time.perf_counter()
    for t in threads: t.start()
    for t in threads: t.join()
    send_all.game_seconds = game_seconds[0]
    return latencies, acked, errors, time.perf_counter() - begin

def pct(values, q):
    values = sorted(values)
    return values[min(len(values) - 1, int(q * len(values)))]

def load(exe, scratch, runs, clients):
    server = Server(exe, os.path.join(scratch, "load"))
    try:
        lat, acked, errors, wall = send_all(server.port, runs, clients)
        ok = len(acked) == len(runs) and not errors
        print(f"load: {len(acked)}/{len(runs)} runs verified and kept by {clients} clients in {wall:.2f} s: "
              f"{len(acked) / wall:.1f} runs/s on one verifying core (replays are serialized in a process), "
              f"{send_all.game_seconds / wall:.0f} s of game time replayed a second; "
              f"answer p50 {pct(lat, .5) * 1000:.0f} ms, p99 {pct(lat, .99) * 1000:.0f} ms"
              + ("" if ok else f"; FAILED {errors[:3]}"))
        return ok, len(acked) / wall
    finally:
        server.stop()

def kill(exe, scratch, runs, clients):
    data = os.path.join(scratch, "kill")
    server = Server(exe, data)
    _, acked, _, _ = send_all(server.port, runs, clients, stop_after=len(runs) // 2, on_stop=server.kill9)
    server = Server(exe, data)
    try:
        _, kept = request(server.port, "GET", "/v1/health")
        headers = player(server.port, 1)  # the same player again: the same secret
        missing = 0
        for run in runs:
            status, body = request(server.port, "POST", "/v1/runs", run, headers)
            if body.get("run") in acked and not body.get("already"):
                missing += 1
        ok = missing == 0 and kept["runs"] >= len(acked)
        print(f"kill: killed -9 after {len(acked)} acknowledged runs; restarted with {kept['runs']} runs kept; "
              f"acknowledged but missing: {missing}" + ("" if ok else " FAILED"))
        return ok
    finally:
        server.stop()

def rewrite_run(raw, edit):
    """The run with its body's header text edited by `edit(body) -> body` (the file's CRC made anew)."""
    body = zlib.decompress(raw[16:])
    body = edit(body)
    return b"SKYRUN" + raw[6:8] + struct.pack("<II", len(body), zlib.crc32(body)) + zlib.compress(body)

def hostile(exe, scratch, runs):
    server = Server(exe, os.path.join(scratch, "hostile"))
    port = server.port
    try:
        h = player(port, 1)
        good = runs[0]
        def forge(body):
            at = body.index(b" score=") + 7
            end = body.index(b" ", at)
            old = body[at:end]
            new = (b"9" * len(old))
            return body[:at] + new + body[end:]
        def other_version(body):
            return body.replace(b"0.1.0", b"0.0.1", 1)
        cases = [
            ("garbage", good[:0] + b"\x00garbage\xff" * 100, h, 422),
            ("truncated", good[: len(good) // 2], h, 422),
            ("huge body", b"x" * (1 << 20), h, 413),
            ("forged score", rewrite_run(good, forge), h, 422),
            ("another version", rewrite_run(good, other_version), h, 409),
            ("bad secret", good, {**h, "X-Skyrig-Secret": "f" * 64}, 401),
            ("no secret", good, {"X-Skyrig-Player": h["X-Skyrig-Player"]}, 400),
        ]
        ok = True
        for what, body, headers, want in cases:
            status, answer = request(port, "POST", "/v1/runs", body, headers)
            alive = request(port, "GET", "/v1/health")[0] == 200
            fine = status == want and "error" in answer and alive
            ok &= fine
            print(f"hostile: {what}: {status} {answer.get('error', answer)!r}" + ("" if fine else " FAILED"))
        for name in ["x'); DROP TABLE players;--", "a\u0007b\u0001c", "\u202eevil", "x" * 200]:
            status, answer = request(port, "POST", "/v1/players",
                                     json.dumps({"id": "e" * 32, "secret": "e" * 64, "name": name}),
                                     {"Content-Type": "application/json"})
            fine = status == 400 and request(port, "GET", "/v1/health")[0] == 200
            ok &= fine
            print(f"hostile: name {name[:30]!r}: {status} {answer.get('error')!r}" + ("" if fine else " FAILED"))
        # A slow client: a request trickled a byte at a time for a few seconds, then left hanging. The
        # server answers others meanwhile and drops the connection once it has waited its read timeout.
        slow = socket.create_connection(("127.0.0.1", port))
        answered = 0
        for ch in b"POST /v1/runs HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n"[:40]:
            slow.send(bytes([ch]))
            answered += request(port, "GET", "/v1/health", timeout=5)[0] == 200
            time.sleep(0.05)
        hung = time.perf_counter()
        slow.settimeout(30)
        try:
            dropped = slow.recv(100) is not None
        except OSError:
            dropped = False
        waited = time.perf_counter() - hung
        slow.close()
        fine = dropped and waited < 15 and answered == 40
        ok &= fine
        print(f"hostile: slow client: {answered}/40 health checks answered while it trickled; dropped {waited:.1f} s "
              f"after it stopped sending" + ("" if fine else " FAILED"))
        status, board = request(port, "GET", "/v1/boards/all")
        fine = status == 200 and board["top"] == []
        ok &= fine
        print(f"hostile: the board after all that: {board['top']}" + ("" if fine else " FAILED"))
        return ok
    finally:
        server.stop()

def main():
    a = args()
    skyrig = os.path.join(a.build, "src", "skyrig")
    exe = os.path.join(a.build, "server", "skyrig-server")
    scratch = tempfile.mkdtemp(prefix="skyrig-board-load-")
    try:
        t = time.perf_counter()
        runs = record_runs(skyrig, scratch, a.runs, a.seconds)
        print(f"recorded {len(runs)} bot runs of up to {a.seconds} s of game time in {time.perf_counter() - t:.1f} s "
              f"({sum(map(len, runs)) // len(runs)} bytes each on average)")
        ok, _ = load(exe, scratch, runs, a.clients)
        ok &= kill(exe, scratch, runs, a.clients)
        ok &= hostile(exe, scratch, runs)
        return 0 if ok else 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

if __name__ == "__main__":
    sys.exit(main())
