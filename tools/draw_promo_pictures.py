#!/usr/bin/env python3
"""Draws the sample server's cross-promotion stills (assets/server/promo/*.png) in the game's
flat style and palette. Pure Python, so it runs anywhere: python3 tools/draw_promo_pictures.py"""
import math
import os
import struct
import zlib

W, H = 480, 320
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "server", "promo")

SKY, SKY_DEEP, CLOUD, SUN = 0x7EC8E3, 0x4A9FD1, 0xF7FBFF, 0xFFD54A
GRASS, GRASS_DARK, GRASS_LIGHT, LEAF = 0x7CC35A, 0x4F9A3C, 0xA6DC7A, 0x3F8A3A
WATER, WATER_DEEP, FOAM, SAND = 0x4FB3E8, 0x2F7FC1, 0xE6F7FF, 0xF1D79A
WOOD, WOOD_DARK, WALL, WALL_SHADE = 0xB9804A, 0x7E5230, 0xF4E6C8, 0xD9C39B
ROOF_RED, ROOF_BLUE, ROOF_TERRA, WINDOW, DOOR = 0xD9534A, 0x5A7FC7, 0xE07B4C, 0x9FD8F0, 0x8A5A34
APPLE, GOLD, CREAM, BROWN = 0xE2533F, 0xF6C343, 0xFFF4DC, 0x8B5A2B


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0)] * W for _ in range(H)]

    def put(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            self.px[y][x] = ((c >> 16) & 255, (c >> 8) & 255, c & 255)

    def fill(self, inside, c, box=(0, 0, W, H)):
        x0, y0, x1, y1 = (max(0, int(v)) for v in box)
        for y in range(y0, min(H, int(y1) + 1)):
            for x in range(x0, min(W, int(x1) + 1)):
                if inside(x + 0.5, y + 0.5):
                    self.put(x, y, c)

    def rect(self, x0, y0, x1, y1, c):
        self.fill(lambda x, y: True, c, (x0, y0, x1 - 1, y1 - 1))

    def circle(self, cx, cy, r, c):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, c, (cx - r, cy - r, cx + r, cy + r))

    def tri(self, a, b, c3, col):
        def side(p, q, x, y):
            return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

        def inside(x, y):
            s1, s2, s3 = side(a, b, x, y), side(b, c3, x, y), side(c3, a, x, y)
            return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)

        xs, ys = (a[0], b[0], c3[0]), (a[1], b[1], c3[1])
        self.fill(inside, col, (min(xs), min(ys), max(xs), max(ys)))

    def sky(self, top, bottom, until):
        for y in range(until):
            t = y / max(1, until - 1)
            mix = tuple(int(((top >> s) & 255) * (1 - t) + ((bottom >> s) & 255) * t) for s in (16, 8, 0))
            for x in range(W):
                self.px[y][x] = mix

    def png(self, path):
        raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in self.px)

        def chunk(t, d):
            return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)

        data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
        data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(data)


def cloud(c, x, y, s):
    for dx, dy, r in ((0, 0, 18), (20, -8, 22), (42, 0, 18), (20, 6, 16)):
        c.circle(x + dx * s, y + dy * s, r * s, CLOUD)


def house(c, x, y, w, h, roof, shade=WALL_SHADE):
    c.rect(x + 6, y + h - 4, x + w + 6, y + h + 2, GRASS_DARK)  # shadow on the ground
    c.rect(x, y, x + w, y + h, WALL)
    c.rect(x + w * 0.72, y, x + w, y + h, shade)
    c.tri((x - 10, y + 2), (x + w + 10, y + 2), (x + w / 2, y - h * 0.7), roof)
    c.rect(x + w * 0.4, y + h * 0.5, x + w * 0.6, y + h, DOOR)
    c.rect(x + w * 0.12, y + h * 0.25, x + w * 0.32, y + h * 0.45, WINDOW)
    c.rect(x + w * 0.68, y + h * 0.25, x + w * 0.88, y + h * 0.45, WINDOW)


def harbour():
    c = Canvas()
    c.sky(SKY_DEEP, SKY, 200)
    c.circle(390, 60, 30, SUN)
    cloud(c, 60, 50, 1.0)
    cloud(c, 250, 80, 0.8)
    c.rect(0, 200, W, H, WATER)
    for i in range(6):
        c.rect(20 + i * 80, 240 + (i % 2) * 30, 70 + i * 80, 244 + (i % 2) * 30, FOAM)
    c.rect(0, 285, W, H, WATER_DEEP)
    c.fill(lambda x, y: y > 190 + 12 * math.sin(x / 40.0) and x < 200, SAND, (0, 170, 200, 230))
    house(c, 40, 140, 70, 55, ROOF_BLUE)
    house(c, 125, 150, 55, 45, ROOF_TERRA)
    # the pier and a sailing boat
    c.rect(200, 205, 330, 213, WOOD)
    for px in (215, 260, 305):
        c.rect(px, 213, px + 6, 235, WOOD_DARK)
    c.fill(lambda x, y: y >= 238 and y <= 258 and x >= 330 + (y - 238) * 0.6 and x <= 430 - (y - 238) * 0.6, ROOF_RED,
           (330, 238, 430, 258))
    c.rect(378, 150, 382, 240, WOOD_DARK)
    c.tri((384, 155), (384, 232), (430, 232), CREAM)
    c.tri((376, 165), (376, 232), (340, 232), CLOUD)
    return c


def orchard():
    c = Canvas()
    c.sky(SKY, 0xBFE6F2, 240)
    c.circle(80, 70, 34, SUN)
    cloud(c, 300, 45, 1.1)
    c.fill(lambda x, y: y > 185 + 25 * math.sin(x / 90.0 + 1.0), GRASS_LIGHT, (0, 150, W, H))
    c.fill(lambda x, y: y > 230 + 15 * math.sin(x / 60.0), GRASS, (0, 200, W, H))
    house(c, 330, 150, 90, 70, ROOF_RED)
    c.rect(300, 215, 450, 222, WOOD)  # fence
    for fx in range(300, 452, 18):
        c.rect(fx, 200, fx + 6, 230, WOOD)
    for i, tx in enumerate((50, 140, 230)):
        ty = 225 + (i % 2) * 18
        c.rect(tx - 6, ty - 10, tx + 6, ty + 40, WOOD_DARK)
        c.circle(tx, ty - 30, 38, LEAF)
        c.circle(tx - 18, ty - 40, 22, GRASS_DARK)
        for ax, ay in ((-15, -25), (12, -45), (18, -15), (-5, -55), (-25, -45)):
            c.circle(tx + ax, ty + ay, 6, APPLE)
    # a basket of apples
    c.fill(lambda x, y: y >= 270 and y <= 300 and x >= 180 + (y - 270) * 0.3 and x <= 250 - (y - 270) * 0.3, BROWN,
           (180, 270, 250, 300))
    for ax in (192, 206, 220, 234):
        c.circle(ax, 266, 8, APPLE)
    c.circle(213, 256, 8, GOLD)
    return c


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    harbour().png(os.path.join(OUT, "harbour.png"))
    orchard().png(os.path.join(OUT, "orchard.png"))
    print("wrote", os.path.join(OUT, "harbour.png"), "and", os.path.join(OUT, "orchard.png"))
