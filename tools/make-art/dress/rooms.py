"""The two dressing rooms behind 沐川: the dressing room of the park date
(Level_02) and the seaside wardrobe (Level_07). 1064 x 1064, y down."""
import math

import cairo

from draw import curve, dots, ellipse, heart, line, poly, rgb, rounded, shade, shape, soft_shadow, stripes, stroke

W = H = 1064
WOOD = rgb("#C99872")
PLUM = rgb("#8A5A6E")


def floor(ctx, top, base, lines):
    ctx.set_source(_grad(top, H, shade(base, 1.1), shade(base, 0.85)))
    ctx.rectangle(0, top, W, H - top)
    ctx.fill()
    for k in range(1, 9):
        y = top + (H - top) * (k / 9) ** 1.4
        stroke(ctx, line([(0, y), (W, y)]), shade(base, 0.78), 2, 0.6)
    for k in range(lines):
        x = (k * 173) % W
        y = top + ((k * 97) % 9 + 1) * (H - top) / 10
        stroke(ctx, line([(x, y - 8), (x, y + 24)]), shade(base, 0.8), 2, 0.5)
        stroke(ctx, curve([(x + 20, y + 4), (x + 60, y + 1), (x + 110, y + 5)]), shade(base, 0.9), 1.5, 0.5)


def _grad(y0, y1, top, bottom):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    return g


def window(ctx, x, y, w, h, sky_top, sky_bottom, sea=False):
    shape(ctx, rounded(x - 14, y - 14, w + 28, h + 28, 18), rgb("#FFFFFF"), shade(rgb("#E8D8DC"), 0.8), 4)
    ctx.set_source(_grad(y, y + h, sky_top, sky_bottom))
    ctx.rectangle(x, y, w, h)
    ctx.fill()
    for cx, cy, r in ((x + w * 0.3, y + h * 0.25, 28), (x + w * 0.7, y + h * 0.4, 22)):
        for dx, dr in ((-r, 0.7), (0, 1), (r, 0.75)):
            ctx.set_source_rgba(1, 1, 1, 0.85)
            ctx.arc(cx + dx, cy, r * dr, 0, 2 * math.pi)
            ctx.fill()
    if sea:
        ctx.set_source(_grad(y + h * 0.6, y + h, rgb("#5FB4E0"), rgb("#2E7FB8")))
        ctx.rectangle(x, y + h * 0.6, w, h * 0.4)
        ctx.fill()
        for k in range(5):
            yy = y + h * 0.66 + k * h * 0.07
            stroke(ctx, curve([(x + 20 + k * 11, yy), (x + w * 0.4, yy - 4), (x + w - 20, yy)]), (1, 1, 1), 2, 0.5)
        stroke(ctx, curve([(x + w * 0.6, y + h * 0.2), (x + w * 0.64, y + h * 0.17), (x + w * 0.68, y + h * 0.2)]),
               rgb("#5A6A80"), 3)
        stroke(ctx, curve([(x + w * 0.68, y + h * 0.2), (x + w * 0.72, y + h * 0.17), (x + w * 0.76, y + h * 0.2)]),
               rgb("#5A6A80"), 3)
    stroke(ctx, line([(x + w / 2, y), (x + w / 2, y + h)]), rgb("#FFFFFF"), 10)
    stroke(ctx, line([(x, y + h / 2), (x + w, y + h / 2)]), rgb("#FFFFFF"), 10)


def curtains(ctx, x, y, w, h, colour):
    for s, x0 in ((-1, x - 40), (1, x + w + 40)):
        pts = [(x0, y - 40), (x0 + s * -70, y - 40), (x0 + s * -40, y + h * 0.45), (x0 + s * -80, y + h + 40),
               (x0, y + h + 40)]
        shape(ctx, poly(pts, smooth=True), colour, shade(colour, 0.7), 3)
        for k in range(3):
            stroke(ctx, curve([(x0 + s * -(14 + k * 16), y - 30), (x0 + s * -(8 + k * 12), y + h * 0.45),
                               (x0 + s * -(18 + k * 18), y + h + 30)]), shade(colour, 0.82), 2.5)
    shape(ctx, rounded(x - 120, y - 56, w + 240, 22, 10), rgb("#D8B27A"), shade(rgb("#D8B27A"), 0.6), 3)


def light_rays(ctx, x, y):
    ctx.save()
    for k in range(4):
        g = cairo.LinearGradient(x, y, x + 500, y + 700)
        g.add_color_stop_rgba(0, 1, 0.97, 0.85, 0.22)
        g.add_color_stop_rgba(1, 1, 0.97, 0.85, 0)
        ctx.set_source(g)
        ctx.move_to(x + k * 60, y)
        ctx.line_to(x + 60 + k * 60, y)
        ctx.line_to(x + 420 + k * 90, y + 760)
        ctx.line_to(x + 300 + k * 90, y + 760)
        ctx.close_path()
        ctx.fill()
    ctx.restore()


def plant(ctx, x, y):
    pot = rgb("#E88E7A")
    for k, (dx, dy, a) in enumerate(((-40, -90, -0.5), (30, -110, 0.4), (-10, -140, 0), (50, -70, 0.9),
                                     (-60, -50, -1.0))):
        ctx.save()
        ctx.translate(x + dx * 0.4, y - 40)
        ctx.rotate(a)
        shape(ctx, ellipse(0, -50, 22, 52), rgb("#7CC08E") if k % 2 else rgb("#5EA878"), rgb("#3E7E58"), 3)
        stroke(ctx, line([(0, -10), (0, -90)]), rgb("#3E7E58"), 2)
        ctx.restore()
    shape(ctx, poly([(x - 50, y - 40), (x + 50, y - 40), (x + 38, y + 40), (x - 38, y + 40)]), pot, shade(pot, 0.62), 3.5)
    shape(ctx, rounded(x - 56, y - 52, 112, 20, 8), shade(pot, 1.1), shade(pot, 0.62), 3)


def rack(ctx, x, y, colours):
    metal = rgb("#C8A46E")
    stroke(ctx, line([(x, y), (x, y + 560)]), shade(metal, 0.7), 12)
    stroke(ctx, line([(x + 250, y), (x + 250, y + 560)]), shade(metal, 0.7), 12)
    stroke(ctx, line([(x - 10, y), (x + 260, y)]), metal, 12)
    for base in (x, x + 250):
        stroke(ctx, line([(base - 40, y + 566), (base + 40, y + 566)]), shade(metal, 0.6), 10)
    for k, colour in enumerate(colours):
        hx = x + 40 + k * 56
        stroke(ctx, curve([(hx - 6, y + 4), (hx, y - 14), (hx + 8, y - 4)]), shade(metal, 0.6), 3)
        stroke(ctx, line([(hx - 26, y + 26), (hx, y + 8), (hx + 26, y + 26)]), shade(metal, 0.6), 3)
        pts = [(hx - 24, y + 26), (hx + 24, y + 26), (hx + 30, y + 120), (hx + 42, y + 300 - k * 20),
               (hx - 42, y + 300 - k * 20), (hx - 30, y + 120)]
        shape(ctx, poly(pts, smooth=False), colour, shade(colour, 0.65), 3)
        stroke(ctx, curve([(hx - 10, y + 120), (hx - 14, y + 200), (hx - 20, y + 280 - k * 20)]), shade(colour, 0.8), 2)


def mirror(ctx, x, y, w, h):
    gold = rgb("#E6C07A")
    shape(ctx, ellipse(x, y, w / 2 + 22, h / 2 + 22), gold, shade(gold, 0.6), 4)
    g = cairo.LinearGradient(x - w / 2, y - h / 2, x + w / 2, y + h / 2)
    g.add_color_stop_rgb(0, *rgb("#EAF4FA"))
    g.add_color_stop_rgb(1, *rgb("#C4DCEC"))
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(w / 2, h / 2)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(g)
    ctx.fill()
    for k in range(2):
        stroke(ctx, line([(x - w * 0.25 + k * 34, y - h * 0.2), (x - w * 0.05 + k * 34, y - h * 0.36)]), (1, 1, 1), 10, 0.6)
    # The heart crest on top of the frame.
    shape(ctx, heart(x, y - h / 2 - 34, 56), gold, shade(gold, 0.6), 4)
    shape(ctx, heart(x, y - h / 2 - 32, 26), rgb("#F07896"), rgb("#C2506E"), 2)
    stroke(ctx, line([(x - w / 2 + 10, y + h / 2 + 10), (x - w / 2 - 20, y + h / 2 + 160)]), shade(gold, 0.6), 10)
    stroke(ctx, line([(x + w / 2 - 10, y + h / 2 + 10), (x + w / 2 + 20, y + h / 2 + 160)]), shade(gold, 0.6), 10)


def rug(ctx, cx, cy, rx, ry, colour):
    shape(ctx, ellipse(cx, cy, rx, ry), colour, shade(colour, 0.75), 4)
    shape(ctx, ellipse(cx, cy, rx - 26, ry - 10), shade(colour, 1.15))
    for k in range(14):
        a = k * 2 * math.pi / 14
        shape(ctx, heart(cx + (rx - 14) * math.cos(a), cy + (ry - 6) * math.sin(a), 14), rgb("#FFFFFF"))


def hatbox(ctx, x, y):
    pink = rgb("#F4B6C6")
    shape(ctx, rounded(x - 70, y - 70, 140, 80, 12), pink, shade(pink, 0.65), 3.5)
    shape(ctx, ellipse(x, y - 70, 74, 18), shade(pink, 1.1), shade(pink, 0.65), 3.5)
    stripes(ctx, rounded(x - 70, y - 60, 140, 70, 10), rgb("#FFFFFF"), 26, 8, horizontal=False, alpha=0.6)
    stroke(ctx, curve([(x - 20, y - 84), (x, y - 110), (x + 20, y - 84)]), rgb("#C2506E"), 4)


def dressroom(ctx):
    """The dressing room of the park date: blush wallpaper, a rack, a mirror."""
    wall = rgb("#FBE4EA")
    ctx.set_source(_grad(0, 760, shade(wall, 1.05), shade(wall, 0.95)))
    ctx.rectangle(0, 0, W, 760)
    ctx.fill()
    stripes(ctx, lambda c: c.rectangle(0, 0, W, 760), rgb("#F7D2DC"), 64, 24, horizontal=False, alpha=0.7)
    for k in range(20):
        shape(ctx, heart(32 + (k % 10) * 108 + (k // 10) * 54, 120 + (k // 10) * 250, 16), rgb("#F6C4D2"))
    # Wainscot and floor.
    shape(ctx, lambda c: c.rectangle(0, 640, W, 130), rgb("#FFF7F2"), rgb("#E2C8C8"), 3)
    for k in range(8):
        shape(ctx, rounded(24 + k * 132, 660, 110, 90, 10), rgb("#FFF1EC"), rgb("#E8D0D0"), 2)
    floor(ctx, 770, WOOD, 14)
    window(ctx, 96, 92, 260, 300, rgb("#BFE3F7"), rgb("#F9E6D8"))
    curtains(ctx, 96, 92, 260, 300, rgb("#F6A5BA"))
    light_rays(ctx, 150, 110)
    rack(ctx, 60, 470, [rgb("#B59AE6"), rgb("#9AD6C8"), rgb("#F5D06A"), rgb("#F07896")])
    mirror(ctx, 860, 440, 220, 400)
    rug(ctx, 532, 990, 250, 52, rgb("#F6A5BA"))
    plant(ctx, 980, 900)
    hatbox(ctx, 700, 860)
    # A garland of little lights along the top.
    stroke(ctx, curve([(0, 40), (260, 90), (532, 60), (800, 95), (W, 45)]), rgb("#C8A46E"), 3)
    for k in range(12):
        t = k / 11
        x = t * W
        y = 40 + 45 * math.sin(t * math.pi * 4) ** 2
        shape(ctx, ellipse(x, y + 14, 9, 12), rgb("#FFE29A") if k % 2 else rgb("#FFC4D4"), rgb("#C8A46E"), 2)


def wardrobe(ctx):
    """The seaside room: an open wardrobe and the sea through the window."""
    wall = rgb("#E6F2FA")
    ctx.set_source(_grad(0, 770, shade(wall, 1.05), shade(wall, 0.93)))
    ctx.rectangle(0, 0, W, 770)
    ctx.fill()
    dots(ctx, lambda c: c.rectangle(0, 0, W, 640), rgb("#CFE4F4"), 70, 6, alpha=0.9)
    shape(ctx, lambda c: c.rectangle(0, 640, W, 130), rgb("#FFFFFF"), rgb("#C6D8E6"), 3)
    floor(ctx, 770, rgb("#E2C9A6"), 12)
    window(ctx, 720, 110, 260, 330, rgb("#8ECFF2"), rgb("#DDF2FB"), sea=True)
    curtains(ctx, 720, 110, 260, 330, rgb("#FFFFFF"))
    light_rays(ctx, 700, 130)
    # The open wardrobe on the left.
    wood = rgb("#F2E6D8")
    shape(ctx, rounded(40, 150, 300, 640, 16), wood, shade(wood, 0.7), 4)
    shape(ctx, rounded(62, 176, 256, 590, 10), shade(wood, 0.85), shade(wood, 0.7), 3)
    stroke(ctx, line([(62, 250), (318, 250)]), shade(wood, 0.6), 6)
    for k, colour in enumerate([rgb("#6E92C8"), rgb("#F7DE8E"), rgb("#FFFFFF"), rgb("#A9D2F2")]):
        hx = 100 + k * 60
        pts = [(hx - 22, 262), (hx + 22, 262), (hx + 30, 360), (hx + 36, 520 - k * 30), (hx - 36, 520 - k * 30),
               (hx - 30, 360)]
        shape(ctx, poly(pts), colour, shade(colour, 0.65), 3)
        stroke(ctx, line([(hx - 22, 262), (hx, 246), (hx + 22, 262)]), shade(wood, 0.5), 3)
    for k in range(3):
        shape(ctx, rounded(80 + k * 80, 620, 64, 40, 8), [rgb("#F9C6D3"), rgb("#FFFFFF"), rgb("#9AD6C8")][k],
              rgb("#9AA6BE"), 2.5)
    stroke(ctx, line([(62, 600), (318, 600)]), shade(wood, 0.6), 6)
    # Door, swung open.
    shape(ctx, poly([(340, 150), (420, 190), (420, 760), (340, 790)]), shade(wood, 1.05), shade(wood, 0.7), 4)
    shape(ctx, ellipse(404, 480, 6, 6), rgb("#E6C07A"), rgb("#A8843E"), 2)
    # A shell garland over the window and a straw hat on a hook.
    stroke(ctx, curve([(690, 70), (850, 110), (1010, 70)]), rgb("#C8A46E"), 3)
    for k in range(7):
        x = 700 + k * 50
        y = 70 + 40 * math.sin(k / 6 * math.pi)
        shape(ctx, ellipse(x, y + 14, 12, 10), rgb("#FFE8DC") if k % 2 else rgb("#FFFFFF"), rgb("#D09A86"), 2)
    rug(ctx, 532, 990, 250, 52, rgb("#9AD6C8"))
    plant(ctx, 980, 900)
    shape(ctx, ellipse(880, 620, 80, 30), rgb("#F2C98A"), rgb("#B48A4E"), 3)
    shape(ctx, heart(880, 600, 30), rgb("#7FB8E6"), rgb("#4C84B4"), 2.5)


ROOMS = {"Level_02": ("dressroom", dressroom), "Level_07": ("wardrobe", wardrobe)}
