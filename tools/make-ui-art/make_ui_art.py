#!/usr/bin/env python3
"""Draws the popup art kit (frames, buttons, switches, digits, hearts) as PNG
files with their sprite side files. Python standard library only; the output
is deterministic, so rerunning it rewrites identical files.

    python3 tools/make-ui-art/make_ui_art.py [output-folder]

Default output: assets/AutoBundles/Pictures/UI/Popup/
"""
import json
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "..", "assets", "AutoBundles", "Pictures", "UI", "Popup")

# The soft romance palette.
ROSE = (240, 120, 150)
ROSE_DARK = (214, 86, 122)
ROSE_LIGHT = (255, 196, 210)
CREAM = (255, 248, 246)
BLUSH = (255, 232, 238)
LILAC = (236, 226, 250)
PLUM = (120, 72, 104)
GREY = (196, 190, 196)
GREY_DARK = (150, 142, 150)
WHITE = (255, 255, 255)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]  # straight RGBA floats 0..1

    def blend(self, x, y, rgb, a):
        if a <= 0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        p = self.px[y * self.w + x]
        sr, sg, sb = (c / 255.0 for c in rgb)
        da = p[3]
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        p[0] = (sr * a + p[0] * da * (1 - a)) / oa
        p[1] = (sg * a + p[1] * da * (1 - a)) / oa
        p[2] = (sb * a + p[2] * da * (1 - a)) / oa
        p[3] = oa

    def fill(self, coverage, colour):
        """coverage(x, y) -> 0..1 for the pixel centre; colour(x, y) -> (rgb, alpha)."""
        for y in range(self.h):
            for x in range(self.w):
                c = coverage(x + 0.5, y + 0.5)
                if c > 0:
                    rgb, a = colour(x + 0.5, y + 0.5)
                    self.blend(x, y, rgb, a * c)

    def png(self, path):
        rows = bytearray()
        for y in range(self.h):
            rows.append(0)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                rows.extend(int(round(max(0.0, min(1.0, v)) * 255)) for v in p)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        out += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(out)


def rounded_rect_sdf(x, y, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def cover(d):
    return max(0.0, min(1.0, 0.5 - d))


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def vertical(top, bottom, h):
    return lambda x, y: (lerp(top, bottom, y / h), 1.0)


def frame(name, w, h, r, fill_top, fill_bottom, edge, edge_width, shadow=0, border=None):
    c = Canvas(w, h)
    inset = shadow
    if shadow:
        c.fill(lambda x, y: cover(rounded_rect_sdf(x, y - shadow * 0.6, inset, inset, w - inset, h - inset, r) - shadow * 0.5)
               * 0.18, lambda x, y: (PLUM, 1.0))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, inset, inset, w - inset, h - inset, r)),
           lambda x, y: (edge, 1.0))
    ew = edge_width
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, inset + ew, inset + ew, w - inset - ew, h - inset - ew, r - ew)),
           vertical(fill_top, fill_bottom, h))
    b = border if border is not None else r + inset + 2
    b = min(b, (w - 2) // 2, (h - 2) // 2)  # a sliced frame keeps a centre
    return name, c, [b, b, b, b]


def heart_coverage(cx, cy, size):
    def f(x, y):
        # Sampled 4x4 for soft edges; heart curve (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0.
        hits = 0
        for sy in range(4):
            for sx in range(4):
                u = ((x - 0.5 + (sx + 0.5) / 4) - cx) / size
                v = -((y - 0.5 + (sy + 0.5) / 4) - cy) / size
                if (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0:
                    hits += 1
        return hits / 16.0
    return f


def heart(name, s, rgb):
    c = Canvas(s, s)
    c.fill(heart_coverage(s / 2, s / 2 + s * 0.04, s * 0.36), lambda x, y: (rgb, 1.0))
    c.fill(lambda x, y: cover(math.hypot(x - s * 0.36, y - s * 0.36) - s * 0.07) * 0.55, lambda x, y: (WHITE, 1.0))
    return name, c, None


def close_button(name, s):
    c = Canvas(s, s)
    r = s / 2 - 2
    c.fill(lambda x, y: cover(math.hypot(x - s / 2, y - s / 2) - r), lambda x, y: (WHITE, 1.0))
    c.fill(lambda x, y: cover(math.hypot(x - s / 2, y - s / 2) - (r - 4)), vertical(ROSE_LIGHT, ROSE, s))

    def cross(x, y):
        u, v = x - s / 2, y - s / 2
        d1 = abs(u - v) / math.sqrt(2)
        d2 = abs(u + v) / math.sqrt(2)
        inside = max(abs(u), abs(v)) < s * 0.2 + 2
        return cover(min(d1, d2) - s * 0.05) if inside else 0.0
    c.fill(cross, lambda x, y: (WHITE, 1.0))
    return name, c, None


def switch(name, w, h, on):
    c = Canvas(w, h)
    r = h / 2 - 2
    track_top, track_bottom = (ROSE_LIGHT, ROSE) if on else (GREY, GREY_DARK)
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, 2, 2, w - 2, h - 2, r)), vertical(track_top, track_bottom, h))
    kx = w - h / 2 if on else h / 2
    c.fill(lambda x, y: cover(math.hypot(x - kx, y - h / 2 - 1.5) - (r - 3)) * 0.25, lambda x, y: (PLUM, 1.0))
    c.fill(lambda x, y: cover(math.hypot(x - kx, y - h / 2) - (r - 4)), lambda x, y: (WHITE, 1.0))
    if on:
        c.fill(heart_coverage(kx, h / 2 + 1, r * 0.42), lambda x, y: (ROSE, 1.0))
    return name, c, None


# Seven-segment digits with rounded segments: a, b, c, d, e, f, g.
SEGMENTS = {0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg",
            9: "abcdfg"}


def digit(name, n, w=40, h=64):
    c = Canvas(w, h)
    t = 7.0  # stroke
    m = 6.0
    x0, x1 = m, w - m
    y0, ym, y1 = m, h / 2, h - m
    segs = {"a": (x0, y0, x1, y0), "g": (x0, ym, x1, ym), "d": (x0, y1, x1, y1), "f": (x0, y0, x0, ym),
            "b": (x1, y0, x1, ym), "e": (x0, ym, x0, y1), "c": (x1, ym, x1, y1)}

    def seg_dist(x, y, s):
        ax, ay, bx, by = s
        vx, vy = bx - ax, by - ay
        L = vx * vx + vy * vy
        t_ = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / L)) if L else 0.0
        return math.hypot(x - (ax + vx * t_), y - (ay + vy * t_))

    if n == 1:  # the one stands in the middle of its cell
        mid = w / 2
        segs["b"] = (mid, y0, mid, ym)
        segs["c"] = (mid, ym, mid, y1)

    def dist(x, y):
        return min(seg_dist(x, y, segs[k]) for k in SEGMENTS[n])
    c.fill(lambda x, y: cover(dist(x, y) - t / 2 - 2.5), lambda x, y: (WHITE, 1.0))
    c.fill(lambda x, y: cover(dist(x, y) - t / 2), vertical(ROSE, ROSE_DARK, h))
    return name, c, None


def write(out, name, canvas, border):
    path = os.path.join(out, name + ".png")
    canvas.png(path)
    frame_record = {"name": name, "x": 0, "y": 0, "w": canvas.w, "h": canvas.h}
    if border:
        frame_record["border"] = border
    with open(path + ".atlas", "w", encoding="utf-8") as f:
        json.dump({"pixelsPerUnit": 100, "frames": [frame_record]}, f, indent=1)
        f.write("\n")


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
    os.makedirs(out, exist_ok=True)
    items = [
        frame("popup_panel", 128, 128, 36, CREAM, BLUSH, ROSE_LIGHT, 5, shadow=6, border=48),
        frame("popup_inner", 64, 64, 18, WHITE, LILAC, (232, 214, 244), 2, border=22),
        frame("popup_title", 96, 64, 30, ROSE_LIGHT, ROSE, WHITE, 3, border=32),
        frame("toast_bg", 64, 64, 28, (92, 56, 80), (70, 40, 62), (160, 110, 140), 2, border=30),
        frame("btn_rose", 96, 72, 34, ROSE_LIGHT, ROSE, WHITE, 3, shadow=3, border=38),
        frame("btn_lilac", 96, 72, 34, WHITE, LILAC, (210, 190, 232), 3, shadow=3, border=38),
        close_button("btn_close", 72),
        switch("switch_on", 120, 60, True),
        switch("switch_off", 120, 60, False),
        heart("heart", 64, ROSE),
        heart("heart_light", 64, ROSE_LIGHT),
    ]
    items += [digit("num_%d" % n, n) for n in range(10)]
    for name, canvas, border in items:
        write(out, name, canvas, border)
    print("wrote %d pictures to %s" % (len(items), out))


if __name__ == "__main__":
    main()
