#!/usr/bin/env python3
"""Draws the lobby's title pictures: a rose ribbon with the chapter's emblem in
a round medallion and its title set in the game's serif face (the chapter
number small above, the name large below).

    /usr/bin/python3 tools/make-ui-art/make_title_art.py [output-folder]

Default output: assets/AutoBundles/Pictures/UI/Lobby/Title/ (title_01.png ..).
"""
import math
import os
import sys

import cairo

import ui_drawing as d

DEFAULT_OUT = os.path.join(d.BUNDLES, "Pictures", "UI", "Lobby", "Title")
W, H = 460, 120
EMBLEM_X, EMBLEM_Y, EMBLEM_R = 62, 60, 44
TEXT_LEFT, TEXT_RIGHT = 120, 440

NUMERALS = ["一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二"]

# (file, name on the ribbon, emblem); the chapter number comes from the position.
TITLES = [
    ("title_01.png", "街角咖啡馆", "cup"),
    ("title_02.png", "公园约会", "dress"),
    ("title_03.png", "旧书店", "book"),
    ("title_04.png", "河畔黄昏", "leaf"),
    ("title_05.png", "雨中车站", "umbrella"),
    ("title_06.png", "夏日祭", "lantern"),
    ("title_07.png", "海边的风", "shell"),
    ("title_08.png", "摩天轮", "ferris"),
    ("title_09.png", "星空下", "star"),
    ("title_10.png", "初雪", "snowflake"),
    ("title_11.png", "圣诞集市", "gift"),
    ("title_12.png", "花海告白", "flower"),
]


def chapter_label(index):
    return "第%s章" % NUMERALS[index]


# ---- emblems, each drawn around (0, 0) inside a medallion of radius about 38


def emblem_cup(cr):
    d.rounded_rect_path(cr, -26, 20, 22, 26, 3)
    d.fill(cr, d.PLUM, 0.85)
    cr.arc(16, 2, 9, -math.pi / 2, math.pi / 2)
    d.stroke(cr, d.ROSE_DARK, 5)
    cr.move_to(-22, -10)
    cr.line_to(14, -10)
    cr.curve_to(14, 8, 8, 20, -4, 20)
    cr.curve_to(-16, 20, -22, 8, -22, -10)
    cr.close_path()
    d.fill(cr, d.vertical_gradient(-10, 20, [(0, d.ROSE), (1, d.ROSE_DARK)]))
    d.ellipse_path(cr, -4, -10, 18, 4.5)
    d.fill(cr, (200, 148, 106))
    d.heart_path(cr, -4, -10.5, 10)
    d.fill(cr, d.CREAM)
    for x in (-10, 0):
        cr.move_to(x, -16)
        cr.curve_to(x - 5, -21, x + 5, -25, x, -31)
        d.stroke(cr, d.ROSE_DARK, 2.6, 0.45)


def emblem_dress(cr):
    cr.move_to(-15, -17)
    cr.line_to(0, -27)
    cr.line_to(15, -17)
    d.stroke(cr, d.PLUM, 3)
    cr.arc(0, -29, 3, math.pi, 2.2 * math.pi)
    d.stroke(cr, d.PLUM, 2.4)
    cr.move_to(-9, -18)
    cr.line_to(9, -18)
    cr.line_to(6, -2)
    cr.curve_to(14, 8, 22, 18, 25, 27)
    cr.curve_to(8, 31, -8, 31, -25, 27)
    cr.curve_to(-22, 18, -14, 8, -6, -2)
    cr.close_path()
    d.fill(cr, d.vertical_gradient(-18, 30, [(0, d.ROSE_LIGHT), (1, d.ROSE)]), preserve=True)
    d.stroke(cr, d.ROSE_DARK, 2)
    d.rounded_rect_path(cr, -7.5, -4, 7.5, 1, 2)
    d.fill(cr, d.ROSE_DARK)
    for x in (-12, 0, 12):
        cr.move_to(x * 0.4, 4)
        cr.line_to(x, 27)
        d.stroke(cr, d.ROSE_DARK, 1.4, 0.4)
    d.heart_path(cr, 0, -10, 7)
    d.fill(cr, d.WHITE, 0.85)


def emblem_book(cr):
    # An open book with a rose ribbon bookmark.
    for side in (-1, 1):
        cr.move_to(0, -14)
        cr.curve_to(side * 10, -20, side * 22, -20, side * 29, -15)
        cr.line_to(side * 29, 17)
        cr.curve_to(side * 22, 12, side * 10, 12, 0, 18)
        cr.close_path()
        d.fill(cr, d.vertical_gradient(-20, 18, [(0, d.WHITE), (1, (250, 236, 226))]), preserve=True)
        d.stroke(cr, (150, 108, 84), 2)
        for k in range(3):
            y = -8 + k * 7
            cr.move_to(side * 6, y)
            cr.curve_to(side * 12, y - 3, side * 18, y - 3, side * 24, y - 1)
            d.stroke(cr, (196, 170, 150), 1.4)
    cr.move_to(-31, 19)
    cr.curve_to(-20, 14, -8, 16, 0, 22)
    cr.curve_to(8, 16, 20, 14, 31, 19)
    d.stroke(cr, (150, 108, 84), 3)
    cr.move_to(12, -18)
    cr.line_to(12, 22)
    cr.line_to(15.5, 18)
    cr.line_to(19, 22)
    cr.line_to(19, -18)
    cr.close_path()
    d.fill(cr, d.ROSE)
    d.heart_path(cr, -13, 24, 9)
    d.fill(cr, d.ROSE_DARK)


def emblem_leaf(cr):
    # An autumn leaf on its twig, in the dusk colours of the river.
    cr.move_to(-20, 26)
    cr.curve_to(-12, 14, -6, 8, 0, 2)
    d.stroke(cr, (140, 92, 60), 3)
    cr.save()
    cr.rotate(0.55)
    d.heart_path(cr, 0, -6, 44)
    cr.restore()
    d.fill(cr, d.radial_gradient(-4, -10, 34, [(0, (255, 196, 110)), (0.7, (238, 128, 72)), (1, (214, 92, 62))]),
           preserve=True)
    d.stroke(cr, (186, 80, 56), 1.6)
    cr.move_to(-1, 4)
    cr.curve_to(4, -6, 8, -14, 12, -20)
    d.stroke(cr, (186, 92, 56), 2)
    for t, side in ((0.35, -1), (0.55, 1), (0.75, -1)):
        x, y = -1 + 13 * t, 4 - 24 * t
        cr.move_to(x, y)
        cr.line_to(x + (9 if side > 0 else -4), y + (2 if side > 0 else -9))
        d.stroke(cr, (186, 92, 56), 1.3)


def emblem_umbrella(cr):
    # A blue umbrella in the rain.
    for x, y in ((-24, -22), (24, -8), (-26, 4), (20, 16)):
        cr.move_to(x, y)
        cr.curve_to(x - 3, y + 4, x - 3, y + 7, x, y + 7)
        cr.curve_to(x + 3, y + 7, x + 3, y + 4, x, y)
        cr.close_path()
        d.fill(cr, (120, 168, 220), 0.8)
    cr.move_to(0, -14)
    cr.line_to(0, 18)
    cr.arc_negative(5, 18, 5, math.pi, 0)
    d.stroke(cr, d.PLUM, 3)
    cr.move_to(-26, -6)
    cr.curve_to(-24, -22, -12, -30, 0, -30)
    cr.curve_to(12, -30, 24, -22, 26, -6)
    for k in range(4, 0, -1):
        x1 = -26 + k * 13
        cr.curve_to(x1 - 3, -10, x1 - 10, -10, x1 - 13, -6)
    cr.close_path()
    d.fill(cr, d.vertical_gradient(-30, -6, [(0, (150, 196, 240)), (1, (90, 140, 206))]), preserve=True)
    d.stroke(cr, (70, 112, 176), 1.6)
    for x in (-13, 0, 13):
        cr.move_to(x * 0.35, -29)
        cr.curve_to(x * 0.8, -20, x, -12, x, -7)
        d.stroke(cr, (70, 112, 176), 1.2, 0.6)
    d.ellipse_path(cr, -11, -22, 6, 2.5, -0.6)
    d.fill(cr, d.WHITE, 0.55)
    cr.move_to(0, -30)
    cr.line_to(0, -35)
    d.stroke(cr, d.PLUM, 2.5)


def emblem_lantern(cr):
    # A red paper lantern of the summer festival.
    cr.move_to(0, -34)
    cr.line_to(0, -24)
    d.stroke(cr, d.PLUM, 2)
    d.rounded_rect_path(cr, -9, -26, 9, -20, 2)
    d.fill(cr, (90, 62, 70))
    d.rounded_rect_path(cr, -9, 18, 9, 24, 2)
    d.fill(cr, (90, 62, 70))
    d.ellipse_path(cr, 0, -1, 22, 21)
    d.fill(cr, d.radial_gradient(-5, -6, 28, [(0, (255, 210, 130)), (0.45, (240, 110, 86)), (1, (200, 58, 64))]),
           preserve=True)
    d.stroke(cr, (170, 46, 56), 1.5)
    # The paper's ribs: half-ellipses of falling width from the middle out.
    for rx in (7, 15):
        for side in (-1, 1):
            cr.save()
            cr.translate(0, -1)
            cr.scale(rx / 21.0, 1)
            cr.arc(0, 0, 21, -math.pi / 2, math.pi / 2) if side > 0 else cr.arc_negative(0, 0, 21, -math.pi / 2,
                                                                                          math.pi / 2)
            cr.restore()
            d.stroke(cr, (170, 46, 56), 1.1, 0.6)
    for k in (-3, -1, 1, 3):
        y = k * 5 - 1
        half = 22 * math.sqrt(max(0.0, 1 - (y + 1) ** 2 / 441.0))
        cr.move_to(-half + 1, y)
        cr.line_to(half - 1, y)
    d.stroke(cr, (170, 46, 56), 1.1, 0.7)
    for x in (-4, 0, 4):
        cr.move_to(x, 24)
        cr.line_to(x * 1.3, 33)
        d.stroke(cr, (240, 110, 86), 1.6)


def emblem_shell(cr):
    # A scallop shell with ridges fanning from its hinge.
    hinge = (0, 22)

    def outline():
        cr.move_to(-8, 22)
        cr.curve_to(-30, 12, -30, -12, -22, -20)
        cr.curve_to(-12, -30, 12, -30, 22, -20)
        cr.curve_to(30, -12, 30, 12, 8, 22)
        cr.close_path()

    outline()
    d.fill(cr, d.vertical_gradient(-28, 22, [(0, (255, 226, 214)), (1, (246, 164, 150))]))
    cr.save()
    outline()
    cr.clip()
    for k in range(-3, 4):
        a = -math.pi / 2 + k * 0.36
        cr.move_to(*hinge)
        cr.line_to(hinge[0] + 50 * math.cos(a), hinge[1] + 50 * math.sin(a))
        d.stroke(cr, (214, 110, 110), 1.5, 0.7)
    cr.restore()
    outline()
    d.stroke(cr, (214, 110, 110), 2)
    d.polygon_path(cr, [(-9, 21), (9, 21), (13, 28), (-13, 28)])
    d.fill(cr, (240, 150, 136), preserve=True)
    d.stroke(cr, (214, 110, 110), 1.5)
    d.ellipse_path(cr, -10, -16, 6, 2.5, -0.5)
    d.fill(cr, d.WHITE, 0.7)


def emblem_ferris(cr):
    # A ferris wheel: rim, spokes, little cabins and the stand.
    cx, cy, r = 0, -4, 23
    d.polygon_path(cr, [(-3, cy), (3, cy), (16, 30), (10, 30)])
    d.fill(cr, d.PLUM, 0.8)
    d.polygon_path(cr, [(-3, cy), (3, cy), (-10, 30), (-16, 30)])
    d.fill(cr, d.PLUM, 0.8)
    for k in range(8):
        a = k * math.pi / 4
        cr.move_to(cx, cy)
        cr.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    d.stroke(cr, d.ROSE_DARK, 1.4)
    d.circle_path(cr, cx, cy, r)
    d.stroke(cr, d.ROSE_DARK, 3)
    d.circle_path(cr, cx, cy, r * 0.45)
    d.stroke(cr, d.ROSE, 1.5)
    colours = [(126, 190, 230), d.ROSE, (250, 200, 90), (160, 208, 140)]
    for k in range(8):
        a = k * math.pi / 4 + math.pi / 8
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        d.rounded_rect_path(cr, x - 4.5, y - 1, x + 4.5, y + 7, 2.5)
        d.fill(cr, colours[k % 4], preserve=True)
        d.stroke(cr, darker_of(colours[k % 4]), 1)
    d.circle_path(cr, cx, cy, 3.5)
    d.fill(cr, d.PLUM)


def darker_of(colour):
    return d.darker(colour, 0.25)


def emblem_star(cr):
    # A gold star with two small twinkles (the medallion is night blue).
    d.star_path(cr, 0, 2, 27, 12, rounding=0.35)
    d.fill(cr, d.radial_gradient(-4, -4, 30, [(0, (255, 246, 200)), (0.6, d.GOLD_LIGHT), (1, d.GOLD)]), preserve=True)
    d.stroke(cr, d.GOLD_DARK, 1.6)
    for x, y, s in ((-24, -22, 6), (24, -20, 4.5), (22, 24, 3.5)):
        d.star_path(cr, x, y, s, s * 0.3, points=4)
        d.fill(cr, (255, 244, 200))
    d.ellipse_path(cr, -7, -5, 4, 2, -0.5)
    d.fill(cr, d.WHITE, 0.8)


def emblem_snowflake(cr):
    # A six-armed snowflake with small branches.
    colour = (120, 170, 222)
    for k in range(6):
        a = k * math.pi / 3 - math.pi / 2
        ux, uy = math.cos(a), math.sin(a)
        cr.move_to(0, 0)
        cr.line_to(ux * 28, uy * 28)
        for t, length in ((0.45, 9), (0.72, 6)):
            bx, by = ux * 28 * t, uy * 28 * t
            for side in (-1, 1):
                b = a + side * math.pi / 4
                cr.move_to(bx, by)
                cr.line_to(bx + math.cos(b) * length, by + math.sin(b) * length)
    d.stroke(cr, colour, 3.2)
    d.star_path(cr, 0, 0, 7, 4, points=6)
    d.fill(cr, d.WHITE, preserve=True)
    d.stroke(cr, colour, 1.6)


def emblem_gift(cr):
    # A wrapped present with a bow.
    d.rounded_rect_path(cr, -22, -6, 22, 26, 3)
    d.fill(cr, d.vertical_gradient(-6, 26, [(0, (122, 186, 150)), (1, (84, 150, 116))]), preserve=True)
    d.stroke(cr, (60, 116, 88), 1.5)
    d.rounded_rect_path(cr, -25, -14, 25, -4, 3)
    d.fill(cr, d.vertical_gradient(-14, -4, [(0, (146, 206, 170)), (1, (104, 170, 134))]), preserve=True)
    d.stroke(cr, (60, 116, 88), 1.5)
    cr.rectangle(-4.5, -14, 9, 40)
    d.fill(cr, d.vertical_gradient(-14, 26, [(0, d.ROSE_LIGHT), (1, d.ROSE)]))
    for side in (-1, 1):
        cr.move_to(0, -14)
        cr.curve_to(side * 6, -30, side * 20, -28, side * 14, -18)
        cr.curve_to(side * 10, -14, side * 4, -14, 0, -14)
        cr.close_path()
        d.fill(cr, d.ROSE, preserve=True)
        d.stroke(cr, d.ROSE_DARK, 1.5)
    d.circle_path(cr, 0, -15, 3.5)
    d.fill(cr, d.ROSE_DARK)


def emblem_flower(cr):
    # A five-petal flower with a leaf.
    cr.move_to(0, 10)
    cr.curve_to(2, 18, 0, 26, -4, 32)
    d.stroke(cr, (110, 160, 90), 3)
    cr.move_to(-1, 22)
    cr.curve_to(-12, 14, -22, 18, -24, 24)
    cr.curve_to(-16, 28, -6, 28, -1, 22)
    d.fill(cr, (140, 194, 122))
    for k in range(5):
        a = k * 2 * math.pi / 5 - math.pi / 2
        cr.save()
        cr.translate(0, -4)
        cr.rotate(a + math.pi / 2)
        cr.move_to(0, 0)
        cr.curve_to(-13, -6, -11, -22, 0, -22)
        cr.curve_to(11, -22, 13, -6, 0, 0)
        cr.close_path()
        cr.restore()
        d.fill(cr, d.radial_gradient(0, -4, 24, [(0, d.WHITE), (0.5, d.ROSE_LIGHT), (1, d.ROSE)]), preserve=True)
        d.stroke(cr, d.ROSE_DARK, 1.3)
    d.circle_path(cr, 0, -4, 6)
    d.fill(cr, d.radial_gradient(-1.5, -5.5, 7, [(0, (255, 240, 170)), (1, d.GOLD)]))


EMBLEMS = {
    "cup": (emblem_cup, d.CREAM),
    "dress": (emblem_dress, d.BLUSH),
    "book": (emblem_book, (250, 240, 228)),
    "leaf": (emblem_leaf, (255, 238, 222)),
    "umbrella": (emblem_umbrella, (232, 240, 250)),
    "lantern": (emblem_lantern, (255, 240, 226)),
    "shell": (emblem_shell, (228, 244, 248)),
    "ferris": (emblem_ferris, (236, 232, 252)),
    "star": (emblem_star, (62, 70, 128)),
    "snowflake": (emblem_snowflake, (240, 246, 255)),
    "gift": (emblem_gift, (255, 240, 236)),
    "flower": (emblem_flower, (240, 250, 236)),
}


def paint_emblem(pic, emblem):
    draw, inner = EMBLEMS[emblem]
    cr = pic.cr
    d.round_badge(pic, EMBLEM_X, EMBLEM_Y, EMBLEM_R, d.WHITE, d.WHITE, rim=d.ROSE_LIGHT, rim_width=2)
    d.circle_path(cr, EMBLEM_X, EMBLEM_Y, EMBLEM_R - 5)
    d.fill(cr, d.radial_gradient(EMBLEM_X - 8, EMBLEM_Y - 10, EMBLEM_R, [(0, d.lighter(inner, 0.35)), (1, inner)]))
    cr.save()
    d.circle_path(cr, EMBLEM_X, EMBLEM_Y, EMBLEM_R - 5)
    cr.clip()
    cr.translate(EMBLEM_X, EMBLEM_Y)
    draw(cr)
    cr.restore()


def paint_ribbon(pic):
    cr = pic.cr
    d.soft_shadow(pic, lambda c: d.rounded_rect_path(c, 10, 16, W - 8, H - 8, 38), alpha=0.22, blur=5, dy=3)
    d.rounded_rect_path(cr, 6, 10, W - 6, H - 10, 40)
    d.fill(cr, d.WHITE)
    d.rounded_rect_path(cr, 10, 14, W - 10, H - 14, 36)
    d.fill(cr, d.vertical_gradient(14, H - 14, [(0, d.ROSE_LIGHT), (0.55, d.ROSE), (1, d.ROSE_DARK)]))
    d.gloss(cr, 40, 17, W - 40, 48, 14, alpha=0.4)
    # A dotted stitch along the ribbon's edge.
    d.rounded_rect_path(cr, 16, 20, W - 16, H - 20, 30)
    cr.set_dash([4, 5])
    d.stroke(cr, d.WHITE, 1.6, 0.55)
    cr.set_dash([])
    for x, y, s in ((W - 30, 34, 9), (W - 22, 52, 6)):
        d.heart_path(cr, x, y, s)
        d.fill(cr, d.WHITE, 0.75)


def paint_title(index, name, emblem):
    pic = d.Picture(W, H)
    paint_ribbon(pic)
    paint_emblem(pic, emblem)
    cx = (TEXT_LEFT + TEXT_RIGHT) / 2
    d.text_centred(pic, chapter_label(index), cx, 36, 22, d.CREAM, outline=d.ROSE_DARK, outline_width=1.5,
                   spacing=4)
    size = 46 if len(name) <= 4 else 42
    d.text_centred(pic, name, cx, 74, size, d.WHITE, outline=(184, 70, 106), outline_width=2.5,
                   shadow=(d.PLUM, 0.25), spacing=2)
    return pic


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
    os.makedirs(out, exist_ok=True)
    for index, (file, name, emblem) in enumerate(TITLES):
        paint_title(index, name, emblem).save_png(os.path.join(out, file))
    print("wrote %d title pictures to %s" % (len(TITLES), out))


if __name__ == "__main__":
    main()
