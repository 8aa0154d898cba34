"""The old bookshop: tall shelves on both sides, a round window onto the
street, a counter with a reading lamp, an open album and a cup of tea.
Hearts: a leaf of the plant on the shelf, a sun-catcher in the round
window, the cover of a book on display; then a pressed flower in the
album, the milk in the tea, a heart carved into the counter."""
import math
import random

import artkit as k

SPOTS = {
    "plant_leaf": (800, 150, 76),
    "suncatcher": (612, 236, 80),
    "book_cover": (160, 566, 88),
    "pressed_flower": (500, 710, 60),
    "teacup": (692, 706, 68),
    "counter": (540, 856, 92),
}
LAYOUTS = {
    "q1": ["plant_leaf", "suncatcher", "book_cover"],
    "q2": ["pressed_flower", "teacup", "counter"],
}

WOOD = ("6E4632", "8E5E40", "B07E58")
BOOKS = ["9E4A4A", "4A6E8E", "6E8E5A", "C89A4A", "7A5A8E", "B8685A", "4E7A72", "D8B88A", "8E6A52", "5A5A7A"]


def wall(ctx):
    ctx.rectangle(0, 0, k.SIZE, k.SIZE)
    ctx.set_source(k.linear(0, 0, 0, 900, [(0, "E8CBA8"), (1, "D4A882")]))
    ctx.fill()
    for x in range(360, 720, 60):
        k.stroke_line(ctx, [(x, 0), (x, 720)], "C89A74", 2, 0.5)
    k.glow(ctx, 532, 260, 420, "FFF0C8", 0.4)


def books_row(ctx, x0, x1, base, height, seed):
    rng = random.Random(seed)
    x = x0 + 4
    while x < x1 - 16:
        w = rng.uniform(16, 34)
        if x + w > x1 - 4:
            break
        h = height * rng.uniform(0.68, 0.96)
        c = rng.choice(BOOKS)
        lean = rng.random() < 0.08 and x + w + 20 < x1
        if lean:
            ctx.save()
            ctx.translate(x, base)
            ctx.rotate(0.18)
            k.shape(ctx, k.rect_path(0, -h, w, h, 2), c, "3E2A22", 1.5)
            ctx.restore()
            x += w + 18
            continue
        k.shape(ctx, k.rect_path(x, base - h, w, h, 2), c, "3E2A22", 1.5)
        k.shape(ctx, k.rect_path(x + 2, base - h + 2, w * 0.3, h - 4, 1), ("FFFFFF", 0.12), edge=None)
        for band in (0.18, 0.8):
            k.stroke_line(ctx, [(x + 3, base - h * band), (x + w - 3, base - h * band)], "F2D68A", 2, 0.7)
        x += w + 1


def shelf(ctx, x0, x1, rows, seed, skip=()):
    dark, base, light = WOOD
    k.shape(ctx, k.rect_path(x0, 0, x1 - x0, 900), "5A3A2A", edge=None)
    for i, (top, bottom) in enumerate(zip(rows, rows[1:])):
        k.shape(ctx, k.rect_path(x0 + 20, top + 16, x1 - x0 - 40, bottom - top - 16), "4A2E22", edge=None)
        if i not in skip:
            books_row(ctx, x0 + 20, x1 - 20, bottom, bottom - top - 30, seed + i)
    for y in rows:
        k.shape(ctx, k.rect_path(x0, y, x1 - x0, 18), base, dark, 2)
        k.shape(ctx, k.rect_path(x0, y, x1 - x0, 5), (light, 0.8), edge=None)
    for x in (x0, x1 - 20):
        k.shape(ctx, k.rect_path(x, 0, 20, 900), base, dark, 2)
        k.wood_grain(ctx, x + 2, 0, 16, 900, dark, seed + 9, lines=2, vertical=True)


def window(ctx, hearts):
    cx, cy, r = 532, 250, 168
    k.shape(ctx, k.ellipse_path(cx, cy, r + 26, r + 26), WOOD[1], WOOD[0], 4)
    ctx.save()
    ctx.new_path()
    k.ellipse_path(cx, cy, r, r)(ctx)
    ctx.clip()
    ctx.rectangle(0, 0, k.SIZE, k.SIZE)
    ctx.set_source(k.linear(0, cy - r, 0, cy + r, [(0, "F6C89A"), (0.6, "F8DDB0"), (1, "E8C4A0")]))
    ctx.fill()
    k.glow(ctx, cx - 60, cy + 40, 120, "FFF4D0", 0.8)
    # Rooftops across the street and a branch.
    k.shape(ctx, k.poly_path([(cx - r, cy + 90), (cx - 100, cy + 40), (cx - 40, cy + 90), (cx + 20, cy + 60),
                          (cx + 80, cy + 20), (cx + 150, cy + 70), (cx + r, cy + 60), (cx + r, cy + r),
                          (cx - r, cy + r)]), "B88A7A", edge=None)
    for wx in (cx - 90, cx + 60, cx + 110):
        k.shape(ctx, k.rect_path(wx, cy + 100, 18, 24, 2), ("FFE6A6", 0.9), edge=None)
    k.stroke_line(ctx, [(cx + r, cy - 120), (cx + 60, cy - 80), (cx - 10, cy - 96)], "6E4A3E", 6)
    for lx, ly in ((cx + 70, cy - 96), (cx + 30, cy - 78), (cx - 4, cy - 110), (cx + 110, cy - 110)):
        k.shape(ctx, k.ellipse_path(lx, ly, 14, 8, 0.6), "8EAE74", edge=None)
    ctx.restore()
    # Glazing bars.
    k.outline(ctx, k.ellipse_path(cx, cy, r * 0.5, r * 0.5), WOOD[1], 10)
    for a in range(4):
        ang = a * math.pi / 4
        k.stroke_line(ctx, [(cx + math.cos(ang) * r, cy + math.sin(ang) * r), (cx - math.cos(ang) * r,
                                                                               cy - math.sin(ang) * r)],
             WOOD[1], 8)
    k.shape(ctx, k.ellipse_path(cx - 80, cy - 90, 40, 14, -0.7), ("FFFFFF", 0.25), edge=None)
    # A sun-catcher on a thread.
    sx, sy, ss = SPOTS["suncatcher"]
    k.stroke_line(ctx, [(sx, cy - r + 20), (sx, sy - 24)], "E8E0D0", 1.5)
    k.glow(ctx, sx, sy, 40, "FFC8D4", 0.5)
    if hearts:
        k.shape(ctx, k.heart_shape(sx, sy, ss * 0.46), ("F4A8BC", 0.75), "D88A9A", 2)
    else:
        k.shape(ctx, k.ellipse_path(sx, sy, 14, 14), ("F4A8BC", 0.75), "D88A9A", 2)
    k.shape(ctx, k.rect_path(cx - r - 20, cy + r + 6, 2 * r + 40, 20, 6), WOOD[2], WOOD[0], 3)


def plant(ctx, hearts):
    x, base = 880, 230
    leaves = [(-70, -70, -0.8), (-40, -100, -0.4), (0, -110, 0.1), (40, -90, 0.6), (70, -60, 1.0), (-90, -20, -1.3),
              (90, -10, 1.4), (-60, 30, -2.2), (100, 50, 2.0), (-20, -60, -0.1), (30, -40, 0.5)]
    for vx, vy, ang in leaves:
        k.stroke_line(ctx, [(x, base - 30), (x + vx * 0.6, base + vy * 0.6)], "4E7A46", 3)
    for i, (vx, vy, ang) in enumerate(leaves):
        lx, ly = x + vx, base + vy
        k.shape(ctx, k.ellipse_path(lx, ly, 24, 14, ang), "4E8A52" if i % 2 else "6AA464", "3E6E40", 2)
        k.stroke_line(ctx, [(lx - math.cos(ang) * 16, ly - math.sin(ang) * 16), (lx + math.cos(ang) * 16,
                                                                          ly + math.sin(ang) * 16)], "8CC486", 1.5)
    # Trailing vine down the shelf.
    pts = [(x + 40, base), (x + 70, base + 120), (x + 40, base + 260), (x + 80, base + 380)]
    k.stroke_line(ctx, pts, "4E7A46", 3)
    for i, (px, py) in enumerate(pts[1:]):
        k.shape(ctx, k.ellipse_path(px - 14, py, 16, 10, 0.8 + i), "5E9A5A", "3E6E40", 1.5)
    hx, hy, hs = SPOTS["plant_leaf"]
    k.stroke_line(ctx, [(x - 20, base - 40), (hx + 8, hy + 14)], "4E7A46", 3)
    if hearts:
        k.shape(ctx, k.heart_shape(hx, hy, hs * 0.5, -0.5), "5E9A5A", "3E6E40", 2)
        k.stroke_line(ctx, [(hx + 6, hy + 12), (hx - 4, hy - 8)], "8CC486", 1.5)
    else:
        k.shape(ctx, k.ellipse_path(hx, hy, 22, 13, -0.9), "5E9A5A", "3E6E40", 2)
    k.shape(ctx, k.poly_path([(x - 44, base - 40), (x + 44, base - 40), (x + 34, base), (x - 34, base)]),
          "D07A5A", "8E4E30", 2)
    k.shape(ctx, k.rect_path(x - 48, base - 48, 96, 14, 4), "E08E6A", "8E4E30", 2)


def display_book(ctx, hearts):
    bx, by, bs = SPOTS["book_cover"]
    ctx.save()
    ctx.translate(bx, by + 62)
    ctx.rotate(-0.08)
    k.shape(ctx, k.rect_path(-58, -140, 116, 150, 6), "3E5E7A", "22344A", 3)
    k.shape(ctx, k.rect_path(-48, -130, 96, 130, 4), ("4E7294", 1), edge=None)
    k.outline(ctx, k.rect_path(-42, -124, 84, 118, 3), "D8B870", 2)
    if hearts:
        k.shape(ctx, k.heart_shape(0, -62, bs * 0.44), "5E86AA", "D8B870", 2)
    else:
        k.shape(ctx, k.ellipse_path(0, -62, 18, 18), "5E86AA", "D8B870", 2)
    k.stroke_line(ctx, [(-26, -24), (26, -24)], "D8B870", 3)
    ctx.restore()


def counter(sc, hearts):
    ctx = sc.ctx
    dark, base, light = WOOD
    k.soft_shadow(sc, k.ellipse_path(540, 990, 340 * 0.85, 30 * 0.7), radius=30, dy=0, alpha=0.35)
    # Front of the counter in panels.
    k.shape(ctx, k.rect_path(230, 760, 620, 220, 6), k.linear(0, 760, 0, 980, [(0, base), (1, dark)]), "4A2E22", 3)
    for px in (250, 460, 660):
        k.shape(ctx, k.rect_path(px, 790, 180, 160, 6), ("000000", 0.08), "5A3A2A", 2)
        k.wood_grain(ctx, px + 6, 796, 168, 148, "4A2E22", px, lines=5)
    k.shape(ctx, k.rect_path(210, 734, 660, 32, 8), light, dark, 3)
    k.wood_grain(ctx, 214, 740, 652, 20, dark, 77, lines=4)
    cx, cy, cs = SPOTS["counter"]
    if hearts:
        k.outline(ctx, k.heart_shape(cx, cy, cs * 0.54), "4A2E22", 3.5, 0.85)
        k.outline(ctx, k.heart_shape(cx + 1, cy + 2, cs * 0.54), light, 1.5, 0.5)
    else:
        k.outline(ctx, k.ellipse_path(cx, cy, cs * 0.16, cs * 0.2), "4A2E22", 3.5, 0.5)
    # The reading lamp.
    lx = 300
    k.glow(ctx, lx + 20, 700, 140, "FFF0B0", 0.5)
    k.shape(ctx, k.ellipse_path(lx, 730, 40, 10), "B8904A", "8E6A2E", 2)
    k.stroke_line(ctx, [(lx, 728), (lx, 650)], "B8904A", 7)
    k.shape(ctx, k.poly_path([(lx - 56, 660), (lx - 40, 620), (lx + 40, 620), (lx + 56, 660)]), "3E7A5A", "2A5A40", 3)
    k.shape(ctx, k.ellipse_path(lx, 662, 56, 8), "FFF4C8", edge=None)
    # Open album with photographs and a pressed flower.
    ax, ay = 478, 716
    k.shape(ctx, k.poly_path([(ax - 110, ay - 28), (ax, ay - 18), (ax + 110, ay - 28), (ax + 118, ay + 16),
                          (ax, ay + 22), (ax - 118, ay + 16)]), "8E4E4A", edge=None)
    k.shape(ctx, k.poly_path([(ax - 104, ay - 30), (ax, ay - 22), (ax, ay + 14), (ax - 110, ay + 10)]), "FBF3E6",
          "C8B89A", 1.5)
    k.shape(ctx, k.poly_path([(ax + 104, ay - 30), (ax, ay - 22), (ax, ay + 14), (ax + 110, ay + 10)]), "F6EDDD",
          "C8B89A", 1.5)
    k.shape(ctx, k.poly_path([(ax - 90, ay - 22), (ax - 50, ay - 18), (ax - 52, ay + 4), (ax - 94, ay + 2)]),
            "9EC4D8", edge=None)
    k.shape(ctx, k.poly_path([(ax + 70, ay - 20), (ax + 96, ay - 22), (ax + 98, ay + 2), (ax + 70, ay + 4)]),
            "E8B89A", edge=None)
    fx, fy, fs = SPOTS["pressed_flower"]
    k.stroke_line(ctx, [(fx - 6, fy + 12), (fx + 2, fy - 4)], "6E9A5A", 2)
    if hearts:
        for ang in (0, 2.1, 4.2):
            k.shape(ctx, k.heart_shape(fx + math.cos(ang - 1.57) * 7, fy + math.sin(ang - 1.57) * 4, fs * 0.3,
                                  ang, 0.8), ("E88CA0", 0.85), edge=None)
        k.shape(ctx, k.heart_shape(fx, fy, fs * 0.44, 0, 0.7), ("E88CA0", 0.7), edge=None)
    else:
        for ang in (0, 2.1, 4.2):
            k.shape(ctx, k.ellipse_path(fx + math.cos(ang) * 7, fy + math.sin(ang) * 4, 9, 5, ang), ("E88CA0", 0.85),
                    edge=None)
    k.shape(ctx, k.ellipse_path(fx, fy, 3, 2), "F2C65C", edge=None)
    # Tea on a saucer.
    tx, ty, ts = SPOTS["teacup"]
    k.shape(ctx, k.ellipse_path(tx, ty + 22, 44, 10), "F6EEE6", "C8B8A8", 2)
    k.shape(ctx, k.poly_path([(tx - 30, ty - 12), (tx + 30, ty - 12), (tx + 22, ty + 20), (tx - 22, ty + 20)]),
          "FFFFFF", "C8B8A8", 2)
    k.outline(ctx, k.ellipse_path(tx + 34, ty + 2, 9, 10), "C8B8A8", 4)
    k.shape(ctx, k.ellipse_path(tx, ty - 12, 30, 9), "C49060", edge=None)
    if hearts:
        k.shape(ctx, k.heart_shape(tx, ty - 12, ts * 0.6, 0, 0.4), ("F8E6D0", 0.9), edge=None)
    else:
        k.shape(ctx, k.ellipse_path(tx, ty - 12, 8, 3), ("F8E6D0", 0.9), edge=None)
    k.stroke_line(ctx, [(tx - 6, ty - 24), (tx - 12, ty - 44), (tx - 4, ty - 60)], "FFFFFF", 3, 0.35)
    # A stack of books at the end.
    for i, (w, col) in enumerate(((150, "7A5A8E"), (136, "C89A4A"), (144, "4E7A72"), (120, "9E4A4A"))):
        y = 734 - (i + 1) * 24
        k.shape(ctx, k.rect_path(790 - w / 2 + (i % 2) * 8, y, w, 24, 3), col, "3E2A22", 1.5)
        k.stroke_line(ctx, [(790 - w / 2 + 10 + (i % 2) * 8, y + 12), (790 + w / 2 - 10, y + 12)], "F2E6C8", 2, 0.5)


def floor(ctx):
    k.shape(ctx, k.rect_path(0, 900, k.SIZE, 164), k.linear(0, 900, 0, k.SIZE, [(0, "9A6A4A"), (1, "7A4E36")]),
            edge=None)
    for i, y in enumerate(range(910, 1064, 40)):
        k.stroke_line(ctx, [(0, y), (k.SIZE, y)], "5E3A28", 2, 0.6)
        off = (i % 2) * 90
        for x in range(off, k.SIZE, 180):
            k.stroke_line(ctx, [(x, y), (x, y + 40)], "5E3A28", 2, 0.5)
    k.shape(ctx, k.ellipse_path(540, 1020, 380, 40), ("B8565E", 0.9), edge=None)
    k.outline(ctx, k.ellipse_path(540, 1020, 350, 30), "F2C6A0", 3, 0.8)


def draw(sc):
    sc.add_spots(SPOTS, LAYOUTS)
    ctx, hearts = sc.ctx, sc.hearts
    wall(ctx)
    window(ctx, hearts)
    shelf(ctx, -20, 360, [60, 210, 360, 510, 660, 810], 10)
    shelf(ctx, 704, 1084, [60, 230, 380, 530, 680, 830], 20, skip=(0,))
    plant(ctx, hearts)
    display_book(ctx, hearts)
    floor(ctx)
    counter(sc, hearts)
    # A pendant lamp over the counter.
    k.stroke_line(ctx, [(420, 0), (420, 440)], "3E2A22", 3)
    k.glow(ctx, 420, 480, 140, "FFE8A8", 0.55)
    k.shape(ctx, k.poly_path([(380, 470), (392, 440), (448, 440), (460, 470)]), "C89A4A", "8E6A2E", 2)
    k.shape(ctx, k.ellipse_path(420, 472, 40, 7), "FFF6D0", edge=None)
    k.vignette(sc, "3A2218", 0.3)
