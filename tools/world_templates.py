#!/usr/bin/env python3
"""Writes the main scene's world templates: terrain chunks, ocean tiles and traffic.

Run from the repository root: python3 tools/world_templates.py
The output goes to assets/templates/ and is committed; this script is how it was made.

A chunk is 200 m long (z -100..100 about its origin) and 400 m wide. The spawner turns every
chunk by 0 or 180 degrees at random, so each chunk's ground meets its neighbours along the same
edge profile, which is symmetric in x: a valley along x = 0 whose floor lies far below the
flight band (rings at 110-150 m, traffic at 100-170 m), walled by hills on both sides. Inside a
chunk the ground varies (hills rising into the band at the sides, a ridge across the valley to
climb over), blended to the edge profile at both ends.
"""
import json
import math
import os
import random

LENGTH = 200.0
WIDTH = 400.0
CELL = 10.0
NX = int(WIDTH / CELL) + 1  # 41 samples across
NZ = int(LENGTH / CELL) + 1  # 21 samples along
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "templates")


def edge_profile(x):
    """Height of the ground at the chunk's ends: a valley at x = 0, hills beyond |x| = 90."""
    ax = abs(x)
    if ax < 70:
        return 30.0 + 8.0 * math.cos(ax / 70.0 * math.pi * 0.5)
    t = min(1.0, (ax - 70) / 110.0)
    return 30.0 + 230.0 * (t * t * (3 - 2 * t))


def blend(z):
    """0 at both ends of the chunk, 1 in its middle."""
    u = 1.0 - abs(z) / (LENGTH / 2)
    return max(0.0, min(1.0, u * 1.6)) ** 2


def heights(feature, rng):
    out = []
    for iz in range(NZ):
        z = -LENGTH / 2 + iz * CELL
        for ix in range(NX):
            x = -WIDTH / 2 + ix * CELL
            h = edge_profile(x)
            h += blend(z) * feature(x, z)
            if abs(x) > 100:
                h += rng.uniform(-6, 6)  # rough hillsides
            out.append(round(max(0.0, h), 2))
    return out


def ring(name, x, y, z, bonus=False):
    return {
        "name": name, "tag": "bonus" if bonus else "Ring", "position": [x, y, z], "scale": [9, 9, 9],
        "components": [
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.85},
            {"type": "MeshRenderer", "mesh": "ring",
             "color": [1.0, 0.78, 0.1] if bonus else [0.95, 0.25, 0.2]},
            {"type": "Animation", "clip": "taken", "times": [0, 0.15, 0.4],
             "scales": [[9, 9, 9], [12, 12, 12], [9, 9, 9]]},
        ],
    }


def chunk(name, feature, rings, seed, comment):
    rng = random.Random(seed)
    return {
        "comment": comment,
        "object": {
            "name": name,
            "children": [
                {"name": "Ground", "tag": "Finish", "position": [-WIDTH / 2, 0, -LENGTH / 2],
                 "components": [
                     {"type": "HeightFieldCollider", "resolutionX": NX, "resolutionZ": NZ,
                      "cellSize": CELL, "heights": heights(feature, rng)},
                     {"type": "MeshRenderer", "mesh": "heightfield", "color": [0.32, 0.55, 0.25],
                      "secondaryColor": [0.85, 0.85, 0.8]},
                 ]},
            ] + rings,
        },
    }


def flat(x, z):
    return 0.0


def side_hills(x, z):
    # Shoulders of the hills reach into the valley, narrowing it.
    ax = abs(x)
    return 70.0 * math.exp(-((ax - 95) / 35.0) ** 2)


def ridge(x, z):
    # A ridge across the valley: a careless pilot flying low hits it.
    return 75.0 * math.exp(-(z / 28.0) ** 2) * (1.0 if abs(x) < 120 else 0.5)


def twin_peaks(x, z):
    # Two peaks in the valley, left and right of the line of flight.
    return sum(95.0 * math.exp(-(((x - px) / 22.0) ** 2 + ((z - pz) / 22.0) ** 2)) for px, pz in ((-45, -30), (45, 30)))


def write(name, data):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(data, f, separators=(",", ":"))
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    write("chunk_start", chunk("ChunkStart", flat, [ring("Ring", 0, 125, 40)], 1,
                               "The first chunk: open valley, one easy ring ahead of the start."))
    write("chunk_valley", chunk("ChunkValley", flat, [ring("Ring", 8, 130, -50), ring("Ring", -8, 135, 50)], 2,
                                "Open valley with two rings."))
    write("chunk_hills", chunk("ChunkHills", side_hills, [ring("Ring", 0, 120, 0)], 3,
                               "Hills close in from both sides; one ring in the gap."))
    write("chunk_ridge", chunk("ChunkRidge", ridge, [ring("Ring", 0, 145, -45), ring("Ring", 0, 140, 45)], 4,
                               "A ridge across the valley, rings before and after it."))
    write("chunk_peaks", chunk("ChunkPeaks", twin_peaks,
                               [ring("Ring", 0, 125, -55), ring("Bonus", 0, 132, 10, bonus=True)], 5,
                               "Two peaks beside the line of flight, and a bonus ring between them."))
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


if __name__ == "__main__":
    main()
