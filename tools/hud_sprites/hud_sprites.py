#!/usr/bin/env python3
"""The flight's screen markers, drawn here so that no image is checked in. Each is white where
the scene's Image colour shows and dark at its edges, so that it reads on sky, rock and grass.

    hud_sprites.py OUT_ASSET_DIR    writes OUT/sprites/hud_*.png

  hud_aim    the aim: a small circle (the tutorial calls it so)
  hud_nose   where the nose points: a dot
  hud_arrow  the guide to a ring off the screen: an arrowhead pointing up
  hud_edge   a glow round the screen's edge, clear in the middle (a near miss)
"""
import math
import os
import struct
import sys
import zlib

OUTLINE = (20, 24, 32)
SAMPLES = 4  # per side of a pixel, for smooth edges


def png(path, side, pixel):
    rows = bytearray()
    for y in range(side):
        rows.append(0)
        for x in range(side):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                + chunk(b"IEND", b""))


def outlined(side, core, rim):
    """A white shape with a dark rim round it: `core(u, v)` and `rim(u, v)` say whether a point
    (both -1..1, v up) lies on the shape and on its rim (the shape grown by the rim's width)."""
    def pixel(x, y):
        white = dark = 0
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                u = ((x + (sx + 0.5) / SAMPLES) / side) * 2 - 1
                v = 1 - ((y + (sy + 0.5) / SAMPLES) / side) * 2
                if core(u, v):
                    white += 1
                elif rim(u, v):
                    dark += 1
        n = SAMPLES * SAMPLES
        alpha = (white + 0.6 * dark) / n
        if alpha <= 0:
            return (0, 0, 0, 0)
        w = white / (white + 0.6 * dark)
        colour = tuple(int(round(OUTLINE[i] + (255 - OUTLINE[i]) * w)) for i in range(3))
        return (*colour, int(round(255 * alpha)))
    return pixel


def ring(inner, outer, rim):
    def core(u, v):
        return inner <= math.hypot(u, v) <= outer
    def grown(u, v):
        return inner - rim <= math.hypot(u, v) <= outer + rim
    return core, grown


def arrowhead(grow):
    # A chevron: the triangle (0, 0.85), (0.8, -0.55), (-0.8, -0.55) less a notch from below.
    def inside(u, v, g):
        if v > 0.85 + g or v < -0.55 - g:
            return False
        half = (0.85 - v) / 1.4 * 0.8 + g * 1.6
        notch = (v < -0.05 - g) and abs(u) < (-0.05 - g - v) / 0.5 * 0.45
        return abs(u) <= half and not notch
    return (lambda u, v: inside(u, v, 0.0)), (lambda u, v: inside(u, v, grow))


def edge(x, y, side):
    u, v = (x + 0.5) / side * 2 - 1, (y + 0.5) / side * 2 - 1
    r = max(abs(u), abs(v)) ** 2 * 0.6 + math.hypot(u, v) * 0.4
    t = min(1.0, max(0.0, (r - 0.55) / 0.45))
    return (255, 255, 255, int(round(255 * t * t)))


def main():
    out = os.path.join(sys.argv[1], "sprites")
    os.makedirs(out, exist_ok=True)
    core, grown = ring(0.62, 0.86, 0.12)
    png(os.path.join(out, "hud_aim.png"), 64, outlined(64, core, grown))
    png(os.path.join(out, "hud_nose.png"), 32, outlined(32, lambda u, v: math.hypot(u, v) <= 0.5,
                                                      lambda u, v: math.hypot(u, v) <= 0.8))
    core, grown = arrowhead(0.1)
    png(os.path.join(out, "hud_arrow.png"), 64, outlined(64, core, grown))
    png(os.path.join(out, "hud_edge.png"), 128, lambda x, y: edge(x, y, 128))


if __name__ == "__main__":
    main()
