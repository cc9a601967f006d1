#!/usr/bin/env python3
"""Writes the main scene's world templates: terrain chunks, ocean tiles and traffic.

Run from the repository root: python3 tools/world_templates.py
The output goes to assets/templates/ and is committed; this script is how it was made. It checks
what it writes and stops with a message when a chunk breaks one of the rules below. It also
prints the chunks in the order the main scene's TapuManager lists them.

The course is a canyon. A chunk is 600 m long (z -300..300 about its origin) and 600 m wide; its
ground is a height grid with walls far higher than anyone flies (560 m), steep enough to read as
walls. The spawner turns every chunk by 0 or 180 degrees at random, so both ends of every chunk
have the same cross-section, symmetric in x: the valley centred on x = 0, 150 m wide at its floor.
Inside a chunk the valley bends, narrows, rises over a ridge, or holds rock, bridges and traffic;
each kind asks for its own move and has its own rock colour.

A fair course for a person, not only for a machine:
- Rings show the way. Each chunk has a line of rings 150 m apart, entering and leaving it at the
  same place (x = 0, 148 m up), so the line runs on from chunk to chunk; the way along it keeps
  room to spare from ground and rock (LINE_ROOM), and no ring lies on the line an aircraft that
  is never steered flies (x = 0 at 130 m).
- The kinds come in one at a time, easiest first (the main scene's TapuManager introduces a new
  one every KIND_EVERY chunks, in the order of kinds() below): gentle turns and climbs, then rock
  to fly round, then traffic, and the tight places last.
- Every hazard the way bends round (rock standing in the valley within NEAR_WAY of the way,
  bridges, walls across it, traffic) can be seen from the line of rings at least two seconds
  before it is reached, at the speed the fastest aircraft has when the kind first comes in,
  whatever chunk lies before it and either way round.
- The first chunk is open: the aircraft starts in a straight canyon with nothing in its way, and
  its first rings are a gentle climb and turn apart, so doing nothing misses them.

The aircraft speeds up all game (the first from 67 m/s, 2 m/s faster every second, measured in
play; the fastest one from 136 m/s), so the moves are sized for a fast aircraft; later the same
moves come much faster.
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
LINE_Y = 148.0     # where the line of rings crosses from one chunk into the next
RING_Z = (-225.0, -75.0, 75.0, 225.0)  # the line's rings along a chunk
LINE_ROOM = 18.0   # metres the way along the rings keeps from ground and rock

# How the course is laid (the main scene's values): the first chunk's middle, where the aircraft
# starts, and how many chunks pass between the arrivals of two new kinds.
FIRST_CHUNK_Z = 200.0
START_Z = -60.0
KIND_EVERY = 3
# The fastest aircraft: its speed at the start and how much faster it gets every second.
FASTEST_START = 136.0
SPEEDING_UP = 2.0
SEEN_AHEAD_SECONDS = 2.0
NEAR_WAY = 30.0  # metres: a hazard nearer the way than this must be seen in time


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
    solid boxes (bridges, ledges), traffic, the rings that show the way, and the hazards whose
    faces must be seen in time (points on them, facing the way in)."""

    def __init__(self, name, comment, tint, centre=None, half=None, floor=None, rock=None):
        self.name, self.comment, self.tint = name, comment, tint
        self.centre = centre or (lambda z: 0.0)
        self.half = half or (lambda z: END_HALF)
        self.floor = floor or (lambda z: FLOOR)
        self.rock = rock or (lambda x, z: 0.0)
        self.boxes = []     # (centre, size)
        self.balls = []     # (centre, radius): traffic, for the checks
        self.traffic = []   # object dicts
        self.rings = []     # (x, y, z, bonus): the line first, gold ones off it
        self.hazards = []   # (x, y, z, depth): a point in it, and how far its face lies before it
        self.line = []      # the line's points (x, y, z), in order along z

    def ring(self, x, y, z, bonus=False, on_line=True):
        self.rings.append((x, y, z, bonus))
        if on_line:
            self.line.append((x, y, z))
        return self

    def box(self, centre, size):
        self.boxes.append((centre, size))
        return self

    def hazard(self, x, y, z, depth):
        self.hazards.append((x, y, z, depth))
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


def on_line(kind, ys=None, zs=RING_Z):
    """Rings on the valley's middle line at the line's rings' places, at heights `ys`."""
    ys = ys or [LINE_Y] * len(zs)
    for z, y in zip(zs, ys):
        kind.ring(round(kind.centre(z), 1), y, z)
    return kind


def kinds():
    """The first chunk, then the kinds in the order they come in: easiest first."""
    out = []

    # The chunk may be turned either way, so its rings lie in pairs turned round its middle. The
    # main scene lays it from z = -100 to 500 and the aircraft starts at z = -60, 40 m in: ahead
    # lie a gentle climb, a ring a little aside and up, one straight on higher, one a little to
    # the other side. The pair of the first lies just ahead of the start, too close to fly for.
    k = Kind("start", "The first chunk: a straight open canyon; its rings climb gently and step a little aside.",
             [0.8, 1.0, 0.75])
    k.ring(0, LINE_Y, -225).ring(12, 146, -110).ring(0, 152, 0).ring(-12, 146, 110).ring(0, LINE_Y, 225)
    out.append(k)

    # 1. A gentle turn: the canyon swings 50 m to one side and back.
    k = Kind("bend", "A bend: the canyon swings 50 m to one side and back; the rings follow its middle.",
             [0.6, 0.95, 0.55], centre=lambda z: 50 * bump(z, HALF_L))
    on_line(k, [LINE_Y, 140, 140, LINE_Y])
    out.append(k)

    # 2. A gentle climb: a ridge across the canyon up to 140 m.
    k = Kind("ridge", "A climb: a ridge crosses the canyon up to 140 m; the rings climb over its crest.",
             [1.0, 0.55, 0.45], floor=lambda z: FLOOR + 128 * bump(z, 150))
    on_line(k, [LINE_Y, 172, 172, LINE_Y])
    k.hazard(0, 135, 0, 10)
    out.append(k)

    # 3. Left, then right.
    k = Kind("sbend", "An S-bend: the canyon swings 35 m one way, then the other; the rings follow its middle.",
             [1.0, 0.92, 0.5], centre=lambda z: 35 * math.sin(2 * math.pi * z / LENGTH) * env(z, 200))
    on_line(k, [LINE_Y, 140, 140, LINE_Y])
    out.append(k)

    # 4. A saddle: the floor rises and the pass turns aside.
    k = Kind("pass", "A high pass: the floor rises to 130 m while the canyon turns 45 m aside.",
             [0.95, 0.95, 0.95], centre=lambda z: 45 * bump(z, HALF_L), half=lambda z: END_HALF - 10 * bump(z, 250),
             floor=lambda z: FLOOR + 118 * bump(z, 200))
    on_line(k, [LINE_Y, 170, 170, LINE_Y])
    k.hazard(45, 125, 0, 20)
    out.append(k)

    # 5. Rock columns in the middle, the rings beside them on alternate sides.
    # They stand a little to either side, so that the first does not hide the second.
    k = Kind("spires", "Slalom: two rock spires stand in the canyon; the rings pass them on alternate sides.",
             [1.0, 0.72, 0.5], half=lambda z: END_HALF + 20 * env(z),
             rock=lambda x, z: max(spire(x, z, -22, -75, 12), spire(x, z, 22, 75, 12)))
    k.ring(0, LINE_Y, -225).ring(20, 140, -75).ring(-20, 140, 75).ring(0, LINE_Y, 225)
    k.hazard(-22, 140, -75, 14).hazard(22, 140, 75, 14)
    out.append(k)

    # 6. The walls close in to a slot off the middle.
    k = Kind("gorge", "A gorge: the walls close in to a slot 50 m wide at the floor, set 40 m aside; gold in its middle.",
             [0.85, 0.5, 0.35], centre=lambda z: 40 * bump(z, 220), half=lambda z: END_HALF - 50 * bump(z, 220))
    on_line(k, [LINE_Y, 140, 140, LINE_Y])
    k.ring(40, 140, 0, bonus=True, on_line=False)
    out.append(k)

    # 7. An island splits the canyon into two channels; gold in the narrower one.
    k = Kind("fork", "A fork: a rock island splits the canyon; the rings keep to the wide channel, gold in the narrow one.",
             [0.7, 0.7, 0.78], centre=lambda z: -25 * bump(z, 240), half=lambda z: END_HALF + 70 * bump(z, 240),
             rock=lambda x, z: TOP * smooth((1 - math.hypot((x - 20) / 28, z / 130)) / 0.25))
    k.ring(0, LINE_Y, -225).ring(-55, 140, -75).ring(-55, 140, 75).ring(0, LINE_Y, 225)
    k.ring(85, 135, 0, bonus=True, on_line=False)
    k.hazard(20, 140, 0, 125)
    out.append(k)

    # 8. An airship crosses the canyon to and fro in its middle; balloons are moored to one side.
    k = Kind("crossing", "Traffic: an airship crosses the canyon to and fro; balloons moored to one side.",
             [0.55, 0.95, 0.95], half=lambda z: END_HALF + 15 * env(z))
    k.traffic.append(crossing_airship("Crossing", 0, 145, 0, 60, 20, 0.0))
    for i, z in enumerate((-110, 110)):
        k.balls.append(((40, 135, z), 9.0))
        k.traffic.append({
            "name": "Moored" + str(i), "tag": "Finish", "position": [40, 135, z], "scale": [18, 18, 18],
            "components": [
                {"type": "SphereCollider", "radius": 0.5},
                {"type": "MeshRenderer", "mesh": "sphere", "color": [0.9, 0.3, 0.6]}]})
    k.ring(0, LINE_Y, -225).ring(-30, 140, -75).ring(-30, 140, 75).ring(0, LINE_Y, 225)
    k.hazard(0, 145, 0, 8)
    out.append(k)

    # 9. Ledges jut from alternate walls across the middle.
    k = Kind("ledges", "Ledges: slabs of rock jut from alternate walls; weave past their tips.",
             [1.0, 0.65, 0.75], half=lambda z: END_HALF + 15 * env(z))
    k.box((-58, 140, -75), (100, 40, 30))
    k.box((58, 140, 75), (100, 40, 30))
    k.ring(0, LINE_Y, -225).ring(35, 140, -75).ring(-35, 140, 75).ring(0, LINE_Y, 225)
    k.hazard(-8, 140, -75, 15).hazard(8, 140, 75, 15)
    out.append(k)

    # 10. A natural bridge across the canyon: dive under it.
    k = Kind("bridge", "Dive: a rock bridge spans the canyon from 115 m up; the way is under it.",
             [0.6, 0.72, 1.0])
    k.box((0, 175, 0), (320, 120, 40))
    on_line(k, [LINE_Y, 90, 90, LINE_Y])
    k.hazard(0, 118, 0, 20)
    out.append(k)

    # 11. Columns scattered over a wide floor.
    pins = [(25, -130), (-40, -20), (40, 30), (-25, 130)]
    k = Kind("pinnacles", "Pinnacles: rock columns scattered over a wide floor; the rings thread between them.",
             [0.95, 0.55, 0.85], half=lambda z: END_HALF + 40 * env(z),
             rock=lambda x, z: max(spire(x, z, px, pz, 11) for px, pz in pins))
    k.ring(0, LINE_Y, -225).ring(-15, 140, -75).ring(15, 140, 75).ring(0, LINE_Y, 225)
    for px, pz in pins:
        k.hazard(px, 140, pz, 12)
    out.append(k)

    # 12. A wall across the canyon with a window to one side.
    k = Kind("window", "An arch: a rock wall across the canyon with one opening, to one side of the middle.",
             [0.85, 0.6, 1.0])
    wx0, wx1, wy0, wy1 = -5.0, 65.0, 100.0, 180.0
    k.box(((-160 + wx0) / 2, 250, 0), (wx0 + 160, 500, 24))
    k.box(((160 + wx1) / 2, 250, 0), (160 - wx1, 500, 24))
    k.box(((wx0 + wx1) / 2, wy0 / 2, 0), (wx1 - wx0, wy0, 24))
    k.box(((wx0 + wx1) / 2, (wy1 + 500) / 2, 0), (wx1 - wx0, 500 - wy1, 24))
    k.ring(0, LINE_Y, -225).ring(30, 140, -75).ring((wx0 + wx1) / 2, (wy0 + wy1) / 2, 0)
    k.ring(30, 140, 75).ring(0, LINE_Y, 225)
    k.hazard(-20, 140, 0, 12).hazard(30, 190, 0, 12)
    out.append(k)

    # 13. The canyon dives under a roof of rock.
    k = Kind("trench", "A trench: a roof of rock over the canyon from 130 m; fly the trench below it, then climb out.",
             [0.5, 0.6, 0.7], half=lambda z: END_HALF - 15 * bump(z, 220))
    k.box((0, 250, 0), (300, 240, 180))
    on_line(k, [LINE_Y, 90, 90, LINE_Y])
    k.ring(0, 75, 0, bonus=True, on_line=False)
    k.hazard(0, 132, 0, 90)
    out.append(k)
    return out


# ---------------------------------------------------------------- checks


def sample(heights, x, z):
    """The ground under local (x, z), interpolated as the grid's triangles lie (between corners);
    the rim's height beyond the grid."""
    fx = (x + WIDTH / 2) / CELL
    fz = (z + HALF_L) / CELL
    if fx < 0 or fx > NX - 1:
        return TOP
    i, j = int(clamp(math.floor(fx), 0, NX - 2)), int(clamp(math.floor(fz), 0, NZ - 2))
    u, v = fx - i, fz - j
    h = lambda a, b: heights[(j + b) * NX + (i + a)]
    return (h(0, 0) * (1 - u) * (1 - v) + h(1, 0) * u * (1 - v) + h(0, 1) * (1 - u) * v + h(1, 1) * u * v)


def in_box(p, box, margin=0.0):
    (cx, cy, cz), (sx, sy, sz) = box
    return (abs(p[0] - cx) <= sx / 2 + margin and abs(p[1] - cy) <= sy / 2 + margin
            and abs(p[2] - cz) <= sz / 2 + margin)


class Placed:
    """A chunk as laid: its middle at world z `z0`, turned round or not."""

    def __init__(self, kind, heights, z0, turned):
        self.kind, self.heights, self.z0, self.s = kind, heights, z0, -1.0 if turned else 1.0

    def local(self, p):
        return (p[0] * self.s, p[1], (p[2] - self.z0) * self.s)

    def world(self, p):
        return (p[0] * self.s, p[1], self.z0 + p[2] * self.s)

    def covers(self, z):
        return abs(z - self.z0) <= HALF_L

    def solid(self, p, room=0.0):
        """Whether the world point p is within `room` of ground or rock of this chunk."""
        x, y, z = self.local(p)
        if room <= 0:
            if sample(self.heights, x, z) >= y:
                return True
        else:
            steps = int(room // 5)
            for i in range(-steps, steps + 1):
                for j in range(-steps, steps + 1):
                    d2 = (i * 5) ** 2 + (j * 5) ** 2
                    if d2 > room * room:
                        continue
                    if sample(self.heights, x + i * 5, z + j * 5) >= y - math.sqrt(room * room - d2):
                        return True
        if any(in_box((x, y, z), b, room) for b in self.kind.boxes):
            return True
        return any(math.dist((x, y, z), c) <= r + room for c, r in self.kind.balls)

    def line(self):
        return sorted((self.world(p) for p in self.kind.line), key=lambda p: p[2])


def blocked(chunks, p, room=0.0):
    return any(c.covers(p[2]) and c.solid(p, room) for c in chunks)


def polyline(points, step):
    """Points every `step` metres along the line through `points`."""
    out = []
    for a, b in zip(points, points[1:]):
        n = max(1, int(math.dist(a, b) // step))
        out += [tuple(a[k] + (b[k] - a[k]) * i / n for k in range(3)) for i in range(n)]
    return out + [points[-1]]


def debut_speed(order):
    """The fastest aircraft's speed when it reaches the first chunk of the kind `order` (1: the
    first kind after the opening chunk)."""
    chunk_index = 1 + (order - 1) * KIND_EVERY
    distance = FIRST_CHUNK_Z - HALF_L + chunk_index * LENGTH - START_Z
    a = SPEEDING_UP / 2
    t = (-FASTEST_START + math.sqrt(FASTEST_START ** 2 + 4 * a * distance)) / (2 * a)
    return FASTEST_START + SPEEDING_UP * t


def check(kind, heights, first):
    problems = []
    end_rows = (heights[:NX], heights[(NZ - 1) * NX:])
    expected = [round(wall(-WIDTH / 2 + i * CELL, 0, END_HALF, FLOOR), 2) for i in range(NX)]
    for row in end_rows:
        if any(abs(a - b) > 1e-6 for a, b in zip(row, expected)):
            problems.append("an end does not have the common cross-section")
    if any(abs(a - b) > 1e-6 for a, b in zip(expected, reversed(expected))):
        problems.append("the cross-section is not symmetric")
    for x, y, z, _ in kind.rings:
        if math.hypot(x - IDLE_X, y - IDLE_Y) < RING_RADIUS + 6:
            problems.append(f"ring at {x, y, z} lies on the line of an aircraft no one steers")
        if any(in_box((x, y, z), b, RING_RADIUS + 5) for b in kind.boxes):
            problems.append(f"ring at {x, y, z} is in rock")
    if not first:
        line = sorted(kind.line, key=lambda p: p[2])
        if abs(line[0][2] + 225) > 1e-6 or abs(line[-1][2] - 225) > 1e-6 or line[0][1] != LINE_Y or line[-1][1] != LINE_Y:
            problems.append("the line of rings does not meet the next chunk's")
        here = Placed(kind, heights, 0.0, False)
        way = [(0.0, LINE_Y, -HALF_L)] + line + [(0.0, LINE_Y, HALF_L)]
        for p in polyline(way, 5.0):
            if here.solid(p, LINE_ROOM):
                problems.append(f"the way along the rings passes within {LINE_ROOM:.0f} m of rock at "
                                f"({p[0]:.0f}, {p[1]:.0f}, {p[2]:.0f})")
                break
    return problems


def check_sight(order, kind, heights, before):
    """Each hazard of `kind` seen from the way along the rings two seconds before it, whatever
    chunk lies before it (`before`: (kind, heights) pairs) and either way round."""
    problems = []
    ahead = SEEN_AHEAD_SECONDS * debut_speed(order)
    for turned in (False, True):
        here = Placed(kind, heights, 0.0, turned)
        for prev_kind, prev_heights in before:
            for prev_turned in (False, True):
                prev = Placed(prev_kind, prev_heights, -LENGTH, prev_turned)
                chunks = [prev, here]
                way = polyline(prev.line() + here.line(), 5.0)
                for hz in kind.hazards:
                    centre = here.world(hz[:3])
                    target = (centre[0], centre[1], centre[2] - hz[3])  # its face to the way in
                    # Rock well clear of the way is scenery: what must be seen in time is what
                    # the way bends round.
                    if min(math.dist(target, p) for p in way) > NEAR_WAY:
                        continue
                    # The point of the way `ahead` metres (along z) before the hazard.
                    eye = min(way, key=lambda p: abs(p[2] - (target[2] - ahead)))
                    if target[2] - eye[2] < ahead - 10:
                        problems.append(f"hazard {hz} cannot be looked at from {ahead:.0f} m")
                        continue
                    # The sight line, short of the hazard itself.
                    n = int(math.dist(eye, target) // 4)
                    hidden = False
                    for i in range(1, n - 2):
                        p = tuple(eye[k] + (target[k] - eye[k]) * i / n for k in range(3))
                        if blocked(chunks, p):
                            hidden = True
                            break
                    if hidden:
                        problems.append(f"hazard {hz} is hidden {ahead:.0f} m before it after chunk_{prev_kind.name}"
                                        f"{' turned' if prev_turned else ''}{' (turned)' if turned else ''}")
    return sorted(set(problems))


def write(name, data):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(data, f, separators=(",", ":"))
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    failed = False
    names = []
    built = []
    for index, kind in enumerate(kinds()):
        data, heights = chunk(kind, index)
        built.append((kind, heights))
        for p in check(kind, heights, index == 0):
            print(f"chunk_{kind.name}: {p}", file=sys.stderr)
            failed = True
        write("chunk_" + kind.name, data)
        names.append("chunk_" + kind.name)
    for order, (kind, heights) in enumerate(built[1:], start=1):
        for p in check_sight(order, kind, heights, built):
            print(f"chunk_{kind.name}: {p}", file=sys.stderr)
            failed = True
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
    print("chunks, in the order they come in: " + ", ".join(names))
    if failed:
        sys.exit(1)


if __name__ == "__main__":
    main()
