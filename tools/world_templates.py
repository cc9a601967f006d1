#!/usr/bin/env python3
"""Writes the main scene's world templates: terrain chunks, ocean tiles and traffic.

Run from the repository root: python3 tools/world_templates.py
The output goes to assets/templates/ and is committed; this script is how it was made. It checks
what it writes and stops with a message when a chunk breaks one of the rules below.

The course is a canyon. A chunk is 600 m long (z -300..300 about its origin) and 600 m wide; its
ground is a height grid with walls far higher than anyone flies (560 m), steep enough to read as
walls and to end the game of whoever leaves the valley. The spawner turns every chunk by 0 or 180
degrees at random, so both ends of every chunk have the same cross-section, symmetric in x: the
valley centred on x = 0, 150 m wide at its floor. Inside a chunk the valley bends, narrows,
rises over a ridge, or holds rock, bridges and traffic; each kind asks for its own move, has
rings that show the way through, and its own rock colour.

Whoever does not steer flies straight down x = 0 at 130 m: every chunk after the first blocks
that line (a player who touches nothing crashes in the second chunk), and no ring lies on it.
The aircraft speeds up all game (from 50 m/s to about 300 m/s after three minutes), so the moves
are sized for a fast aircraft: sideways steps of 20-50 m, climbs of 30-60 m, a few hundred metres
apart. At the start they are easy; later the same moves come much faster.
"""
import json
import math
import os
import random
import sys

LENGTH = 600.0
WIDTH = 600.0
CELL = 10.0
NX = int(WIDTH / CELL) + 1  # 61 samples across
NZ = int(LENGTH / CELL) + 1  # 61 samples along
HALF_L = LENGTH / 2
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "templates")

FLOOR = 12.0       # the valley floor: sand and grass
TOP = 560.0        # the canyon's rim
SLOPE = 60.0       # metres from the foot of a wall to its full height
END_HALF = 75.0    # half the valley floor's width at the chunk ends
IDLE_X, IDLE_Y = 0.0, 130.0  # where an aircraft that is never steered flies
RING_RADIUS = 0.85 * 9       # a ring's trigger, as the ring template makes it


def clamp(v, lo, hi):
    return max(lo, min(hi, v))


def smooth(t):
    t = clamp(t, 0.0, 1.0)
    return t * t * (3 - 2 * t)


def env(z, inner=170.0):
    """1 in the middle of the chunk, easing to 0 at both ends, so every end is the same."""
    return smooth((HALF_L - abs(z)) / (HALF_L - inner))


def bump(z, width):
    """A smooth hump along z: 1 at z = 0, gone by |z| = width."""
    return 0.5 * (1 + math.cos(math.pi * clamp(z / width, -1, 1)))


def wall(x, centre, half, floor):
    """The canyon's cross-section: flat floor, then a wall rising to the rim."""
    return floor + (TOP - floor) * smooth((abs(x - centre) - half) / SLOPE)


def spire(x, z, px, pz, radius, height=TOP):
    """A steep rock column: flat-topped, falling off sharply beyond `radius`."""
    r = math.hypot(x - px, z - pz) / radius
    return height * math.exp(-(r ** 4))


class Kind:
    """One kind of chunk: the valley's line, width and floor along z, rock added to the ground,
    solid boxes (bridges, ledges), traffic, and the rings that show the way."""

    def __init__(self, name, comment, tint, centre=None, half=None, floor=None, rock=None):
        self.name, self.comment, self.tint = name, comment, tint
        self.centre = centre or (lambda z: 0.0)
        self.half = half or (lambda z: END_HALF)
        self.floor = floor or (lambda z: FLOOR)
        self.rock = rock or (lambda x, z: 0.0)
        self.boxes = []     # (centre, size)
        self.balls = []     # (centre, radius): still traffic
        self.traffic = []   # object dicts
        self.rings = []     # (x, y, z, bonus)

    def ring(self, x, y, z, bonus=False):
        self.rings.append((x, y, z, bonus))
        return self

    def box(self, centre, size):
        self.boxes.append((centre, size))
        return self

    def height(self, x, z):
        h = wall(x, self.centre(z), self.half(z), self.floor(z))
        return max(h, self.rock(x, z))


def ring_object(i, x, y, z, bonus):
    return {
        "name": ("Bonus" if bonus else "Ring") + str(i), "tag": "bonus" if bonus else "Ring",
        "position": [x, y, z], "scale": [9, 9, 9],
        "components": [
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.85},
            {"type": "MeshRenderer", "mesh": "ring",
             "color": [1.0, 0.78, 0.1] if bonus else [0.95, 0.25, 0.2]},
            {"type": "Animation", "clip": "taken", "times": [0, 0.15, 0.4],
             "scales": [[9, 9, 9], [12, 12, 12], [9, 9, 9]]},
        ],
    }


def box_object(i, centre, size, tint):
    shade = [round(c * 0.8, 3) for c in tint]
    return {
        "name": "Rock" + str(i), "tag": "Finish", "position": list(centre), "scale": list(size),
        "components": [
            {"type": "BoxCollider", "size": [1, 1, 1]},
            {"type": "MeshRenderer", "mesh": "rock", "color": shade},
        ],
    }


def crossing_airship(name, x, y, z, span, speed, phase):
    return {
        "name": name, "tag": "Finish", "position": [x, y, z], "rotation": [0, 90, 0], "scale": [6, 6, 6],
        "components": [
            {"type": "RigidBody", "isKinematic": True, "useGravity": False, "mass": 1000},
            {"type": "BoxCollider", "size": [2.4, 2.4, 8.0]},
            {"type": "MeshRenderer", "mesh": "traffic", "color": [0.95, 0.9, 0.3], "secondaryColor": [0.2, 0.2, 0.3]},
            {"type": "Crossing", "span": span, "speed": speed, "phase": phase},
        ],
    }


def grid_heights(kind, rng):
    out = []
    for iz in range(NZ):
        z = -HALF_L + iz * CELL
        for ix in range(NX):
            x = -WIDTH / 2 + ix * CELL
            h = kind.height(x, z)
            # Rough rock on the walls, none on the floor, the same at both ends.
            if h > 60:
                h += rng.uniform(-10, 10) * env(z, 200.0) * smooth((h - 60) / 200)
            out.append(round(max(0.0, h), 2))
    return out


def chunk(kind, index):
    rng = random.Random(1000 + index)
    heights = grid_heights(kind, rng)
    children = [{
        "name": "Ground", "tag": "Finish", "position": [-WIDTH / 2, 0, -HALF_L],
        "components": [
            {"type": "HeightFieldCollider", "resolutionX": NX, "resolutionZ": NZ,
             "cellSize": CELL, "heights": heights},
            {"type": "MeshRenderer", "mesh": "heightfield", "color": kind.tint},
        ]}]
    children += [box_object(i, c, s, kind.tint) for i, (c, s) in enumerate(kind.boxes)]
    children += kind.traffic
    children += [ring_object(i, *r) for i, r in enumerate(kind.rings)]
    return {"comment": kind.comment, "object": {"name": "Chunk" + kind.name.title().replace("_", ""),
                                                "children": children}}, heights


# ---------------------------------------------------------------- the chunk kinds


def kinds():
    out = []

    # The chunk may be turned either way, so its rings lie symmetrically about the middle: two on
    # the line of flight, then a step aside and a climb. The main scene lays it from z = -100 to
    # 500 and the aircraft starts at z = -60 (TapuManager's zSpawn 200): the countdown and the
    # first game's two instruction panels go by, slowed, and the player still has several
    # seconds of open canyon before the second chunk's first move.
    k = Kind("start", "The first chunk: a straight canyon; two rings on the line of flight, then a step aside and up.",
             [0.8, 1.0, 0.75])
    k.ring(0, 130, -40).ring(0, 130, 40).ring(22, 130, 150).ring(-22, 130, -150).ring(0, 152, 260).ring(0, 152, -260)
    out.append(k)

    # Rock columns on the line of flight, rings beside them on alternate sides.
    k = Kind("spires", "Slalom: rock spires stand on the line of flight; the rings step left and right past them.",
             [1.0, 0.72, 0.5], half=lambda z: END_HALF + 20 * env(z),
             rock=lambda x, z: max(spire(x, z, 0, -150, 12), spire(x, z, 0, 150, 12)))
    k.ring(24, 128, -150).ring(-24, 132, 150).ring(0, 150, 0)
    out.append(k)

    # A ridge across the whole canyon: climb over it, dive back down.
    k = Kind("ridge", "Climb and dive: a ridge crosses the canyon up to 150 m; a ring over the crest.",
             [1.0, 0.55, 0.45], floor=lambda z: FLOOR + 138 * bump(z, 160))
    k.ring(0, 148, -190).ring(0, 180, 0, bonus=True).ring(0, 148, 190)
    out.append(k)

    # A natural bridge across the canyon, its underside at 112 m: dive under it.
    k = Kind("bridge", "Dive: a rock bridge spans the canyon from 112 m up; the way is under it, low over the floor.",
             [0.6, 0.72, 1.0])
    k.box((0, 170, 0), (320, 116, 40))
    k.ring(0, 112, -180).ring(0, 85, 0).ring(0, 112, 180)
    out.append(k)

    # A wall across the canyon with a window to one side of the line of flight.
    k = Kind("window", "An arch: a rock wall across the canyon with one opening, right of the line of flight.",
             [0.85, 0.6, 1.0])
    wx0, wx1, wy0, wy1 = 8.0, 58.0, 100.0, 165.0
    k.box(((-160 + wx0) / 2, 250, 0), (wx0 + 160, 500, 24))
    k.box(((160 + wx1) / 2, 250, 0), (160 - wx1, 500, 24))
    k.box(((wx0 + wx1) / 2, wy0 / 2, 0), (wx1 - wx0, wy0, 24))
    k.box(((wx0 + wx1) / 2, (wy1 + 500) / 2, 0), (wx1 - wx0, 500 - wy1, 24))
    k.ring(20, 130, -170).ring((wx0 + wx1) / 2, (wy0 + wy1) / 2, 0).ring(20, 130, 170)
    out.append(k)

    # The canyon swings to one side and back: the straight line meets the wall.
    k = Kind("bend", "A bend: the canyon swings 110 m to one side and back within the chunk.",
             [0.6, 0.95, 0.55], centre=lambda z: 110 * bump(z, HALF_L))
    for z in (-150, 0, 150):
        k.ring(round(0.8 * 110 * bump(z, HALF_L), 1), 130, z)
    out.append(k)

    # Left, then right.
    k = Kind("sbend", "An S-bend: the canyon swings 100 m left, then 100 m right.",
             [1.0, 0.92, 0.5], centre=lambda z: 100 * math.sin(2 * math.pi * z / LENGTH) * env(z, 200))
    for z in (-150, 150):
        k.ring(round(0.55 * 100 * math.sin(2 * math.pi * z / LENGTH), 1), 130, z)
    k.ring(0, 152, 0)
    out.append(k)

    # The walls close in to a slot 50 m wide, off the line of flight.
    k = Kind("gorge", "A gorge: the walls close in to a slot 35 m wide at the floor, set 40 m off the line of flight.",
             [0.85, 0.5, 0.35], centre=lambda z: 40 * bump(z, 220),
             half=lambda z: END_HALF - 58 * bump(z, 220))
    k.ring(20, 130, -170).ring(40, 128, 0, bonus=True).ring(18, 130, 170)
    out.append(k)

    # Airships cross the canyon; a balloon is moored on the line of flight.
    k = Kind("crossing", "Traffic: airships cross the canyon to and fro; a moored balloon on the line of flight.",
             [0.55, 0.95, 0.95], half=lambda z: END_HALF + 15 * env(z))
    k.traffic.append(crossing_airship("CrossingA", 0, 140, -130, 60, 18, 0.0))
    k.traffic.append(crossing_airship("CrossingB", 0, 120, 130, 60, 22, 0.5))
    k.balls.append(((0, 130, 0), 9.0))
    k.traffic.append({
        "name": "Moored", "tag": "Finish", "position": [0, 130, 0], "scale": [18, 18, 18],
        "components": [
            {"type": "SphereCollider", "radius": 0.5},
            {"type": "MeshRenderer", "mesh": "sphere", "color": [0.9, 0.3, 0.6]}]})
    k.ring(-30, 130, -220).ring(30, 132, 0).ring(-30, 130, 220)
    out.append(k)

    # An island splits the canyon into two channels; gold in the narrower one.
    k = Kind("fork", "A fork: a rock island splits the canyon; a ring in the wide channel, gold in the narrow one.",
             [0.7, 0.7, 0.78], centre=lambda z: -20 * bump(z, 240), half=lambda z: END_HALF + 60 * bump(z, 240),
             rock=lambda x, z: TOP * smooth((1 - math.hypot((x - 15) / 30, z / 150)) / 0.25))
    k.ring(-70, 130, 0).ring(80, 125, 0, bonus=True).ring(-20, 130, -200).ring(-20, 130, 200)
    out.append(k)

    # Ledges jut from alternate walls across the line of flight.
    k = Kind("ledges", "Ledges: slabs of rock jut from alternate walls across the line of flight; weave past their tips.",
             [1.0, 0.65, 0.75], half=lambda z: END_HALF + 10 * env(z))
    k.box((-50, 135, -140), (110, 40, 30))
    k.box((50, 125, 140), (110, 40, 30))
    k.ring(30, 132, -140).ring(-30, 128, 140).ring(0, 165, 0)
    out.append(k)

    # A saddle: the floor rises and the pass turns aside.
    k = Kind("pass", "A high pass: the floor rises to 140 m while the canyon turns 60 m aside.",
             [0.95, 0.95, 0.95], centre=lambda z: 60 * bump(z, 250), half=lambda z: END_HALF - 20 * bump(z, 250),
             floor=lambda z: FLOOR + 128 * bump(z, 200))
    k.ring(24, 150, -160).ring(60, 175, 0).ring(24, 140, 160)
    out.append(k)

    # Columns scattered over a wide floor.
    pins = [(0, -200), (-40, -60), (35, 40), (0, 190), (-55, 120), (60, -140)]
    k = Kind("pinnacles", "Pinnacles: rock columns scattered over a wide floor; thread the rings between them.",
             [0.95, 0.55, 0.85], half=lambda z: END_HALF + 35 * env(z),
             rock=lambda x, z: max(spire(x, z, px, pz, 11) for px, pz in pins))
    k.ring(-28, 130, -200).ring(20, 135, -60).ring(-20, 128, 40).ring(28, 130, 190)
    out.append(k)

    # The canyon dives: a low roof of rock, then the floor drops away.
    k = Kind("trench", "A trench: a roof of rock over the canyon from 122 m; fly the trench below it, then climb out.",
             [0.5, 0.6, 0.7], half=lambda z: END_HALF - 25 * bump(z, 220),
             floor=lambda z: FLOOR - 10 * bump(z, 220))
    k.box((0, 242, 0), (300, 240, 200))
    k.ring(0, 112, -210).ring(0, 80, 0, bonus=True).ring(0, 112, 210)
    out.append(k)
    return out


# ---------------------------------------------------------------- checks


def sample(heights, x, z):
    """The ground under (x, z), interpolated as the grid's triangles lie (between corners)."""
    fx = (x + WIDTH / 2) / CELL
    fz = (z + HALF_L) / CELL
    i, j = int(clamp(math.floor(fx), 0, NX - 2)), int(clamp(math.floor(fz), 0, NZ - 2))
    u, v = fx - i, fz - j
    h = lambda a, b: heights[(j + b) * NX + (i + a)]
    return (h(0, 0) * (1 - u) * (1 - v) + h(1, 0) * u * (1 - v) + h(0, 1) * (1 - u) * v + h(1, 1) * u * v)


def in_box(p, box, margin=0.0):
    (cx, cy, cz), (sx, sy, sz) = box
    return (abs(p[0] - cx) <= sx / 2 + margin and abs(p[1] - cy) <= sy / 2 + margin
            and abs(p[2] - cz) <= sz / 2 + margin)


def check(kind, heights, first):
    problems = []
    end_rows = (heights[:NX], heights[(NZ - 1) * NX:])
    expected = [round(wall(-WIDTH / 2 + i * CELL, 0, END_HALF, FLOOR), 2) for i in range(NX)]
    for row in end_rows:
        if any(abs(a - b) > 1e-6 for a, b in zip(row, expected)):
            problems.append("an end does not have the common cross-section")
    if any(abs(a - b) > 1e-6 for a, b in zip(expected, reversed(expected))):
        problems.append("the cross-section is not symmetric")
    # The never-steered aircraft (its box is 3 x 1 m) must meet ground or rock.
    line = [(IDLE_X, IDLE_Y, -HALF_L + t) for t in range(0, int(LENGTH) + 1, 2)]
    blocked = any(sample(heights, x, z) >= y - 1 or any(in_box((x, y, z), b, 1.5) for b in kind.boxes)
                  or any(math.dist((x, y, z), c) <= r + 1.5 for c, r in kind.balls) for x, y, z in line)
    if not first and not blocked:
        problems.append("nothing stops an aircraft flying straight down the line of flight")
    for x, y, z, _ in kind.rings:
        if not first and math.hypot(x - IDLE_X, y - IDLE_Y) < RING_RADIUS + 6:
            problems.append(f"ring at {x, y, z} lies on the line of flight")
        ground = max(sample(heights, x + dx, z + dz) for dx in (-6, 0, 6) for dz in (-6, 0, 6))
        if ground > y - 25:
            problems.append(f"ring at {x, y, z} has ground {ground:.0f} m close under it")
        if any(in_box((x, y, z), b, RING_RADIUS + 5) for b in kind.boxes):
            problems.append(f"ring at {x, y, z} is in rock")
    return problems


def write(name, data):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(data, f, separators=(",", ":"))
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    failed = False
    names = []
    for index, kind in enumerate(kinds()):
        data, heights = chunk(kind, index)
        for p in check(kind, heights, index == 0):
            print(f"chunk_{kind.name}: {p}", file=sys.stderr)
            failed = True
        write("chunk_" + kind.name, data)
        names.append("chunk_" + kind.name)
    for old in ("chunk_valley", "chunk_hills", "chunk_peaks"):
        path = os.path.join(OUT, old + ".json")
        if os.path.exists(path):
            os.remove(path)
    write("ocean_tile", {
        "comment": "A stretch of sea under the world, 500 m long.",
        "object": {"name": "OceanTile", "position": [0, 2, 0], "scale": [2000, 1, 500],
                   "components": [{"type": "MeshRenderer", "mesh": "ocean", "color": [0.1, 0.35, 0.6]}]}})
    write("traffic_blimp", {
        "comment": "Traffic in the flight band: touching it is a crash.",
        "object": {"name": "Blimp", "tag": "Finish", "scale": [6, 6, 6],
                   "components": [
                       {"type": "BoxCollider", "size": [1.2, 1.2, 3.0]},
                       {"type": "MeshRenderer", "mesh": "traffic", "color": [0.85, 0.85, 0.9]}]}})
    write("traffic_balloon", {
        "comment": "A balloon in the flight band: touching it is a crash.",
        "object": {"name": "Balloon", "tag": "Finish", "scale": [5, 5, 5],
                   "components": [
                       {"type": "SphereCollider", "radius": 1.0},
                       {"type": "MeshRenderer", "mesh": "sphere", "color": [0.9, 0.3, 0.6]}]}})
    print("chunks: " + ", ".join(names))
    if failed:
        sys.exit(1)


if __name__ == "__main__":
    main()
