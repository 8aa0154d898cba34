"""The river at dusk, cut into a nine-tile puzzle: the setting sun, pink
clouds and the rising moon above; the old town, a stone bridge with its
lanterns and a willow in the middle; reeds, a little boat on the
reflections and a wooden jetty below. Every ninth has its own shapes."""
import random

import artkit as k


HORIZON = 560
SKY = k.linear(0, 0, 0, HORIZON, [(0, "3A3A7A"), (0.45, "8E5E9E"), (0.8, "F0908A"), (1, "FFC47E")])


def sky(ctx):
    ctx.rectangle(0, 0, k.SIZE, k.SIZE)
    ctx.set_source(SKY)
    ctx.fill()
    # The sun low on the left.
    k.glow(ctx, 190, 300, 300, "FFD28A", 0.55)
    k.shape(ctx, k.ellipse_path(190, 300, 78, 78), k.radial(190, 290, 80, [(0, "FFF2C0"), (1, "FFC070")]), edge=None)
    for n in range(3):
        k.stroke_line(ctx, [(100 + n * 30, 260 + n * 26), (280 - n * 30, 260 + n * 26)], "F0908A", 4, 0.5)
    # Pink clouds in the middle, the first star.
    for x, y, w in ((520, 200, 260), (600, 300, 180), (450, 120, 140)):
        k.cloud(ctx, x, y, w, "F6A8B4", "C87898", 0.9)
    k.shape(ctx, k.ellipse_path(560, 60, 4, 4), "FFF6D0", edge=None)
    k.glow(ctx, 560, 60, 18, "FFF6D0", 0.6)
    # The moon and stars on the right.
    k.shape(ctx, k.ellipse_path(880, 140, 60, 60), "FFF4D0", edge=None)
    k.shape(ctx, k.ellipse_path(906, 124, 54, 54), SKY, edge=None)
    rng = random.Random(3)
    for _ in range(26):
        x, y = rng.uniform(720, 1060), rng.uniform(20, 330)
        r = rng.uniform(1.2, 3)
        k.glow(ctx, x, y, r * 4, "FFF6D0", 0.4)
        k.shape(ctx, k.ellipse_path(x, y, r, r), "FFF6D0", edge=None)
    # Birds going home.
    for bx, by, s in ((300, 150, 1.0), (340, 180, 0.7), (260, 190, 0.8)):
        def bird(ctx, bx=bx, by=by, s=s):
            ctx.move_to(bx - 16 * s, by)
            ctx.curve_to(bx - 8 * s, by - 9 * s, bx - 3 * s, by - 7 * s, bx, by)
            ctx.curve_to(bx + 3 * s, by - 7 * s, bx + 8 * s, by - 9 * s, bx + 16 * s, by)
        k.outline(ctx, bird, "4A3A5E", 3 * s)


def town(ctx):
    rng = random.Random(6)
    x = -10
    while x < 360:
        w = rng.uniform(50, 80)
        top = rng.uniform(400, 460)
        k.shape(ctx, k.poly_path([(x, HORIZON), (x, top + 20), (x + w / 2, top - 10), (x + w, top + 20), (x + w,
                                                                                                          HORIZON)]),
              "5A4070", edge=None)
        for wy in (top + 40, top + 80):
            k.shape(ctx, k.rect_path(x + w * 0.3, wy, 10, 14, 2), ("FFD48A", 0.9), edge=None)
        x += w
    # A church tower with a clock.
    k.shape(ctx, k.rect_path(150, 330, 60, 230), "4E3664", edge=None)
    k.shape(ctx, k.poly_path([(140, 336), (180, 260), (220, 336)]), "4E3664", edge=None)
    k.shape(ctx, k.ellipse_path(180, 370, 16, 16), "FFE6A6", edge=None)
    k.stroke_line(ctx, [(180, 370), (180, 360)], "4E3664", 2)
    k.stroke_line(ctx, [(180, 370), (188, 372)], "4E3664", 2)


def bridge(ctx):
    stone, dark, light = "B08A8E", "7E5E6E", "D0AAA8"
    x0, x1, top = 380, 700, 470

    def body(ctx):
        ctx.move_to(x0 - 20, HORIZON + 30)
        ctx.line_to(x0, top)
        ctx.line_to(x1, top)
        ctx.line_to(x1 + 20, HORIZON + 30)
        ctx.line_to(x1 - 40, HORIZON + 30)
        ctx.curve_to(x1 - 60, HORIZON - 70, x0 + 60, HORIZON - 70, x0 + 40, HORIZON + 30)
        ctx.close_path()
    k.shape(ctx, body, stone, dark, 3)
    for i in range(8):
        bx = x0 + 10 + i * 40
        k.stroke_line(ctx, [(bx, top + 14), (bx, top + 40)], dark, 2, 0.5)
    k.stroke_line(ctx, [(x0, top + 40), (x1, top + 40)], dark, 2, 0.5)
    k.shape(ctx, k.rect_path(x0 - 10, top - 14, x1 - x0 + 20, 18, 4), light, dark, 2)
    # Lanterns on the parapet.
    for lx in (x0 + 40, (x0 + x1) / 2, x1 - 40):
        k.stroke_line(ctx, [(lx, top - 14), (lx, top - 70)], "3E3048", 4)
        k.glow(ctx, lx, top - 84, 44, "FFD48A", 0.7)
        k.shape(ctx, k.rect_path(lx - 10, top - 98, 20, 28, 5), "FFE6A6", "3E3048", 2)
    # Reflection of the arch.
    k.shape(ctx, k.ellipse_path((x0 + x1) / 2, HORIZON + 60, 120, 20), ("3E3048", 0.2), edge=None)


def willow(ctx):
    x, base = 900, HORIZON + 10
    k.shape(ctx, k.poly_path([(x - 20, base), (x - 10, base - 200), (x + 10, base - 200), (x + 24, base)]), "4A3448",
            edge=None)
    k.foliage(ctx, x, base - 250, 120, ("2E5A52", "3E7062", "5E9078"), 80, blobs=9)
    rng = random.Random(81)
    for _ in range(40):
        sx = x + rng.uniform(-150, 150)
        sy = base - 250 + rng.uniform(-30, 60)
        l = rng.uniform(120, 230)
        def strand(ctx, sx=sx, sy=sy, l=l):
            ctx.move_to(sx, sy)
            ctx.curve_to(sx + 6, sy + l * 0.4, sx - 6, sy + l * 0.7, sx + 4, sy + l)
        k.outline(ctx, strand, rng.choice(["3E7062", "5E9078", "2E5A52"]), 4)
    # The far bank.
    k.shape(ctx, k.rect_path(0, HORIZON - 6, k.SIZE, 16), "4A3A5E", edge=None)


def river(ctx):
    k.shape(ctx, k.rect_path(0, HORIZON, k.SIZE, k.SIZE - HORIZON),
          k.linear(0, HORIZON, 0, k.SIZE, [(0, "E89A8E"), (0.35, "8E6A9E"), (1, "3E3E7A")]), edge=None)
    # The sun's path on the water.
    rng = random.Random(4)
    for i in range(26):
        y = HORIZON + 20 + i * 18
        w = 40 + i * 6
        k.stroke_line(ctx, [(190 - w / 2 + rng.uniform(-10, 10), y), (190 + w / 2 + rng.uniform(-10, 10), y)],
                      "FFD28A", 4,
             0.6 - i * 0.018)
    for _ in range(50):
        x, y = rng.uniform(0, k.SIZE), rng.uniform(HORIZON + 20, k.SIZE)
        w = rng.uniform(20, 70)
        k.stroke_line(ctx, [(x, y), (x + w, y)], "F6C8D0", 2.5, 0.4)
    # Lantern reflections under the bridge.
    for lx in (420, 540, 660):
        for n in range(4):
            k.stroke_line(ctx, [(lx - 14 + n * 3, 640 + n * 16), (lx + 14 - n * 3, 640 + n * 16)], "FFD48A", 3, 0.5)


def reeds(ctx):
    rng = random.Random(15)
    k.shape(ctx, k.poly_path([(0, 880), (120, 860), (260, 900), (340, 1064), (0, 1064)]), "3E4A4E", edge=None)
    for _ in range(26):
        x = rng.uniform(0, 320)
        base = 1064
        h = rng.uniform(180, 320)
        bend = rng.uniform(-30, 30)
        def reed(ctx, x=x, h=h, bend=bend):
            ctx.move_to(x, base)
            ctx.curve_to(x, base - h * 0.5, x + bend, base - h * 0.8, x + bend * 1.2, base - h)
        k.outline(ctx, reed, rng.choice(["2E4A3E", "3E5E48", "4A6E52"]), 5)
    for x, h in ((60, 300), (140, 260), (230, 320)):
        k.shape(ctx, k.ellipse_path(x + 8, 1064 - h, 9, 30), "6E4636", edge=None)
    # A paper lantern set on the bank.
    k.glow(ctx, 250, 930, 80, "FFD48A", 0.6)
    k.shape(ctx, k.ellipse_path(250, 930, 30, 36), "F48A7A", "B8524A", 2)
    for n in (-14, 0, 14):
        k.stroke_line(ctx, [(250 + n, 898), (250 + n * 1.2, 962)], "B8524A", 1.5, 0.7)


def boat(ctx):
    x, y = 530, 880
    k.shape(ctx, k.ellipse_path(x, y + 30, 180, 20), ("2E2A5A", 0.35), edge=None)
    k.shape(ctx, k.poly_path([(x - 170, y - 20), (x + 170, y - 20), (x + 120, y + 30), (x - 120, y + 30)]), "7A4E3E",
          "4A2E22", 3)
    k.shape(ctx, k.rect_path(x - 160, y - 26, 320, 12, 5), "A87452", "4A2E22", 2)
    k.wood_grain(ctx, x - 120, y - 10, 240, 36, "4A2E22", 16, lines=3)
    # A small canopy and a lantern on a pole.
    k.shape(ctx, k.poly_path([(x - 80, y - 100), (x, y - 140), (x + 80, y - 100)]), "C85A6A", "8E3A4A", 3)
    for px in (x - 66, x + 66):
        k.stroke_line(ctx, [(px, y - 100), (px, y - 26)], "4A2E22", 5)
    k.stroke_line(ctx, [(x + 150, y - 20), (x + 190, y - 130)], "4A2E22", 4)
    k.glow(ctx, x + 192, y - 118, 40, "FFD48A", 0.7)
    k.shape(ctx, k.ellipse_path(x + 192, y - 118, 12, 15), "FFE6A6", "8E3A4A", 2)
    # The oar.
    k.stroke_line(ctx, [(x - 100, y - 40), (x - 200, y + 40)], "A87452", 6)
    k.shape(ctx, k.ellipse_path(x - 206, y + 46, 10, 22, 0.9), "A87452", edge=None)


def jetty(ctx):
    wood, dark = "8E5E40", "5A3A2A"
    for px in (760, 860, 960, 1050):
        k.shape(ctx, k.rect_path(px, 840, 18, 224), dark, edge=None)
    # Planks seen from above, a lamp post and a cat.
    for i in range(7):
        y = 830 + i * 34
        k.shape(ctx, k.poly_path([(760 + i * 6, y), (1064, y - 6), (1064, y + 26), (762 + i * 6, y + 30)]), wood,
                dark, 2)
        k.wood_grain(ctx, 770 + i * 6, y + 4, 280, 22, dark, 90 + i, lines=2)
    k.stroke_line(ctx, [(1000, 830), (1000, 620)], "3E3048", 6)
    k.glow(ctx, 1000, 604, 60, "FFD48A", 0.7)
    k.shape(ctx, k.rect_path(986, 588, 28, 34, 6), "FFE6A6", "3E3048", 3)
    cx, cy = 880, 820
    k.shape(ctx, k.ellipse_path(cx, cy, 34, 24), "3E3048", edge=None)
    k.shape(ctx, k.ellipse_path(cx + 28, cy - 26, 18, 16), "3E3048", edge=None)
    k.shape(ctx, k.poly_path([(cx + 16, cy - 36), (cx + 20, cy - 54), (cx + 28, cy - 40)]), "3E3048", edge=None)
    k.shape(ctx, k.poly_path([(cx + 32, cy - 40), (cx + 40, cy - 54), (cx + 44, cy - 36)]), "3E3048", edge=None)
    k.outline(ctx, lambda c: (c.move_to(cx - 30, cy + 10), c.curve_to(cx - 70, cy, cx - 60, cy - 40, cx - 40, cy - 40)),
           "3E3048", 7)


def draw(sc):
    ctx = sc.ctx
    sky(ctx)
    town(ctx)
    willow(ctx)
    river(ctx)
    bridge(ctx)
    reeds(ctx)
    boat(ctx)
    jetty(ctx)
    k.vignette(sc, "1E1A3A", 0.25)
