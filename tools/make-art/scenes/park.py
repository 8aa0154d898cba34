"""A lakeside park on a bright afternoon: lily pads and ducks on the lake,
a bench with a balloon tied to it, a lamp, a flower pot and big trees.
Hearts: the balloon's print, a heart-shaped lily pad, a heart carved into
the bench."""
import math
import random

import artkit as k

SPOTS = {
    "balloon": (392, 262, 104),
    "lily_pad": (664, 648, 100),
    "bench": (298, 822, 88),
}
LAYOUTS = {
    "q1": ["balloon", "lily_pad", "bench"],
    # The test levels' one-spot question.
    "quick": ["balloon"],
}

GREENS = ("4E8E50", "6FAE62", "A4D486")
FAR_GREENS = ("78A884", "8FBE96", "B4D8B4")


def sky(ctx):
    ctx.rectangle(0, 0, k.SIZE, k.SIZE)
    ctx.set_source(k.linear(0, 0, 0, 520, [(0, "8CCFEE"), (1, "E6F6F4")]))
    ctx.fill()
    k.glow(ctx, 900, 90, 260, "FFF6D0", 0.55)
    k.shape(ctx, k.ellipse_path(900, 90, 46, 46), ("FFF8E0", 0.95), edge=None)
    k.cloud(ctx, 170, 150, 250)
    k.cloud(ctx, 640, 110, 200)
    k.cloud(ctx, 820, 260, 150, "FFFFFF", "E0ECF4", 0.9)


def hills(ctx):
    k.shape(ctx, k.poly_path([(0, 520), (0, 430), (160, 390), (360, 420), (560, 380), (780, 410), (1064, 370),
                          (1064, 520)]), "A8CFAE", edge=None)
    rng = random.Random(2)
    for i in range(16):
        x = i * 70 + rng.uniform(-10, 10)
        k.foliage(ctx, x, 470 + rng.uniform(-12, 12), rng.uniform(44, 60), FAR_GREENS, 100 + i, blobs=5)


def lake(ctx, hearts):
    def water(ctx):
        ctx.move_to(0, 500)
        ctx.curve_to(300, 480, 800, 490, 1064, 500)
        ctx.line_to(1064, 760)
        ctx.curve_to(800, 800, 400, 790, 0, 760)
        ctx.close_path()
    k.shape(ctx, water, k.linear(0, 490, 0, 780, [(0, "9ED6E6"), (0.5, "6DB8D2"), (1, "5AA6C4")]), edge=None)
    # Reflections of the far trees and the sky's light.
    rng = random.Random(3)
    for i in range(14):
        x = i * 80 + rng.uniform(-10, 10)
        k.shape(ctx, k.ellipse_path(x, 520, rng.uniform(40, 60), 18), ("7FB29A", 0.35), edge=None)
    for _ in range(36):
        x, y = rng.uniform(20, 1040), rng.uniform(540, 760)
        w = rng.uniform(20, 70)
        k.stroke_line(ctx, [(x, y), (x + w, y)], "E8F8FF", 3, 0.55)
    # Lily pads, one of them a heart.
    pads = [(520, 700, 46), (600, 610, 30), (760, 700, 40), (820, 620, 28), (180, 640, 34), (260, 700, 26)]
    for px, py, pr in pads:
        k.shape(ctx, k.ellipse_path(px, py + 4, pr, pr * 0.42), ("3E7E64", 0.5), edge=None)
        k.shape(ctx, k.ellipse_path(px, py, pr, pr * 0.4), "5E9E64", edge=None)
        k.shape(ctx, k.poly_path([(px, py), (px + pr, py - pr * 0.08), (px + pr * 0.9, py + pr * 0.2)]), "6DB8D2",
                edge=None)
        k.stroke_line(ctx, [(px, py), (px - pr * 0.6, py - pr * 0.1)], "8CC690", 2)
    hx, hy, hs = SPOTS["lily_pad"]
    k.shape(ctx, k.ellipse_path(hx, hy + 8, hs * 0.44, hs * 0.16), ("3E7E64", 0.5), edge=None)
    if hearts:
        k.shape(ctx, k.heart_shape(hx, hy, hs * 0.74, -0.12, 0.6), "5E9E64", "4A8A56", 2)
        k.stroke_line(ctx, [(hx - 4, hy - 8), (hx + 6, hy + 10)], "8CC690", 2)
    else:
        k.shape(ctx, k.ellipse_path(hx, hy, hs * 0.36, hs * 0.18), "5E9E64", "4A8A56", 2)
    # A water lily and two ducks.
    for n in range(6):
        a = n * math.pi / 3
        k.shape(ctx, k.ellipse_path(520 + math.cos(a) * 10, 690 + math.sin(a) * 4, 12, 6, a), "F8C8D6", "E89AB0", 1.5)
    k.shape(ctx, k.ellipse_path(520, 688, 6, 4), "FFE08A", edge=None)
    for dx, dy, s in ((860, 560, 1.0), (920, 584, 0.8)):
        k.shape(ctx, k.ellipse_path(dx, dy, 30 * s, 14 * s), "FFFFFF", "C8D4DC", 2)
        k.shape(ctx, k.ellipse_path(dx + 22 * s, dy - 18 * s, 12 * s, 11 * s), "FFFFFF", "C8D4DC", 2)
        k.shape(ctx, k.poly_path([(dx + 32 * s, dy - 19 * s), (dx + 46 * s, dy - 16 * s), (dx + 32 * s, dy - 13 * s)]),
              "F2A23C", edge=None)
        k.shape(ctx, k.ellipse_path(dx + 25 * s, dy - 21 * s, 2, 2), "3A3A4A", edge=None)
        k.stroke_line(ctx, [(dx - 40 * s, dy + 10 * s), (dx + 30 * s, dy + 12 * s)], "E8F8FF", 2, 0.7)


def lawn(ctx):
    def grass(ctx):
        ctx.move_to(0, 740)
        ctx.curve_to(300, 770, 700, 780, 1064, 730)
        ctx.line_to(1064, 1064)
        ctx.line_to(0, 1064)
        ctx.close_path()
    k.shape(ctx, grass, k.linear(0, 740, 0, 1064, [(0, "9CD07C"), (1, "6AAE56")]), edge=None)
    # The path curving to the water's edge.
    def path(ctx):
        ctx.move_to(520, 1064)
        ctx.curve_to(560, 940, 760, 880, 1064, 850)
        ctx.line_to(1064, 960)
        ctx.curve_to(840, 980, 720, 1010, 720, 1064)
        ctx.close_path()
    k.shape(ctx, path, k.linear(0, 850, 0, 1064, [(0, "EAD8B8"), (1, "D8BE96")]), "C8A880", 3)
    rng = random.Random(7)
    for _ in range(22):
        x, y = rng.uniform(600, 1050), rng.uniform(900, 1050)
        k.shape(ctx, k.ellipse_path(x, y, rng.uniform(4, 9), rng.uniform(2, 5)), ("C8A880", 0.7), edge=None)
    for _ in range(90):
        x, y = rng.uniform(0, k.SIZE), rng.uniform(780, 1060)
        h = rng.uniform(8, 18)
        k.stroke_line(ctx, [(x, y), (x + rng.uniform(-4, 4), y - h)], rng.choice(["5E9E4E", "86C46A"]), 2.5, 0.8)
    for _ in range(16):
        x, y = rng.uniform(0, 500), rng.uniform(930, 1050)
        c = rng.choice(["FFFFFF", "FFE08A", "F8B8C8"])
        for n in range(5):
            a = n * 2 * math.pi / 5
            k.shape(ctx, k.ellipse_path(x + math.cos(a) * 4, y + math.sin(a) * 4, 3.5, 3.5), c, edge=None)
        k.shape(ctx, k.ellipse_path(x, y, 2.5, 2.5), "F2A23C", edge=None)


def bench(sc, hearts):
    ctx = sc.ctx
    k.soft_shadow(sc, k.ellipse_path(300, 905, 170 * 0.85, 20 * 0.7), radius=20, dy=0, alpha=0.3)
    wood, dark, light = "B07A52", "7E5234", "C89468"
    for lx in (170, 410):
        k.shape(ctx, k.rect_path(lx, 780, 16, 130, 4), "4A4450", edge=None)
    for i, by in enumerate((772, 808)):
        k.shape(ctx, k.rect_path(140, by, 320, 28, 6), wood, dark, 3)
        k.shape(ctx, k.rect_path(144, by + 2, 312, 8, 4), (light, 0.6), edge=None)
        k.wood_grain(ctx, 144, by + 4, 312, 22, dark, 30 + i, lines=4)
    for i, by in enumerate((856, 882)):
        k.shape(ctx, k.rect_path(126, by, 348, 22, 6), wood, dark, 3)
        k.wood_grain(ctx, 130, by + 3, 340, 16, dark, 40 + i, lines=3)
    for ax in (128, 454):
        k.stroke_line(ctx, [(ax, 860), (ax + (10 if ax < 300 else -10), 830), (ax + (30 if ax < 300 else -30), 830)],
             "4A4450", 8)
    cx, cy, cs = SPOTS["bench"]
    # The carving across both back planks.
    if hearts:
        k.outline(ctx, k.heart_shape(cx, cy - 6, cs * 0.5), dark, 4)
        k.stroke_line(ctx, [(cx - 30, cy + 16), (cx + 30, cy - 26)], dark, 3)
        k.shape(ctx, k.poly_path([(cx + 30, cy - 26), (cx + 22, cy - 26), (cx + 30, cy - 18)]), dark, edge=None)
    else:
        k.stroke_line(ctx, [(cx - 24, cy - 10), (cx + 24, cy - 4)], dark, 3, 0.6)


def balloon(ctx, hearts):
    bx, by, bs = SPOTS["balloon"]
    # String from the bench's armrest.
    def string(ctx):
        ctx.move_to(440, 832)
        ctx.curve_to(470, 660, 380, 520, bx, by + 92)
    k.outline(ctx, string, "8A7A8A", 2)
    k.shape(ctx, k.ellipse_path(bx, by, 70, 84), k.radial(bx - 22, by - 30, 110, [(0, "FF9AB4"), (1, "E05A7E")]),
          "C84A6C", 3)
    k.shape(ctx, k.poly_path([(bx - 8, by + 88), (bx + 8, by + 88), (bx, by + 80)]), "C84A6C", edge=None)
    if hearts:
        k.shape(ctx, k.heart_shape(bx + 6, by + 10, bs * 0.5), ("FFC2D2", 0.8), edge=None)
    k.shape(ctx, k.ellipse_path(bx - 30, by - 40, 14, 22, 0.5), ("FFFFFF", 0.55), edge=None)


def lamp(sc):
    ctx = sc.ctx
    x = 560
    k.soft_shadow(sc, k.ellipse_path(x, 900, 40 * 0.85, 8 * 0.7), radius=8, dy=0, alpha=0.3)
    k.shape(ctx, k.rect_path(x - 8, 470, 16, 430, 4), "3E4656", edge=None)
    k.glow(ctx, x, 480, 70, "FFF4C0", 0.5)
    k.shape(ctx, k.rect_path(x - 20, 880, 40, 20, 5), "3E4656", edge=None)
    # The lamp shade with a scalloped rim.
    k.shape(ctx, k.poly_path([(x - 40, 470), (x - 24, 430), (x + 24, 430), (x + 40, 470)]), "F2D06C", "C8A040", 3)
    for n in range(5):
        k.shape(ctx, k.ellipse_path(x - 32 + n * 16, 472, 8, 6), "F2D06C", "C8A040", 2)
    k.shape(ctx, k.ellipse_path(x, 426, 10, 6), "3E4656", edge=None)


def flower_pot(sc):
    ctx = sc.ctx
    x, base = 640, 980
    k.soft_shadow(sc, k.ellipse_path(x, base, 70 * 0.85, 12 * 0.7), radius=12, dy=0, alpha=0.3)
    k.foliage(ctx, x, base - 120, 50, GREENS, 70, blobs=7)
    rng = random.Random(71)
    for _ in range(9):
        fx, fy = x + rng.uniform(-50, 50), base - 120 + rng.uniform(-40, 30)
        for n in range(5):
            a = n * 2 * math.pi / 5
            k.shape(ctx, k.ellipse_path(fx + math.cos(a) * 7, fy + math.sin(a) * 7, 6, 6), "F48FA8", edge=None)
        k.shape(ctx, k.ellipse_path(fx, fy, 4, 4), "FFE08A", edge=None)
    k.shape(ctx, k.poly_path([(x - 60, base - 90), (x + 60, base - 90), (x + 46, base), (x - 46, base)]),
          k.linear(x - 60, 0, x + 60, 0, [(0, "C8734E"), (0.6, "E09068"), (1, "B0623E")]), "8E4E30", 3)
    k.shape(ctx, k.rect_path(x - 66, base - 100, 132, 20, 6), "D88460", "8E4E30", 3)


def draw(sc):
    sc.add_spots(SPOTS, LAYOUTS)
    ctx, hearts = sc.ctx, sc.hearts
    sky(ctx)
    hills(ctx)
    lake(ctx, hearts)
    lawn(ctx)
    k.tree(ctx, 940, 790, 720, GREENS, seed=11)
    k.tree(ctx, 70, 770, 560, GREENS, seed=12)
    lamp(sc)
    bench(sc, hearts)
    balloon(ctx, hearts)
    flower_pot(sc)
    k.vignette(sc, "2A3A2A", 0.15)
