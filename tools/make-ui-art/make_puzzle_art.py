#!/usr/bin/env python3
"""Draws the puzzle panel's art: the rim around the board, the tiles' soft
edge and their rose highlight, and the hint button's bulb icon, as PNG files
with sprite side files. Same kit and palette as make_ui_art.py; deterministic.

    python3 tools/make-ui-art/make_puzzle_art.py [output-folder]

Default output: assets/AutoBundles/Pictures/UI/Puzzle/
"""
import math
import os
import sys

from make_ui_art import PLUM, ROSE, ROSE_DARK, ROSE_LIGHT, WHITE, Canvas, cover, rounded_rect_sdf, vertical, write

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "..", "assets", "AutoBundles", "Pictures", "UI", "Puzzle")
BULB = (255, 226, 140)
BULB_LIGHT = (255, 246, 204)


def ring(name, s, r, width, rgb, alpha, border):
    """A rounded outline with a transparent middle (drawn sliced, centre kept empty)."""
    c = Canvas(s, s)
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, 1, 1, s - 1, s - 1, r))
           - cover(rounded_rect_sdf(x, y, 1 + width, 1 + width, s - 1 - width, s - 1 - width, max(1, r - width))),
           lambda x, y: (rgb, alpha))
    return name, c, [border] * 4


def glow_ring(name, s, r):
    """The highlight: a rose outline with a soft glow inside it."""
    c = Canvas(s, s)
    for i in range(8):
        inset = 6 + i * 2
        c.fill(lambda x, y, inset=inset: cover(rounded_rect_sdf(x, y, inset, inset, s - inset, s - inset, max(2, r - inset)))
               - cover(rounded_rect_sdf(x, y, inset + 2, inset + 2, s - inset - 2, s - inset - 2, max(2, r - inset - 2))),
               lambda x, y, i=i: (ROSE_LIGHT, 0.45 * (1 - i / 8.0)))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, 1, 1, s - 1, s - 1, r))
           - cover(rounded_rect_sdf(x, y, 9, 9, s - 9, s - 9, max(2, r - 8))),
           lambda x, y: (ROSE, 1.0))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, 3, 3, s - 3, s - 3, r - 2))
           - cover(rounded_rect_sdf(x, y, 5, 5, s - 5, s - 5, r - 4)),
           lambda x, y: (WHITE, 0.8))
    return name, c, [28] * 4


def bulb(name, s):
    """A light bulb with a little heart glint: the hint."""
    c = Canvas(s, s)
    cx, cy, r = s / 2, s * 0.40, s * 0.27
    c.fill(lambda x, y: cover(math.hypot(x - cx, y - cy) - r - 3), lambda x, y: (ROSE_DARK, 1.0))
    c.fill(lambda x, y: cover(math.hypot(x - cx, y - cy) - r), vertical(BULB_LIGHT, BULB, s * 0.7))
    # Neck and screw base.
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, cx - s * 0.15, s * 0.62, cx + s * 0.15, s * 0.82, 4)),
           lambda x, y: (ROSE_DARK, 1.0))
    for i, top in enumerate((0.64, 0.71)):
        c.fill(lambda x, y, top=top: cover(rounded_rect_sdf(x, y, cx - s * 0.12, s * top, cx + s * 0.12, s * (top + 0.05), 2)),
               lambda x, y, i=i: ((WHITE if i == 0 else ROSE_LIGHT), 1.0))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, cx - s * 0.07, s * 0.82, cx + s * 0.07, s * 0.88, 3)),
           lambda x, y: (PLUM, 1.0))
    # Highlight.
    c.fill(lambda x, y: cover(math.hypot(x - (cx - r * 0.4), y - (cy - r * 0.4)) - r * 0.22),
           lambda x, y: (WHITE, 0.85))
    return name, c, None


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
    os.makedirs(out, exist_ok=True)
    items = [
        ring("puzzle_tile_edge", 64, 10, 3, WHITE, 0.7, 14),
        ring("puzzle_rim", 64, 18, 8, ROSE_LIGHT, 1.0, 24),
        glow_ring("puzzle_select", 96, 22),
        bulb("icon_hint", 96),
    ]
    for name, canvas, border in items:
        write(out, name, canvas, border)
    print("wrote %d pictures to %s" % (len(items), out))


if __name__ == "__main__":
    main()
