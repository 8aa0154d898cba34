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


# ---- album pieces


def seg_distance(x, y, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    L = vx * vx + vy * vy
    t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / L)) if L else 0.0
    return math.hypot(x - (ax + vx * t), y - (ay + vy * t))


def photo_frame(name, s=96):
    """A white instant-photo frame with a soft shadow (sliced; the picture sits inside the border)."""
    c = Canvas(s, s)
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y - 2, 4, 5, s - 4, s - 2, 10) - 2) * 0.22, lambda x, y: (PLUM, 1.0))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, 3, 3, s - 3, s - 5, 9)), vertical(WHITE, (250, 244, 246), s))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, 15, 15, s - 15, s - 17, 4)) * 0.5, lambda x, y: (LILAC, 1.0))
    return name, c, [20, 20, 20, 20]


def photo_empty(name, s=128):
    """An empty slot: a blush card with a dashed rose outline and a pale heart."""
    c = Canvas(s, s)
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, 2, 2, s - 2, s - 2, 14)), vertical(CREAM, BLUSH, s))

    def dashes(x, y):
        d = abs(rounded_rect_sdf(x, y, 10, 10, s - 10, s - 10, 10))
        if d > 2.5:
            return 0.0
        along = (math.atan2(y - s / 2, x - s / 2) + math.pi) / (2 * math.pi) * 28
        return cover(d - 1.5) if (along % 1.0) < 0.55 else 0.0
    c.fill(dashes, lambda x, y: (ROSE_LIGHT, 1.0))
    c.fill(heart_coverage(s / 2, s / 2 + 3, s * 0.2), lambda x, y: (ROSE_LIGHT, 0.9))
    return name, c, None


def padlock(c, cx, cy, size, body_top, body_bottom):
    w, h = size * 0.62, size * 0.46
    x0, y0 = cx - w / 2, cy - h * 0.15
    # Shackle: a thick arc above the body.
    r = size * 0.2
    c.fill(lambda x, y: cover(abs(math.hypot(x - cx, y - y0) - r) - size * 0.055) if y <= y0 + 2 else
           (cover(abs(abs(x - cx) - r) - size * 0.055) if y < y0 + h * 0.5 else 0.0),
           lambda x, y: (GREY_DARK, 1.0))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, x0, y0, x0 + w, y0 + h, size * 0.08)),
           vertical(body_top, body_bottom, size))
    c.fill(heart_coverage(cx, y0 + h * 0.5, size * 0.09), lambda x, y: (WHITE, 1.0))


def lock_badge(name, s=128):
    """A round blush badge with a rose padlock: the mark of a locked slot."""
    c = Canvas(s, s)
    c.fill(lambda x, y: cover(math.hypot(x - s / 2, y - s / 2 - 2) - (s / 2 - 4)) * 0.2, lambda x, y: (PLUM, 1.0))
    c.fill(lambda x, y: cover(math.hypot(x - s / 2, y - s / 2) - (s / 2 - 5)), vertical(WHITE, BLUSH, s))
    c.fill(lambda x, y: cover(abs(math.hypot(x - s / 2, y - s / 2) - (s / 2 - 8)) - 1.5), lambda x, y: (ROSE_LIGHT, 1.0))
    padlock(c, s / 2, s / 2 - 2, s * 0.72, ROSE_LIGHT, ROSE)
    return name, c, None


def round_icon(name, s, glyph, top=ROSE_LIGHT, bottom=ROSE):
    """A round button with a white glyph drawn from line segments [(ax, ay, bx, by), ...] in 0..1 units."""
    c = Canvas(s, s)
    r = s / 2 - 3
    c.fill(lambda x, y: cover(math.hypot(x - s / 2, y - s / 2 - 2) - r) * 0.22, lambda x, y: (PLUM, 1.0))
    c.fill(lambda x, y: cover(math.hypot(x - s / 2, y - s / 2) - r), lambda x, y: (WHITE, 1.0))
    c.fill(lambda x, y: cover(math.hypot(x - s / 2, y - s / 2) - (r - 4)), vertical(top, bottom, s))
    segs = [(ax * s, ay * s, bx * s, by * s) for ax, ay, bx, by in glyph]
    width = s * 0.045
    c.fill(lambda x, y: cover(min(seg_distance(x, y, *g) for g in segs) - width), lambda x, y: (WHITE, 1.0))
    return name, c, None


TRASH = [(0.30, 0.34, 0.70, 0.34), (0.43, 0.27, 0.57, 0.27), (0.43, 0.27, 0.43, 0.34), (0.57, 0.27, 0.57, 0.34),
         (0.35, 0.40, 0.38, 0.72), (0.65, 0.40, 0.62, 0.72), (0.38, 0.72, 0.62, 0.72),
         (0.46, 0.45, 0.46, 0.64), (0.54, 0.45, 0.54, 0.64)]
DOWNLOAD = [(0.50, 0.26, 0.50, 0.58), (0.37, 0.46, 0.50, 0.59), (0.63, 0.46, 0.50, 0.59),
            (0.30, 0.60, 0.30, 0.71), (0.70, 0.60, 0.70, 0.71), (0.30, 0.71, 0.70, 0.71)]
BACK = [(0.40, 0.50, 0.64, 0.50), (0.40, 0.50, 0.52, 0.37), (0.40, 0.50, 0.52, 0.63)]


def album_book(name, w=200, h=240):
    """A closed photo album: a padded lilac cover with a rose spine, a ribbon and a heart label."""
    c = Canvas(w, h)
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y - 4, 10, 12, w - 6, h - 4, 18) - 3) * 0.2, lambda x, y: (PLUM, 1.0))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, 16, 8, w - 8, h - 10, 16)), vertical((250, 244, 255), LILAC, h))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, 8, 8, 40, h - 10, 12)), vertical(ROSE_LIGHT, ROSE, h))
    c.fill(lambda x, y: cover(abs(x - 24) - 1.2) * 0.5 if 16 < y < h - 18 else 0.0, lambda x, y: (WHITE, 1.0))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, w * 0.38, h * 0.34, w - 30, h * 0.62, 10)), lambda x, y: (WHITE, 0.92))
    c.fill(heart_coverage(w * 0.38 + (w - 30 - w * 0.38) / 2, h * 0.48, h * 0.07), lambda x, y: (ROSE, 1.0))
    c.fill(lambda x, y: cover(abs(y - h * 0.8) - 5) if x > 40 else 0.0, lambda x, y: (ROSE_LIGHT, 0.9))
    return name, c, None


def album_items():
    return [photo_frame("photo_frame"), photo_empty("photo_empty"), lock_badge("lock_badge"),
            round_icon("icon_delete", 112, TRASH, (255, 214, 222), ROSE_DARK), round_icon("icon_export", 112, DOWNLOAD),
            round_icon("btn_back", 96, BACK, WHITE, LILAC), album_book("album_book")]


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
    items += album_items()
    for name, canvas, border in items:
        write(out, name, canvas, border)
    print("wrote %d pictures to %s" % (len(items), out))


if __name__ == "__main__":
    main()
