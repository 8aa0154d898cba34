"""The clothing items of both dress levels, each drawn at its place on the
1064 x 1064 picture (over the figure of figure.py). Every item of a
category lies inside the category's box, so one slot fits them all."""
import math

import cairo

from draw import curve, dots, ellipse, heart, line, poly, rgb, shade, shape, stripes, stroke
from figure import CX, HEAD, OUTLINE

# Category boxes: x, y, width, height (picture pixels, y down).
BOXES = {
    "hair": (418, 146, 228, 300),
    "hat": (412, 108, 240, 150),
    "top": (396, 326, 272, 296),
    "skirt": (440, 536, 184, 264),
    "shoes": (468, 896, 128, 110),
    "bag": (600, 470, 160, 214),
}


# --- hair ----------------------------------------------------------------------

def _cut_face(ctx):
    """Clears the face below the fringe so the hair frames it."""
    cx, cy, rx, ry = HEAD
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.new_path()
    ctx.save()
    ctx.translate(cx, cy + 14)
    ctx.scale(rx - 2, ry - 8)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.rectangle(cx - 24, cy + ry - 20, 48, 60)
    ctx.fill()
    ctx.restore()


def _fringe(ctx, colour, parted=False):
    cx, cy, rx, ry = HEAD
    if parted:
        pts = [(cx - rx - 10, cy + 30), (cx - rx - 6, cy - 50), (cx - 20, cy - ry - 18), (cx + 30, cy - ry - 16),
               (cx + rx + 6, cy - 50), (cx + rx + 10, cy + 30), (cx + rx - 8, cy - 14), (cx + 30, cy - 42),
               (cx + 4, cy - 54), (cx - 30, cy - 26), (cx - rx + 6, cy - 4)]
    else:
        pts = [(cx - rx - 10, cy + 30), (cx - rx - 6, cy - 50), (cx - 20, cy - ry - 18), (cx + 30, cy - ry - 16),
               (cx + rx + 6, cy - 50), (cx + rx + 10, cy + 30), (cx + rx - 8, cy - 10), (cx + 40, cy - 24),
               (cx + 18, cy - 14), (cx, cy - 30), (cx - 20, cy - 14), (cx - 42, cy - 24), (cx - rx + 8, cy - 10)]
    shape(ctx, poly(pts, smooth=True), colour, shade(colour, 0.68), 3.5)
    stroke(ctx, curve([(cx - 30, cy - ry - 4), (cx, cy - ry - 10), (cx + 34, cy - ry - 2)]), shade(colour, 1.55), 5, 0.55)


def hair_long_wavy(ctx):
    cx, cy, rx, ry = HEAD
    colour = rgb("#8A5236")
    pts = [(cx - rx - 14, cy - 30), (cx - rx - 30, cy + 60), (cx - rx - 18, cy + 120), (cx - rx - 34, cy + 170),
           (cx - rx - 10, cy + 186), (cx - 20, cy + 150), (cx + 20, cy + 150), (cx + rx + 10, cy + 186),
           (cx + rx + 34, cy + 170), (cx + rx + 18, cy + 120), (cx + rx + 30, cy + 60), (cx + rx + 14, cy - 30),
           (cx, cy - ry - 22)]
    shape(ctx, poly(pts, smooth=True), colour, shade(colour, 0.68), 3.5)
    for s in (-1, 1):
        stroke(ctx, curve([(cx + s * (rx + 6), cy + 40), (cx + s * (rx + 20), cy + 100), (cx + s * (rx + 8), cy + 160)]),
               shade(colour, 0.75), 3)
    _cut_face(ctx)
    _fringe(ctx, colour, parted=True)
    # A pink ribbon on the side.
    bx, by = cx + rx - 6, cy - 44
    shape(ctx, poly([(bx, by), (bx + 30, by - 22), (bx + 34, by + 16)]), rgb("#F07896"), rgb("#C2506E"), 3)
    shape(ctx, poly([(bx, by), (bx - 26, by - 24), (bx - 30, by + 14)]), rgb("#F07896"), rgb("#C2506E"), 3)
    shape(ctx, ellipse(bx, by, 9, 9), rgb("#F594AC"), rgb("#C2506E"), 3)


def hair_bob(ctx):
    cx, cy, rx, ry = HEAD
    colour = rgb("#3E2A2E")
    pts = [(cx - rx - 16, cy - 30), (cx - rx - 22, cy + 40), (cx - rx - 12, cy + 76), (cx - 30, cy + 64),
           (cx + 30, cy + 64), (cx + rx + 12, cy + 76), (cx + rx + 22, cy + 40), (cx + rx + 16, cy - 30),
           (cx, cy - ry - 24)]
    shape(ctx, poly(pts, smooth=True), colour, shade(colour, 0.6), 3.5)
    _cut_face(ctx)
    _fringe(ctx, colour)
    # A star clip.
    sx, sy = cx - rx + 8, cy - 40
    star = [(sx + 14 * math.cos(math.pi / 2 + i * math.pi / 5) * (1 if i % 2 == 0 else 0.45),
             sy - 14 * math.sin(math.pi / 2 + i * math.pi / 5) * (1 if i % 2 == 0 else 0.45)) for i in range(10)]
    shape(ctx, poly(star), rgb("#FFD66E"), rgb("#C89A3A"), 2.5)


def hair_ponytail(ctx):
    cx, cy, rx, ry = HEAD
    colour = rgb("#C99A5E")
    # The tail, swinging from the crown to the right.
    tail = [(cx + 30, cy - ry - 6), (cx + rx + 40, cy - ry + 10), (cx + rx + 56, cy + 40), (cx + rx + 44, cy + 130),
            (cx + rx + 20, cy + 160), (cx + rx + 26, cy + 90), (cx + rx + 14, cy + 10), (cx + 40, cy - ry + 20)]
    shape(ctx, poly(tail, smooth=True), colour, shade(colour, 0.68), 3.5)
    stroke(ctx, curve([(cx + rx + 30, cy), (cx + rx + 40, cy + 60), (cx + rx + 30, cy + 120)]), shade(colour, 0.8), 3)
    head = [(cx - rx - 10, cy - 20), (cx - rx - 10, cy + 30), (cx - rx + 2, cy + 40), (cx + rx - 2, cy + 40),
            (cx + rx + 10, cy + 30), (cx + rx + 10, cy - 20), (cx, cy - ry - 18)]
    shape(ctx, poly(head, smooth=True), colour, shade(colour, 0.68), 3.5)
    _cut_face(ctx)
    _fringe(ctx, colour, parted=True)
    # Scrunchie.
    shape(ctx, ellipse(cx + rx + 22, cy - ry + 6, 18, 14), rgb("#9AD6C8"), rgb("#5E9E90"), 3)
    dots(ctx, ellipse(cx + rx + 22, cy - ry + 6, 18, 14), (1, 1, 1), 10, 2.2)


# --- hats -----------------------------------------------------------------------

def hat_straw(ctx):
    cx, cy, rx, ry = HEAD
    straw = rgb("#EBCB8B")
    shape(ctx, ellipse(cx, cy - ry + 8, 116, 30), straw, shade(straw, 0.62), 3.5)
    crown = [(cx - 56, cy - ry + 6), (cx - 52, cy - ry - 40), (cx, cy - ry - 58), (cx + 52, cy - ry - 40),
             (cx + 56, cy - ry + 6)]
    shape(ctx, poly(crown, smooth=True), straw, shade(straw, 0.62), 3.5)
    for k in range(5):
        y = cy - ry - 36 + k * 9
        stroke(ctx, curve([(cx - 50, y + 4), (cx, y - 2), (cx + 50, y + 4)]), shade(straw, 0.8), 1.6, 0.7)
    shape(ctx, poly([(cx - 56, cy - ry - 6), (cx + 56, cy - ry - 6), (cx + 56, cy - ry + 8), (cx - 56, cy - ry + 8)]),
          rgb("#7FB8E6"), rgb("#4C84B4"), 2.5)
    shape(ctx, heart(cx + 40, cy - ry, 20), rgb("#FFFFFF"), rgb("#4C84B4"), 2)


def hat_beret(ctx):
    cx, cy, rx, ry = HEAD
    red = rgb("#D9546E")
    shape(ctx, poly([(cx - 74, cy - ry + 16), (cx - 70, cy - ry - 20), (cx - 20, cy - ry - 46), (cx + 50, cy - ry - 40),
                     (cx + 84, cy - ry - 6), (cx + 64, cy - ry + 14), (cx, cy - ry + 4)], smooth=True),
          red, shade(red, 0.62), 3.5)
    stroke(ctx, line([(cx + 6, cy - ry - 44), (cx + 10, cy - ry - 58)]), shade(red, 0.62), 5)
    stroke(ctx, curve([(cx - 56, cy - ry - 18), (cx, cy - ry - 32), (cx + 50, cy - ry - 22)]), shade(red, 1.4), 4, 0.6)


def hat_bucket(ctx):
    cx, cy, rx, ry = HEAD
    white = rgb("#FBFAF6")
    shape(ctx, poly([(cx - 94, cy - ry + 26), (cx - 70, cy - ry - 6), (cx + 70, cy - ry - 6), (cx + 94, cy - ry + 26),
                     (cx, cy - ry + 18)], smooth=True), white, rgb("#9AA6BE"), 3.5)
    shape(ctx, poly([(cx - 64, cy - ry), (cx - 56, cy - ry - 50), (cx, cy - ry - 60), (cx + 56, cy - ry - 50),
                     (cx + 64, cy - ry)], smooth=True), white, rgb("#9AA6BE"), 3.5)
    stripes(ctx, poly([(cx - 64, cy - ry - 12), (cx + 64, cy - ry - 12), (cx + 64, cy - ry), (cx - 64, cy - ry)]),
            rgb("#3F5C9A"), 8, 4)
    shape(ctx, ellipse(cx - 36, cy - ry - 24, 10, 10), rgb("#F5C542"), rgb("#B88A1E"), 2)


# --- tops -----------------------------------------------------------------------

def _torso(sleeve_end=430, hem=612, flare=0):
    """The outline of a top: shoulders, sleeves to sleeve_end, body to hem."""
    return [(CX - 20, 344), (CX - 74, 352), (CX - 96, 372), (CX - 112, sleeve_end),
            (CX - 84, sleeve_end + 8), (CX - 62, 420), (CX - 56, 540), (CX - 66 - flare, hem),
            (CX, hem + 6), (CX + 66 + flare, hem), (CX + 56, 540), (CX + 62, 420), (CX + 84, sleeve_end + 8),
            (CX + 112, sleeve_end), (CX + 96, 372), (CX + 74, 352), (CX + 20, 344), (CX, 362)]


def top_tee(ctx):
    pink = rgb("#F6A5BA")
    body = poly(_torso(420, 600), smooth=True)
    shape(ctx, body, pink, shade(pink, 0.62), 3.5)
    stroke(ctx, curve([(CX - 22, 346), (CX, 366), (CX + 22, 346)]), shade(pink, 0.62), 4)
    shape(ctx, heart(CX, 470, 70), rgb("#FFFFFF"), shade(pink, 0.62), 3)
    shape(ctx, heart(CX, 472, 34), rgb("#F07896"))
    for s in (-1, 1):
        stroke(ctx, line([(CX + s * 104, 414), (CX + s * 82, 420)]), shade(pink, 0.7), 3)


def top_blouse(ctx):
    white = rgb("#FFFDF8")
    body = poly(_torso(440, 600, 4), smooth=True)
    shape(ctx, body, white, rgb("#B49AB0"), 3.5)
    for s in (-1, 1):
        shape(ctx, ellipse(CX + s * 94, 396, 30, 38), white, rgb("#B49AB0"), 3.5)
        stroke(ctx, curve([(CX + s * 80, 380), (CX + s * 96, 404), (CX + s * 110, 392)]), rgb("#D8C8D6"), 2.5)
    # Collar and a lilac bow.
    for s in (-1, 1):
        shape(ctx, poly([(CX, 366), (CX + s * 30, 344), (CX + s * 40, 372)], smooth=False), white, rgb("#B49AB0"), 3)
    lilac = rgb("#B59AE6")
    shape(ctx, poly([(CX, 380), (CX - 34, 362), (CX - 30, 398)]), lilac, shade(lilac, 0.65), 3)
    shape(ctx, poly([(CX, 380), (CX + 34, 362), (CX + 30, 398)]), lilac, shade(lilac, 0.65), 3)
    shape(ctx, poly([(CX - 6, 384), (CX - 18, 430), (CX - 4, 426)]), lilac, shade(lilac, 0.65), 2.5)
    shape(ctx, poly([(CX + 6, 384), (CX + 18, 430), (CX + 4, 426)]), lilac, shade(lilac, 0.65), 2.5)
    shape(ctx, ellipse(CX, 381, 8, 7), shade(lilac, 1.2), shade(lilac, 0.65), 2.5)
    for y in (450, 490, 530):
        shape(ctx, ellipse(CX, y, 4, 4), rgb("#E2D4E0"), rgb("#B49AB0"), 1.5)


def top_cardigan(ctx):
    mint = rgb("#A8DCC8")
    body = poly(_torso(584, 616, 6), smooth=True)
    shape(ctx, body, mint, shade(mint, 0.6), 3.5)
    # Inner camisole in the opening.
    shape(ctx, poly([(CX - 22, 356), (CX + 22, 356), (CX + 14, 612), (CX - 14, 612)]), rgb("#FFF6EE"),
          rgb("#C8B4A8"), 2.5)
    stroke(ctx, line([(CX - 22, 356), (CX - 14, 612)]), shade(mint, 0.6), 3.5)
    stroke(ctx, line([(CX + 22, 356), (CX + 14, 612)]), shade(mint, 0.6), 3.5)
    for y in (420, 480, 540):
        shape(ctx, ellipse(CX - 30, y, 6, 6), rgb("#FFF3D6"), shade(mint, 0.55), 2)
    # Knit ribs at cuffs and hem.
    for s in (-1, 1):
        for k in range(4):
            x = CX + s * (86 + k * 7)
            stroke(ctx, line([(x, 568), (x + s * 2, 586)]), shade(mint, 0.75), 2)
    stripes(ctx, body, shade(mint, 0.85), 7, 2.5, horizontal=False, alpha=0.35)


def top_sailor(ctx):
    white = rgb("#FFFFFF")
    navy = rgb("#34508C")
    shape(ctx, poly(_torso(420, 600), smooth=True), white, rgb("#8494B8"), 3.5)
    shape(ctx, poly([(CX - 64, 350), (CX - 70, 400), (CX, 430), (CX + 70, 400), (CX + 64, 350), (CX + 20, 346),
                     (CX, 380), (CX - 20, 346)]), navy, shade(navy, 0.7), 3)
    stroke(ctx, line([(CX - 56, 392), (CX, 418), (CX + 56, 392)]), white, 3)
    shape(ctx, poly([(CX, 420), (CX - 26, 446), (CX - 10, 452), (CX, 436), (CX + 10, 452), (CX + 26, 446)]),
          rgb("#E4506E"), rgb("#A8304C"), 2.5)
    for s in (-1, 1):
        stroke(ctx, line([(CX + s * 106, 412), (CX + s * 84, 418)]), navy, 5)


def top_stripes(ctx):
    white = rgb("#F7FBFF")
    body = poly(_torso(424, 604), smooth=True)
    shape(ctx, body, white, rgb("#5C7EB4"), 3.5)
    stripes(ctx, body, rgb("#6E9AD6"), 22, 10)
    ctx.new_path()
    body(ctx)
    ctx.set_source_rgb(*rgb("#5C7EB4"))
    ctx.set_line_width(3.5)
    ctx.stroke()
    stroke(ctx, curve([(CX - 24, 346), (CX, 364), (CX + 24, 346)]), rgb("#5C7EB4"), 4)


def top_linen(ctx):
    yellow = rgb("#F7DE8E")
    shape(ctx, poly(_torso(470, 612, 8), smooth=True), yellow, shade(yellow, 0.6), 3.5)
    for s in (-1, 1):
        shape(ctx, poly([(CX, 372), (CX + s * 36, 344), (CX + s * 48, 380), (CX + s * 12, 392)]), shade(yellow, 1.2),
              shade(yellow, 0.6), 3)
        stroke(ctx, line([(CX + s * 110, 462), (CX + s * 86, 470)]), shade(yellow, 0.7), 3)
    stroke(ctx, line([(CX, 380), (CX, 612)]), shade(yellow, 0.6), 3)
    for y in (420, 470, 520, 570):
        shape(ctx, ellipse(CX + 8, y, 4, 4), rgb("#FFFFFF"), shade(yellow, 0.55), 1.5)
    shape(ctx, rounded_pocket(CX - 50, 430, 30, 30), shade(yellow, 1.1), shade(yellow, 0.6), 2.5)


def rounded_pocket(x, y, w, h):
    def p(ctx):
        ctx.move_to(x, y)
        ctx.line_to(x + w, y)
        ctx.line_to(x + w, y + h - 8)
        ctx.curve_to(x + w, y + h, x, y + h, x, y + h - 8)
        ctx.close_path()
    return p


# --- skirts ---------------------------------------------------------------------

def _skirt(hem_y, hem_half, waist_y=544):
    return [(CX - 58, waist_y), (CX + 58, waist_y), (CX + hem_half, hem_y), (CX + hem_half * 0.5, hem_y + 8),
            (CX, hem_y + 10), (CX - hem_half * 0.5, hem_y + 8), (CX - hem_half, hem_y)]


def skirt_pleated(ctx):
    plum = rgb("#8C6AA8")
    body = poly(_skirt(744, 92))
    shape(ctx, body, plum, shade(plum, 0.6), 3.5)
    for k in range(-4, 5):
        stroke(ctx, line([(CX + k * 12, 560), (CX + k * 21, 748)]), shade(plum, 0.72), 2.5)
    shape(ctx, poly([(CX - 58, 544), (CX + 58, 544), (CX + 60, 564), (CX - 60, 564)]), shade(plum, 0.85),
          shade(plum, 0.6), 3)


def skirt_floral(ctx):
    pink = rgb("#F9C6D3")
    body = poly(_skirt(730, 100), smooth=False)
    shape(ctx, body, pink, shade(pink, 0.62), 3.5)
    ctx.save()
    ctx.new_path()
    body(ctx)
    ctx.clip()
    for i, (x, y) in enumerate([(CX - 50, 600), (CX + 20, 620), (CX - 20, 680), (CX + 62, 690), (CX - 76, 710),
                                (CX + 44, 570), (CX - 30, 570), (CX + 6, 720)]):
        colour = rgb("#F07896") if i % 2 == 0 else rgb("#FFFFFF")
        for k in range(5):
            a = k * 2 * math.pi / 5
            shape(ctx, ellipse(x + 8 * math.cos(a), y + 8 * math.sin(a), 6, 6), colour)
        shape(ctx, ellipse(x, y, 4, 4), rgb("#FFD66E"))
    ctx.restore()
    shape(ctx, poly([(CX - 58, 544), (CX + 58, 544), (CX + 60, 562), (CX - 60, 562)]), rgb("#F07896"),
          rgb("#C2506E"), 3)


def skirt_tulle(ctx):
    cream = rgb("#FFF1DC")
    shape(ctx, poly(_skirt(792, 90)), cream, rgb("#C8AE92"), 3.5)
    for k in range(3):
        ctx.new_path()
        poly(_skirt(792 - k * 40, 90 - k * 12))(ctx)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.fill()
    for k in range(-3, 4):
        stroke(ctx, curve([(CX + k * 14, 566), (CX + k * 20, 680), (CX + k * 25, 790)]), rgb("#E8D4BC"), 2)
    shape(ctx, poly([(CX - 58, 544), (CX + 58, 544), (CX + 60, 562), (CX - 60, 562)]), rgb("#E6B8C8"),
          rgb("#B8889A"), 3)


def skirt_denim(ctx):
    blue = rgb("#6E92C8")
    body = poly(_skirt(700, 82))
    shape(ctx, body, blue, shade(blue, 0.6), 3.5)
    stroke(ctx, line([(CX, 562), (CX, 706)]), shade(blue, 0.7), 3)
    for s in (-1, 1):
        stroke(ctx, curve([(CX + s * 50, 566), (CX + s * 30, 600), (CX + s * 8, 602)]), rgb("#F2C46A"), 2, 0.9)
    stroke(ctx, line([(CX - 80, 694), (CX + 80, 694)]), rgb("#F2C46A"), 2, 0.8)
    shape(ctx, poly([(CX - 58, 544), (CX + 58, 544), (CX + 60, 564), (CX - 60, 564)]), shade(blue, 0.9),
          shade(blue, 0.6), 3)


def skirt_long_blue(ctx):
    sky = rgb("#A9D2F2")
    body = poly(_skirt(796, 96))
    shape(ctx, body, sky, shade(sky, 0.6), 3.5)
    dots(ctx, body, (1, 1, 1), 26, 4)
    for k in range(-3, 4):
        stroke(ctx, curve([(CX + k * 14, 570), (CX + k * 22, 700), (CX + k * 27, 796)]), shade(sky, 0.8), 2)
    shape(ctx, poly([(CX - 58, 544), (CX + 58, 544), (CX + 60, 562), (CX - 60, 562)]), shade(sky, 0.8),
          shade(sky, 0.6), 3)


def skirt_yellow(ctx):
    yellow = rgb("#F5D06A")
    body = poly(_skirt(726, 98))
    shape(ctx, body, yellow, shade(yellow, 0.6), 3.5)
    for k in range(-5, 6):
        stroke(ctx, line([(CX + k * 10, 560), (CX + k * 18, 730)]), shade(yellow, 0.75), 2.2)
    shape(ctx, poly([(CX - 58, 544), (CX + 58, 544), (CX + 60, 562), (CX - 60, 562)]), rgb("#FFFFFF"),
          shade(yellow, 0.6), 3)


# --- shoes ----------------------------------------------------------------------

def _shoe(ctx, s, colour, outline, top=958):
    x = CX + s * 32
    shape(ctx, poly([(x - 26, 990), (x - 24, top + 6), (x - 8, top), (x + 14, top + 4), (x + 28, 976), (x + 28, 992),
                     (x, 996)], smooth=True), colour, outline, 3)


def shoes_sneakers(ctx):
    for s in (-1, 1):
        _shoe(ctx, s, rgb("#FFFFFF"), rgb("#8A8AA6"))
        x = CX + s * 32
        shape(ctx, poly([(x - 28, 986), (x + 30, 986), (x + 30, 996), (x - 28, 996)]), rgb("#F4A6BA"), rgb("#C2506E"), 2)
        for k in range(3):
            stroke(ctx, line([(x - 8 + k * 6, 964 + k * 4), (x + 4 + k * 6, 962 + k * 4)]), rgb("#F07896"), 2.5)


def shoes_maryjanes(ctx):
    red = rgb("#D94A62")
    for s in (-1, 1):
        _shoe(ctx, s, red, shade(red, 0.6), 964)
        x = CX + s * 32
        stroke(ctx, line([(x - 20, 964), (x + 18, 962)]), shade(red, 0.6), 4)
        shape(ctx, ellipse(x + 14, 963, 4, 4), rgb("#FFE08A"), rgb("#B88A1E"), 1.5)
        stroke(ctx, curve([(x - 14, 972), (x + 4, 968), (x + 20, 976)]), shade(red, 1.5), 3, 0.6)


def shoes_boots(ctx):
    brown = rgb("#A0704E")
    for s in (-1, 1):
        x = CX + s * 32
        shape(ctx, poly([(x - 22, 900), (x + 14, 900), (x + 16, 960), (x + 30, 978), (x + 30, 994), (x, 998),
                         (x - 26, 994), (x - 24, 940)], smooth=False), brown, shade(brown, 0.6), 3)
        shape(ctx, poly([(x - 24, 900), (x + 16, 900), (x + 16, 912), (x - 24, 912)]), rgb("#F5E6D2"),
              rgb("#C8B49A"), 2)
        stroke(ctx, line([(x - 26, 988), (x + 30, 988)]), shade(brown, 0.55), 3)


# --- bags -----------------------------------------------------------------------

HAND = (CX + 108, 596)


def bag_straw(ctx):
    straw = rgb("#E6C27E")
    hx, hy = HAND
    stroke(ctx, curve([(hx - 30, 610), (hx - 26, 578), (hx + 4, 566), (hx + 34, 578), (hx + 38, 610)]),
           shade(straw, 0.55), 7)
    body = poly([(hx - 48, 612), (hx + 56, 612), (hx + 66, 676), (hx - 58, 676)])
    shape(ctx, body, straw, shade(straw, 0.6), 3.5)
    stripes(ctx, body, shade(straw, 0.8), 12, 3, alpha=0.7)
    shape(ctx, heart(hx + 4, 646, 26), rgb("#F07896"), rgb("#C2506E"), 2)


def bag_shoulder(ctx):
    pink = rgb("#F4A6BA")
    hx, hy = HAND
    stroke(ctx, curve([(hx - 24, 612), (hx - 6, 500), (hx + 10, 480)]), shade(pink, 0.55), 5)
    shape(ctx, rounded_pocket(hx - 36, 606, 80, 62), pink, shade(pink, 0.6), 3.5)
    shape(ctx, poly([(hx - 36, 606), (hx + 44, 606), (hx + 40, 634), (hx + 4, 644), (hx - 32, 634)], smooth=False),
          shade(pink, 1.15), shade(pink, 0.6), 3)
    shape(ctx, heart(hx + 4, 640, 22), rgb("#FFD66E"), rgb("#B88A1E"), 2)


def bag_shell(ctx):
    white = rgb("#FFF4EC")
    hx, hy = HAND
    stroke(ctx, curve([(hx - 10, 608), (hx + 4, 584), (hx + 20, 608)]), rgb("#D8A88E"), 4)
    pts = [(hx + 6 + 46 * math.cos(math.pi + k * math.pi / 8), 660 + 46 * math.sin(math.pi + k * math.pi / 8))
           for k in range(9)]
    shape(ctx, poly([(hx + 6, 668)] + pts, smooth=False), white, rgb("#D09A86"), 3)
    for k in range(1, 8):
        a = math.pi + k * math.pi / 8
        stroke(ctx, line([(hx + 6, 664), (hx + 6 + 40 * math.cos(a), 660 + 40 * math.sin(a))]), rgb("#F2C8B8"), 2.5)
    shape(ctx, ellipse(hx + 6, 666, 14, 6), rgb("#F5C2CE"), rgb("#D09A86"), 2)


# --- levels -----------------------------------------------------------------------

LEVELS = {
    "Level_02": [
        ("hair", "先选一款发型吧", [hair_long_wavy, hair_bob, hair_ponytail]),
        ("top", "再挑一件上衣", [top_tee, top_blouse, top_cardigan]),
        ("skirt", "搭配一条裙子", [skirt_pleated, skirt_floral, skirt_tulle]),
        ("shoes", "最后换上鞋子", [shoes_sneakers, shoes_maryjanes, shoes_boots]),
    ],
    "Level_07": [
        ("hat", "海边风大，先选一顶帽子", [hat_straw, hat_beret, hat_bucket]),
        ("top", "挑一件清爽的上衣", [top_sailor, top_stripes, top_linen]),
        ("skirt", "配一条裙子", [skirt_denim, skirt_long_blue, skirt_yellow]),
        ("bag", "最后带上一个包", [bag_straw, bag_shoulder, bag_shell]),
    ],
}
