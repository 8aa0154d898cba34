#!/usr/bin/env python3
"""Draws the pictures of the level screens (pre-game pages, in-game bars and
buttons, end-game ribbon) in the popup kit's style, as PNG files with their
sprite side files. Python standard library only; deterministic.

    python3 tools/make-ui-art/make_level_art.py [output-folder]

Default output: assets/AutoBundles/Pictures/UI/Level/
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ui_art import (BLUSH, CREAM, LILAC, PLUM, ROSE, ROSE_DARK, ROSE_LIGHT, WHITE, Canvas, cover,  # noqa: E402
                         frame, heart_coverage, lerp, rounded_rect_sdf, vertical, write)

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "..", "assets", "AutoBundles", "Pictures", "UI", "Level")
GOLD = (250, 208, 130)
PEACH = (255, 222, 204)


def backdrop(name, w, h, top, bottom, seed):
    """A soft gradient with blurred light discs and a few small hearts."""
    c = Canvas(w, h)
    c.fill(lambda x, y: 1.0, vertical(top, bottom, h))
    rng = random.Random(seed)
    for _ in range(14):
        cx, cy, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(w * 0.05, w * 0.16)
        a = rng.uniform(0.10, 0.22)
        c.fill(lambda x, y, cx=cx, cy=cy, r=r, a=a: max(0.0, 1 - math.hypot(x - cx, y - cy) / r) ** 1.5 * a,
               lambda x, y: (WHITE, 1.0))
    for _ in range(9):
        cx, cy, s = rng.uniform(w * 0.05, w * 0.95), rng.uniform(h * 0.05, h * 0.95), rng.uniform(w * 0.018, w * 0.035)
        c.fill(lambda x, y, f=heart_coverage(cx, cy, s): f(x, y) * 0.35, lambda x, y: (ROSE_LIGHT, 1.0))
    return name, c, None


def round_button(name, s, top, bottom, icon):
    c = Canvas(s, s)
    r = s / 2 - 4
    c.fill(lambda x, y: cover(math.hypot(x - s / 2, y - s / 2 - 2) - r) * 0.22, lambda x, y: (PLUM, 1.0))
    c.fill(lambda x, y: cover(math.hypot(x - s / 2, y - s / 2) - r), lambda x, y: (WHITE, 1.0))
    c.fill(lambda x, y: cover(math.hypot(x - s / 2, y - s / 2) - (r - 5)), vertical(top, bottom, s))
    icon(c, s)
    # A small highlight at the upper left.
    c.fill(lambda x, y: cover(math.hypot(x - s * 0.33, y - s * 0.3) - s * 0.07) * 0.5, lambda x, y: (WHITE, 1.0))
    return name, c, None


def gear_icon(c, s):
    cx = cy = s / 2

    def gear(x, y):
        u, v = x - cx, y - cy
        d = math.hypot(u, v)
        ang = math.atan2(v, u)
        # Eight rounded teeth around a ring with a hole.
        tooth = 0.5 + 0.5 * math.cos(ang * 8)
        outer = s * 0.24 + s * 0.06 * min(1.0, max(0.0, (tooth - 0.3) * 2.2))
        return cover(d - outer) * (1 - cover(d - s * 0.09))
    c.fill(gear, lambda x, y: (ROSE_DARK, 1.0))


def plus_icon(c, s):
    def plus(x, y):
        u, v = abs(x - s / 2), abs(y - s / 2)
        bar = min(max(u - s * 0.06, v - s * 0.22), max(u - s * 0.22, v - s * 0.06))
        return cover(bar)
    c.fill(plus, lambda x, y: (WHITE, 1.0))


def ribbon(name, w, h):
    """A rose ribbon banner with folded tails (sliced horizontally)."""
    c = Canvas(w, h)
    tail = h * 0.55

    def tails(x, y):
        if y < h * 0.22 or y > h * 0.95:
            return 0.0
        if x < tail:
            notch = abs(y - h * 0.58) * 0.6
            return 1.0 if x > notch else 0.0
        if x > w - tail:
            notch = abs(y - h * 0.58) * 0.6
            return 1.0 if (w - x) > notch else 0.0
        return 0.0
    c.fill(tails, lambda x, y: (ROSE_DARK, 1.0))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, tail * 0.6, 2, w - tail * 0.6, h * 0.8, h * 0.16)),
           lambda x, y: (WHITE, 1.0))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, tail * 0.6 + 4, 6, w - tail * 0.6 - 4, h * 0.8 - 4, h * 0.14)),
           vertical(ROSE_LIGHT, ROSE, h * 0.8))
    return name, c, [int(tail + 8), 8, int(tail + 8), 8]


def rosette(name, s):
    """The chapter badge: a scalloped cream disc with a rose ring."""
    c = Canvas(s, s)
    cx = cy = s / 2

    def scallop(x, y):
        u, v = x - cx, y - cy
        ang = math.atan2(v, u)
        r = s * 0.44 + s * 0.035 * math.cos(ang * 14)
        return cover(math.hypot(u, v) - r)
    c.fill(lambda x, y: scallop(x, y - 3) * 0.2, lambda x, y: (PLUM, 1.0))
    c.fill(scallop, vertical(ROSE_LIGHT, ROSE, s))
    c.fill(lambda x, y: cover(math.hypot(x - cx, y - cy) - s * 0.36), lambda x, y: (WHITE, 1.0))
    c.fill(lambda x, y: cover(math.hypot(x - cx, y - cy) - s * 0.34), vertical(CREAM, BLUSH, s))
    return name, c, None


def sparkle(name, s, rgb):
    c = Canvas(s, s)

    def star(x, y):
        u, v = abs(x - s / 2) / (s / 2), abs(y - s / 2) / (s / 2)
        # Four-point star: |u|^0.5 + |v|^0.5 <= 1.
        return cover((math.sqrt(u) + math.sqrt(v) - 1) * s * 0.25)
    c.fill(star, lambda x, y: (rgb, 1.0))
    c.fill(lambda x, y: cover(math.hypot(x - s / 2, y - s / 2) - s * 0.08), lambda x, y: (WHITE, 1.0))
    return name, c, None


def divider(name, w, h):
    """A thin rose line with a heart in its middle."""
    c = Canvas(w, h)
    c.fill(lambda x, y: cover(abs(y - h / 2) - 1.5) * min(1.0, min(x, w - x) / (w * 0.3)),
           lambda x, y: (ROSE_LIGHT, 1.0))
    c.fill(lambda x, y: cover(math.hypot(x - w / 2, y - h / 2) - h * 0.5) * 1.0, lambda x, y: (CREAM, 1.0))
    c.fill(heart_coverage(w / 2, h / 2 + 1, h * 0.32), lambda x, y: (ROSE, 1.0))
    return name, c, None


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
    os.makedirs(out, exist_ok=True)
    items = [
        backdrop("level_bg", 270, 480, BLUSH, PEACH, 7),
        backdrop("pregame_bg", 270, 480, LILAC, BLUSH, 11),
        backdrop("endgame_bg", 270, 480, (255, 240, 226), BLUSH, 19),
        frame("title_bar", 128, 96, 40, CREAM, BLUSH, ROSE_LIGHT, 4, shadow=5, border=46),
        frame("content_bar", 96, 64, 30, (255, 255, 255), CREAM, ROSE_LIGHT, 3, border=31),
        frame("page_paper", 128, 128, 40, WHITE, CREAM, ROSE_LIGHT, 5, shadow=7, border=52),
        round_button("btn_setting", 128, CREAM, BLUSH, gear_icon),
        round_button("btn_add_strength", 96, ROSE_LIGHT, ROSE, plus_icon),
        ribbon("ribbon", 256, 96),
        rosette("chapter_badge", 192),
        sparkle("sparkle_gold", 48, GOLD),
        sparkle("sparkle_rose", 48, ROSE),
        divider("divider", 480, 32),
    ]
    for name, canvas, border in items:
        write(out, name, canvas, border)
    print("wrote %d pictures to %s" % (len(items), out))


if __name__ == "__main__":
    main()
