#!/usr/bin/env python3
"""The game's icons for the browser's install prompt and home screen (web/manifest.webmanifest),
drawn here so that no image is checked in: the aircraft seen from above flying through a gold
ring, on a sky that fills the square (a launcher may cut it to a circle or a rounded square, so
the figure keeps to the middle).

    app_icons.py OUT_DIR    writes OUT_DIR/icon-192.png and OUT_DIR/icon-512.png
"""
import math
import os
import struct
import sys
import zlib

SKY_TOP, SKY_BOTTOM = (52, 110, 200), (150, 200, 240)
RING = (245, 190, 40)
BODY, TRIM = (245, 245, 245), (220, 60, 50)
SAMPLES = 2  # per side of a pixel: the figure's edges smoothed


def png(path, side, pixel):
    rows = bytearray()
    for y in range(side):
        rows.append(0)
        for x in range(side):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                + chunk(b"IEND", b""))


def in_triangle(u, v, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (v - p[1]) - (q[1] - p[1]) * (u - p[0])
    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def colour_at(u, v):
    """The icon at (u, v), both 0..1 from the top left."""
    # The aircraft, nose up: a fuselage, swept wings with red tips, a tailplane.
    fuselage = abs(u - 0.5) < 0.045 and 0.2 < v < 0.78
    nose = in_triangle(u, v, (0.455, 0.2), (0.545, 0.2), (0.5, 0.13))
    wings = in_triangle(u, v, (0.5, 0.36), (0.16, 0.6), (0.84, 0.6)) and v < 0.56
    tips = wings and abs(u - 0.5) > 0.22
    tail = in_triangle(u, v, (0.5, 0.66), (0.36, 0.78), (0.64, 0.78)) and v < 0.76
    if tips:
        return TRIM
    if fuselage or nose or wings or tail:
        return BODY
    # The ring around it, seen from behind and above.
    r = math.hypot((u - 0.5) / 0.36, (v - 0.5) / 0.2)
    if 0.82 < r < 1.0:
        return RING
    t = v
    return tuple(int(SKY_TOP[i] + (SKY_BOTTOM[i] - SKY_TOP[i]) * t) for i in range(3))


def icon(side):
    def pixel(x, y):
        total = [0, 0, 0]
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                c = colour_at((x + (sx + 0.5) / SAMPLES) / side, (y + (sy + 0.5) / SAMPLES) / side)
                for i in range(3):
                    total[i] += c[i]
        return tuple(round(t / SAMPLES ** 2) for t in total)
    return pixel


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for side in (192, 512):
        png(os.path.join(out, "icon-%d.png" % side), side, icon(side))


if __name__ == "__main__":
    main()
