#!/usr/bin/env python3
"""The pictures of the bundled promotion feed (assets/promo/feed.json), drawn here so that no
image is checked in: for each promoted game a 256 x 256 picture and a 128 x 128 bubble, plus the
spots' fallback and "more games" sprites.

    promo_images.py OUT_ASSET_DIR    writes OUT/promo/*.png and OUT/sprites/promo_*.png
"""
import math
import os
import struct
import sys
import zlib

# name: (sky top, sky bottom, figure colour, figure)
GAMES = {
    "harbour_hop": ((40, 110, 190), (170, 215, 240), (235, 90, 60), "boat"),
    "canyon_kite": ((200, 110, 60), (250, 200, 140), (60, 170, 120), "kite"),
    "lantern_drift": ((20, 25, 70), (90, 60, 140), (255, 200, 80), "lantern"),
}


def png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def inside(figure, u, v):
    """Whether (u, v), both 0..1 from the top left, lies on the game's figure."""
    if figure == "boat":
        hull = 0.62 < v < 0.74 and abs(u - 0.5) < 0.3 - (v - 0.62) * 1.2
        sail = 0.25 < v < 0.6 and 0.5 < u < 0.5 + (v - 0.25) * 0.8
        return hull or sail
    if figure == "kite":
        return abs(u - 0.5) / 0.22 + abs(v - 0.42) / 0.3 < 1 or (abs(u - 0.5 - (v - 0.72) * 0.3) < 0.01 and v > 0.7)
    if figure == "lantern":
        return ((u - 0.5) / 0.2) ** 2 + ((v - 0.48) / 0.26) ** 2 < 1 or (abs(u - 0.5) < 0.08 and 0.72 < v < 0.8)
    return False


def scene(top, bottom, colour, figure, side, round_mask):
    def pixel(x, y):
        u, v = (x + 0.5) / side, (y + 0.5) / side
        if round_mask and (u - 0.5) ** 2 + (v - 0.5) ** 2 > 0.25:
            return (0, 0, 0, 0)
        c = colour if inside(figure, u, v) else mix(top, bottom, v)
        return (*c, 255)
    return pixel


def main():
    out = sys.argv[1]
    os.makedirs(os.path.join(out, "promo"), exist_ok=True)
    os.makedirs(os.path.join(out, "sprites"), exist_ok=True)
    for name, (top, bottom, colour, figure) in GAMES.items():
        png(os.path.join(out, "promo", name + ".png"), 256, 256, scene(top, bottom, colour, figure, 256, False))
        png(os.path.join(out, "promo", name + "_bubble.png"), 128, 128, scene(top, bottom, colour, figure, 128, True))
    # The fallback spot: a grey disc with a ring; the "more games" spot: four small squares.
    def fallback(x, y):
        r = math.hypot(x - 63.5, y - 63.5)
        if r > 64:
            return (0, 0, 0, 0)
        return (230, 230, 230, 255) if 40 < r < 48 else (120, 130, 150, 255)
    png(os.path.join(out, "sprites", "promo_default.png"), 128, 128, fallback)
    def more(x, y):
        cells = [(0.28, 0.28), (0.72, 0.28), (0.28, 0.72), (0.72, 0.72)]
        colours = [c for (_, _, c, _) in GAMES.values()] + [(240, 240, 240)]
        for i, (cx, cy) in enumerate(cells):
            if abs(x / 128 - cx) < 0.17 and abs(y / 128 - cy) < 0.17:
                return (*colours[i % len(colours)], 255)
        return (30, 40, 60, 255)
    png(os.path.join(out, "sprites", "promo_more_games.png"), 128, 128, more)


if __name__ == "__main__":
    main()
