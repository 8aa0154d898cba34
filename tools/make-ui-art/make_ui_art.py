#!/usr/bin/env python3
"""Draws the popup art kit (frames, buttons, switches, digits, hearts, album
pieces) with the cairo kit in ui_drawing.py, as PNG files with their sprite
side files. Deterministic: rerunning rewrites identical files.

    /usr/bin/python3 tools/make-ui-art/make_ui_art.py [output-folder]

Default output: assets/AutoBundles/Pictures/UI/Popup/
"""
import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_drawing as d  # noqa: E402
from ui_drawing import (BLUSH, CREAM, GREY, GREY_DARK, LILAC, PLUM, ROSE, ROSE_DARK, ROSE_LIGHT, WHITE,  # noqa: E402
                        Picture, frame)

DEFAULT_OUT = os.path.join(d.BUNDLES, "Pictures", "UI", "Popup")


def heart(name, s, rgb):
    pic = Picture(s, s)
    d.heart(pic, s / 2, s / 2 + s * 0.02, s * 0.78, rgb, outline=d.darker(rgb, 0.1), outline_width=1.5)
    return name, pic, None


def close_button(name, s):
    pic = Picture(s, s)
    cr = pic.cr
    r = s / 2 - 2
    d.circle_path(cr, s / 2, s / 2, r)
    d.fill(cr, WHITE)
    d.circle_path(cr, s / 2, s / 2, r - 4)
    d.fill(cr, d.vertical_gradient(0, s, [(0, ROSE_LIGHT), (1, ROSE)]))
    d.gloss(cr, s * 0.25, s * 0.12, s * 0.75, s * 0.45, s * 0.15, 0.3)
    a, b = s * 0.32, s * 0.68
    for p0, p1 in (((a, a), (b, b)), ((a, b), (b, a))):
        d.line(cr, *p0, *p1, WHITE, s * 0.1)
    return name, pic, None


def switch(name, w, h, on):
    pic = Picture(w, h)
    cr = pic.cr
    r = h / 2 - 2
    top, bottom = (ROSE_LIGHT, ROSE) if on else (GREY, GREY_DARK)
    d.rounded_rect_path(cr, 2, 2, w - 2, h - 2, r)
    d.fill(cr, d.vertical_gradient(2, h - 2, [(0, top), (1, bottom)]))
    # An inner shadow along the top of the track.
    cr.save()
    d.rounded_rect_path(cr, 2, 2, w - 2, h - 2, r)
    cr.clip()
    cr.rectangle(0, 0, w, h * 0.5)
    d.fill(cr, d.vertical_gradient(2, h * 0.5, [(0, d.darker(bottom, 0.2) + (0.4,)), (1, bottom + (0.0,))]))
    cr.restore()
    kx = w - h / 2 if on else h / 2
    d.circle_path(cr, kx, h / 2 + 1.5, r - 3)
    d.fill(cr, PLUM, 0.25)
    d.circle_path(cr, kx, h / 2, r - 4)
    d.fill(cr, d.vertical_gradient(0, h, [(0, WHITE), (1, (246, 240, 244))]))
    if on:
        d.heart(pic, kx, h / 2 + 0.5, r * 0.9, ROSE, highlight=False)
    return name, pic, None


# Seven-segment digits with rounded segments: a, b, c, d, e, f, g.
SEGMENTS = {0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg",
            9: "abcdfg"}


def digit(name, n, w=40, h=64):
    pic = Picture(w, h)
    cr = pic.cr
    t, m = 7.0, 6.0
    x0, x1 = m, w - m
    y0, ym, y1 = m, h / 2, h - m
    segs = {"a": (x0, y0, x1, y0), "g": (x0, ym, x1, ym), "d": (x0, y1, x1, y1), "f": (x0, y0, x0, ym),
            "b": (x1, y0, x1, ym), "e": (x0, ym, x0, y1), "c": (x1, ym, x1, y1)}
    if n == 1:  # the one stands in the middle of its cell
        segs["b"] = (w / 2, y0, w / 2, ym)
        segs["c"] = (w / 2, ym, w / 2, y1)

    def path():
        for k in SEGMENTS[n]:
            ax, ay, bx, by = segs[k]
            cr.move_to(ax, ay)
            cr.line_to(bx, by)

    path()
    d.stroke(cr, WHITE, t + 5)
    path()
    cr.set_line_width(t)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_source(d.vertical_gradient(0, h, [(0, ROSE), (1, ROSE_DARK)]))
    cr.stroke()
    return name, pic, None


# ---- album pieces


def photo_frame(name, s=96):
    """A white instant-photo frame with a soft shadow (sliced; the picture sits inside the border)."""
    pic = Picture(s, s)
    cr = pic.cr
    d.soft_shadow(pic, lambda c: d.rounded_rect_path(c, 5, 6, s - 5, s - 5, 9), alpha=0.22, blur=3, dy=2)
    d.rounded_rect_path(cr, 3, 3, s - 3, s - 5, 9)
    d.fill(cr, d.vertical_gradient(0, s, [(0, WHITE), (1, (250, 244, 246))]))
    d.rounded_rect_path(cr, 15, 15, s - 15, s - 17, 4)
    d.fill(cr, LILAC, 0.5)
    return name, pic, [20, 20, 20, 20]


def photo_empty(name, s=128):
    """An empty slot: a blush card with a dashed rose outline and a pale heart."""
    pic = Picture(s, s)
    cr = pic.cr
    d.rounded_rect_path(cr, 2, 2, s - 2, s - 2, 14)
    d.fill(cr, d.vertical_gradient(0, s, [(0, CREAM), (1, BLUSH)]))
    d.rounded_rect_path(cr, 10, 10, s - 10, s - 10, 10)
    cr.set_dash([8, 6])
    d.stroke(cr, ROSE_LIGHT, 3)
    cr.set_dash([])
    d.heart(pic, s / 2, s / 2 + 3, s * 0.42, ROSE_LIGHT, highlight=False)
    return name, pic, None


def lock_badge(name, s=128):
    """A round blush badge with a rose padlock: the mark of a locked slot."""
    pic = Picture(s, s)
    cr = pic.cr
    d.round_badge(pic, s / 2, s / 2, s / 2 - 5, WHITE, BLUSH, rim=None)
    d.circle_path(cr, s / 2, s / 2, s / 2 - 8)
    d.stroke(cr, ROSE_LIGHT, 3)
    d.padlock(pic, s / 2, s / 2 - 2, s * 0.72, ROSE_LIGHT, ROSE)
    return name, pic, None


def round_icon(name, s, glyph, top=ROSE_LIGHT, bottom=ROSE):
    """A round button with a white glyph: line segments [(ax, ay, bx, by), ...] in 0..1 units, or a
    function that draws it."""
    pic = Picture(s, s)
    cr = pic.cr
    r = s / 2 - 3
    d.round_badge(pic, s / 2, s / 2 - 1, r - 1, top, bottom, rim=WHITE, rim_width=4)
    d.gloss(cr, s * 0.25, s * 0.1, s * 0.75, s * 0.42, s * 0.15, 0.28)
    if callable(glyph):
        glyph(pic, s)
    else:
        d.glyph_strokes(pic, glyph, s, WHITE, s * 0.09)
    return name, pic, None


def trash(pic, s):
    """A waste bin: a lid with its handle over a tapered body with two slits."""
    cr = pic.cr
    d.rounded_rect_path(cr, s * 0.29, s * 0.3, s * 0.71, s * 0.37, s * 0.025)
    d.fill(cr, WHITE)
    cr.move_to(s * 0.43, s * 0.31)
    cr.line_to(s * 0.43, s * 0.25)
    cr.line_to(s * 0.57, s * 0.25)
    cr.line_to(s * 0.57, s * 0.31)
    d.stroke(cr, WHITE, s * 0.045)
    cr.move_to(s * 0.33, s * 0.4)
    cr.line_to(s * 0.67, s * 0.4)
    cr.line_to(s * 0.63, s * 0.72)
    cr.curve_to(s * 0.625, s * 0.745, s * 0.61, s * 0.755, s * 0.59, s * 0.755)
    cr.line_to(s * 0.41, s * 0.755)
    cr.curve_to(s * 0.39, s * 0.755, s * 0.375, s * 0.745, s * 0.37, s * 0.72)
    cr.close_path()
    d.fill(cr, WHITE)
    for x in (0.45, 0.55):
        d.line(cr, s * x, s * 0.47, s * x, s * 0.67, ROSE_DARK, s * 0.035)


DOWNLOAD = [(0.50, 0.26, 0.50, 0.58), (0.37, 0.46, 0.50, 0.59), (0.63, 0.46, 0.50, 0.59),
            (0.30, 0.60, 0.30, 0.71), (0.70, 0.60, 0.70, 0.71), (0.30, 0.71, 0.70, 0.71)]
BACK = [(0.40, 0.50, 0.64, 0.50), (0.40, 0.50, 0.52, 0.37), (0.40, 0.50, 0.52, 0.63)]


def album_book(name, w=200, h=240):
    """A closed photo album: a padded lilac cover with a rose spine, a ribbon and a heart label."""
    pic = Picture(w, h)
    cr = pic.cr
    d.soft_shadow(pic, lambda c: d.rounded_rect_path(c, 12, 12, w - 8, h - 8, 16), alpha=0.22, blur=4, dy=3)
    d.rounded_rect_path(cr, 16, 8, w - 8, h - 10, 16)
    d.fill(cr, d.vertical_gradient(8, h - 10, [(0, (250, 244, 255)), (1, LILAC)]), preserve=True)
    d.stroke(cr, (214, 196, 236), 2)
    d.rounded_rect_path(cr, 8, 8, 40, h - 10, 12)
    d.fill(cr, d.vertical_gradient(8, h - 10, [(0, ROSE_LIGHT), (1, ROSE)]))
    d.line(cr, 24, 18, 24, h - 20, WHITE, 2.4, 0.5)
    # The ribbon across the cover, under the label.
    cr.rectangle(40, h * 0.8 - 5, w - 48, 10)
    d.fill(cr, ROSE_LIGHT, 0.9)
    lx0, ly0, lx1, ly1 = w * 0.38, h * 0.34, w - 30, h * 0.62
    d.rounded_rect_path(cr, lx0, ly0, lx1, ly1, 10)
    d.fill(cr, WHITE, 0.92, preserve=True)
    d.stroke(cr, ROSE_LIGHT, 2)
    d.heart(pic, (lx0 + lx1) / 2, h * 0.48, h * 0.15, ROSE)
    return name, pic, None


def album_items():
    return [photo_frame("photo_frame"), photo_empty("photo_empty"), lock_badge("lock_badge"),
            round_icon("icon_delete", 112, trash, (255, 214, 222), ROSE_DARK), round_icon("icon_export", 112, DOWNLOAD),
            round_icon("btn_back", 96, BACK, WHITE, LILAC), album_book("album_book")]


def items():
    result = [
        frame("popup_panel", 128, 128, 36, CREAM, BLUSH, ROSE_LIGHT, 5, shadow=6, border=48),
        frame("popup_inner", 64, 64, 18, WHITE, LILAC, (232, 214, 244), 2, border=22),
        frame("popup_title", 96, 64, 30, ROSE_LIGHT, ROSE, WHITE, 3, border=32, shine=True),
        frame("toast_bg", 64, 64, 28, (92, 56, 80), (70, 40, 62), (160, 110, 140), 2, border=30),
        frame("btn_rose", 96, 72, 34, ROSE_LIGHT, ROSE, WHITE, 3, shadow=3, border=38, shine=True),
        frame("btn_lilac", 96, 72, 34, WHITE, LILAC, (210, 190, 232), 3, shadow=3, border=38, shine=True),
        close_button("btn_close", 72),
        switch("switch_on", 120, 60, True),
        switch("switch_off", 120, 60, False),
        heart("heart", 64, ROSE),
        heart("heart_light", 64, ROSE_LIGHT),
    ]
    result += [digit("num_%d" % n, n) for n in range(10)]
    return result + album_items()


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
    count = d.write_all(out, items())
    print("wrote %d pictures to %s" % (count, out))


if __name__ == "__main__":
    main()
