#!/usr/bin/env python3
"""Draws the pictures of the level screens (pre-game pages, in-game bars and
buttons, end-game ribbon) in the popup kit's style, as PNG files with their
sprite side files, drawn with the cairo kit in ui_drawing.py; deterministic.

    /usr/bin/python3 tools/make-ui-art/make_level_art.py [output-folder]

Default output: assets/AutoBundles/Pictures/UI/Level/
"""
import math
import os
import random
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_drawing as d  # noqa: E402
from ui_drawing import BLUSH, CREAM, LILAC, PLUM, ROSE, ROSE_DARK, ROSE_LIGHT, WHITE, Picture, frame  # noqa: E402

DEFAULT_OUT = os.path.join(d.BUNDLES, "Pictures", "UI", "Level")
GOLD = (250, 208, 130)
PEACH = (255, 222, 204)


def backdrop(name, w, h, top, bottom, seed):
    """A soft gradient with blurred light discs and a few small hearts."""
    pic = Picture(w, h)
    cr = pic.cr
    cr.rectangle(0, 0, w, h)
    d.fill(cr, d.vertical_gradient(0, h, [(0, top), (1, bottom)]))
    rng = random.Random(seed)  # seeded: the same lights every run
    for _ in range(14):
        cx, cy, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(w * 0.05, w * 0.16)
        a = rng.uniform(0.10, 0.22)
        d.circle_path(cr, cx, cy, r)
        d.fill(cr, d.radial_gradient(cx, cy, r, [(0, WHITE + (a,)), (0.5, WHITE + (a * 0.35,)), (1, WHITE + (0.0,))]))
    for _ in range(9):
        cx, cy, s = rng.uniform(w * 0.05, w * 0.95), rng.uniform(h * 0.05, h * 0.95), rng.uniform(w * 0.018, w * 0.035)
        # Soft edges: the picture is drawn four times larger on screen.
        d.soft_shadow(pic, lambda c, cx=cx, cy=cy, s=s: d.heart_path(c, cx, cy, s * 2), colour=ROSE_LIGHT, alpha=0.35,
                      blur=3.0, dy=0)
    return name, pic, None


def round_button(name, s, top, bottom, icon):
    pic = Picture(s, s)
    r = s / 2 - 4
    d.round_badge(pic, s / 2, s / 2, r, top, bottom, rim=WHITE, rim_width=5)
    icon(pic, s)
    # A small highlight at the upper left.
    d.ellipse_path(pic.cr, s * 0.33, s * 0.3, s * 0.08, s * 0.055, -0.7)
    d.fill(pic.cr, WHITE, 0.5)
    return name, pic, None


def gear_icon(pic, s):
    cr = pic.cr
    cx = cy = s / 2
    steps = 96
    for i in range(steps + 1):
        a = i * 2 * math.pi / steps
        # Eight rounded teeth around a ring.
        tooth = 0.5 + 0.5 * math.cos(a * 8)
        r = s * 0.24 + s * 0.06 * min(1.0, max(0.0, (tooth - 0.3) * 2.2))
        if i:
            cr.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
        else:
            cr.move_to(cx + r * math.cos(a), cy + r * math.sin(a))
    cr.close_path()
    d.circle_path(cr, cx, cy, s * 0.09)
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    d.fill(cr, d.vertical_gradient(cy - s * 0.3, cy + s * 0.3, [(0, ROSE), (1, ROSE_DARK)]))
    cr.set_fill_rule(cairo.FILL_RULE_WINDING)


def plus_icon(pic, s):
    cr = pic.cr
    d.line(cr, s / 2, s * 0.3, s / 2, s * 0.7, WHITE, s * 0.12)
    d.line(cr, s * 0.3, s / 2, s * 0.7, s / 2, WHITE, s * 0.12)


def ribbon(name, w, h):
    """A rose ribbon banner with folded tails (sliced horizontally)."""
    pic = Picture(w, h)
    cr = pic.cr
    tail = h * 0.55
    y0, y1, ym = h * 0.22, h * 0.95, h * 0.58
    notch = (y1 - ym) * 0.6
    d.polygon_path(cr, [(0, y0), (tail, y0), (tail, y1), (0, y1), (notch, ym)])
    d.polygon_path(cr, [(w, y0), (w - tail, y0), (w - tail, y1), (w, y1), (w - notch, ym)])
    d.fill(cr, d.vertical_gradient(y0, y1, [(0, ROSE), (1, ROSE_DARK)]))
    # The folds: where a tail passes behind the band it lies in the band's shadow.
    d.polygon_path(cr, [(tail * 0.6, h * 0.8), (tail, h * 0.8), (tail, y1)])
    d.polygon_path(cr, [(w - tail * 0.6, h * 0.8), (w - tail, h * 0.8), (w - tail, y1)])
    d.fill(cr, d.darker(ROSE_DARK, 0.25))
    d.rounded_rect_path(cr, tail * 0.6, 2, w - tail * 0.6, h * 0.8, h * 0.16)
    d.fill(cr, WHITE)
    d.rounded_rect_path(cr, tail * 0.6 + 4, 6, w - tail * 0.6 - 4, h * 0.8 - 4, h * 0.14)
    d.fill(cr, d.vertical_gradient(0, h * 0.8, [(0, ROSE_LIGHT), (1, ROSE)]))
    d.gloss(cr, tail * 0.6 + 12, 8, w - tail * 0.6 - 12, h * 0.38, h * 0.1, 0.3)
    return name, pic, [int(tail + 8), 8, int(tail + 8), 8]


def rosette(name, s):
    """The chapter badge: a scalloped cream disc with a rose ring."""
    pic = Picture(s, s)
    cr = pic.cr
    cx = cy = s / 2

    def scallop(dy=0.0):
        steps = 168
        for i in range(steps + 1):
            a = i * 2 * math.pi / steps
            r = s * 0.44 + s * 0.035 * math.cos(a * 14)
            x, y = cx + r * math.cos(a), cy + dy + r * math.sin(a)
            if i:
                cr.line_to(x, y)
            else:
                cr.move_to(x, y)
        cr.close_path()

    scallop(3)
    d.fill(cr, PLUM, 0.2)
    scallop()
    d.fill(cr, d.vertical_gradient(0, s, [(0, ROSE_LIGHT), (1, ROSE)]))
    d.circle_path(cr, cx, cy, s * 0.36)
    d.fill(cr, WHITE)
    d.circle_path(cr, cx, cy, s * 0.34)
    d.fill(cr, d.vertical_gradient(0, s, [(0, CREAM), (1, BLUSH)]))
    return name, pic, None


def sparkle(name, s, rgb):
    pic = Picture(s, s)
    cr = pic.cr
    steps = 64
    for i in range(steps):
        t = i * 2 * math.pi / steps
        c, sn = math.cos(t), math.sin(t)
        x = s / 2 + math.copysign(c ** 4, c) * s / 2
        y = s / 2 + math.copysign(sn ** 4, sn) * s / 2
        if i:
            cr.line_to(x, y)
        else:
            cr.move_to(x, y)
    cr.close_path()
    d.fill(cr, rgb)
    d.circle_path(cr, s / 2, s / 2, s * 0.08)
    d.fill(cr, WHITE)
    return name, pic, None


def divider(name, w, h):
    """A thin rose line with a heart in its middle."""
    pic = Picture(w, h)
    cr = pic.cr
    g = cairo.LinearGradient(0, 0, w, 0)
    for off, a in ((0, 0.0), (0.3, 1.0), (0.7, 1.0), (1, 0.0)):
        g.add_color_stop_rgba(off, *d.rgba(ROSE_LIGHT, a))
    cr.rectangle(0, h / 2 - 1.5, w, 3)
    cr.set_source(g)
    cr.fill()
    d.circle_path(cr, w / 2, h / 2, h * 0.5)
    d.fill(cr, CREAM)
    d.heart(pic, w / 2, h / 2 + 1, h * 0.68, ROSE, highlight=False)
    return name, pic, None


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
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
    print("wrote %d pictures to %s" % (d.write_all(out, items), out))


if __name__ == "__main__":
    main()
