"""A spring street under cherry blossom, the heroine sketching by the road.
A puzzle picture: every ninth holds a shape of its own (sun, kite, boughs,
houses, trees, the road, the heroine, a bench, a bicycle)."""
import math
import random

import artkit as k


def sky(sc):
    c = sc.ctx
    k.sky(c, sc.width, sc.height, [(0, "9FD3F0"), (0.45, "CDE8F6"), (0.62, "FBE4EC")], 0, 700)
    k.glow(c, 532, 170, 260, "FFF4C8", 0.55)
    c.new_path()
    c.arc(532, 170, 70, 0, 2 * math.pi)
    c.set_source(k.radial(532, 160, 70, [(0, "FFF6D2"), (1, "FFE08A")]))
    c.fill()
    k.cloud(c, 420, 260, 230)
    k.cloud(c, 690, 300, 170, alpha=0.9)
    k.cloud(c, 150, 360, 200, alpha=0.85)


def kite(sc):
    c = sc.ctx
    x, y = 860, 150
    k.curve(c, (x, y + 90), (x - 80, y + 250), (x - 200, y + 300), (x - 290, y + 520), "FFFFFF", 2, 0.8)
    k.shape(c, lambda cc: k.polygon(cc, [(x, y - 80), (x + 66, y), (x, y + 90), (x - 66, y)]), "F49AB4", edge="D6567A", width=4)
    k.polygon(c, [(x, y - 80), (x + 66, y), (x, y)])
    k.source(c, "F7C0CF")
    c.fill()
    k.stroke_line(c, [(x, y - 80), (x, y + 90)], "D6567A", 2)
    k.stroke_line(c, [(x - 66, y), (x + 66, y)], "D6567A", 2)
    k.curve(c, (x, y + 90), (x - 20, y + 130), (x + 24, y + 160), (x, y + 210), "B58BA0", 3)
    for t, dx in ((0.35, -10), (0.7, 10)):
        k.shape(c, lambda cc, t=t, dx=dx: k.polygon(cc, [(x + dx - 14, y + 90 + t * 120), (x + dx, y + 78 + t * 120),
                                                        (x + dx + 14, y + 90 + t * 120), (x + dx, y + 102 + t * 120)]),
                "F06C8C", width=2)


def bough(sc, x0, y0, dir_x, seed):
    c = sc.ctx
    rnd = random.Random(seed)
    pts = [(x0, y0)]
    for i in range(4):
        pts.append((pts[-1][0] + dir_x * rnd.uniform(60, 90), pts[-1][1] + rnd.uniform(10, 40)))
    k.stroke_line(c, pts, "6E4A3E", 16)
    for px, py in pts[1:]:
        k.stroke_line(c, [(px, py), (px + dir_x * 30, py - 40)], "6E4A3E", 6)
        for j in range(5):
            bx, by = px + rnd.uniform(-50, 50), py + rnd.uniform(-50, 30)
            r = rnd.uniform(22, 38)
            for colour, kk, off in (("E892AA", 1.0, 4), ("F6B5C6", 0.85, 0), ("FDE0E8", 0.4, -6)):
                c.new_path()
                c.arc(bx + off, by + off, r * kk, 0, 2 * math.pi)
                k.source(c, colour)
                c.fill()
        for j in range(6):
            k.flower(c, px + rnd.uniform(-60, 60), py + rnd.uniform(-55, 35), rnd.uniform(8, 12), "FFF0F4", "F5A2B8",
                     angle=rnd.uniform(0, 1))


def town(sc):
    c = sc.ctx
    # far hills
    c.new_path()
    c.move_to(0, 560)
    c.curve_to(200, 470, 400, 520, 560, 500)
    c.curve_to(760, 480, 900, 450, 1064, 520)
    c.line_to(1064, 640)
    c.line_to(0, 640)
    c.close_path()
    k.source(c, "BFD8B8")
    c.fill()
    k.house(c, 40, 650, 170, 200, "F6E0CB", "C2675A", seed=41, windows=(2, 2))
    k.house(c, 230, 640, 130, 150, "E8DCEB", "8E7FB8", seed=42, windows=(2, 1))
    k.house(c, 700, 640, 140, 170, "FFF1D6", "6F9FB8", seed=43, windows=(2, 2))
    k.house(c, 860, 655, 180, 230, "F2C7A5", "A35F4C", seed=44, windows=(2, 2))
    # a shop awning on the tall house
    for i in range(6):
        k.polygon(c, [(860 + i * 30, 560), (890 + i * 30, 560), (885 + i * 30, 590), (865 + i * 30, 590)])
        k.source(c, "F07896" if i % 2 == 0 else "FFF8F6")
        c.fill()


def street(sc):
    c = sc.ctx
    c.rectangle(0, 640, sc.width, 424)
    c.set_source(k.linear(0, 640, 0, 1064, [(0, "BFDDB0"), (1, "9CC98A")]))
    c.fill()
    c.new_path()
    k.polygon(c, [(470, 640), (600, 640), (1000, 1064), (80, 1064)])
    c.set_source(k.linear(0, 640, 0, 1064, [(0, "EADCCB"), (1, "D9C3A8")]))
    c.fill()
    for i in range(7):
        t = i / 7.0
        y = 660 + (t ** 1.6) * 400
        w = 6 + 12 * t
        k.stroke_line(c, [(535, y), (535, y + 18 + 30 * t)], "FFFFFF", w, alpha=0.8)
    k.grass(c, 0, 420, 1064, 36, "7DB46C", seed=51)
    k.grass(c, 700, 1064, 1064, 36, "7DB46C", seed=52)


def bench_and_bike(sc):
    c = sc.ctx
    # bench at the left
    bx, by = 150, 860
    k.soft_shadow(sc, lambda cc: k.ellipse(cc, bx + 110, by + 80, 140, 16), radius=10, dy=0, alpha=0.3)
    for lx in (20, 200):
        k.stroke_line(c, [(bx + lx, by), (bx + lx, by + 80)], "5E4A44", 10)
    for i, y in enumerate((by - 70, by - 40, by)):
        k.shape(c, lambda cc, y=y: k.rounded_rect(cc, bx - 10, y, 240, 22, 6), "C98E5E", width=3)
    k.wood_grain(c, bx - 10, by - 70, 240, 92, "C98E5E", seed=61, lines=6)
    # bicycle at the right
    x, y = 820, 930
    for wx in (x - 70, x + 70):
        c.new_path()
        c.arc(wx, y, 52, 0, 2 * math.pi)
        k.source(c, "4A3C44")
        c.set_line_width(8)
        c.stroke()
        for a in range(6):
            k.stroke_line(c, [(wx, y), (wx + 50 * math.cos(a * 1.05), y + 50 * math.sin(a * 1.05))], "B8AEB4", 2)
    k.stroke_line(c, [(x - 70, y), (x - 10, y - 70), (x + 50, y - 70), (x + 70, y)], "5FA3C8", 9)
    k.stroke_line(c, [(x - 10, y - 70), (x, y)], "5FA3C8", 9)
    k.stroke_line(c, [(x + 50, y - 70), (x + 44, y - 100)], "5FA3C8", 7)
    k.stroke_line(c, [(x + 30, y - 100), (x + 60, y - 104)], "4A3C44", 7)
    k.shape(c, lambda cc: k.rounded_rect(cc, x - 30, y - 92, 40, 12, 6), "4A3C44", width=1)
    # a basket of flowers on the handlebars
    k.shape(c, lambda cc: k.rounded_rect(cc, x + 56, y - 98, 64, 40, 8), "D9B07A", width=3)
    for i in range(4):
        k.flower(c, x + 66 + i * 14, y - 104, 12, ("F07896", "FFD36E", "FFFFFF", "F6B5C6")[i], "FFF1C4")


def heroine(sc):
    c = sc.ctx
    x, foot = 610, 900
    k.soft_shadow(sc, lambda cc: k.ellipse(cc, x, foot, 70, 14), radius=8, dy=0, alpha=0.35)
    k.person(c, x, foot, 250, hair="4A3230", top="F2A7B8", bottom="FFF1E6", facing=1, long_hair=True, skirt=True)
    # her drawing board
    k.shape(c, lambda cc: k.rounded_rect(cc, x + 20, foot - 200, 86, 64, 6), "FFFFFF", edge="B9A9A0", width=3)
    k.curve(c, (x + 34, foot - 150), (x + 50, foot - 190), (x + 70, foot - 150), (x + 92, foot - 176), "F07896", 3)


def petals(sc):
    c = sc.ctx
    rnd = random.Random(71)
    for _ in range(70):
        k.petal(c, rnd.uniform(0, 1064), rnd.uniform(0, 1064), rnd.uniform(6, 11), rnd.uniform(0, math.pi),
                rnd.choice(("F49AB4", "F7C0CF", "FFFFFF")), alpha=0.9)


def draw(sc):
    sky(sc)
    town(sc)
    street(sc)
    k.blossom_tree(sc.ctx, 300, 700, 300, seed=81)
    k.blossom_tree(sc.ctx, 760, 690, 280, seed=82)
    bench_and_bike(sc)
    heroine(sc)
    bough(sc, -20, 40, 1, seed=91)
    bough(sc, 1084, 420, -1, seed=92)
    kite(sc)
    petals(sc)
    k.vignette(sc, alpha=0.15)
