"""The seaside on a windy summer day, behind the level's dialogue: a
lighthouse on the rocks, waves running up the sand, a striped parasol
leaning in the wind, a kite, gulls and dune grass."""
import math
import random

import artkit as k


SAND = ("F2DDB0", "E6C894", "D4B07C")


def sky(ctx):
    ctx.rectangle(0, 0, k.SIZE, k.SIZE)
    ctx.set_source(k.linear(0, 0, 0, 480, [(0, "6EC0E8"), (0.7, "B4E2F2"), (1, "EAF6F4")]))
    ctx.fill()
    k.glow(ctx, 240, 110, 240, "FFF8DC", 0.6)
    k.shape(ctx, k.ellipse_path(240, 110, 44, 44), ("FFFBEA", 0.95), edge=None)
    # Clouds stretched by the wind.
    for x, y, w in ((520, 150, 240), (860, 90, 180), (120, 300, 160), (720, 320, 130)):
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(1.5, 0.8)
        k.cloud(ctx, 0, 0, w / 1.5, "FFFFFF", "DDEEF6", 0.95)
        ctx.restore()
    for y in (220, 260, 380):
        k.stroke_line(ctx, [(40 + y, y), (300 + y, y - 6)], "FFFFFF", 3, 0.5)


def sea(ctx):
    water = k.linear(0, 470, 0, 730, [(0, "3E9CC4"), (0.6, "5EBED4"), (1, "8ED8D8")])
    k.shape(ctx, k.rect_path(0, 470, k.SIZE, 260), water, edge=None)
    k.glow(ctx, 240, 500, 200, "FFFFFF", 0.3)
    rng = random.Random(5)
    for _ in range(60):
        x, y = rng.uniform(0, k.SIZE), rng.uniform(490, 700)
        w = rng.uniform(14, 60) * (0.5 + (y - 470) / 260)
        k.stroke_line(ctx, [(x, y), (x + w / 2, y - 3), (x + w, y)], "E8FAFF", 2.5, 0.7)
    # A sailboat far out.
    k.shape(ctx, k.poly_path([(640, 500), (700, 500), (690, 512), (650, 512)]), "E8E0D6", edge=None)
    k.shape(ctx, k.poly_path([(668, 496), (668, 430), (700, 494)]), "FFFFFF", "D8D0C8", 1.5)
    k.shape(ctx, k.poly_path([(664, 496), (664, 446), (640, 494)]), "F4A0B4", edge=None)


def shore(ctx):
    # Wet sand, the foam line and dry sand in soft bands.
    def band(y0, y1, amp, phase):
        def p(ctx):
            ctx.move_to(0, y0)
            for i in range(0, 21):
                x = i * k.SIZE / 20
                ctx.line_to(x, y0 + math.sin(i * 0.9 + phase) * amp)
            ctx.line_to(k.SIZE, y1)
            ctx.line_to(0, y1)
            ctx.close_path()
        return p
    k.shape(ctx, band(700, k.SIZE, 10, 0), "D8C49A", edge=None)
    k.shape(ctx, band(712, k.SIZE, 12, 0.4), ("FFFFFF", 0.85), edge=None)
    k.shape(ctx, band(726, k.SIZE, 12, 0.8), "CBB48A", edge=None)
    k.shape(ctx, band(760, k.SIZE, 16, 1.6), k.linear(0, 760, 0, k.SIZE, [(0, SAND[0]), (1, SAND[1])]), edge=None)
    rng = random.Random(8)
    for _ in range(120):
        x, y = rng.uniform(0, k.SIZE), rng.uniform(790, 1060)
        k.shape(ctx, k.ellipse_path(x, y, rng.uniform(1.5, 3), rng.uniform(1, 2)), (SAND[2], 0.6), edge=None)
    # Footprints along the water.
    for i in range(10):
        x = 60 + i * 52
        y = 800 + (8 if i % 2 else -8) + i * 6
        k.shape(ctx, k.ellipse_path(x, y, 12, 6, 0.2), (SAND[2], 0.7), edge=None)


def lighthouse(ctx):
    # Rocks, then the tower in red and white bands.
    for x, y, rx, ry, c in ((900, 560, 170, 90, "7E7A8E"), (1000, 520, 120, 110, "6E6A80"), (820, 600, 90, 50,
                                                                                             "8E8AA0")):
        k.shape(ctx, k.ellipse_path(x, y, rx, ry), c, edge=None)
        k.shape(ctx, k.ellipse_path(x - rx * 0.3, y - ry * 0.4, rx * 0.5, ry * 0.3), ("A8A4B8", 0.7), edge=None)
    x, base, top = 950, 470, 170
    def tower(ctx):
        ctx.move_to(x - 50, base)
        ctx.line_to(x - 32, top)
        ctx.line_to(x + 32, top)
        ctx.line_to(x + 50, base)
        ctx.close_path()
    k.shape(ctx, tower, "FFFFFF", "B8B0C0", 3)
    ctx.save()
    ctx.new_path()
    tower(ctx)
    ctx.clip()
    for by in range(top + 40, base, 90):
        k.shape(ctx, k.rect_path(x - 60, by, 120, 44), "E0606E", edge=None)
    k.shape(ctx, k.rect_path(x + 8, top, 60, base - top), ("3A2A4A", 0.12), edge=None)
    ctx.restore()
    k.shape(ctx, k.rect_path(x - 46, top - 12, 92, 16, 4), "3E4656", edge=None)
    k.shape(ctx, k.rect_path(x - 26, top - 62, 52, 52, 6), "FFF2B8", "3E4656", 4)
    k.shape(ctx, k.poly_path([(x - 38, top - 60), (x, top - 100), (x + 38, top - 60)]), "E0606E", "3E4656", 3)
    k.glow(ctx, x, top - 36, 80, "FFF2B8", 0.5)
    k.shape(ctx, k.rect_path(x - 12, base - 60, 24, 46, 10), "5A6A8A", edge=None)
    for wy in (top + 80, top + 170):
        k.shape(ctx, k.rect_path(x - 8, wy, 16, 24, 6), "5A6A8A", edge=None)


def parasol(sc):
    ctx = sc.ctx
    px, py = 300, 880
    k.soft_shadow(sc, k.ellipse_path(px + 60, py + 20, 170 * 0.85, 26 * 0.7), radius=26, dy=0, alpha=0.3,
                  colour="6A4A2A")
    # Pole leaning into the wind, the canopy in stripes.
    k.stroke_line(ctx, [(px, py), (px + 70, 560)], "F6EEE6", 8)
    cx, cy = px + 74, 556
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(0.22)

    def canopy(ctx):
        ctx.move_to(-220, 0)
        ctx.curve_to(-210, -170, 210, -170, 220, 0)
        for i in range(8, 0, -1):
            x1, x0 = -220 + i * 55, -220 + (i - 1) * 55
            ctx.curve_to(x1 - 12, 22, x0 + 12, 22, x0, 0)
        ctx.close_path()
    k.shape(ctx, canopy, "F07896", edge=None)
    ctx.save()
    ctx.new_path()
    canopy(ctx)
    ctx.clip()
    for i in range(8):
        if i % 2:
            k.shape(ctx, k.poly_path([(0, -130), (-220 + i * 55, 30), (-220 + (i + 1) * 55, 30)]), "FFF6EE", edge=None)
    k.shape(ctx, k.ellipse_path(-70, -80, 120, 40, -0.3), ("FFFFFF", 0.18), edge=None)
    k.shape(ctx, k.rect_path(-230, -10, 460, 40), ("8E2A4A", 0.12), edge=None)
    ctx.restore()
    k.outline(ctx, canopy, "D6567A", 3)
    k.shape(ctx, k.ellipse_path(0, -128, 10, 10), "F6EEE6", "D6567A", 2)
    ctx.restore()
    # Deck chair and a towel.
    k.stroke_line(ctx, [(600, 770), (560, 900)], "8E6A52", 7)
    k.stroke_line(ctx, [(450, 880), (600, 900), (640, 930)], "8E6A52", 7)
    k.stroke_line(ctx, [(470, 884), (440, 930)], "8E6A52", 7)
    k.shape(ctx, k.poly_path([(596, 772), (632, 784), (590, 892), (556, 884)]), "F2C65C", "C8A040", 2)
    k.shape(ctx, k.poly_path([(556, 884), (590, 892), (474, 904), (446, 884)]), "F2C65C", "C8A040", 2)
    for n in range(3):
        k.stroke_line(ctx, [(602 + n * 10, 780 + n * 4), (564 + n * 10, 884 + n * 3)], "FFFFFF", 4, 0.8)
    k.shape(ctx, k.poly_path([(120, 960), (320, 940), (360, 1010), (150, 1040)]), "7AB8D8", "5A98B8", 2)
    for n in range(4):
        k.stroke_line(ctx, [(130 + n * 10, 975 + n * 18), (330 + n * 8, 955 + n * 16)], "FFFFFF", 5, 0.8)


def shells(ctx):
    # A starfish, two shells and a bucket with a spade.
    cx, cy = 760, 960
    pts = []
    for n in range(10):
        r = 34 if n % 2 == 0 else 14
        a = -math.pi / 2 + n * math.pi / 5 + 0.2
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    k.shape(ctx, k.poly_path(pts), "F2946A", "D0704A", 2)
    for sx, sy in ((860, 900), (690, 1020)):
        k.shape(ctx, k.ellipse_path(sx, sy, 22, 16), "FBE6DA", "D8B4A0", 2)
        for n in range(-2, 3):
            k.stroke_line(ctx, [(sx, sy + 14), (sx + n * 8, sy - 12)], "D8B4A0", 1.5)
    k.shape(ctx, k.poly_path([(900, 1000), (980, 1000), (970, 1060), (910, 1060)]), "6EC0E8", "3E9CC4", 3)
    k.outline(ctx, lambda c: c.arc(940, 1004, 40, math.pi, 2 * math.pi), "3E9CC4", 4)
    k.stroke_line(ctx, [(990, 1050), (1030, 960)], "F2C65C", 6)
    k.shape(ctx, k.ellipse_path(1034, 948, 12, 18, 0.4), "F2C65C", "C8A040", 2)


def dune_grass(ctx):
    def dune(ctx):
        ctx.move_to(0, 900)
        ctx.curve_to(60, 860, 140, 870, 200, 930)
        ctx.line_to(200, 1064)
        ctx.line_to(0, 1064)
        ctx.close_path()
    k.shape(ctx, dune, SAND[1], edge=None)
    rng = random.Random(13)
    for _ in range(34):
        x = rng.uniform(0, 190)
        y = rng.uniform(900, 1050)
        h = rng.uniform(50, 110)
        lean = rng.uniform(50, 80)
        def blade(ctx, x=x, y=y, h=h, lean=lean):
            ctx.move_to(x - 3, y)
            ctx.curve_to(x, y - h * 0.6, x + lean * 0.5, y - h, x + lean, y - h * 0.9)
            ctx.curve_to(x + lean * 0.4, y - h * 0.8, x + 4, y - h * 0.5, x + 3, y)
            ctx.close_path()
        k.shape(ctx, blade, rng.choice(["8EAE5E", "A8C470", "7A9E52"]), edge=None)


def kite_and_gulls(ctx):
    kx, ky = 640, 250
    def tail(ctx):
        ctx.move_to(kx, ky + 60)
        ctx.curve_to(kx - 60, ky + 140, kx - 10, ky + 200, kx - 90, ky + 270)
    k.outline(ctx, tail, "8A7A8A", 2)
    for i, t in enumerate((0.3, 0.55, 0.8)):
        bx = kx - 40 * t - 30 * t * t
        by = ky + 60 + 200 * t
        k.shape(ctx, k.poly_path([(bx - 10, by), (bx, by - 8), (bx + 10, by), (bx, by + 8)]),
              ["F07896", "F2C65C", "6EC0E8"][i], edge=None)
    k.stroke_line(ctx, [(kx, ky + 60), (0, 660)], "8A7A8A", 1.2, 0.8)
    k.shape(ctx, k.poly_path([(kx, ky - 60), (kx + 44, ky), (kx, ky + 60), (kx - 44, ky)]), "F2C65C", "C8A040", 3)
    k.shape(ctx, k.poly_path([(kx, ky - 60), (kx + 44, ky), (kx, ky)]), "F07896", edge=None)
    k.shape(ctx, k.poly_path([(kx, ky + 60), (kx - 44, ky), (kx, ky)]), "F07896", edge=None)
    for gx, gy, s in ((420, 200, 1.0), (470, 240, 0.7), (820, 300, 0.8)):
        def gull(ctx, gx=gx, gy=gy, s=s):
            ctx.move_to(gx - 24 * s, gy)
            ctx.curve_to(gx - 14 * s, gy - 12 * s, gx - 6 * s, gy - 10 * s, gx, gy)
            ctx.curve_to(gx + 6 * s, gy - 10 * s, gx + 14 * s, gy - 12 * s, gx + 24 * s, gy)
        k.outline(ctx, gull, "4A5A6E", 3.5 * s)


def draw(sc):
    ctx = sc.ctx
    sky(ctx)
    sea(ctx)
    lighthouse(ctx)
    shore(ctx)
    kite_and_gulls(ctx)
    parasol(sc)
    shells(ctx)
    dune_grass(ctx)
    k.vignette(sc, "2A3A4A", 0.12)
