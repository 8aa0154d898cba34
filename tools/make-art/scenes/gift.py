"""Christmas Eve in a warm room, cut into a nine-tile puzzle: a snowy window,
the top of the tree with its star, candles and a clock on the mantelpiece;
an armchair with a blanket, the tree hung with baubles, stockings over the
fire; a big present and a cat, presents and a teddy bear under the tree,
the fire. Every ninth has its own shapes."""
import math
import random

import artkit as k


LIGHTS = ["FFD56A", "FF9A8A", "FFE9B0", "9AD0FF"]


def room(ctx):
    ctx.rectangle(0, 0, k.SIZE, k.SIZE)
    ctx.set_source(k.linear(0, 0, 0, 820, [(0, "D9A6A0"), (1, "E8C2B0")]))
    ctx.fill()
    for x in range(0, k.SIZE, 48):
        k.shape(ctx, k.rect_path(x, 0, 20, 820), ("FFFFFF", 0.1), edge=None)
    k.shape(ctx, k.rect_path(0, 700, k.SIZE, 20), "B8786A", edge=None)
    k.shape(ctx, k.rect_path(0, 820, k.SIZE, 244), k.linear(0, 820, 0, k.SIZE, [(0, "A8704E"), (1, "7E4E36")]),
            edge=None)
    for i, y in enumerate(range(830, 1064, 38)):
        k.stroke_line(ctx, [(0, y), (k.SIZE, y)], "5E3A28", 2, 0.5)
        for x in range((i % 2) * 110, k.SIZE, 220):
            k.stroke_line(ctx, [(x, y), (x, y + 38)], "5E3A28", 2, 0.4)
    k.shape(ctx, k.ellipse_path(520, 960, 420, 70), ("C85A6A", 0.9), edge=None)
    k.outline(ctx, k.ellipse_path(520, 960, 390, 56), "F6D8B0", 4, 0.8)


def window(ctx):
    x, y, w, h = 50, 60, 260, 340
    k.shape(ctx, k.rect_path(x - 16, y - 16, w + 32, h + 32, 10), "F6EEE6", "C8B0A0", 3)
    ctx.save()
    ctx.new_path()
    k.rect_path(x, y, w, h, 4)(ctx)
    ctx.clip()
    ctx.rectangle(x, y, w, h)
    ctx.set_source(k.linear(0, y, 0, y + h, [(0, "1E2A5E"), (1, "4E5A9A")]))
    ctx.fill()
    k.shape(ctx, k.ellipse_path(x + 190, y + 70, 30, 30), "FFF4D0", edge=None)
    k.glow(ctx, x + 190, y + 70, 80, "FFF4D0", 0.3)
    k.shape(ctx, k.poly_path([(x, y + 290), (x + 80, y + 250), (x + 160, y + 280), (x + w, y + 240), (x + w, y + h),
                          (x, y + h)]), "E8ECFA", edge=None)
    for px in (x + 60, x + 200):
        k.shape(ctx, k.poly_path([(px, y + 170), (px + 30, y + 260), (px - 30, y + 260)]), "2E4A5E", edge=None)
        k.shape(ctx, k.poly_path([(px, y + 170), (px + 14, y + 210), (px - 16, y + 210)]), "E8ECFA", edge=None)
    k.snowfall(ctx, 31, 40, (x, y, w, h), 1.5, 4)
    ctx.restore()
    k.stroke_line(ctx, [(x + w / 2, y), (x + w / 2, y + h)], "F6EEE6", 10)
    k.stroke_line(ctx, [(x, y + h / 2), (x + w, y + h / 2)], "F6EEE6", 10)
    # Curtains tied back.
    for side in (-1, 1):
        cx = x - 10 if side < 0 else x + w + 10
        k.shape(ctx, k.poly_path([(cx - 34 * side * -1, y - 30), (cx + 30 * side * -1, y - 30),
                              (cx + 10 * side * -1, y + 220), (cx + 30 * side * -1, y + 380),
                              (cx - 30 * side * -1, y + 380)]), "6E8E5A", "4E6E40", 3)
    k.shape(ctx, k.rect_path(x - 40, y - 40, w + 80, 20, 8), "8E5E40", edge=None)


def tree(ctx):
    x, top, base = 532, 90, 800
    k.glow(ctx, x, 440, 330, "FFE6A0", 0.3)
    k.shape(ctx, k.rect_path(x - 24, base - 50, 48, 60), "5A3A2A", edge=None)
    k.shape(ctx, k.poly_path([(x - 70, base), (x + 70, base), (x + 56, base + 40), (x - 56, base + 40)]), "C8485A",
          "8E2A3A", 3)
    tiers = 6
    for i in range(tiers):
        ty = top + 40 + i * (base - top - 100) / tiers
        by = ty + 170
        half = 70 + i * 34
        def tier(ctx, ty=ty, by=by, half=half):
            ctx.move_to(x, ty)
            ctx.curve_to(x + half * 0.4, ty + 60, x + half * 0.8, by - 40, x + half, by)
            for n in range(6, 0, -1):
                x1, x0 = x - half + n * half / 3, x - half + (n - 1) * half / 3
                ctx.curve_to(x1 - 10, by + 14, x0 + 10, by + 14, x0, by)
            ctx.curve_to(x - half * 0.8, by - 40, x - half * 0.4, ty + 60, x, ty)
            ctx.close_path()
        k.shape(ctx, tier, "24604A", edge=None)
        k.shape(ctx, k.poly_path([(x, ty + 8), (x - half * 0.85, by - 4), (x - half * 0.3, by - 10)]), ("3E7E5E",
                                                                                                        0.9), edge=None)
        k.shape(ctx, k.poly_path([(x + 4, ty + 20), (x + half * 0.5, by - 20), (x + half * 0.2, by - 14)]),
              ("1A4A3A", 0.6), edge=None)
    for i, gy in enumerate((250, 370, 490, 610)):
        half = 60 + i * 52
        k.string_lights(ctx, [(x - half, gy), (x + half, gy + 40)], LIGHTS, r=6, seed=40 + i, sag=26)
    rng = random.Random(44)
    colours = ["D94A5A", "F2C65C", "E888A8", "6A9AE0", "F6EEDC"]
    for i in range(22):
        t = rng.uniform(0.15, 0.95)
        y = top + 60 + t * (base - top - 110)
        half = (60 + t * 230) * 0.8
        bx = x + rng.uniform(-half, half)
        r = rng.uniform(11, 18)
        c = colours[i % len(colours)]
        k.stroke_line(ctx, [(bx, y - r - 8), (bx, y - r)], "C8A050", 2)
        k.shape(ctx, k.ellipse_path(bx, y, r, r), k.radial(bx - r * 0.3, y - r * 0.3, r * 1.4, [(0, "FFFFFF", 0.9),
                                                                                        (0.25, c), (1, c)]), edge=None)
    # The star.
    pts = []
    for n in range(10):
        r = 52 if n % 2 == 0 else 22
        a = -math.pi / 2 + n * math.pi / 5
        pts.append((x + math.cos(a) * r, top + math.sin(a) * r))
    k.glow(ctx, x, top, 130, "FFE89A", 0.7)
    k.shape(ctx, k.poly_path(pts), "FFD75E", "E0A838", 3)
    k.shape(ctx, k.poly_path([pts[0], pts[1], (x, top), pts[9]]), ("FFF6C0", 0.7), edge=None)


def fireplace(ctx):
    x0, x1 = 760, 1064
    k.shape(ctx, k.rect_path(x0, 500, x1 - x0 + 20, 330), "C8A898", "8E6E60", 3)
    for by in range(510, 830, 32):
        off = ((by - 510) // 32) % 2 * 30
        for bx in range(x0 + off - 30, x1 + 20, 60):
            k.shape(ctx, k.rect_path(bx + 3, by + 3, 54, 26, 4), ("A8887A", 0.6), edge=None)
    k.shape(ctx, k.rect_path(x0 + 50, 620, 240, 210, 20), "2E2024", edge=None)
    # The fire.
    k.glow(ctx, x0 + 170, 760, 180, "FFA040", 0.55)
    for fx, h, c in ((x0 + 120, 110, "F26A3A"), (x0 + 170, 150, "F28A3A"), (x0 + 220, 100, "F26A3A"),
                     (x0 + 170, 90, "FFD05A"), (x0 + 140, 60, "FFE89A"), (x0 + 200, 56, "FFE89A")):
        def flame(ctx, fx=fx, h=h):
            ctx.move_to(fx - h * 0.35, 800)
            ctx.curve_to(fx - h * 0.4, 800 - h * 0.5, fx - h * 0.05, 800 - h * 0.7, fx, 800 - h)
            ctx.curve_to(fx + h * 0.1, 800 - h * 0.6, fx + h * 0.45, 800 - h * 0.45, fx + h * 0.35, 800)
            ctx.close_path()
        k.shape(ctx, flame, c, edge=None)
    for lx, ang in ((x0 + 130, 0.2), (x0 + 210, -0.2)):
        k.shape(ctx, k.ellipse_path(lx, 806, 60, 14, ang), "6E4430", "4A2E22", 2)
    # The mantel with candles, a clock and stockings.
    k.shape(ctx, k.rect_path(x0 - 20, 476, x1 - x0 + 40, 36, 6), "8E5E40", "5A3A2A", 3)
    k.wood_grain(ctx, x0 - 16, 482, x1 - x0 + 32, 24, "5A3A2A", 61, lines=3)
    cx, cy = 910, 400
    k.shape(ctx, k.rect_path(cx - 50, cy - 30, 100, 106, 16), "8E5E40", "5A3A2A", 3)
    k.shape(ctx, k.ellipse_path(cx, cy + 16, 36, 36), "FBF3E6", "5A3A2A", 2)
    for n in range(12):
        a = n * math.pi / 6
        k.stroke_line(ctx, [(cx + math.cos(a) * 28, cy + 16 + math.sin(a) * 28), (cx + math.cos(a) * 32,
                                                                           cy + 16 + math.sin(a) * 32)], "5A3A2A", 2)
    k.stroke_line(ctx, [(cx, cy + 16), (cx, cy - 6)], "5A3A2A", 3)
    k.stroke_line(ctx, [(cx, cy + 16), (cx + 14, cy + 22)], "5A3A2A", 3)
    for kx, h in ((800, 70), (840, 50), (990, 60), (1030, 80)):
        k.shape(ctx, k.rect_path(kx - 11, 476 - h, 22, h, 3), "F6EEDC", "C8B8A8", 1.5)
        k.glow(ctx, kx, 476 - h - 14, 30, "FFD56A", 0.7)
        k.shape(ctx, k.ellipse_path(kx, 476 - h - 12, 5, 9), "FFC04A", edge=None)
    k.string_lights(ctx, [(x0 - 20, 512), (910, 520), (x1 + 20, 512)], LIGHTS, r=5, seed=66, sag=24)
    for sx, col, cuff in ((820, "D94A5A", "FFFFFF"), (920, "4F8A6A", "FFFFFF"), (1020, "D94A5A", "F2C65C")):
        k.shape(ctx, k.poly_path([(sx - 24, 530), (sx + 24, 530), (sx + 24, 620), (sx + 50, 640), (sx + 40, 670),
                              (sx - 10, 660), (sx - 24, 630)]), col, "5A2A2A", 2)
        k.shape(ctx, k.rect_path(sx - 30, 516, 60, 26, 8), cuff, "C8B8A8", 2)


def armchair(sc):
    ctx = sc.ctx
    x0, y0 = 20, 500
    k.soft_shadow(sc, k.ellipse_path(170, 830, 170 * 0.85, 24 * 0.7), radius=24, dy=0, alpha=0.35)
    k.shape(ctx, k.rect_path(x0 + 30, y0, 240, 220, 50), "6A7EB8", "4A5A8E", 3)
    k.shape(ctx, k.rect_path(x0 + 10, y0 + 150, 280, 150, 30), "5A6EA8", "4A5A8E", 3)
    for ax in (x0, x0 + 240):
        k.shape(ctx, k.rect_path(ax, y0 + 120, 60, 170, 28), "6A7EB8", "4A5A8E", 3)
    for lx in (x0 + 30, x0 + 250):
        k.shape(ctx, k.rect_path(lx, y0 + 290, 20, 40, 4), "5A3A2A", edge=None)
    # A knitted blanket over the arm, and a cushion.
    k.shape(ctx, k.poly_path([(x0 + 180, y0 + 40), (x0 + 270, y0 + 60), (x0 + 290, y0 + 260), (x0 + 200, y0 + 280)]),
          "F2C6A0", "C89A74", 3)
    for ky in range(y0 + 70, y0 + 270, 20):
        k.stroke_line(ctx, [(x0 + 196, ky), (x0 + 230, ky + 8), (x0 + 276, ky + 4)], "D8A67E", 3)
    k.shape(ctx, k.rect_path(x0 + 60, y0 + 60, 110, 90, 30), "E888A8", "C25A7A", 3)
    k.shape(ctx, k.ellipse_path(x0 + 115, y0 + 105, 8, 8), "C25A7A", edge=None)


def presents(ctx):
    # A big present at the lower left with a cat beside it.
    k.shape(ctx, k.rect_path(70, 800, 220, 190, 8), "D94A5A", "8E2A3A", 3)
    k.shape(ctx, k.rect_path(60, 780, 240, 40, 8), "E85A6A", "8E2A3A", 3)
    k.stroke_line(ctx, [(180, 780), (180, 990)], "F2C65C", 18)
    for ang in (-0.5, 0.5, -2.6, 2.6):
        k.shape(ctx, k.ellipse_path(180 + math.cos(ang) * 34, 768 + math.sin(ang) * 16, 34, 18, ang), "F2C65C",
              "C89A38", 2)
    k.shape(ctx, k.ellipse_path(180, 770, 14, 14), "F2C65C", "C89A38", 2)
    cx, cy = 340, 980
    k.shape(ctx, k.ellipse_path(cx, cy, 60, 34), "F2A05A", "B8703E", 2)
    k.shape(ctx, k.ellipse_path(cx + 50, cy - 26, 30, 26), "F2A05A", "B8703E", 2)
    k.shape(ctx, k.poly_path([(cx + 30, cy - 42), (cx + 34, cy - 70), (cx + 48, cy - 48)]), "F2A05A", "B8703E", 2)
    k.shape(ctx, k.poly_path([(cx + 56, cy - 48), (cx + 70, cy - 70), (cx + 74, cy - 40)]), "F2A05A", "B8703E", 2)
    for ex in (cx + 42, cx + 60):
        k.stroke_line(ctx, [(ex - 5, cy - 28), (ex + 5, cy - 28)], "4A2E22", 2.5)
    for sx in (-20, 0, 20):
        k.stroke_line(ctx, [(cx + sx - 6, cy - 26), (cx + sx + 6, cy - 6)], "D8803E", 4)
    k.outline(ctx, lambda c: (c.move_to(cx - 56, cy + 6), c.curve_to(cx - 100, cy - 10, cx - 90, cy + 40, cx - 50,
                                                                     cy + 30)),
           "F2A05A", 12)
    # Presents and a teddy bear under the tree.
    boxes = [(420, 880, 110, 90, "6A9AE0", "FFFFFF"), (540, 900, 90, 70, "F2C65C", "D94A5A"),
             (630, 860, 120, 110, "4F8A6A", "F6D8B0"), (500, 810, 80, 70, "E888A8", "FFFFFF")]
    for bx, by, bw, bh, col, rib in boxes:
        k.shape(ctx, k.rect_path(bx, by, bw, bh, 6), col, "3A2A3A", 2)
        k.stroke_line(ctx, [(bx + bw / 2, by), (bx + bw / 2, by + bh)], rib, 9)
        k.stroke_line(ctx, [(bx, by + bh / 2), (bx + bw, by + bh / 2)], rib, 9)
        k.shape(ctx, k.ellipse_path(bx + bw / 2 - 11, by - 6, 12, 8, -0.4), rib, edge=None)
        k.shape(ctx, k.ellipse_path(bx + bw / 2 + 11, by - 6, 12, 8, 0.4), rib, edge=None)
    tx, ty = 600, 1000
    k.shape(ctx, k.ellipse_path(tx, ty, 40, 36), "B8804E", "7E5230", 2)
    k.shape(ctx, k.ellipse_path(tx, ty - 50, 30, 28), "B8804E", "7E5230", 2)
    for ex in (-24, 24):
        k.shape(ctx, k.ellipse_path(tx + ex, ty - 74, 12, 12), "B8804E", "7E5230", 2)
    k.shape(ctx, k.ellipse_path(tx, ty - 42, 12, 9), "E8C8A0", edge=None)
    for ex in (-10, 10):
        k.shape(ctx, k.ellipse_path(tx + ex, ty - 56, 3.5, 3.5), "3A2A22", edge=None)
    k.shape(ctx, k.rect_path(tx - 30, ty - 26, 60, 10, 5), "D94A5A", edge=None)


def draw(sc):
    ctx = sc.ctx
    room(ctx)
    window(ctx)
    fireplace(ctx)
    armchair(sc)
    tree(ctx)
    presents(ctx)
    k.vignette(sc, "3A1A1A", 0.28)
