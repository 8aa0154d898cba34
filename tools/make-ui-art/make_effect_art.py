#!/usr/bin/env python3
"""Draws the effect pictures (tick, cross, stars, glow, hint marker, burst
ring, flash surface) in the popup kit's palette, with their sprite side
files, drawn with the cairo kit in ui_drawing.py; deterministic.

    /usr/bin/python3 tools/make-ui-art/make_effect_art.py [output-folder]

Default output: assets/AutoBundles/Pictures/UI/Effect/
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_drawing as d  # noqa: E402
from ui_drawing import CREAM, PLUM, ROSE, ROSE_DARK, ROSE_LIGHT, WHITE, Picture  # noqa: E402

DEFAULT_OUT = os.path.join(d.BUNDLES, "Pictures", "UI", "Effect")
MAUVE = (150, 104, 136)
MAUVE_DARK = (112, 70, 100)
GOLD = (255, 222, 150)


def disc(name, s, top, bottom, rim):
    """A round badge with a white rim and a soft drop shadow (the fill effects' background)."""
    pic = Picture(s, s)
    cr = pic.cr
    r = s / 2 - 6
    d.soft_shadow(pic, lambda c: d.circle_path(c, s / 2, s / 2, r - 1), alpha=0.22, blur=3, dy=3)
    d.circle_path(cr, s / 2, s / 2, r)
    d.fill(cr, rim)
    d.circle_path(cr, s / 2, s / 2, r - 6)
    d.fill(cr, d.vertical_gradient(0, s, [(0, top), (1, bottom)]))
    # A highlight in the upper left.
    d.ellipse_path(cr, s * 0.36, s * 0.32, s * 0.11, s * 0.08, -0.6)
    d.fill(cr, WHITE, 0.35)
    return name, pic, None


def stroke_icon(name, s, points, width):
    pic = Picture(s, s)
    cr = pic.cr
    for colour, w, a in ((PLUM, width + 6, 0.35), (WHITE, width, 1.0)):
        cr.move_to(points[0][0] * s, points[0][1] * s)
        for px, py in points[1:]:
            cr.line_to(px * s, py * s)
        d.stroke(cr, colour, w, a)
    return name, pic, None


def cross_icon(name, s, width):
    pic = Picture(s, s)
    cr = pic.cr
    a, b = s * 0.24, s * 0.76
    for colour, w, alpha in ((PLUM, width + 6, 0.35), (WHITE, width, 1.0)):
        cr.move_to(a, a)
        cr.line_to(b, b)
        cr.move_to(a, b)
        cr.line_to(b, a)
        d.stroke(cr, colour, w, alpha)
    return name, pic, None


def sparkle_path(cr, cx, cy, r, samples=64):
    """A four-pointed sparkle: the astroid-like curve sqrt|u| + sqrt|v| = 1."""
    for i in range(samples):
        t = i * 2 * math.pi / samples
        c, s_ = math.cos(t), math.sin(t)
        u = math.copysign(c ** 4, c)
        v = math.copysign(s_ ** 4, s_)
        x, y = cx + u * r, cy + v * r
        if i:
            cr.line_to(x, y)
        else:
            cr.move_to(x, y)
    cr.close_path()


def star(name, s, rgb):
    """A four-pointed sparkle with a soft halo."""
    pic = Picture(s, s)
    cr = pic.cr
    h = s / 2
    d.circle_path(cr, h, h, h * 0.8)
    d.fill(cr, d.radial_gradient(h, h, h * 0.8, [(0, rgb + (0.5,)), (1, rgb + (0.0,))]))
    sparkle_path(cr, h, h, h)
    d.fill(cr, WHITE)
    return name, pic, None


def glow(name, s, rgb):
    pic = Picture(s, s)
    cr = pic.cr
    h = s / 2
    d.circle_path(cr, h, h, h)
    d.fill(cr, d.radial_gradient(h, h, h, [(0, rgb + (1.0,)), (0.3, rgb + (0.55,)), (0.65, rgb + (0.18,)),
                                           (1, rgb + (0.0,))]))
    return name, pic, None


def hint_marker(name, s):
    """The hint marker: a rose heart with a white edge inside a warm glow."""
    pic = Picture(s, s)
    cr = pic.cr
    h = s / 2
    d.circle_path(cr, h, h, h)
    d.fill(cr, d.radial_gradient(h, h, h, [(0, GOLD + (0.9,)), (0.5, GOLD + (0.35,)), (1, GOLD + (0.0,))]))
    d.heart_path(cr, h, h + s * 0.02, s * 0.58)
    d.fill(cr, WHITE)
    d.heart(pic, h, h + s * 0.02, s * 0.47, d.vertical_gradient(h - s * 0.24, h + s * 0.24,
                                                                  [(0, ROSE_LIGHT), (1, ROSE_DARK)]))
    return name, pic, None


def ring(name, s, rgb, width):
    pic = Picture(s, s)
    h = s / 2
    d.circle_path(pic.cr, h, h, h - width - 2)
    d.stroke(pic.cr, rgb, width)
    return name, pic, None


def flat(name, s, rgb):
    pic = Picture(s, s)
    pic.cr.rectangle(0, 0, s, s)
    d.fill(pic.cr, rgb)
    return name, pic, None


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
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
    print("wrote %d pictures to %s" % (d.write_all(out, items), out))


if __name__ == "__main__":
    main()
