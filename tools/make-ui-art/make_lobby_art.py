#!/usr/bin/env python3
"""Draws the lobby's art (background, level card, lock cover with padlock,
cost badge, start and arrow buttons, resource and top-row icons) with the
cairo kit in ui_drawing.py. Deterministic; rerunning rewrites identical files.

    /usr/bin/python3 tools/make-ui-art/make_lobby_art.py [output-folder]

Default output: assets/AutoBundles/Pictures/UI/Lobby/
"""
import math
import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_drawing as d  # noqa: E402
from ui_drawing import (BLUSH, GREY, GREY_DARK, LILAC, PLUM, ROSE, ROSE_DARK, ROSE_LIGHT, WHITE, Picture,  # noqa: E402
                        frame)

DEFAULT_OUT = os.path.join(d.BUNDLES, "Pictures", "UI", "Lobby")
GOLD = (246, 192, 96)
GOLD_DARK = (214, 150, 60)


def bokeh(cr, cx, cy, r, colour, alpha):
    """A soft out-of-focus light: brighter rim, lighter middle."""
    d.circle_path(cr, cx, cy, r)
    d.fill(cr, d.radial_gradient(cx, cy, r, [(0, colour + (alpha * 0.6,)), (0.85, colour + (alpha,)),
                                              (1, colour + (alpha * 0.4,))]))


def background(w=270, h=480):
    """Warm afternoon light: blush sky into cream, soft bokeh and a few hearts."""
    pic = Picture(w, h)
    cr = pic.cr
    cr.rectangle(0, 0, w, h)
    d.fill(cr, d.vertical_gradient(0, h, [(0, (255, 226, 232)), (0.6, (255, 238, 230)), (1, (255, 248, 240))]))
    d.circle_path(cr, w * 0.82, h * 0.08, w * 0.7)
    d.fill(cr, d.radial_gradient(w * 0.82, h * 0.08, w * 0.7, [(0, WHITE + (0.55,)), (1, WHITE + (0.0,))]))
    for cx, cy, r, colour, a in ((40, 70, 26, ROSE_LIGHT, 0.35), (220, 150, 34, LILAC, 0.45), (70, 300, 40, ROSE_LIGHT, 0.25),
                                 (230, 380, 28, LILAC, 0.4), (140, 440, 22, ROSE_LIGHT, 0.3), (20, 200, 14, WHITE, 0.6),
                                 (250, 260, 12, WHITE, 0.6)):
        bokeh(cr, cx, cy, r, colour, a)
    for cx, cy, s, a in ((200, 60, 20, 0.35), (30, 400, 16, 0.3), (248, 330, 14, 0.35), (110, 30, 12, 0.3)):
        # Soft edges: the picture is drawn four times larger on screen.
        d.soft_shadow(pic, lambda c, cx=cx, cy=cy, s=s: d.heart_path(c, cx, cy, s * 0.9), colour=ROSE, alpha=a * 1.2,
                      blur=4.0, dy=0)
    # A soft floor band where the buttons stand.
    cr.rectangle(0, h * 0.78, w, h * 0.22)
    d.fill(cr, d.vertical_gradient(h * 0.78, h, [(0, ROSE_LIGHT + (0.0,)), (1, ROSE_LIGHT + (0.35,))]))
    # Drawn sliced, so the screen-sized picture is nine moderate quads rather
    # than one huge one (the software renderer smears very large textured triangles).
    return "lobby_bg", pic, [w // 3, h // 3, w // 3, h // 3]


def padlock(s=160):
    pic = Picture(s, s)
    cr = pic.cr
    x0, y0, x1, y1 = s * 0.2, s * 0.44, s * 0.8, s * 0.9
    cx, cy, r = s / 2, s * 0.44, s * 0.2
    cr.move_to(cx - r, cy + s * 0.05)
    cr.arc(cx, cy, r, math.pi, 2 * math.pi)
    cr.line_to(cx + r, cy + s * 0.05)
    d.stroke(cr, GREY_DARK, s * 0.11)
    cr.arc(cx, cy, r, math.pi * 1.1, math.pi * 1.4)
    d.stroke(cr, WHITE, s * 0.025, 0.5)
    d.soft_shadow(pic, lambda c: d.rounded_rect_path(c, x0, y0, x1, y1, s * 0.1), alpha=0.25, blur=3, dy=3)
    d.rounded_rect_path(cr, x0, y0, x1, y1, s * 0.1)
    d.fill(cr, d.vertical_gradient(0, s, [(0, (236, 226, 236)), (1, (176, 166, 178))]), preserve=True)
    d.stroke(cr, (150, 140, 152), 2)
    d.rounded_rect_path(cr, x0 + 6, y0 + 6, x1 - 6, y0 + 16, 5)
    d.fill(cr, WHITE, 0.6)
    # Keyhole: a circle and a stem.
    d.circle_path(cr, s / 2, s * 0.63, s * 0.06)
    d.fill(cr, PLUM)
    d.rounded_rect_path(cr, s * 0.47, s * 0.63, s * 0.53, s * 0.78, 2)
    d.fill(cr, PLUM)
    return "lobby_padlock", pic, None


def arrow(name, s, left):
    pic = Picture(s, s)
    cr = pic.cr
    r = s / 2 - 4
    d.round_badge(pic, s / 2, s / 2, r, ROSE_LIGHT, ROSE, rim=WHITE, rim_width=5)
    d.gloss(cr, s * 0.28, s * 0.14, s * 0.72, s * 0.42, s * 0.14, 0.3)
    k = 1 if left else -1
    tip, back = s / 2 - k * s * 0.14, s / 2 + k * s * 0.08
    cr.move_to(back, s * 0.3)
    cr.line_to(tip, s / 2)
    cr.line_to(back, s * 0.7)
    d.stroke(cr, WHITE, s * 0.1)
    return name, pic, None


def bolt_heart_icon(s=128):
    """Strength: a rose heart with a white lightning bolt."""
    pic = Picture(s, s)
    cr = pic.cr
    d.heart_path(cr, s / 2, s / 2 + 4, s * 0.84)
    d.fill(cr, ROSE_DARK)
    d.heart_path(cr, s / 2, s / 2 + 1, s * 0.77)
    d.fill(cr, d.vertical_gradient(0, s, [(0, (255, 150, 176)), (1, ROSE)]))
    d.polygon_path(cr, [(s * 0.56, s * 0.24), (s * 0.36, s * 0.56), (s * 0.5, s * 0.56), (s * 0.42, s * 0.82),
                        (s * 0.66, s * 0.46), (s * 0.52, s * 0.46)])
    d.fill(cr, WHITE, preserve=True)
    d.stroke(cr, WHITE, 2)
    d.ellipse_path(cr, s * 0.3, s * 0.32, s * 0.07, s * 0.045, -0.7)
    d.fill(cr, WHITE, 0.6)
    return "icon_strength", pic, None


def bulb_icon(s=128):
    """Hint points: a glowing light bulb."""
    pic = Picture(s, s)
    cr = pic.cr
    d.circle_path(cr, s / 2, s * 0.42, s * 0.4)
    d.fill(cr, d.radial_gradient(s / 2, s * 0.42, s * 0.4, [(0, GOLD + (0.45,)), (1, GOLD + (0.0,))]))
    d.circle_path(cr, s / 2, s * 0.42, s * 0.27)
    d.fill(cr, GOLD_DARK)
    d.circle_path(cr, s / 2, s * 0.42, s * 0.24)
    d.fill(cr, d.radial_gradient(s * 0.44, s * 0.34, s * 0.3, [(0, (255, 248, 210)), (0.5, (255, 232, 150)), (1, GOLD)]))
    # The filament: a small heart line.
    cr.move_to(s * 0.43, s * 0.6)
    cr.line_to(s * 0.43, s * 0.48)
    cr.move_to(s * 0.57, s * 0.6)
    cr.line_to(s * 0.57, s * 0.48)
    d.stroke(cr, GOLD_DARK, 2.5, 0.7)
    d.heart_path(cr, s / 2, s * 0.44, s * 0.16)
    d.stroke(cr, GOLD_DARK, 2.5, 0.8)
    d.rounded_rect_path(cr, s * 0.37, s * 0.6, s * 0.63, s * 0.72, 4)
    d.fill(cr, GOLD)
    d.rounded_rect_path(cr, s * 0.38, s * 0.7, s * 0.62, s * 0.86, 6)
    d.fill(cr, d.vertical_gradient(s * 0.7, s * 0.86, [(0, (200, 196, 210)), (1, (140, 134, 150))]))
    for yy in (0.75, 0.81):
        d.line(cr, s * 0.4, s * yy, s * 0.6, s * yy, WHITE, 2.4)
    d.ellipse_path(cr, s * 0.41, s * 0.33, s * 0.06, s * 0.04, -0.7)
    d.fill(cr, WHITE, 0.85)
    return "icon_iq", pic, None


def round_button(name, s, glyph):
    """A cream round button with a rose edge and a drawn glyph."""
    pic = Picture(s, s)
    r = s / 2 - 4
    d.round_badge(pic, s / 2, s / 2, r, WHITE, BLUSH, rim=ROSE_LIGHT, rim_width=4)
    glyph(pic, s)
    return name, pic, None


def gear(pic, s):
    cr = pic.cr
    cx, cy = s / 2, s / 2
    teeth = 8
    for i in range(teeth * 4):
        a = i * math.pi / (teeth * 2)
        r = s * 0.32 if (i % 4) in (0, 1) else s * 0.25
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if i:
            cr.line_to(x, y)
        else:
            cr.move_to(x, y)
    cr.close_path()
    d.circle_path(cr, cx, cy, s * 0.1)
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)  # the hole stays open
    d.fill(cr, d.vertical_gradient(s * 0.2, s * 0.8, [(0, (246, 140, 168)), (1, ROSE_DARK)]), preserve=True)
    cr.set_fill_rule(cairo.FILL_RULE_WINDING)
    d.stroke(cr, ROSE_DARK, 2)


def calendar(pic, s):
    cr = pic.cr
    x0, y0, x1, y1 = s * 0.24, s * 0.28, s * 0.76, s * 0.76
    d.rounded_rect_path(cr, x0, y0, x1, y1, 8)
    d.fill(cr, WHITE)
    cr.save()
    d.rounded_rect_path(cr, x0, y0, x1, y1, 8)
    cr.clip()
    cr.rectangle(x0, y0, x1 - x0, s * 0.42 - y0)
    d.fill(cr, d.vertical_gradient(y0, s * 0.42, [(0, ROSE_LIGHT), (1, ROSE)]))
    cr.restore()
    d.rounded_rect_path(cr, x0, y0, x1, y1, 8)
    d.stroke(cr, ROSE_DARK, 3)
    for xx in (0.36, 0.64):
        d.rounded_rect_path(cr, s * xx - 3, s * 0.2, s * xx + 3, s * 0.34, 3)
        d.fill(cr, PLUM)
    d.heart(pic, s / 2, s * 0.6, s * 0.24, ROSE, highlight=False)


def chat(pic, s):
    cr = pic.cr
    d.rounded_rect_path(cr, s * 0.22, s * 0.26, s * 0.78, s * 0.64, s * 0.14)
    d.polygon_path(cr, [(s * 0.34, s * 0.6), (s * 0.5, s * 0.6), (s * 0.32, s * 0.78)])
    d.fill(cr, d.vertical_gradient(s * 0.26, s * 0.78, [(0, (246, 140, 168)), (1, ROSE_DARK)]))
    for xx in (0.36, 0.5, 0.64):
        d.circle_path(cr, s * xx, s * 0.45, s * 0.04)
        d.fill(cr, WHITE)


def album(pic, s):
    cr = pic.cr
    d.rounded_rect_path(cr, s * 0.26, s * 0.22, s * 0.74, s * 0.78, 6)
    d.fill(cr, d.vertical_gradient(s * 0.22, s * 0.78, [(0, (190, 160, 232)), (1, (150, 110, 220))]))
    d.rounded_rect_path(cr, s * 0.26, s * 0.22, s * 0.34, s * 0.78, 3)
    d.fill(cr, PLUM)
    d.rounded_rect_path(cr, s * 0.4, s * 0.32, s * 0.68, s * 0.6, 4)
    d.fill(cr, WHITE)
    d.heart(pic, s * 0.54, s * 0.46, s * 0.18, ROSE, highlight=False)


def video_badge(s=96):
    """The advert buttons: a small rose screen with a play mark."""
    pic = Picture(s, s)
    cr = pic.cr
    d.soft_shadow(pic, lambda c: d.rounded_rect_path(c, 8, 14, s - 8, s - 12, 16), alpha=0.2, blur=3, dy=3)
    d.rounded_rect_path(cr, 6, 12, s - 6, s - 12, 18)
    d.fill(cr, WHITE)
    d.rounded_rect_path(cr, 10, 16, s - 10, s - 16, 14)
    d.fill(cr, d.vertical_gradient(0, s, [(0, ROSE_LIGHT), (1, ROSE)]))
    d.gloss(cr, 16, 18, s - 16, s * 0.45, 10, 0.3)
    d.polygon_path(cr, [(s * 0.4, s * 0.32), (s * 0.68, s * 0.5), (s * 0.4, s * 0.68)])
    d.fill(cr, WHITE, preserve=True)
    d.stroke(cr, WHITE, 3)
    return "lobby_video", pic, None


def items():
    return [
        background(),
        frame("lobby_card", 128, 128, 40, WHITE, BLUSH, ROSE_LIGHT, 5, shadow=6, border=52),
        frame("lobby_photo", 64, 64, 14, WHITE, WHITE, (236, 220, 230), 3, border=20),
        frame("lobby_lock_card", 128, 128, 40, (240, 236, 240), (214, 208, 214), GREY, 5, shadow=6, border=52),
        frame("lobby_cost_badge", 96, 64, 30, WHITE, (255, 240, 244), ROSE_LIGHT, 3, border=32),
        frame("lobby_title_ribbon", 96, 64, 30, ROSE_LIGHT, ROSE, WHITE, 3, shadow=3, border=34, shine=True),
        frame("lobby_start_btn", 160, 112, 50, (255, 160, 184), ROSE, ROSE_DARK, 4, shadow=4, border=54, shine=True),
        frame("lobby_bar", 96, 64, 30, (255, 255, 255), (255, 244, 248), ROSE_LIGHT, 3, shadow=3, border=32),
        padlock(),
        arrow("lobby_arrow_left", 120, True),
        arrow("lobby_arrow_right", 120, False),
        bolt_heart_icon(),
        bulb_icon(),
        video_badge(),
        round_button("lobby_btn_setting", 128, gear),
        round_button("lobby_btn_sign", 128, calendar),
        round_button("lobby_btn_group", 128, chat),
        round_button("lobby_btn_album", 128, album),
    ]


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
    count = d.write_all(out, items())
    print("wrote %d pictures to %s" % (count, out))


if __name__ == "__main__":
    main()
