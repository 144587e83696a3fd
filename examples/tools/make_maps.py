#!/usr/bin/env python3
"""Draws the example map pictures into examples/MAPDATA.

Every map of example_data.MAPS with a theme gets a small map-like picture (ground, roads,
water, trees and a grid every 50 map units, 100 on large maps), sized to the map's
proportions with the longer side at most 300 pixels. Pictures named .png are written as
8-bit palette PNG, pictures named .bmp as 8-bit palette BMP. Run from anywhere:

    python3 examples/tools/make_maps.py

Only the Python standard library is used; the output is the same on every run.
"""

import math
import os
import random
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # keep the examples folder free of caches

from example_data import MAPS  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(HERE), "MAPDATA")
LONG_SIDE = 300

# Base colours; each has a darker twin at index + len(BASE), used by the grid.
BASE = [
    ("grass", (112, 168, 72)), ("grass_dark", (86, 140, 56)), ("floor", (70, 112, 52)),
    ("tree", (46, 110, 40)), ("tree_dark", (28, 76, 30)), ("trunk", (104, 74, 44)),
    ("path", (190, 160, 110)), ("road", (168, 164, 156)), ("water", (72, 132, 200)),
    ("deep", (40, 86, 160)), ("sand", (226, 204, 140)), ("sand_dark", (200, 174, 110)),
    ("snow", (240, 244, 250)), ("snow_shade", (200, 212, 228)), ("rock", (132, 126, 120)),
    ("rock_dark", (92, 88, 84)), ("cave_floor", (122, 100, 76)), ("cave_wall", (52, 42, 36)),
    ("wall", (150, 150, 160)), ("roof_red", (180, 70, 56)), ("roof_blue", (70, 90, 160)),
    ("swamp", (88, 104, 60)), ("swamp_water", (72, 96, 80)), ("mud", (110, 92, 62)),
    ("field_yellow", (214, 196, 96)), ("field_green", (150, 190, 80)), ("wood", (140, 100, 60)),
    ("pave", (196, 190, 176)), ("frame", (30, 30, 30)),
]
INDEX = {name: i for i, (name, _) in enumerate(BASE)}
DARK = len(BASE)


def palette():
    colours = [rgb for _, rgb in BASE]
    colours += [tuple(int(c * 0.72) for c in rgb) for _, rgb in BASE]
    return colours


class Canvas:
    def __init__(self, max_x, max_y):
        self.scale = LONG_SIDE / max(max_x, max_y) if max(max_x, max_y) > LONG_SIDE else 1.0
        self.w = max(1, round(max_x * self.scale))
        self.h = max(1, round(max_y * self.scale))
        self.max_x, self.max_y = max_x, max_y
        self.px = bytearray(self.w * self.h)

    # Coordinates below are fractions of the picture (0..1), so themes fit any size.
    def X(self, f):
        return f * self.w

    def Y(self, f):
        return f * self.h

    def put(self, x, y, colour):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = INDEX[colour]

    def fill(self, colour):
        self.px[:] = bytes([INDEX[colour]]) * len(self.px)

    def rect(self, fx0, fy0, fx1, fy1, colour):
        x0, x1 = sorted((round(self.X(fx0)), round(self.X(fx1))))
        y0, y1 = sorted((round(self.Y(fy0)), round(self.Y(fy1))))
        x0, x1 = max(0, x0), min(self.w, x1)
        row = bytes([INDEX[colour]]) * max(0, x1 - x0)
        for y in range(max(0, y0), min(self.h, y1)):
            self.px[y * self.w + x0:y * self.w + x1] = row

    def ellipse(self, fcx, fcy, frx, fry, colour, pixel_radius=False):
        cx, cy = self.X(fcx), self.Y(fcy)
        rx, ry = (frx, fry) if pixel_radius else (self.X(frx), self.Y(fry))
        rx, ry = max(rx, 0.5), max(ry, 0.5)
        for y in range(max(0, int(cy - ry)), min(self.h, int(cy + ry) + 1)):
            dy = (y + 0.5 - cy) / ry
            if abs(dy) > 1:
                continue
            half = rx * math.sqrt(1 - dy * dy)
            x0, x1 = max(0, round(cx - half)), min(self.w, round(cx + half))
            if x1 > x0:
                self.px[y * self.w + x0:y * self.w + x1] = bytes([INDEX[colour]]) * (x1 - x0)

    def polyline(self, points, width, colour):
        """A road or river: discs of `width` pixels stamped along the segments."""
        r = width / 2
        for (fx0, fy0), (fx1, fy1) in zip(points, points[1:]):
            x0, y0, x1, y1 = self.X(fx0), self.Y(fy0), self.X(fx1), self.Y(fy1)
            steps = max(1, int(math.hypot(x1 - x0, y1 - y0)))
            for s in range(steps + 1):
                t = s / steps
                self.ellipse((x0 + (x1 - x0) * t) / self.w, (y0 + (y1 - y0) * t) / self.h,
                             r, r, colour, pixel_radius=True)

    def polygon(self, points, colour):
        pts = [(self.X(fx), self.Y(fy)) for fx, fy in points]
        for y in range(self.h):
            yc = y + 0.5
            xs = []
            for (xa, ya), (xb, yb) in zip(pts, pts[1:] + pts[:1]):
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for xa, xb in zip(xs[::2], xs[1::2]):
                x0, x1 = max(0, round(xa)), min(self.w, round(xb))
                if x1 > x0:
                    self.px[y * self.w + x0:y * self.w + x1] = bytes([INDEX[colour]]) * (x1 - x0)

    def speckle(self, colour, share, rng):
        for _ in range(int(self.w * self.h * share)):
            self.put(rng.randrange(self.w), rng.randrange(self.h), colour)

    def tree(self, fx, fy, radius, light="tree", dark="tree_dark"):
        self.ellipse(fx, fy, radius, radius, dark, pixel_radius=True)
        self.ellipse(fx - 0.3 * radius / self.w, fy - 0.3 * radius / self.h, radius * 0.6,
                     radius * 0.6, light, pixel_radius=True)

    def grid(self):
        step = 50 if max(self.max_x, self.max_y) <= 600 else 100
        for unit in range(step, self.max_x, step):
            x = int(unit * self.scale)
            for y in range(0, self.h, 2):
                self._darken(x, y)
        for unit in range(step, self.max_y, step):
            y = int(unit * self.scale)
            for x in range(0, self.w, 2):
                self._darken(x, y)
        for x in range(self.w):
            self.px[x] = self.px[(self.h - 1) * self.w + x] = INDEX["frame"]
        for y in range(self.h):
            self.px[y * self.w] = self.px[y * self.w + self.w - 1] = INDEX["frame"]

    def _darken(self, x, y):
        i = y * self.w + x
        if self.px[i] < DARK:
            self.px[i] += DARK


def scatter_trees(c, rng, count, area, radius, avoid=()):
    fx0, fy0, fx1, fy1 = area
    for _ in range(count):
        fx, fy = rng.uniform(fx0, fx1), rng.uniform(fy0, fy1)
        if any(abs(fx - ax) < arx and abs(fy - ay) < ary for ax, ay, arx, ary in avoid):
            continue
        c.tree(fx, fy, radius + rng.uniform(-1, 1))


def draw_forest(c, rng):
    c.fill("floor")
    c.speckle("grass_dark", 0.08, rng)
    scatter_trees(c, rng, 170, (0, 0, 1, 1), 5, avoid=[(0.75, 0.3, 0.14, 0.14)])
    c.ellipse(0.75, 0.3, 0.11, 0.12, "water")
    c.ellipse(0.77, 0.32, 0.06, 0.06, "deep")
    c.polyline([(0, 0.7), (0.25, 0.62), (0.45, 0.72), (0.62, 0.5), (0.8, 0.55), (1, 0.4)], 6,
               "path")
    c.polyline([(0.45, 0.72), (0.4, 1)], 4, "path")


def draw_port(c, rng):
    c.fill("pave")
    c.rect(0, 0.72, 1, 1, "water")
    c.rect(0, 0.66, 1, 0.72, "sand")
    c.rect(0, 0.86, 1, 1, "deep")
    for fx in (0.15, 0.45, 0.75):
        c.rect(fx, 0.66, fx + 0.06, 0.92, "wood")
    for row, fy in enumerate((0.06, 0.26, 0.46)):
        for col, fx in enumerate((0.06, 0.36, 0.66)):
            roof = "roof_red" if (row + col) % 2 == 0 else "roof_blue"
            c.rect(fx, fy, fx + 0.26, fy + 0.15, roof)
    for fy in (0.22, 0.42, 0.62):
        c.rect(0, fy, 1, fy + 0.035, "road")
    for fx in (0.32, 0.62, 0.93):
        c.rect(fx, 0, fx + 0.035, 0.66, "road")
    c.speckle("rock", 0.01, rng)


def draw_desert(c, rng):
    c.fill("sand")
    for k in range(6):
        base = 0.1 + k * 0.17
        c.polyline([(i / 20, base + 0.05 * math.sin(i * 0.9 + k)) for i in range(21)], 2,
                   "sand_dark")
    c.ellipse(0.3, 0.55, 0.06, 0.2, "water")
    for fx, fy in ((0.22, 0.3), (0.37, 0.35), (0.24, 0.82), (0.38, 0.78)):
        c.tree(fx, fy, 4)
    c.polyline([(0, 0.9), (0.5, 0.6), (1, 0.15)], 4, "path")
    c.speckle("rock", 0.01, rng)


def draw_snow(c, rng):
    c.fill("snow")
    c.polygon([(0.1, 0.3), (0.5, 0.03), (0.9, 0.3)], "rock")
    c.polygon([(0.35, 0.13), (0.5, 0.03), (0.65, 0.13)], "snow_shade")
    c.speckle("snow_shade", 0.05, rng)
    for fx, fy in ((0.2, 0.5), (0.75, 0.45), (0.6, 0.7)):
        c.ellipse(fx, fy, 0.08, 0.03, "rock_dark")
    c.polyline([(0.5, 1), (0.3, 0.85), (0.7, 0.7), (0.35, 0.55), (0.6, 0.4), (0.5, 0.3)], 4,
               "snow_shade")
    scatter_trees(c, rng, 45, (0, 0.75, 1, 1), 4)


def draw_cave(c, rng):
    c.fill("cave_wall")
    c.speckle("rock_dark", 0.1, rng)
    c.polyline([(0.1, 0.1), (0.3, 0.35), (0.7, 0.3), (0.85, 0.7), (0.5, 0.9), (0.15, 0.75)], 14,
               "cave_floor")
    c.polyline([(0.3, 0.35), (0.45, 0.6)], 10, "cave_floor")
    c.ellipse(0.5, 0.6, 0.15, 0.12, "cave_floor")
    c.ellipse(0.8, 0.25, 0.1, 0.09, "cave_floor")
    c.ellipse(0.52, 0.62, 0.06, 0.04, "water")
    c.speckle("rock", 0.02, rng)


def draw_castle(c, rng):
    c.fill("grass")
    c.speckle("grass_dark", 0.06, rng)
    c.rect(0.15, 0.1, 0.85, 0.75, "water")
    c.rect(0.2, 0.15, 0.8, 0.7, "grass")
    c.rect(0.25, 0.2, 0.75, 0.65, "wall")
    c.rect(0.3, 0.25, 0.7, 0.6, "pave")
    c.rect(0.4, 0.3, 0.6, 0.45, "roof_blue")
    for fx, fy in ((0.25, 0.2), (0.75, 0.2), (0.25, 0.65), (0.75, 0.65)):
        c.ellipse(fx, fy, 0.05, 0.05, "rock")
    c.rect(0.46, 0.6, 0.54, 1, "road")
    c.rect(0.45, 0.7, 0.55, 0.75, "wood")
    scatter_trees(c, rng, 40, (0, 0.8, 1, 1), 5, avoid=[(0.5, 0.9, 0.08, 0.2)])


def draw_swamp(c, rng):
    c.fill("swamp")
    c.speckle("mud", 0.1, rng)
    for _ in range(14):
        c.ellipse(rng.uniform(0.05, 0.95), rng.uniform(0.05, 0.95), rng.uniform(0.04, 0.1),
                  rng.uniform(0.03, 0.08), "swamp_water")
    c.polyline([(0, 0.5), (0.3, 0.4), (0.6, 0.6), (1, 0.55)], 4, "mud")
    for _ in range(25):
        c.tree(rng.uniform(0, 1), rng.uniform(0, 1), 3, light="mud", dark="trunk")


def draw_plain(c, rng):
    c.fill("grass")
    c.speckle("grass_dark", 0.05, rng)
    for k in range(6):
        fx, fy = 0.05 + (k % 3) * 0.12, 0.08 + (k // 3) * 0.2
        c.rect(fx, fy, fx + 0.1, fy + 0.16, "field_yellow" if k % 2 else "field_green")
    c.polyline([(0.55, 0), (0.5, 0.3), (0.62, 0.6), (0.58, 1)], 5, "water")
    c.polyline([(0, 0.55), (1, 0.45)], 3, "road")
    c.polyline([(0.3, 0.52), (0.3, 1)], 3, "road")
    c.rect(0.52, 0.44, 0.64, 0.52, "wood")
    for fx, fy in ((0.8, 0.2), (0.84, 0.2), (0.8, 0.3)):
        c.rect(fx, fy, fx + 0.03, fy + 0.06, "roof_red")
    scatter_trees(c, rng, 60, (0.65, 0.55, 1, 1), 3)


def draw_isle(c, rng):
    c.fill("deep")
    c.ellipse(0.5, 0.52, 0.46, 0.4, "water")
    c.polygon([(0.2, 0.3), (0.45, 0.15), (0.8, 0.25), (0.85, 0.6), (0.6, 0.85), (0.25, 0.75),
               (0.15, 0.5)], "sand")
    c.polygon([(0.3, 0.35), (0.5, 0.25), (0.72, 0.32), (0.72, 0.58), (0.55, 0.72),
               (0.32, 0.65)], "grass")
    scatter_trees(c, rng, 30, (0.35, 0.32, 0.68, 0.62), 4)
    c.rect(0.58, 0.8, 0.63, 0.95, "wood")


def draw_ruins(c, rng):
    c.fill("sand_dark")
    c.speckle("mud", 0.08, rng)
    for fx0, fy0, fx1, fy1 in ((0.1, 0.1, 0.45, 0.45), (0.55, 0.2, 0.9, 0.6),
                               (0.2, 0.6, 0.5, 0.9)):
        c.rect(fx0, fy0, fx1, fy0 + 0.03, "wall")
        c.rect(fx0, fy1 - 0.03, fx0 + (fx1 - fx0) * 0.4, fy1, "wall")
        c.rect(fx0, fy0, fx0 + 0.02, fy1, "wall")
        c.rect(fx1 - 0.02, fy0, fx1, fy0 + (fy1 - fy0) * 0.6, "wall")
    for k in range(6):
        c.ellipse(0.6 + k * 0.05, 0.78, 3, 3, "rock", pixel_radius=True)
    c.polyline([(0, 0.5), (0.5, 0.52), (1, 0.7)], 5, "path")
    c.speckle("rock", 0.02, rng)


THEMES = {"forest": draw_forest, "port": draw_port, "desert": draw_desert, "snow": draw_snow,
          "cave": draw_cave, "castle": draw_castle, "swamp": draw_swamp, "plain": draw_plain,
          "isle": draw_isle, "ruins": draw_ruins}


def png_bytes(c):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    rows = b"".join(b"\0" + bytes(c.px[y * c.w:(y + 1) * c.w]) for y in range(c.h))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", c.w, c.h, 8, 3, 0, 0, 0)) +
            chunk(b"PLTE", b"".join(bytes(rgb) for rgb in palette())) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def bmp_bytes(c):
    colours = palette()
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
    stride = (c.w + 3) // 4 * 4
    pad = b"\0" * (stride - c.w)
    rows = b"".join(bytes(c.px[y * c.w:(y + 1) * c.w]) + pad for y in reversed(range(c.h)))
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, c.w, c.h, 1, 8, 0, len(rows), 3780, 3780,
                       len(colours), 0)
    return header + info + table + rows


def main():
    os.makedirs(OUT, exist_ok=True)
    for index, (_, _, picture, max_x, max_y, theme) in enumerate(MAPS):
        if theme is None:
            continue
        canvas = Canvas(max_x, max_y)
        THEMES[theme](canvas, random.Random(index))
        canvas.grid()
        data = bmp_bytes(canvas) if picture.lower().endswith(".bmp") else png_bytes(canvas)
        with open(os.path.join(OUT, picture), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
