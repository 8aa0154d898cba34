#!/usr/bin/env python3
"""Draws the puzzle panel's art: the rim around the board, the tiles' soft
edge and their rose highlight, and the hint button's bulb icon, as PNG files
with sprite side files, drawn with the cairo kit in ui_drawing.py; deterministic.

    /usr/bin/python3 tools/make-ui-art/make_puzzle_art.py [output-folder]

Default output: assets/AutoBundles/Pictures/UI/Puzzle/
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_drawing as d  # noqa: E402
from ui_drawing import PLUM, ROSE, ROSE_DARK, ROSE_LIGHT, WHITE, Picture  # noqa: E402

DEFAULT_OUT = os.path.join(d.BUNDLES, "Pictures", "UI", "Puzzle")
BULB = (255, 226, 140)
BULB_LIGHT = (255, 246, 204)


def ring(name, s, r, width, rgb, alpha, border):
    """A rounded outline with a transparent middle (drawn sliced, centre kept empty)."""
    pic = Picture(s, s)
    d.rounded_rect_path(pic.cr, 1 + width / 2, 1 + width / 2, s - 1 - width / 2, s - 1 - width / 2, r - width / 2)
    d.stroke(pic.cr, rgb, width, alpha)
    return name, pic, [border] * 4


def glow_ring(name, s, r):
    """The highlight: a rose outline with a soft glow inside it."""
    pic = Picture(s, s)
    cr = pic.cr
    for i in range(8):
        inset = 7 + i * 2
        d.rounded_rect_path(cr, inset, inset, s - inset, s - inset, max(2, r - inset))
        d.stroke(cr, ROSE_LIGHT, 2, 0.45 * (1 - i / 8.0))
    d.rounded_rect_path(cr, 5, 5, s - 5, s - 5, r - 4)
    d.stroke(cr, ROSE, 8)
    d.rounded_rect_path(cr, 4, 4, s - 4, s - 4, r - 3)
    d.stroke(cr, WHITE, 2, 0.8)
    return name, pic, [28] * 4


def bulb(name, s):
    """A light bulb with a little heart glint: the hint."""
    pic = Picture(s, s)
    cr = pic.cr
    cx, cy, r = s / 2, s * 0.40, s * 0.27
    d.circle_path(cr, cx, cy, r + 3)
    d.fill(cr, ROSE_DARK)
    d.circle_path(cr, cx, cy, r)
    d.fill(cr, d.radial_gradient(cx - r * 0.3, cy - r * 0.3, r * 1.3, [(0, BULB_LIGHT), (1, BULB)]))
    d.heart_path(cr, cx, cy + r * 0.1, r * 0.7)
    d.stroke(cr, (230, 170, 80), 2)
    # Neck and screw base.
    d.rounded_rect_path(cr, cx - s * 0.15, s * 0.62, cx + s * 0.15, s * 0.82, 4)
    d.fill(cr, ROSE_DARK)
    for i, top in enumerate((0.64, 0.71)):
        d.rounded_rect_path(cr, cx - s * 0.12, s * top, cx + s * 0.12, s * (top + 0.05), 2)
        d.fill(cr, WHITE if i == 0 else ROSE_LIGHT)
    d.rounded_rect_path(cr, cx - s * 0.07, s * 0.82, cx + s * 0.07, s * 0.88, 3)
    d.fill(cr, PLUM)
    # Highlight.
    d.ellipse_path(cr, cx - r * 0.4, cy - r * 0.42, r * 0.24, r * 0.17, -0.7)
    d.fill(cr, WHITE, 0.85)
    return name, pic, None


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
    items = [
        ring("puzzle_tile_edge", 64, 10, 3, WHITE, 0.7, 14),
        ring("puzzle_rim", 64, 18, 8, ROSE_LIGHT, 1.0, 24),
        glow_ring("puzzle_select", 96, 22),
        bulb("icon_hint", 96),
    ]
    print("wrote %d pictures to %s" % (d.write_all(out, items), out))


if __name__ == "__main__":
    main()
