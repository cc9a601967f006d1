#!/usr/bin/env python3
"""The ledger sweep: a whole road (opening, menu, tutorial, a game, the rewarded video, the menu,
a purchase) played with the game killed right after each of its commits in turn, and again with
the disk failing from each commit on; after each, the road is played again on a healthy disk.

After every run the saved progress must obey the ledger:
  - the file is sound (SQLite's integrity check) and nothing was set aside as damaged;
  - the balance is what some whole events of the road make of the balance it began with: the
    game's coins paid or not, the video's 200 paid or not, less the price of every aircraft
    owned that the road bought, and the road bought nothing it did not own (no aircraft paid for
    and not owned, no aircraft owned and not paid for);
  - a road played on from there ends with the balance it began with, plus the coins its games
    earned (their result lines), plus its rewards, less the prices of what it bought.

  scripts/ledger-sweep.py [--game build/release/src/skyrig] [--jobs 6] [--only kill|disk]
                          [--seed 7] [--first N] [--last N]

Each run has a folder of its own under build/ledger-sweep/. The figures go to stdout; a broken
ledger is a line each and a non-zero status.
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

PRICES = {2: 900, 3: 1200, 4: 1500, 5: 1800, 6: 2000}
REWARD = 200
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def stored_state(folder):
    """The saved progress as the game's next start would read it, and what is wrong with the file.

    Read from a copy of the file and its -wal, so SQLite may replay a -wal a kill left behind, as
    the game's own start does, without touching the folder the road plays on in."""
    problems = []
    file = os.path.join(folder, "prefs.sqlite")
    aside = [n for n in os.listdir(folder) if n.startswith("prefs.sqlite.corrupt-")]
    if aside:
        problems.append(f"set aside as damaged: {aside}")
    empty = {"coins": 0, "owned": set(), "Highscore": 0}
    if not os.path.exists(file):
        return empty, problems
    with tempfile.TemporaryDirectory() as scratch:
        copy = os.path.join(scratch, "prefs.sqlite")
        for suffix in ("", "-wal"):
            if os.path.exists(file + suffix):
                shutil.copyfile(file + suffix, copy + suffix)
        db = sqlite3.connect(copy)
        try:
            check = db.execute("PRAGMA integrity_check").fetchone()[0]
            if check != "ok":
                problems.append(f"integrity check: {check}")
            tables = [r[0] for r in db.execute("SELECT name FROM sqlite_schema WHERE type = 'table'")]
            # A file killed before its table was made holds nothing yet: the game starts it afresh.
            values = dict(db.execute("SELECT key, value FROM prefs").fetchall()) if tables else {}
            if tables and tables != ["prefs"]:
                problems.append(f"tables {tables}")
        except sqlite3.DatabaseError as e:
            problems.append(f"unreadable: {e}")
            values = {}
        finally:
            db.close()
    owned = {a for a in PRICES if values.get(f"unlock{a}", 0) == 1}
    return {"coins": values.get("coins", 0), "owned": owned, "Highscore": values.get("Highscore", 0)}, problems


def parse_run(stdout):
    """The coins each game earned (its result line) and the road line's figures."""
    earned = [int(m.group(1)) for m in re.finditer(r"^result .* coins=(-?\d+) ", stdout, re.M)]
    road = re.search(r"^road .*games=(\d+) coins=-?\d+ rewarded=(\d+) spent=(\d+) balance=(-?\d+) unlocked=([\d,]+)",
                     stdout, re.M)
    if not road:
        return None
    return {
        "games": int(road.group(1)),
        "earned": sum(earned),
        "rewarded": int(road.group(2)),
        "spent": int(road.group(3)),
        "balance": int(road.group(4)),
        "unlocked": {int(a) for a in road.group(5).split(",")} - {1},
    }


def play(args, folder, shim_env=None, count_file=None):
    env = dict(os.environ, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")
    if shim_env is not None:
        env.update(shim_env)
        env["LD_PRELOAD"] = args.shim
        env["SKYRIG_SHIM_FILE"] = os.path.join(folder, "prefs.sqlite")
        if count_file:
            env["SKYRIG_SHIM_COUNT"] = count_file
    command = [args.game, "--headless", "--bot", "--road", "--seed", str(args.seed), "--data-dir", folder,
               "--set", "ads.fillRate=1"]
    done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=600)
    return done.returncode, done.stdout, done.stderr


def ledger_holds(state, basis, start):
    """The state is what whole events of a road with `basis` figures make of `start`."""
    bought = state["owned"] - start["owned"]
    if not bought <= basis["unlocked"]:
        return False
    cost = sum(PRICES[a] for a in bought)
    for paid in (0, 1):
        for rewarded in (0, 1):
            if state["coins"] == start["coins"] + paid * basis["earned"] + rewarded * basis["rewarded"] - cost:
                return True
    return False


def play_on(args, folder, start):
    """The road played again on a healthy disk from what the file holds: its own ledger must hold exactly."""
    rc, out, err = play(args, folder)
    run = parse_run(out)
    if rc != 0 or run is None or run["games"] != 1:
        return [f"the road played on ended with {rc} without its game: {err[-300:]}"]
    state, problems = stored_state(folder)
    expected = start["coins"] + run["earned"] + run["rewarded"] - sum(PRICES[a] for a in state["owned"] - start["owned"])
    if state["coins"] != expected:
        problems.append(f"played on: balance {state['coins']}, the ledger says {expected}")
    if state["coins"] != run["balance"]:
        problems.append(f"played on: the road saw {run['balance']}, the file holds {state['coins']}")
    if not start["owned"] <= state["owned"]:
        problems.append(f"played on: owned {sorted(start['owned'])} before and {sorted(state['owned'])} after")
    if re.search(r"^\[error\] prefs: ", err, re.M):
        problems.append("played on: the store logged trouble on a healthy disk")
    return problems


def one_case(args, kind, k, basis):
    folder = os.path.join(args.out, f"{kind}-{k:03d}")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    empty = {"coins": 0, "owned": set(), "Highscore": 0}
    if kind == "kill":
        rc, out, err = play(args, folder, {"SKYRIG_SHIM_KILL_AT": str(k)})
        if rc != -signal.SIGKILL:
            return kind, k, None, [f"not killed at commit {k} (ended with {rc})"]
        run = basis
    else:
        rc, out, err = play(args, folder, {"SKYRIG_SHIM_FAIL_FROM": str(k)})
        run = parse_run(out)
        # A full disk stops nothing: the road goes on in memory, to its end.
        if rc != 0 or run is None or run["games"] != basis["games"]:
            return kind, k, None, [f"with the disk full from commit {k} the road ended with {rc} "
                                   f"without its game: {err[-300:]}"]
    state, problems = stored_state(folder)
    if not ledger_holds(state, run, empty):
        problems.append(f"balance {state['coins']} with {sorted(state['owned'])} owned is no whole set of the road's "
                        f"events (coins {run['earned']}, rewarded {run['rewarded']}, bought {sorted(run['unlocked'])})")
    problems += play_on(args, folder, state)
    if not args.keep and not problems:
        shutil.rmtree(folder, ignore_errors=True)
    return kind, k, state, problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=os.path.join(ROOT, "build/release/src/skyrig"))
    parser.add_argument("--shim", default=None, help="disk_shim.so (default: beside the game's build)")
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 2))
    parser.add_argument("--only", choices=["kill", "disk"])
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--first", type=int, default=1)
    parser.add_argument("--last", type=int, default=0, help="0: every commit of the road")
    parser.add_argument("--keep", action="store_true", help="keep every run's folder, not only the broken ones")
    args = parser.parse_args()
    args.game = os.path.abspath(args.game)
    build = os.path.dirname(os.path.dirname(args.game))
    args.shim = os.path.abspath(args.shim or os.path.join(build, "tools/ledger_sweep/disk_shim.so"))
    args.out = os.path.join(ROOT, "build/ledger-sweep")
    for need in (args.game, args.shim):
        if not os.path.exists(need):
            sys.exit(f"ledger-sweep: {need} is missing (make build first)")
    os.makedirs(args.out, exist_ok=True)

    # The road once, untouched: its commits and its figures.
    clean = os.path.join(args.out, "clean")
    shutil.rmtree(clean, ignore_errors=True)
    os.makedirs(clean)
    count_file = os.path.join(args.out, "clean.count")
    rc, out, err = play(args, clean, {}, count_file)
    basis = parse_run(out)
    if rc != 0 or basis is None or basis["games"] != 1:
        sys.exit(f"ledger-sweep: the clean road failed ({rc}): {err[-500:]}")
    commits = int(open(count_file).read())
    last = args.last or commits
    print(f"ledger-sweep: seed {args.seed}, the road makes {commits} commits; games earned {basis['earned']}, "
          f"rewarded {basis['rewarded']}, bought {sorted(basis['unlocked'])} for {basis['spent']}, "
          f"balance {basis['balance']}", flush=True)

    kinds = [args.only] if args.only else ["kill", "disk"]
    broken = 0
    for kind in kinds:
        started = time.time()
        outcomes = {}
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            futures = [pool.submit(one_case, args, kind, k, basis) for k in range(args.first, last + 1)]
            for f in concurrent.futures.as_completed(futures):
                _, k, state, problems = f.result()
                if state is not None:
                    key = (state["coins"], tuple(sorted(state["owned"])))
                    outcomes[key] = outcomes.get(key, 0) + 1
                for p in problems:
                    print(f"ledger-sweep: {kind} at commit {k}: {p}", flush=True)
                broken += bool(problems)
        what = "killed after" if kind == "kill" else "disk full from"
        states = ", ".join(f"{n} x balance {c} owning {list(o) or 'none'}" for (c, o), n in sorted(outcomes.items()))
        print(f"ledger-sweep: {what} each of commits {args.first}..{last}: {last - args.first + 1} runs, each "
              f"played on, in {time.time() - started:.0f} s; states left: {states}", flush=True)
    print(f"ledger-sweep: {'the ledger held in every run' if not broken else f'{broken} runs broke the ledger'}")
    sys.exit(1 if broken else 0)


if __name__ == "__main__":
    main()
