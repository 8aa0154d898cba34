#!/usr/bin/env python3
"""Draws the effect pictures (tick, cross, stars, glow, hint marker, burst
ring, flash surface) in the popup kit's palette, with their sprite side
files. Standard library only and deterministic, like make_ui_art.py.

    python3 tools/make-ui-art/make_effect_art.py [output-folder]

Default output: assets/AutoBundles/Pictures/UI/Effect/
"""
import math
import os
import sys

from make_ui_art import (CREAM, PLUM, ROSE, ROSE_DARK, ROSE_LIGHT, WHITE, Canvas, cover, heart_coverage, vertical,
                         write)

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "..", "assets", "AutoBundles", "Pictures", "UI", "Effect")

MAUVE = (150, 104, 136)
MAUVE_DARK = (112, 70, 100)
GOLD = (255, 222, 150)


def seg_dist(x, y, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    L = vx * vx + vy * vy
    t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / L)) if L else 0.0
    return math.hypot(x - (ax + vx * t), y - (ay + vy * t))


def polyline_dist(x, y, points):
    return min(seg_dist(x, y, *points[i], *points[i + 1]) for i in range(len(points) - 1))


def disc(name, s, top, bottom, rim):
    """A round badge with a white rim and a soft drop shadow (the fill effects' background)."""
    c = Canvas(s, s)
    r = s / 2 - 6
    c.fill(lambda x, y: cover(math.hypot(x - s / 2, y - s / 2 - 3) - r - 2) * 0.22, lambda x, y: (PLUM, 1.0))
    c.fill(lambda x, y: cover(math.hypot(x - s / 2, y - s / 2) - r), lambda x, y: (rim, 1.0))
    c.fill(lambda x, y: cover(math.hypot(x - s / 2, y - s / 2) - (r - 6)), vertical(top, bottom, s))
    # A highlight in the upper left.
    c.fill(lambda x, y: cover(math.hypot(x - s * 0.36, y - s * 0.32) - s * 0.1) * 0.35, lambda x, y: (WHITE, 1.0))
    return name, c, None


def stroke_icon(name, s, points, width):
    c = Canvas(s, s)
    pts = [(px * s, py * s) for px, py in points]
    c.fill(lambda x, y: cover(polyline_dist(x, y, pts) - width / 2 - 3) * 0.35, lambda x, y: (PLUM, 1.0))
    c.fill(lambda x, y: cover(polyline_dist(x, y, pts) - width / 2), lambda x, y: (WHITE, 1.0))
    return name, c, None


def cross_icon(name, s, width):
    c = Canvas(s, s)
    a, b = s * 0.24, s * 0.76

    def dist(x, y):
        return min(seg_dist(x, y, a, a, b, b), seg_dist(x, y, a, b, b, a))
    c.fill(lambda x, y: cover(dist(x, y) - width / 2 - 3) * 0.35, lambda x, y: (PLUM, 1.0))
    c.fill(lambda x, y: cover(dist(x, y) - width / 2), lambda x, y: (WHITE, 1.0))
    return name, c, None


def star(name, s, rgb):
    """A four-pointed sparkle with a soft halo."""
    c = Canvas(s, s)
    h = s / 2

    def sparkle(x, y):
        u, v = abs(x - h) / h, abs(y - h) / h
        # Astroid-like arms: |u|^0.5 + |v|^0.5 <= 1.
        return 1.0 if (u ** 0.5 + v ** 0.5) <= 1.0 else 0.0
    c.fill(lambda x, y: max(0.0, 1 - math.hypot(x - h, y - h) / (h * 0.8)) ** 2 * 0.5, lambda x, y: (rgb, 1.0))
    c.fill(sparkle, lambda x, y: (WHITE, 1.0))
    return name, c, None


def glow(name, s, rgb):
    c = Canvas(s, s)
    h = s / 2
    c.fill(lambda x, y: max(0.0, 1 - math.hypot(x - h, y - h) / h) ** 1.6, lambda x, y: (rgb, 1.0))
    return name, c, None


def hint_marker(name, s):
    """The hint marker: a rose heart with a white edge inside a warm glow."""
    c = Canvas(s, s)
    h = s / 2
    c.fill(lambda x, y: max(0.0, 1 - math.hypot(x - h, y - h) / h) ** 1.4 * 0.9, lambda x, y: (GOLD, 1.0))
    c.fill(heart_coverage(h, h + s * 0.03, s * 0.27), lambda x, y: (WHITE, 1.0))
    c.fill(heart_coverage(h, h + s * 0.03, s * 0.22), vertical(ROSE_LIGHT, ROSE_DARK, s))
    c.fill(lambda x, y: cover(math.hypot(x - s * 0.4, y - s * 0.4) - s * 0.04) * 0.6, lambda x, y: (WHITE, 1.0))
    return name, c, None


def ring(name, s, rgb, width):
    c = Canvas(s, s)
    h = s / 2
    r = h - width - 2
    c.fill(lambda x, y: cover(abs(math.hypot(x - h, y - h) - r) - width / 2), lambda x, y: (rgb, 1.0))
    return name, c, None


def flat(name, s, rgb):
    c = Canvas(s, s)
    c.fill(lambda x, y: 1.0, lambda x, y: (rgb, 1.0))
    return name, c, None


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
    os.makedirs(out, exist_ok=True)
    items = [
        disc("effect_disc_rose", 160, ROSE_LIGHT, ROSE, WHITE),
        disc("effect_disc_mauve", 160, MAUVE, MAUVE_DARK, CREAM),
        stroke_icon("effect_tick", 120, [(0.24, 0.52), (0.43, 0.7), (0.78, 0.32)], 16),
        cross_icon("effect_cross", 120, 16),
        star("effect_star", 48, GOLD),
        star("effect_star_rose", 48, ROSE_LIGHT),
        glow("effect_glow", 128, WHITE),
        hint_marker("effect_hint", 112),
        ring("effect_ring", 160, WHITE, 6),
        flat("effect_white", 8, WHITE),
    ]
    for name, canvas, border in items:
        write(out, name, canvas, border)
    print("wrote %d pictures to %s" % (len(items), out))


if __name__ == "__main__":
    main()
