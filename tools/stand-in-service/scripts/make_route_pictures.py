#!/usr/bin/env python3
"""Draws the stand-in service's route pictures and agency logos as flat colour PNG files.

Every scene kind (sea, mountains, skyline, desert, snow, ...) comes in three colour
variants, each written twice: a 160x120 thumbnail "pic/<kind>-<n>.png" for list rows and a
640x320 header "pic/<kind>-<n>-wide.png" for route details. The agency logos are
"pic/agency-<n>.png" (120x90). Shapes are polygons filled column by column with four
sub-samples per column, so edges come out smooth. Python standard library only; the output
is the same on every run.

    python3 make_route_pictures.py [--out DIR]   (default: ../data/static/pic)
"""

import argparse
import math
import os
import random
import struct
import zlib

THUMB = (160, 120)
WIDE = (640, 320)
LOGO = (120, 90)
SUBSAMPLES = (0.125, 0.375, 0.625, 0.875)


def hex_colour(text):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16))


def write_png(path, width, height, rows):
    """rows: one bytes object of width*3 RGB bytes per line."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9))
           + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


class Canvas:
    """An RGB picture kept column by column, so that vertical runs fill by slice."""

    def __init__(self, width, height, background):
        self.w, self.h = width, height
        self.cols = [bytearray(bytes(background) * height) for _ in range(width)]

    def _blend(self, col, row, colour, cover):
        i = row * 3
        if cover >= 0.999:
            col[i:i + 3] = bytes(colour)
            return
        for k in range(3):
            col[i + k] = int(round(col[i + k] * (1.0 - cover) + colour[k] * cover))

    def polygon(self, points, colour, alpha=1.0):
        """points in pixels; even-odd filling."""
        n = len(points)
        edges = []
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if x0 != x1:
                edges.append((x0, y0, x1, y1) if x0 < x1 else (x1, y1, x0, y0))
        if not edges:
            return
        lo = max(0, int(math.floor(min(p[0] for p in points))))
        hi = min(self.w - 1, int(math.ceil(max(p[0] for p in points))))
        h = float(self.h)
        for x in range(lo, hi + 1):
            spans = []
            for s in SUBSAMPLES:
                xc = x + s
                ys = sorted(y0 + (y1 - y0) * (xc - x0) / (x1 - x0)
                            for (x0, y0, x1, y1) in edges if x0 <= xc < x1)
                for k in range(0, len(ys) - 1, 2):
                    a, b = max(0.0, ys[k]), min(h, ys[k + 1])
                    if b > a:
                        spans.append((a, b))
            if spans:
                self._fill_column(self.cols[x], spans, colour, alpha)

    def _fill_column(self, col, spans, colour, alpha):
        weight = 1.0 / len(SUBSAMPLES)
        edge_rows = set()
        for a, b in spans:
            edge_rows.add(int(a))
            edge_rows.add(min(self.h - 1, int(b)))
        rows = sorted(edge_rows)
        for r in rows:
            cover = sum(max(0.0, min(b, r + 1) - max(a, r)) for a, b in spans) * weight
            if cover > 0:
                self._blend(col, r, colour, min(1.0, cover) * alpha)
        # Rows between two edge rows are covered evenly: count the spans at their middle.
        for r0, r1 in zip(rows, rows[1:]):
            if r1 - r0 < 2:
                continue
            mid = (r0 + 1 + r1) / 2.0
            cover = sum(1 for a, b in spans if a <= mid < b) * weight * alpha
            if cover <= 0:
                continue
            if cover >= 0.999:
                col[(r0 + 1) * 3:r1 * 3] = bytes(colour) * (r1 - r0 - 1)
            else:
                for r in range(r0 + 1, r1):
                    self._blend(col, r, colour, cover)

    def rows(self):
        for y in range(self.h):
            i = y * 3
            yield b"".join(bytes(c[i:i + 3]) for c in self.cols)


class Scene:
    """Shapes in picture-independent units: u across (0..1), v down (0..1); circle radii
    and round shapes are measured in picture heights so that they stay round."""

    def __init__(self, background):
        self.background = hex_colour(background)
        self.shapes = []

    def poly(self, points, colour, alpha=1.0):
        self.shapes.append(("poly", points, hex_colour(colour), alpha))

    def rect(self, u0, v0, u1, v1, colour, alpha=1.0):
        self.poly([(u0, v0), (u1, v0), (u1, v1), (u0, v1)], colour, alpha)

    def circle(self, u, v, r, colour, alpha=1.0, start=0.0, end=2 * math.pi):
        self.shapes.append(("circle", (u, v, r, start, end), hex_colour(colour), alpha))

    def render(self, width, height):
        canvas = Canvas(width, height, self.background)
        for kind, geometry, colour, alpha in self.shapes:
            if kind == "poly":
                pts = [(u * width, v * height) for u, v in geometry]
            else:
                u, v, r, start, end = geometry
                steps = 64
                cx, cy, rr = u * width, v * height, r * height
                pts = [(cx + rr * math.cos(start + (end - start) * i / steps),
                        cy + rr * math.sin(start + (end - start) * i / steps)) for i in range(steps + 1)]
                if end - start < 2 * math.pi:
                    pts.append((cx, cy))
            canvas.polygon(pts, colour, alpha)
        return canvas


def ridge(rng, v_base, roughness, points=33, v_min=0.05):
    """A mountain line from u=0 to u=1 by midpoint displacement; returns [(u, v)]."""
    count = 1
    while count < points - 1:
        count *= 2
    heights = [0.0] * (count + 1)
    heights[0] = rng.uniform(-roughness, roughness)
    heights[count] = rng.uniform(-roughness, roughness)
    step, scale = count, roughness
    while step > 1:
        half = step // 2
        for i in range(half, count, step):
            heights[i] = (heights[i - half] + heights[i + half]) / 2 + rng.uniform(-scale, scale)
        step, scale = half, scale * 0.55
    return [(i / count, max(v_min, v_base + heights[i])) for i in range(count + 1)]


def peaks(rng, v_base, count, height, jitter=0.04):
    """Sharp peaks: a zig-zag line across the picture."""
    line = [(0.0, v_base + rng.uniform(0, 0.05))]
    for i in range(count):
        u_peak = (i + rng.uniform(0.3, 0.7)) / count
        u_valley = (i + 1) / count
        line.append((u_peak, v_base - height * rng.uniform(0.6, 1.0)))
        line.append((u_valley, v_base + rng.uniform(-jitter, jitter)))
    return line


def below(line, bottom=1.0):
    return list(line) + [(1.0, bottom), (0.0, bottom)]


def wave_line(v, amplitude, waves, phase, steps=48):
    return [(i / steps, v + amplitude * math.sin(2 * math.pi * (waves * i / steps) + phase)) for i in range(steps + 1)]


def pine(scene, u, v_foot, size, colour, snow=None):
    w = size * 0.5
    for k in range(3):
        top = v_foot - size * (1.0 - 0.28 * k) - size * 0.1
        base = v_foot - size * 0.32 * k
        half = w * (1.0 - 0.22 * k) * 0.5
        scene.poly([(u, top - size * 0.18), (u + half, base), (u - half, base)], colour)
        if snow:
            scene.poly([(u, top - size * 0.18), (u + half * 0.35, top + size * 0.05), (u - half * 0.35, top + size * 0.05)], snow)
    scene.rect(u - w * 0.06, v_foot - size * 0.02, u + w * 0.06, v_foot + size * 0.08, "#5b4030")


# ---- scene kinds -------------------------------------------------------------------------

PALETTES = {
    "sea": [dict(sky="#8fd3f4", sun="#fff1a8", sea="#1f8ecf", sea2="#4fb3e8", sand="#f3d9a4", sail="#ffffff"),
            dict(sky="#bfe6f7", sun="#ffffff", sea="#167fb8", sea2="#5cc0e6", sand="#efe0bd", sail="#ff7a59"),
            dict(sky="#ffb38a", sun="#fff0c9", sea="#2b5f8a", sea2="#e99a7b", sand="#d9b48a", sail="#fff5e6")],
    "island": [dict(sky="#9ad9f2", sea="#12a3c9", sea2="#7fe0e8", land="#f1dba6", palm="#2f9b57", trunk="#8a5a36", sun="#fff6b5"),
               dict(sky="#c6ecf7", sea="#0f8fb8", sea2="#9be7df", land="#f6e5bb", palm="#3aa866", trunk="#7a4e2d", sun="#ffffff"),
               dict(sky="#ffc39b", sea="#246e95", sea2="#f2a482", land="#d8b48a", palm="#23603f", trunk="#5a3b24", sun="#fff2cf")],
    "mountain": [dict(sky="#a7dcf5", sun="#fff4b8", far="#8fb9cf", mid="#5f9f7a", near="#3f7d55", ground="#2e6343"),
                 dict(sky="#d6eef5", sun="#ffffff", far="#a9c7c9", mid="#7fb08b", near="#4e8c62", ground="#39704b"),
                 dict(sky="#f7c59f", sun="#fff0d6", far="#b48a8f", mid="#7d6a7d", near="#4f4a63", ground="#39364c")],
    "snowmount": [dict(sky="#9fd1f2", far="#7ea4c4", peak="#5d7fa3", snow="#ffffff", ground="#e8f1f7", tree="#2f5e4a"),
                  dict(sky="#c9e6f5", far="#98b4cc", peak="#6c88a6", snow="#f7fbff", ground="#dfeaf2", tree="#36694f"),
                  dict(sky="#f4b9a0", far="#b08aa0", peak="#7c6a8c", snow="#ffe9e0", ground="#efdcd6", tree="#3c4d4a")],
    "city": [dict(sky="#a9dcf7", b1="#7f9bb5", b2="#5b7a99", b3="#3f5d7d", window="#d7ecfa", ground="#6d8aa3"),
             dict(sky="#d2ecf8", b1="#9fb3c8", b2="#7591ad", b3="#4d6b8a", window="#f4fbff", ground="#8aa0b4"),
             dict(sky="#ffc8a2", b1="#b58f95", b2="#8a6f85", b3="#5d4d69", window="#ffe3b0", ground="#6f5a6e")],
    "citynight": [dict(sky="#1d2a4d", moon="#f6f1c7", b1="#2e3d63", b2="#26345a", b3="#1a2545", window="#ffd36b", water="#22345e"),
                  dict(sky="#2a1f4d", moon="#ffe9b8", b1="#3d2e66", b2="#31265a", b3="#221a45", window="#ff9fcf", water="#2f2560"),
                  dict(sky="#0f3148", moon="#e6fbff", b1="#1e4a66", b2="#173e58", b3="#0f2d42", window="#8ff0ff", water="#174059")],
    "desert": [dict(sky="#f7d9a0", sun="#fff3d1", far="#e9b872", mid="#dca25a", near="#c98a45"),
               dict(sky="#a9d8f0", sun="#ffffff", far="#f0c98a", mid="#e3b06b", near="#d0944f"),
               dict(sky="#f29e7c", sun="#ffe7c2", far="#d98b5f", mid="#c2744b", near="#a65d3a")],
    "snow": [dict(sky="#cfe7f7", far="#e3eef7", hill="#f4f9fd", tree="#2d6250", flake="#ffffff", shade="#dbe8f2"),
             dict(sky="#b7d3ea", far="#d5e4f1", hill="#ffffff", tree="#365f73", flake="#ffffff", shade="#cfdeec"),
             dict(sky="#e6d3ea", far="#eee2f0", hill="#fbf7fd", tree="#4b4f6e", flake="#ffffff", shade="#e6dcee")],
    "grassland": [dict(sky="#9fd8f5", cloud="#ffffff", far="#8cc46a", near="#5fae4a", yurt="#fbfbf5", door="#d35b3c"),
                  dict(sky="#c2e8f7", cloud="#ffffff", far="#a8cf6b", near="#79b84f", yurt="#fffaf0", door="#3c7bd3"),
                  dict(sky="#f7d09c", cloud="#fff2de", far="#c1b45a", near="#9c9a3f", yurt="#fff6e6", door="#b8452e")],
    "lake": [dict(sky="#a6dbf5", mount="#6f9fb5", shore="#4f8a62", lake="#4aa3cf", glint="#bfe7fa"),
             dict(sky="#cdeaf6", mount="#8aaec0", shore="#5c9a6d", lake="#3b95c2", glint="#e2f4fc"),
             dict(sky="#f5c1a3", mount="#9a7b8f", shore="#59596b", lake="#6b7fa6", glint="#f7d2bd")],
    "oldtown": [dict(sky="#bfe3f5", wall="#f7f5ef", roof="#4a4e57", water="#5fa8a0", bridge="#c9c3b4", tree="#5d9c62"),
                dict(sky="#dcecf2", wall="#fbfaf5", roof="#3d424c", water="#6fb6ad", bridge="#d6d0c2", tree="#6aa86b"),
                dict(sky="#f6c7a5", wall="#f8ebdd", roof="#55484e", water="#c98f7d", bridge="#d9bfa8", tree="#6d7f55")],
    "forest": [dict(sky="#b5e2f3", far="#7fb89a", mid="#4f9a6e", near="#2f7a50", path="#d8c49a"),
               dict(sky="#d7eef2", far="#9cc7a4", mid="#66a877", near="#3e8656", path="#e2d3ac"),
               dict(sky="#f6d09f", far="#c0a46c", mid="#b0703f", near="#7f4a2c", path="#e8cf9f")],
    "cruise": [dict(sky="#9fd6f3", sea="#1c7fc0", sea2="#5bb6e6", hull="#ffffff", band="#1e3f73", deck="#e9f1f7", funnel="#e2513b"),
               dict(sky="#c8e9f7", sea="#176fa8", sea2="#73c3e8", hull="#ffffff", band="#c9303a", deck="#eef4f8", funnel="#1f4e8c"),
               dict(sky="#ffbf98", sea="#2f5d86", sea2="#e79a7c", hull="#fff7ef", band="#2a3f66", deck="#f4e7dc", funnel="#d9483b")],
    "canyon": [dict(sky="#a8dcf4", cliff1="#7d9f83", cliff2="#5e8466", river="#4d9fc4", boat="#f2f2f2"),
               dict(sky="#d0ecf5", cliff1="#a08a6e", cliff2="#7d6a53", river="#58a9bd", boat="#ffffff"),
               dict(sky="#f3c6a2", cliff1="#8c6f74", cliff2="#684f5c", river="#7c8fb3", boat="#fff4e6")],
    "fields": [dict(sky="#a8dcf5", far="#7fb86a", yellow="#f6d24a", green="#6fb24f", house="#ffffff", roof="#c8553d"),
               dict(sky="#d1edf7", far="#92c477", yellow="#f9e07a", green="#86c15d", house="#fffdf5", roof="#3c6fb8"),
               dict(sky="#f7cda3", far="#b3a55e", yellow="#f0b84a", green="#9a9c45", house="#fff3e3", roof="#9b3f2f")],
    "palace": [dict(sky="#a9dbf5", wall="#c8382f", roof="#f2b632", base="#e9e0cf", ground="#d9ccb4"),
               dict(sky="#d3ecf7", wall="#b83a30", roof="#3f8f7a", base="#efe7d8", ground="#ddd2bd"),
               dict(sky="#f7c39a", wall="#9e3129", roof="#e0a02e", base="#e6d3bd", ground="#c9b294")],
    "pagoda": [dict(sky="#b3e0f5", hill="#6fae7a", tower="#b5524a", roof="#4a4a55", water="#5aa7cf"),
               dict(sky="#d8eef6", hill="#83bb86", tower="#c7a07a", roof="#3f4650", water="#6fb8d8"),
               dict(sky="#f5bd98", hill="#7f7a5f", tower="#9e5446", roof="#3d3540", water="#c08a86")],
}


def scene_sea(p, rng):
    s = Scene(p["sky"])
    s.circle(rng.uniform(0.62, 0.85), rng.uniform(0.18, 0.28), 0.11, p["sun"])
    s.rect(0, 0.55, 1, 1, p["sea"])
    for k in range(3):
        v = 0.62 + 0.07 * k
        s.poly(below(wave_line(v, 0.008, 5 + k, rng.uniform(0, 6)), v + 0.02), p["sea2"], 0.55)
    s.poly(below(wave_line(0.82, 0.03, 1.2, rng.uniform(0, 6))), p["sand"])
    u = rng.uniform(0.18, 0.4)
    s.poly([(u, 0.58), (u + 0.08, 0.58), (u + 0.065, 0.61), (u + 0.015, 0.61)], "#6b4a3a")
    s.poly([(u + 0.04, 0.34), (u + 0.04, 0.57), (u + 0.085, 0.57)], p["sail"])
    return s


def scene_island(p, rng):
    s = Scene(p["sky"])
    s.circle(rng.uniform(0.15, 0.3), 0.2, 0.08, p["sun"])
    s.rect(0, 0.6, 1, 1, p["sea"])
    s.poly(below(wave_line(0.75, 0.01, 3, rng.uniform(0, 6)), 0.78), p["sea2"], 0.6)
    cu = rng.uniform(0.55, 0.7)
    s.poly([(cu - 0.3, 0.66)] + [(cu + 0.3 * math.cos(a), 0.66 - 0.08 * math.sin(a))
                                 for a in [math.pi * i / 16 for i in range(16, -1, -1)]], p["land"])
    for k, (du, h) in enumerate(((-0.06, 0.36), (0.05, 0.3))):
        base_u = cu + du
        top = (base_u + 0.04 * (1 if k else -1), 0.62 - h)
        s.poly([(base_u - 0.008, 0.62), (base_u + 0.008, 0.62), (top[0] + 0.006, top[1]), (top[0] - 0.006, top[1])], p["trunk"])
        for a in range(6):
            ang = math.pi * (0.1 + a * 0.16)
            tip = (top[0] + 0.11 * math.cos(ang) * (1 if a % 2 else -1), top[1] + 0.1 * math.sin(ang) * 0.6 + 0.04)
            s.poly([top, (tip[0], tip[1] - 0.025), tip, (top[0], top[1] + 0.03)], p["palm"])
    return s


def scene_mountain(p, rng):
    s = Scene(p["sky"])
    s.circle(rng.uniform(0.2, 0.8), 0.2, 0.09, p["sun"])
    s.poly(below(ridge(rng, 0.42, 0.12)), p["far"])
    s.poly(below(ridge(rng, 0.58, 0.1)), p["mid"])
    s.poly(below(ridge(rng, 0.74, 0.07)), p["near"])
    s.poly(below(wave_line(0.9, 0.02, 1, rng.uniform(0, 6))), p["ground"])
    return s


def scene_snowmount(p, rng):
    s = Scene(p["sky"])
    s.poly(below(peaks(rng, 0.6, 4, 0.3)), p["far"])
    line = peaks(rng, 0.72, 3, 0.45)
    s.poly(below(line), p["peak"])
    for (u0, v0), (u1, v1), (u2, v2) in zip(line, line[1:], line[2:]):
        if v1 < v0 and v1 < v2:  # a summit: cap it with snow
            d = 0.35
            s.poly([(u1, v1), (u1 + (u2 - u1) * d, v1 + (v2 - v1) * d),
                    (u1 + (u2 - u1) * d * 0.5, v1 + (v2 - v1) * d * 0.8),
                    (u1, v1 + (v2 - v1) * d * 0.6),
                    (u1 - (u1 - u0) * d * 0.5, v1 + (v0 - v1) * d * 0.8),
                    (u1 - (u1 - u0) * d, v1 + (v0 - v1) * d)], p["snow"])
    s.poly(below(wave_line(0.86, 0.02, 1.5, rng.uniform(0, 6))), p["ground"])
    for _ in range(7):
        pine(s, rng.uniform(0.02, 0.98), rng.uniform(0.9, 0.97), rng.uniform(0.12, 0.2), p["tree"], p["snow"])
    return s


def skyline(s, rng, v_ground, colours, window, lit=0.6, tall=0.55):
    u = -0.02
    layers = []
    while u < 1.02:
        w = rng.uniform(0.05, 0.11)
        layers.append((u, w, rng.uniform(0.15, tall), rng.choice(colours)))
        u += w + rng.uniform(0.0, 0.015)
    tower = rng.randrange(len(layers))
    for i, (u0, w, h, colour) in enumerate(layers):
        top = v_ground - h
        s.rect(u0, top, u0 + w, v_ground, colour)
        if i == tower:
            s.poly([(u0 + w * 0.4, top), (u0 + w * 0.5, top - 0.12), (u0 + w * 0.6, top)], colour)
        rows = int(h / 0.06)
        cols = max(1, int(w / 0.022))
        for r in range(rows):
            for c in range(cols):
                if rng.random() < lit:
                    wu = u0 + w * (c + 0.3) / cols
                    wv = top + 0.03 + r * 0.06
                    s.rect(wu, wv, wu + w * 0.4 / cols, wv + 0.028, window)


def scene_city(p, rng):
    s = Scene(p["sky"])
    s.circle(rng.uniform(0.2, 0.4), 0.22, 0.1, "#ffffff", 0.8)
    s.circle(rng.uniform(0.6, 0.8), 0.15, 0.06, "#ffffff", 0.7)
    skyline(s, rng, 0.88, [p["b1"]], p["window"], 0.0, 0.7)
    skyline(s, rng, 0.9, [p["b2"], p["b3"]], p["window"], 0.5, 0.55)
    s.rect(0, 0.9, 1, 1, p["ground"])
    return s


def scene_citynight(p, rng):
    s = Scene(p["sky"])
    for _ in range(40):
        s.circle(rng.random(), rng.uniform(0.02, 0.45), rng.uniform(0.004, 0.009), "#ffffff", rng.uniform(0.5, 1.0))
    s.circle(rng.uniform(0.7, 0.88), 0.16, 0.075, p["moon"])
    skyline(s, rng, 0.76, [p["b1"]], p["window"], 0.25, 0.6)
    skyline(s, rng, 0.78, [p["b2"], p["b3"]], p["window"], 0.45, 0.45)
    s.rect(0, 0.78, 1, 1, p["water"])
    for k in range(6):
        v = 0.82 + 0.03 * k
        u = rng.uniform(0.05, 0.75)
        s.rect(u, v, u + rng.uniform(0.08, 0.2), v + 0.008, p["window"], 0.45)
    return s


def scene_desert(p, rng):
    s = Scene(p["sky"])
    s.circle(rng.uniform(0.55, 0.8), 0.27, 0.14, p["sun"])
    s.poly(below(wave_line(0.6, 0.05, 1.3, rng.uniform(0, 6))), p["far"])
    s.poly(below(wave_line(0.72, 0.06, 0.9, rng.uniform(0, 6))), p["mid"])
    s.poly(below(wave_line(0.86, 0.05, 0.7, rng.uniform(0, 6))), p["near"])
    u = rng.uniform(0.15, 0.35)  # a small caravan on the middle dune
    for k in range(3):
        x = u + 0.05 * k
        s.rect(x, 0.6, x + 0.03, 0.625, "#6b4630")
        s.circle(x + 0.015, 0.6, 0.015, "#6b4630", 1.0, math.pi, 2 * math.pi)
        s.rect(x + 0.002, 0.62, x + 0.006, 0.65, "#6b4630")
        s.rect(x + 0.024, 0.62, x + 0.028, 0.65, "#6b4630")
        s.rect(x + 0.028, 0.585, x + 0.036, 0.6, "#6b4630")
    return s


def scene_snow(p, rng):
    s = Scene(p["sky"])
    s.poly(below(ridge(rng, 0.5, 0.08)), p["far"])
    s.poly(below(wave_line(0.7, 0.04, 1.1, rng.uniform(0, 6))), p["shade"])
    s.poly(below(wave_line(0.78, 0.04, 0.8, rng.uniform(0, 6))), p["hill"])
    for _ in range(9):
        pine(s, rng.uniform(0.02, 0.98), rng.uniform(0.74, 0.95), rng.uniform(0.14, 0.26), p["tree"], p["flake"])
    for _ in range(45):
        s.circle(rng.random(), rng.uniform(0.02, 0.95), rng.uniform(0.006, 0.013), p["flake"], 0.9)
    return s


def scene_grassland(p, rng):
    s = Scene(p["sky"])
    for _ in range(3):
        u, v = rng.uniform(0.1, 0.9), rng.uniform(0.12, 0.3)
        for du, dv, r in ((0, 0, 0.06), (0.05, 0.015, 0.045), (-0.05, 0.015, 0.045)):
            s.circle(u + du, v + dv, r, p["cloud"])
    s.poly(below(wave_line(0.6, 0.03, 1.2, rng.uniform(0, 6))), p["far"])
    s.poly(below(wave_line(0.72, 0.04, 0.8, rng.uniform(0, 6))), p["near"])
    for k in range(rng.randint(2, 3)):
        u = 0.25 + 0.2 * k + rng.uniform(-0.04, 0.04)
        v = 0.8 + rng.uniform(-0.02, 0.03)
        s.rect(u - 0.06, v - 0.08, u + 0.06, v, p["yurt"])
        s.circle(u, v - 0.08, 0.12, p["yurt"], 1.0, math.pi, 2 * math.pi)
        s.rect(u - 0.012, v - 0.05, u + 0.012, v, p["door"])
        s.rect(u - 0.06, v - 0.08, u + 0.06, v - 0.07, p["door"])
    return s


def scene_lake(p, rng):
    s = Scene(p["sky"])
    line = peaks(rng, 0.6, 3, 0.32)
    s.poly(below(line, 0.6), p["mount"])
    s.rect(0, 0.6, 1, 1, p["lake"])
    s.poly([(u, 0.6 + (0.6 - v) * 0.6) for u, v in line] + [(1, 0.6), (0, 0.6)], p["mount"], 0.35)
    s.poly(below(wave_line(0.58, 0.01, 2, rng.uniform(0, 6)), 0.62), p["shore"])
    for k in range(5):
        u, v = rng.uniform(0.1, 0.8), 0.7 + 0.05 * k
        s.rect(u, v, u + rng.uniform(0.06, 0.16), v + 0.008, p["glint"], 0.8)
    s.poly(below(wave_line(0.92, 0.02, 1, rng.uniform(0, 6))), p["shore"])
    return s


def scene_oldtown(p, rng):
    s = Scene(p["sky"])
    s.circle(rng.uniform(0.1, 0.9), 0.18, 0.07, "#ffffff", 0.8)
    s.rect(0, 0.7, 1, 1, p["water"])
    u = -0.03
    while u < 1.0:
        w = rng.uniform(0.14, 0.22)
        top = rng.uniform(0.34, 0.46)
        s.rect(u, top, u + w, 0.7, p["wall"])
        s.poly([(u - 0.015, top + 0.02), (u + w * 0.5, top - 0.08), (u + w + 0.015, top + 0.02)], p["roof"])
        # stepped gable walls
        s.rect(u - 0.01, top - 0.06, u + 0.02, top + 0.05, p["wall"])
        s.rect(u - 0.015, top - 0.07, u + 0.025, top - 0.055, p["roof"])
        for k in range(2):
            wu = u + w * (0.25 + 0.4 * k)
            s.rect(wu, top + 0.1, wu + w * 0.14, top + 0.17, p["roof"])
        s.rect(u + w * 0.42, 0.6, u + w * 0.58, 0.7, p["roof"])
        u += w + 0.01
    cx = rng.uniform(0.35, 0.65)
    s.poly([(cx - 0.2, 0.72)] + [(cx + 0.2 * math.cos(a), 0.72 - 0.12 * math.sin(a)) for a in
                                 [math.pi * i / 20 for i in range(20, -1, -1)]]
           + [(cx + 0.14 * math.cos(a), 0.72 - 0.07 * math.sin(a)) for a in [math.pi * i / 20 for i in range(21)]],
           p["bridge"])
    s.poly([(u_, 0.72 + (0.72 - v_) * 0.5) for u_, v_ in
            [(cx - 0.2, 0.72)] + [(cx + 0.2 * math.cos(a), 0.72 - 0.12 * math.sin(a)) for a in
                                  [math.pi * i / 20 for i in range(20, -1, -1)]]], p["bridge"], 0.3)
    return s


def scene_forest(p, rng):
    s = Scene(p["sky"])
    s.poly(below(ridge(rng, 0.5, 0.06)), p["far"])
    for layer, (colour, v0, size) in enumerate(((p["far"], 0.55, 0.2), (p["mid"], 0.68, 0.28), (p["near"], 0.86, 0.38))):
        count = 12 - 3 * layer
        for k in range(count):
            pine(s, (k + rng.uniform(0.1, 0.9)) / count, v0 + rng.uniform(0, 0.04), size * rng.uniform(0.8, 1.1), colour)
        if layer == 1:
            s.poly([(0.44, 1.0), (0.5, 0.7), (0.52, 0.7), (0.62, 1.0)], p["path"])
    return s


def scene_cruise(p, rng):
    s = Scene(p["sky"])
    s.circle(rng.uniform(0.1, 0.3), 0.2, 0.06, "#ffffff", 0.8)
    s.rect(0, 0.62, 1, 1, p["sea"])
    u = rng.uniform(0.18, 0.3)
    w = 0.55
    s.poly([(u, 0.5), (u + w, 0.5), (u + w - 0.05, 0.72), (u + 0.04, 0.72)], p["hull"])
    s.rect(u + 0.02, 0.62, u + w - 0.02, 0.66, p["band"])
    for k, (du, dw) in enumerate(((0.08, 0.4), (0.12, 0.3), (0.17, 0.18))):
        top = 0.5 - 0.07 * (k + 1)
        s.rect(u + du, top, u + du + dw, top + 0.07, p["deck"])
        for c in range(int(dw / 0.03)):
            s.rect(u + du + 0.01 + c * 0.03, top + 0.025, u + du + 0.025 + c * 0.03, top + 0.045, p["band"])
    s.rect(u + 0.36, 0.2, u + 0.41, 0.29, p["funnel"])
    for k in range(4):
        v = 0.76 + 0.05 * k
        s.poly(below(wave_line(v, 0.006, 6, rng.uniform(0, 6)), v + 0.015), p["sea2"], 0.6)
    return s


def scene_canyon(p, rng):
    s = Scene(p["sky"])
    left = [(0, 0.1), (0.12, 0.16), (0.22, 0.3), (0.3, 0.55), (0.36, 0.7), (0.4, 1.0), (0, 1.0)]
    right = [(1, 0.05), (0.86, 0.12), (0.76, 0.3), (0.68, 0.5), (0.62, 0.7), (0.58, 1.0), (1, 1.0)]
    s.poly(below(ridge(rng, 0.5, 0.08), 0.75), p["cliff1"], 0.6)
    s.rect(0, 0.72, 1, 1, p["river"])
    s.poly([(u + rng.uniform(-0.02, 0.02) * (0 < u < 1), v) for u, v in left], p["cliff2"])
    s.poly([(u + rng.uniform(-0.02, 0.02) * (0 < u < 1), v) for u, v in right], p["cliff1"])
    s.poly([(0.36, 0.72), (0.64, 0.72), (0.6, 1.0), (0.4, 1.0)], p["river"])
    bu = rng.uniform(0.45, 0.5)
    s.poly([(bu - 0.05, 0.8), (bu + 0.05, 0.8), (bu + 0.035, 0.83), (bu - 0.035, 0.83)], p["boat"])
    s.rect(bu - 0.025, 0.77, bu + 0.02, 0.8, p["boat"])
    return s


def scene_fields(p, rng):
    s = Scene(p["sky"])
    s.circle(rng.uniform(0.6, 0.85), 0.18, 0.08, "#ffffff", 0.9)
    s.poly(below(ridge(rng, 0.48, 0.06)), p["far"])
    for k in range(6):
        v = 0.55 + 0.08 * k
        s.poly(below(wave_line(v, 0.025, 0.8 + 0.2 * k, rng.uniform(0, 6))), p["yellow"] if k % 2 == 0 else p["green"])
    u = rng.uniform(0.2, 0.7)
    s.rect(u, 0.5, u + 0.08, 0.58, p["house"])
    s.poly([(u - 0.01, 0.51), (u + 0.04, 0.45), (u + 0.09, 0.51)], p["roof"])
    return s


def scene_palace(p, rng):
    s = Scene(p["sky"])
    s.circle(rng.choice((0.07, 0.93)), 0.14, 0.06, "#ffffff", 0.85)
    s.rect(0, 0.78, 1, 1, p["ground"])
    s.rect(0.12, 0.7, 0.88, 0.8, p["base"])
    s.rect(0.2, 0.44, 0.8, 0.7, p["wall"])
    for k in range(5):
        u = 0.25 + 0.12 * k
        s.rect(u, 0.5, u + 0.06, 0.7, "#8e2a23")
    # double roof with upturned eaves
    s.poly([(0.1, 0.46), (0.2, 0.38), (0.8, 0.38), (0.9, 0.46), (0.84, 0.44), (0.16, 0.44)], p["roof"])
    s.rect(0.27, 0.3, 0.73, 0.38, p["wall"])
    s.poly([(0.18, 0.31), (0.3, 0.2), (0.7, 0.2), (0.82, 0.31), (0.76, 0.29), (0.24, 0.29)], p["roof"])
    s.rect(0.0, 0.62, 0.1, 0.78, p["wall"])
    s.rect(0.9, 0.62, 1.0, 0.78, p["wall"])
    s.rect(0.0, 0.6, 0.1, 0.63, p["roof"])
    s.rect(0.9, 0.6, 1.0, 0.63, p["roof"])
    return s


def scene_pagoda(p, rng):
    s = Scene(p["sky"])
    s.poly(below(ridge(rng, 0.62, 0.07), 0.8), p["hill"])
    s.rect(0, 0.78, 1, 1, p["water"])
    u = rng.uniform(0.35, 0.6)
    for k in range(6):
        w = 0.12 - 0.014 * k
        bottom = 0.72 - 0.075 * k
        s.rect(u - w * 0.4, bottom - 0.06, u + w * 0.4, bottom, p["tower"])
        s.poly([(u - w * 0.75, bottom - 0.045), (u + w * 0.75, bottom - 0.045), (u + w * 0.45, bottom - 0.075),
                (u - w * 0.45, bottom - 0.075)], p["roof"])
    s.poly([(u - 0.01, 0.27), (u, 0.2), (u + 0.01, 0.27)], p["roof"])
    for k in range(4):
        v = 0.83 + 0.04 * k
        gu = rng.uniform(0.05, 0.75)
        s.rect(gu, v, gu + rng.uniform(0.08, 0.18), v + 0.008, "#ffffff", 0.5)
    return s


SCENES = {
    "sea": scene_sea, "island": scene_island, "mountain": scene_mountain, "snowmount": scene_snowmount,
    "city": scene_city, "citynight": scene_citynight, "desert": scene_desert, "snow": scene_snow,
    "grassland": scene_grassland, "lake": scene_lake, "oldtown": scene_oldtown, "forest": scene_forest,
    "cruise": scene_cruise, "canyon": scene_canyon, "fields": scene_fields, "palace": scene_palace,
    "pagoda": scene_pagoda,
}

LOGO_COLOURS = ["#1A8FE3", "#FF6A00", "#2FA36B", "#8E5BD6", "#E0454F", "#14A3A3", "#D9A21B", "#4D6BD6"]


def logo_scene(n):
    s = Scene("#ffffff")
    colour = LOGO_COLOURS[n % len(LOGO_COLOURS)]
    s.circle(0.5, 0.5, 0.42, colour)
    mark = n % 4
    if mark == 0:    # mountain
        s.poly([(0.33, 0.66), (0.46, 0.36), (0.53, 0.5), (0.58, 0.42), (0.68, 0.66)], "#ffffff")
    elif mark == 1:  # two waves
        for v in (0.44, 0.56):
            top = [(0.36 + 0.28 * i / 24, v + 0.03 * math.sin(2 * math.pi * 1.5 * i / 24)) for i in range(25)]
            s.poly(top + [(u, w + 0.06) for u, w in reversed(top)], "#ffffff")
    elif mark == 2:  # sun
        s.circle(0.5, 0.5, 0.16, "#ffffff")
        s.circle(0.5, 0.5, 0.1, colour)
    else:            # plane
        s.poly([(0.34, 0.52), (0.66, 0.4), (0.52, 0.62), (0.49, 0.53)], "#ffffff")
    return s


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "data", "static", "pic"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    written = 0
    for kind, draw in SCENES.items():
        for n, palette in enumerate(PALETTES[kind], start=1):
            scene = draw(palette, random.Random(zlib.crc32(f"{kind}-{n}".encode())))
            for size, suffix in ((THUMB, ""), (WIDE, "-wide")):
                canvas = scene.render(*size)
                write_png(os.path.join(args.out, f"{kind}-{n}{suffix}.png"), size[0], size[1], canvas.rows())
                written += 1
    for n in range(1, len(LOGO_COLOURS) + 1):
        canvas = logo_scene(n).render(*LOGO)
        write_png(os.path.join(args.out, f"agency-{n}.png"), LOGO[0], LOGO[1], canvas.rows())
        written += 1
    print(f"{written} pictures in {os.path.normpath(args.out)}")


if __name__ == "__main__":
    main()
