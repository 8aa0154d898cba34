"""The sea of flowers at golden hour: rolling fields of lavender, pink and
yellow, a path winding up to a rose arch, the two of them facing each other
under it, a windmill on the far hill, butterflies and drifting petals.
Hearts (one layout of five, the subtlest of the game): a butterfly's
wings, a leaf in the arch's vine, drifting petals, a bloom in the field,
a stepping stone of the path."""
import math
import random

import artkit as k

HORIZON = 500


def sky(sc):
    c = sc.ctx
    k.sky(c, sc.width, sc.height, [(0, "9CCBEA"), (0.4, "D8E4F0"), (0.7, "FFE0C4"), (1, "FFD0B0")], 0, HORIZON + 40)
    k.glow(c, 820, 400, 420, "FFF0C8", 0.7)
    k.cloud(c, 230, 150, 260, colour="FFFFFF", shadow="F4DCD8", alpha=0.9)
    k.cloud(c, 700, 110, 190, colour="FFFFFF", shadow="F4DCD8", alpha=0.8)
    k.cloud(c, 960, 260, 150, colour="FFF4EC", shadow="F2D2C8", alpha=0.75)


def far_hills(sc):
    c = sc.ctx
    for y0, col, seed in ((HORIZON - 40, "B8C8B0", 1), (HORIZON, "9CBC94", 2)):
        rnd = random.Random(seed)
        c.new_path()
        c.move_to(0, y0 + rnd.uniform(-20, 20))
        for i in range(1, 7):
            c.curve_to(i * 180 - 120, y0 + rnd.uniform(-40, 10), i * 180 - 60, y0 + rnd.uniform(-20, 30), i * 180, y0 + rnd.uniform(-20, 20))
        c.line_to(1064, 700)
        c.line_to(0, 700)
        c.close_path()
        k.source(c, col)
        c.fill()
    # a row of small trees and the windmill
    for i, x in enumerate((640, 690, 730, 960, 1000)):
        k.foliage(c, x, HORIZON - 30, 26, ("7C9C7A", "8EAE88", "A8C6A0"), seed=10 + i, blobs=5)
    x, y = 150, HORIZON - 40
    k.shape(c, lambda cc: k.polygon(cc, [(x - 22, y + 30), (x + 22, y + 30), (x + 12, y - 80), (x - 12, y - 80)]), "FFF8F0", edge="C8B8B0", width=2)
    k.shape(c, lambda cc: k.polygon(cc, [(x - 16, y - 80), (x + 16, y - 80), (x, y - 100)]), "C87A6A", width=2)
    for i in range(4):
        a = 0.4 + i * math.pi / 2
        c.save()
        c.translate(x, y - 78)
        c.rotate(a)
        k.shape(c, lambda cc: k.polygon(cc, [(4, -6), (78, -12), (78, 12), (4, 6)]), "F4ECE4", edge="B8A8A0", width=2)
        c.restore()


def field(sc):
    """Bands of flowers from the horizon down, in perspective: far blooms
    are dots, near ones whole flowers."""
    c = sc.ctx
    bands = [(HORIZON + 10, 600, "B8A0D8", "9A82C4"), (600, 720, "F4B8C8", "E08CA8"),
             (720, 860, "FFE08A", "F2C060"), (860, 1064, "F4A8C0", "D8809E")]
    for y0, y1, light, dark in bands:
        c.new_path()
        c.move_to(0, y0 + 10)
        c.curve_to(300, y0 - 14, 700, y0 + 20, 1064, y0 - 6)
        c.line_to(1064, y1 + 30)
        c.line_to(0, y1 + 30)
        c.close_path()
        c.set_source(k.linear(0, y0, 0, y1, [(0, k.mix(light, "A8C8A0", 0.25)), (1, k.mix(dark, "6A9A62", 0.3))]))
        c.fill()
    rnd = random.Random(21)
    for y0, y1, light, dark in bands:
        n = int((y1 - y0) * 4)
        for _ in range(n):
            y = rnd.uniform(y0, y1)
            x = rnd.uniform(-10, 1074)
            t = (y - HORIZON) / (1064 - HORIZON)
            r = 2 + 16 * t * t
            col = rnd.choice((light, dark, k.shade(light, 1.2)))
            if r < 6:
                c.new_path()
                c.arc(x, y, r, 0, 2 * math.pi)
                k.source(c, col)
                c.fill()
            else:
                k.flower(c, x, y, r, col, "FFF1C4", petals=5, angle=rnd.uniform(0, 1))
    # leaves between the near blooms
    for _ in range(90):
        x, y = rnd.uniform(0, 1064), rnd.uniform(900, 1064)
        k.leaf(c, x, y, rnd.uniform(18, 30), -math.pi / 2 + rnd.uniform(-0.9, 0.9), rnd.choice(("6A9A62", "7EAE74")), vein=False)


def path(sc):
    c = sc.ctx
    c.new_path()
    c.move_to(470, 1064)
    c.curve_to(420, 900, 620, 780, 520, 640)
    c.line_to(548, 640)
    c.curve_to(660, 780, 520, 900, 690, 1064)
    c.close_path()
    c.set_source(k.linear(0, 640, 0, 1064, [(0, "E8D6C0"), (1, "D8BEA0")]))
    c.fill()
    rnd = random.Random(31)
    stones = [(520, 700, 20), (540, 760, 26), (556, 830, 32), (540, 910, 38)]
    if not sc.hearts:
        stones.append((606, 1002, 44))
    for x, y, r in stones:
        k.shape(c, lambda cc, x=x, y=y, r=r: k.ellipse(cc, x, y, r, r * 0.42), k.shade("C8B8A8", rnd.uniform(0.95, 1.05)),
                edge="A89888", width=2)
    # the fifth heart: one stepping stone is heart-shaped
    k.paint_heart(sc, "q1", 606, 1004, 84, "C8B8A8", edge="A89888", style="fill", squash=0.55)


def arch(sc):
    c = sc.ctx
    x0, x1, top, foot = 420, 644, 300, 660
    for px in (x0, x1):
        c.rectangle(px - 12, top + 80, 24, foot - top - 80)
        c.set_source(k.linear(px - 12, 0, px + 12, 0, [(0, "FFFFFF"), (1, "DCD4D0")]))
        c.fill()
    c.new_path()
    c.arc((x0 + x1) / 2, top + 92, (x1 - x0) / 2, math.pi, 2 * math.pi)
    k.source(c, "F4F0EE")
    c.set_line_width(22)
    c.stroke()
    # roses and leaves climbing the arch
    rnd = random.Random(41)
    cx, cy, r = (x0 + x1) / 2, top + 92, (x1 - x0) / 2
    points = [(cx + math.cos(math.pi + t * math.pi) * r, cy + math.sin(math.pi + t * math.pi) * r) for t in
              [i / 24.0 for i in range(25)]]
    points = [(x0, foot - i * 40) for i in range(7)] + points + [(x1, top + 92 + i * 40) for i in range(7)]
    # the second heart: a leaf of the vine on the right post, half hidden by the others
    k.paint_heart(sc, "q1", x1 + 8, 470, 44, "5E9E64", edge="4E8A56", style="fill", angle=0.6)
    for px, py in points:
        for _ in range(2):
            k.leaf(c, px + rnd.uniform(-10, 10), py + rnd.uniform(-10, 10), rnd.uniform(20, 28), rnd.uniform(0, 2 * math.pi),
                   rnd.choice(("5E9E64", "6FAE74", "4E8A56")), vein=False)
    for px, py in points[::2]:
        rose(c, px + rnd.uniform(-6, 6), py + rnd.uniform(-6, 6), rnd.uniform(11, 15), rnd.choice(("F07896", "F4A8C0", "FFFFFF")))


def rose(c, x, y, r, colour):
    c.new_path()
    c.arc(x, y, r, 0, 2 * math.pi)
    k.source(c, colour)
    c.fill()
    for i in range(3):
        c.new_path()
        c.arc(x + math.cos(i * 2.1) * r * 0.2, y + math.sin(i * 2.1) * r * 0.2, r * (0.7 - i * 0.18), i, i + 4.2)
        k.source(c, k.shade(colour, 0.8))
        c.set_line_width(1.6)
        c.stroke()


def couple(sc):
    c = sc.ctx
    x, foot = 532, 660
    k.soft_shadow(sc, lambda cc: k.ellipse(cc, x, foot, 90, 12), radius=8, dy=0, alpha=0.3)
    k.person(c, x - 44, foot, 200, hair="3B2A2A", top="FFFFFF", bottom="F4D4DC", facing=1, long_hair=True, skirt=True)
    k.person(c, x + 44, foot + 2, 220, hair="2B2428", top="E8E0D4", bottom="6A7AA0", facing=-1)
    # the bouquet he holds out to her
    bx, by = x + 4, foot - 130
    k.shape(c, lambda cc: k.polygon(cc, [(bx - 6, by + 10), (bx + 8, by + 10), (bx + 20, by + 40), (bx + 10, by + 44)]), "F4ECD8", width=2)
    for dx, dy, col in ((-6, 0, "F07896"), (6, -6, "FFD36E"), (10, 6, "FFFFFF"), (-2, -10, "F4A8C0")):
        rose(c, bx + dx, by + dy, 8, col)


def butterflies(sc):
    c = sc.ctx
    for x, y, col, a in ((300, 420, "FFE08A", 0.3), (900, 700, "FFFFFF", -0.2), (140, 700, "C8B8F0", 0.5)):
        butterfly(c, x, y, 16, col, a)
    # the first heart: this butterfly's wings make a heart
    x, y = 800, 684
    k.paint_heart(sc, "q1", x, y, 46, "F7C8D4", edge="E8A4B8", style="fill")
    if not sc.hearts:
        butterfly(c, x, y, 16, "F7C8D4", 0.0)
    k.stroke_line(c, [(x, y - 16), (x, y + 16)], "4A3A40", 3)
    for side in (-1, 1):
        k.curve(c, (x, y - 14), (x + side * 4, y - 24), (x + side * 8, y - 28), (x + side * 12, y - 30), "4A3A40", 1.5)


def butterfly(c, x, y, s, colour, angle):
    c.save()
    c.translate(x, y)
    c.rotate(angle)
    for side in (-1, 1):
        c.new_path()
        k.ellipse(c, side * s * 0.6, -s * 0.3, s * 0.6, s * 0.5)
        k.source(c, colour)
        c.fill()
        c.new_path()
        k.ellipse(c, side * s * 0.45, s * 0.35, s * 0.4, s * 0.35)
        k.source(c, k.shade(colour, 0.9))
        c.fill()
    k.stroke_line(c, [(0, -s * 0.6), (0, s * 0.6)], "4A3A40", 2.5)
    c.restore()


def petals(sc):
    c = sc.ctx
    rnd = random.Random(51)
    for _ in range(60):
        k.petal(c, rnd.uniform(0, 1064), rnd.uniform(200, 1000), rnd.uniform(5, 9), rnd.uniform(0, math.pi),
                rnd.choice(("F4A8C0", "FFFFFF", "F7C0CF")), alpha=0.85)
    # the third heart: drifting petals that happen to trace a heart
    k.paint_heart(sc, "q1", 930, 540, 92, "F7C0CF", edge="FFE4EC", style="dots", alpha=0.8)


def bloom_heart(sc):
    # the fourth heart: one bloom in the near field is heart-shaped
    k.paint_heart(sc, "q1", 190, 930, 54, "E890AC", edge="D8809E", style="fill", angle=-0.25)
    c = sc.ctx
    c.new_path()
    c.arc(190, 930, 6, 0, 2 * math.pi)
    k.source(c, "FFF1C4")
    c.fill()


def draw(sc):
    sky(sc)
    far_hills(sc)
    field(sc)
    path(sc)
    bloom_heart(sc)
    arch(sc)
    couple(sc)
    butterflies(sc)
    petals(sc)
    k.glow(sc.ctx, 820, 420, 600, "FFE8C0", 0.2)
    k.vignette(sc, colour="5A3040", alpha=0.18)
