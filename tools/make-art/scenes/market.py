"""A Christmas market at night: two wooden stalls under snow, a tall tree
hung with baubles, strings of lights, a church in the distance and a
barrel table with warm drinks in front. Hearts: a gingerbread heart, a
bauble, a pretzel, the steam of a mug, the carving in a stall's gable;
then the church's window, a lantern's cut-out, a knitted scarf, a biscuit
on the plate and the tag on a present."""
import math
import random

import artkit as k

SPOTS = {
    "gingerbread": (112, 536, 74),
    "bauble": (470, 424, 64),
    "pretzel": (800, 566, 76),
    "mug_steam": (636, 742, 80),
    "stall_gable": (200, 392, 68),
    "church_window": (904, 196, 64),
    "lantern": (120, 906, 80),
    "scarf": (968, 548, 68),
    "biscuit": (470, 858, 66),
    "gift_tag": (604, 636, 64),
}
LAYOUTS = {
    "q1": ["gingerbread", "bauble", "pretzel", "mug_steam", "stall_gable"],
    "q2": ["church_window", "lantern", "scarf", "biscuit", "gift_tag"],
}

SNOW = "F2F4FF"
WOOD = ("8A5A3E", "6E4430", "A87452")
LIGHTS = ["FFD56A", "FF9A8A", "FFE9B0", "FFC36A"]


def sky(ctx):
    ctx.rectangle(0, 0, k.SIZE, k.SIZE)
    ctx.set_source(k.linear(0, 0, 0, 700, [(0, "1E2352"), (0.6, "3C3470"), (1, "7A5A8E")]))
    ctx.fill()
    rng = random.Random(4)
    for _ in range(70):
        x, y = rng.uniform(0, k.SIZE), rng.uniform(0, 330)
        r = rng.uniform(1, 2.6)
        k.glow(ctx, x, y, r * 3, "FFF4D8", 0.3)
        k.shape(ctx, k.ellipse_path(x, y, r, r), ("FFF6E0", 0.9), edge=None)
    k.glow(ctx, 532, 560, 520, "FFB870", 0.22)


def town(ctx, hearts):
    rng = random.Random(12)
    x = -20
    while x < k.SIZE:
        w = rng.uniform(70, 130)
        top = rng.uniform(360, 440)
        k.shape(ctx, k.poly_path([(x, 700), (x, top + 34), (x + w / 2, top), (x + w, top + 34), (x + w, 700)]),
                "4A3C6E", edge=None)
        k.shape(ctx, k.poly_path([(x - 2, top + 36), (x + w / 2, top - 2), (x + w + 2, top + 36), (x + w / 2,
                                                                                                   top + 18)]),
              ("D8D4F0", 0.8), edge=None)
        for wy in (top + 64, top + 118):
            if rng.random() < 0.7:
                k.shape(ctx, k.rect_path(x + w * 0.35, wy, w * 0.16, 24, 3), ("FFD48A", 0.85), edge=None)
        x += w - 4
    # The square behind the stalls under a thin snow.
    k.shape(ctx, k.rect_path(0, 690, k.SIZE, 110), k.linear(0, 690, 0, 800, [(0, "6E6490"), (1, "5E5478")]), edge=None)
    k.shape(ctx, k.rect_path(0, 686, k.SIZE, 12, 6), ("D8D4F0", 0.7), edge=None)
    # The church with its spire.
    cx = 904
    k.shape(ctx, k.rect_path(cx - 70, 230, 140, 300), "3E3262", edge=None)
    k.shape(ctx, k.poly_path([(cx - 80, 240), (cx, 150), (cx + 80, 240)]), "3E3262", edge=None)
    k.shape(ctx, k.poly_path([(cx - 34, 160), (cx, 30), (cx + 34, 160)]), "352A58", edge=None)
    k.shape(ctx, k.poly_path([(cx - 34, 162), (cx, 32), (cx - 4, 162)]), ("D8D4F0", 0.55), edge=None)
    k.stroke_line(ctx, [(cx, 30), (cx, 6)], "352A58", 4)
    k.stroke_line(ctx, [(cx - 10, 16), (cx + 10, 16)], "352A58", 4)
    wx, wy, ws = SPOTS["church_window"]
    k.glow(ctx, wx, wy, 60, "FFD48A", 0.35)
    if hearts:
        k.shape(ctx, k.heart_shape(wx, wy, ws * 0.6), "D8A868", edge=None)
        k.stroke_line(ctx, [(wx, wy - 12), (wx, wy + 26)], "3E3262", 3)
        k.stroke_line(ctx, [(wx - 20, wy), (wx + 20, wy)], "3E3262", 3)
    else:
        k.shape(ctx, k.ellipse_path(wx, wy, ws * 0.28, ws * 0.28), "D8A868", edge=None)
        k.stroke_line(ctx, [(wx, wy - 18), (wx, wy + 18)], "3E3262", 3)
    for ax in (cx - 40, cx + 40):
        k.shape(ctx, k.rect_path(ax - 10, 280, 20, 50, 10), ("F6C478", 0.8), edge=None)


def tree(ctx, hearts):
    x, base, top = 532, 690, 120
    k.glow(ctx, x, 420, 300, "FFE0A0", 0.25)
    k.shape(ctx, k.rect_path(x - 20, base - 40, 40, 60), "5A3A2A", edge=None)
    tiers = 6
    for i in range(tiers):
        ty = top + i * (base - top - 40) / tiers
        by = ty + (base - top) / tiers * 1.5
        half = 40 + i * 36
        k.shape(ctx, k.poly_path([(x, ty), (x + half, by), (x - half, by)]), "1F5A46", edge=None)
        k.shape(ctx, k.poly_path([(x, ty + 6), (x + half * 0.2, by - 8), (x - half * 0.9, by - 8)]), "2D7458",
                edge=None)
        k.shape(ctx, k.poly_path([(x, ty + 10), (x - half * 0.3, by - 12), (x - half * 0.65, by - 14)]), ("4F9A74",
                                                                                                          0.7),
                edge=None)
        k.shape(ctx, k.poly_path([(x - half, by), (x + half, by), (x + half * 0.8, by - 8), (x - half * 0.8, by - 8)]),
              (SNOW, 0.85), edge=None)
    # Garland of lights in swoops.
    for i, gy in enumerate((260, 380, 500, 610)):
        half = 70 + i * 60
        pts = [(x - half, gy), (x + half, gy + 50)]
        k.string_lights(ctx, pts, LIGHTS, r=5, seed=20 + i, sag=24)
    spots = [(500, 320), (570, 300), (455, 520), (612, 470), (580, 580), (430, 610), (660, 610), (520, 470),
             (395, 470), (540, 640)]
    colours = ["D94A5A", "F2C65C", "7A8AE0", "E888A8"]
    for i, (bx, by) in enumerate(spots):
        c = colours[i % len(colours)]
        k.shape(ctx, k.ellipse_path(bx, by, 13, 13), c, edge=None)
        k.shape(ctx, k.ellipse_path(bx - 4, by - 4, 4, 4), ("FFFFFF", 0.7), edge=None)
    hx, hy, hs = SPOTS["bauble"]
    k.stroke_line(ctx, [(hx, hy - 26), (hx, hy - 16)], "C8A050", 2)
    if hearts:
        k.shape(ctx, k.heart_shape(hx, hy, hs * 0.52), "D94A5A", edge=None)
        k.shape(ctx, k.heart_shape(hx - 5, hy - 5, hs * 0.16), ("FFD0D6", 0.8), edge=None)
    else:
        k.shape(ctx, k.ellipse_path(hx, hy, 15, 15), "D94A5A", edge=None)
        k.shape(ctx, k.ellipse_path(hx - 5, hy - 5, 4, 4), ("FFFFFF", 0.7), edge=None)
    # The star.
    pts = []
    for n in range(10):
        r = 38 if n % 2 == 0 else 16
        a = -math.pi / 2 + n * math.pi / 5
        pts.append((x + math.cos(a) * r, top - 6 + math.sin(a) * r))
    k.glow(ctx, x, top - 6, 90, "FFE89A", 0.6)
    k.shape(ctx, k.poly_path(pts), "FFD75E", "E0A838", 3)
    # Presents under the tree, one with a tag.
    for bx, bw, bh, col, rib in ((430, 90, 62, "C8485A", "F6E1A0"), (520, 64, 84, "4F8A9A", "FFE9B0"),
                                 (590, 96, 54, "E4B04A", "C8485A")):
        k.shape(ctx, k.rect_path(bx, 700 - bh, bw, bh, 5), col, "3A2A3A", 2)
        k.stroke_line(ctx, [(bx + bw / 2, 700 - bh), (bx + bw / 2, 700)], rib, 7)
        k.stroke_line(ctx, [(bx, 700 - bh / 2), (bx + bw, 700 - bh / 2)], rib, 7)
        k.shape(ctx, k.ellipse_path(bx + bw / 2 - 9, 700 - bh - 6, 10, 7, -0.4), rib, edge=None)
        k.shape(ctx, k.ellipse_path(bx + bw / 2 + 9, 700 - bh - 6, 10, 7, 0.4), rib, edge=None)
    tx, ty, ts = SPOTS["gift_tag"]
    k.stroke_line(ctx, [(636, 648), (tx, ty)], "F6E1A0", 2)
    if hearts:
        k.shape(ctx, k.heart_shape(tx, ty, ts * 0.5, -0.35), "F6EEDC", "B89A7A", 2)
    else:
        k.shape(ctx, k.rect_path(tx - 14, ty - 10, 28, 20, 4), "F6EEDC", "B89A7A", 2)


def stall(ctx, x0, x1, apex, seed, hearts, left):
    mid = (x0 + x1) / 2
    eave = apex + 100
    dark, base, light = WOOD
    # Back wall and counter.
    k.shape(ctx, k.rect_path(x0 + 20, eave, x1 - x0 - 40, 800 - eave), "4A2E22", edge=None)
    k.shape(ctx, k.rect_path(x0 + 30, eave + 10, x1 - x0 - 60, 250), k.linear(0, eave, 0, eave + 260,
                                                                          [(0, "FFD48A"), (1, "E89A58")]), edge=None)
    for px in range(int(x0 + 20), int(x1 - 20), 34):
        k.stroke_line(ctx, [(px, eave + 260), (px, 800)], dark, 2, 0.6)
    k.shape(ctx, k.rect_path(x0, 680, x1 - x0, 120, 6), base, dark, 3)
    k.wood_grain(ctx, x0 + 4, 690, x1 - x0 - 8, 100, dark, seed, lines=7)
    k.shape(ctx, k.rect_path(x0 - 10, 668, x1 - x0 + 20, 22, 6), light, dark, 3)
    # Corner posts.
    for px in (x0 + 8, x1 - 28):
        k.shape(ctx, k.rect_path(px, eave, 20, 300), base, dark, 3)
    # Roof: two slopes of boards, snow along the top.
    k.shape(ctx, k.poly_path([(x0 - 40, eave + 10), (mid, apex), (x1 + 40, eave + 10), (x1 + 40, eave + 30),
                          (mid, apex + 24), (x0 - 40, eave + 30)]), dark, edge=None)
    k.shape(ctx, k.poly_path([(mid, apex - 40), (x1 + 30, eave), (x1 + 30, eave + 14), (mid, apex - 20),
                          (x0 - 30, eave + 14), (x0 - 30, eave)]), "B0463E", "7E2E2A", 3)
    k.shape(ctx, k.poly_path([(mid, apex - 52), (x1 + 34, eave - 8), (x1 + 20, eave + 4), (mid, apex - 34),
                          (x0 - 20, eave + 4), (x0 - 34, eave - 8)]), SNOW, edge=None)
    # Gable board with its carving.
    k.shape(ctx, k.poly_path([(mid, apex - 14), (mid + 90, eave - 30), (mid - 90, eave - 30)]), base, dark, 3)
    k.wood_grain(ctx, mid - 60, apex + 30, 120, 40, dark, seed + 1, lines=3)
    if left:
        gx, gy, gs = SPOTS["stall_gable"]
        if hearts:
            k.shape(ctx, k.heart_shape(gx, gy, gs * 0.46), dark, edge=None)
            k.shape(ctx, k.heart_shape(gx, gy + 2, gs * 0.3), base, edge=None)
        else:
            k.shape(ctx, k.ellipse_path(gx, gy, gs * 0.2, gs * 0.2), dark, edge=None)
            k.shape(ctx, k.ellipse_path(gx, gy, gs * 0.12, gs * 0.12), base, edge=None)
    else:
        k.shape(ctx, k.ellipse_path(mid, apex + 56, 12, 12), dark, edge=None)
    k.string_lights(ctx, [(x0 - 30, eave + 16), (mid, eave + 16), (x1 + 30, eave + 16)], LIGHTS, r=6, seed=seed, sag=26)


def left_goods(ctx, hearts):
    # Gingerbread on ribbons below the eave: stars, men and one heart.
    cookie, icing = "B8703E", "FFF4E6"
    hx, hy, hs = SPOTS["gingerbread"]
    for i, gx in enumerate((112, 172, 232, 292)):
        gy = 536 + (i % 2) * 22
        k.stroke_line(ctx, [(gx, 500), (gx, gy - 26)], "D9566E", 3)
        if i == 0:
            if hearts:
                k.shape(ctx, k.heart_shape(hx, hy, hs * 0.62), cookie, "8A4E2A", 2)
                k.outline(ctx, k.heart_shape(hx, hy, hs * 0.46), icing, 2.5)
            else:
                k.shape(ctx, k.ellipse_path(hx, hy, 22, 22), cookie, "8A4E2A", 2)
                k.outline(ctx, k.ellipse_path(hx, hy, 16, 16), icing, 2.5)
            continue
        if i % 2:
            pts = [(gx + math.cos(-math.pi / 2 + n * math.pi / 5) * (24 if n % 2 == 0 else 11),
                    gy + math.sin(-math.pi / 2 + n * math.pi / 5) * (24 if n % 2 == 0 else 11)) for n in range(10)]
            k.shape(ctx, k.poly_path(pts), cookie, "8A4E2A", 2)
            k.shape(ctx, k.ellipse_path(gx, gy, 4, 4), icing, edge=None)
        else:
            k.shape(ctx, k.ellipse_path(gx, gy - 16, 11, 11), cookie, "8A4E2A", 2)
            k.shape(ctx, k.poly_path([(gx - 12, gy - 6), (gx + 12, gy - 6), (gx + 20, gy + 2), (gx + 10, gy + 4),
                                  (gx + 12, gy + 26), (gx - 12, gy + 26), (gx - 10, gy + 4), (gx - 20, gy + 2)]),
                  cookie, "8A4E2A", 2)
            for dy in (0, 10):
                k.shape(ctx, k.ellipse_path(gx, gy + dy, 2.5, 2.5), icing, edge=None)
    # Mugs and jars on the counter.
    for i, mx in enumerate((70, 130, 190, 250, 310)):
        col = ["E9E2D6", "C8485A", "E9E2D6", "4F8A9A", "E9E2D6"][i]
        k.shape(ctx, k.rect_path(mx - 18, 630, 36, 40, 6), col, "6E4430", 2)
        k.outline(ctx, k.ellipse_path(mx + 20, 648, 8, 9), col, 4)


def right_goods(ctx, hearts):
    # Pretzels hanging on a pole, scarves on the right.
    k.stroke_line(ctx, [(720, 508), (900, 508)], "6E4430", 6)
    px, py, ps = SPOTS["pretzel"]
    dough, dark = "C98A4A", "8E5A2E"
    for i, cx in enumerate((740, 800, 860)):
        cy = 566
        k.stroke_line(ctx, [(cx, 508), (cx, cy - 22)], "E9E2D6", 2)
        if i == 1 and hearts:
            k.outline(ctx, k.heart_shape(px, py, ps * 0.56), dark, 13)
            k.outline(ctx, k.heart_shape(px, py, ps * 0.56), dough, 9)
            k.stroke_line(ctx, [(px - 12, py - 4), (px + 12, py + 10)], dough, 8)
            k.stroke_line(ctx, [(px + 12, py - 4), (px - 12, py + 10)], dough, 8)
        else:
            k.outline(ctx, k.ellipse_path(cx, cy, 22, 18), dark, 13)
            k.outline(ctx, k.ellipse_path(cx, cy, 22, 18), dough, 9)
            k.stroke_line(ctx, [(cx - 10, cy - 6), (cx + 10, cy + 10)], dough, 8)
        for sx, sy in ((-8, -10), (6, 8), (12, -4)):
            k.shape(ctx, k.ellipse_path(cx + sx, cy + sy, 1.8, 1.2), ("FFFFFF", 0.9), edge=None)
    # Knitted scarves hanging down.
    for sx, col, dark_col in ((924, "6F9AD0", "4F78AE"), (968, "E07A8E", "C25A70"), (1010, "F2C65C", "C89A38")):
        k.shape(ctx, k.rect_path(sx - 17, 500, 34, 150, 6), col, dark_col, 2)
        for ky in range(512, 640, 14):
            k.stroke_line(ctx, [(sx - 10, ky), (sx, ky + 6), (sx + 10, ky)], dark_col, 2, 0.6)
        for fx in range(-12, 16, 6):
            k.stroke_line(ctx, [(sx + fx, 650), (sx + fx, 664)], col, 3)
    hx, hy, hs = SPOTS["scarf"]
    if hearts:
        k.shape(ctx, k.heart_shape(hx, hy, hs * 0.46), "C25A70", edge=None)
        k.shape(ctx, k.heart_shape(hx - 3, hy - 3, hs * 0.16), ("F09AAE", 0.8), edge=None)
    # Candles on the counter.
    for i, cx in enumerate((730, 780, 830, 880, 930, 980)):
        h = 30 + (i % 3) * 12
        k.shape(ctx, k.rect_path(cx - 9, 668 - h, 18, h, 3), ["F6EEDC", "E888A8", "F6EEDC"][i % 3], "B89A7A", 1.5)
        k.glow(ctx, cx, 668 - h - 10, 22, "FFD56A", 0.6)
        k.shape(ctx, k.ellipse_path(cx, 668 - h - 8, 4, 7), "FFC04A", edge=None)


def foreground(sc, hearts):
    ctx = sc.ctx
    k.shape(ctx, k.rect_path(0, 790, k.SIZE, 274), k.linear(0, 790, 0, k.SIZE, [(0, "5E5478"), (1, "7A6E90")]),
            edge=None)
    rng = random.Random(33)
    for row in range(8):
        y = 800 + row * 34
        off = (row % 2) * 30
        for col in range(-1, 19):
            x = col * 60 + off
            k.shape(ctx, k.rect_path(x + 3, y + 3, 54, 28, 10), ("8A7EA0", 0.55 + 0.1 * rng.random()), edge=None)
    for _ in range(14):
        x, y = rng.uniform(0, k.SIZE), rng.uniform(820, 1050)
        k.shape(ctx, k.ellipse_path(x, y, rng.uniform(30, 80), rng.uniform(6, 12)), ("E8EAF8", 0.8), edge=None)
    k.glow(ctx, 560, 860, 260, "FFC070", 0.25)
    # The barrel table with a plate and two mugs.
    k.soft_shadow(sc, k.ellipse_path(560, 1040, 180 * 0.85, 26 * 0.7), radius=26, dy=0, alpha=0.35, colour="1E1830")
    k.shape(ctx, k.rect_path(440, 860, 240, 200, 30), k.linear(440, 0, 680, 0, [(0, "6E4430"), (0.5, "A87452"),
                                                                          (1, "6E4430")]), "4A2E22", 3)
    for hy in (900, 1010):
        k.stroke_line(ctx, [(444, hy), (676, hy)], "3A3A4A", 8)
    k.shape(ctx, k.ellipse_path(560, 842, 170, 34), "A87452", "6E4430", 3)
    k.shape(ctx, k.ellipse_path(560, 838, 150, 26), ("C89270", 0.7), edge=None)
    k.shape(ctx, k.ellipse_path(470, 848, 58, 14), "F6EEDC", "C8B8A8", 2)
    bx, by, bs = SPOTS["biscuit"]
    for i, (cx, cy) in enumerate(((446, 840), (496, 842), (bx, by - 14))):
        if i == 2:
            if hearts:
                k.shape(ctx, k.heart_shape(cx, cy, bs * 0.44, 0, 0.8), "D89A5A", "9E6430", 2)
                k.shape(ctx, k.heart_shape(cx, cy, bs * 0.2, 0, 0.8), ("F6E6D8", 0.9), edge=None)
            else:
                k.shape(ctx, k.ellipse_path(cx, cy, 15, 10), "D89A5A", "9E6430", 2)
        else:
            k.shape(ctx, k.ellipse_path(cx, cy, 15, 10), "D89A5A", "9E6430", 2)
            k.shape(ctx, k.ellipse_path(cx, cy - 1, 6, 3), ("F6E6D8", 0.9), edge=None)
    # Mugs of hot wine; the steam of the right one curls into a heart.
    for mx, col in ((590, "C8485A"), (646, "E9E2D6")):
        k.shape(ctx, k.rect_path(mx - 24, 780, 48, 56, 8), col, "6E4430", 2)
        k.outline(ctx, k.ellipse_path(mx + 26, 806, 10, 12), col, 5)
        k.shape(ctx, k.ellipse_path(mx, 782, 22, 6), "7E2A36", edge=None)
    k.stroke_line(ctx, [(590, 770), (584, 752), (592, 736)], "FFFFFF", 4, 0.35)
    sx, sy, ss = SPOTS["mug_steam"]
    if hearts:
        k.outline(ctx, k.heart_shape(sx + 8, sy, ss * 0.5), "FFFFFF", 4, 0.4)
    else:
        k.stroke_line(ctx, [(sx + 8, sy + 26), (sx + 2, sy + 6), (sx + 12, sy - 14)], "FFFFFF", 4, 0.4)
    # A lantern on the ground.
    lx, ly, ls = SPOTS["lantern"]
    k.soft_shadow(sc, k.ellipse_path(lx, 980, 70 * 0.85, 14 * 0.7), radius=14, dy=0, alpha=0.35, colour="1E1830")
    k.glow(ctx, lx, ly, 120, "FFC868", 0.5)
    k.shape(ctx, k.rect_path(lx - 44, ly - 56, 88, 124, 10), "2E2A3E", edge=None)
    k.shape(ctx, k.rect_path(lx - 34, ly - 44, 68, 100, 6), k.linear(0, ly - 44, 0, ly + 56,
                                                              [(0, "FFE6A6"), (1, "F6A85A")]), edge=None)
    k.shape(ctx, k.ellipse_path(lx, ly + 20, 8, 14), "FFFBEA", edge=None)
    # The cut-out window of the lantern's door.
    if hearts:
        k.outline(ctx, k.heart_shape(lx, ly - 4, ls * 0.56), "2E2A3E", 3, 0.55)
    else:
        k.outline(ctx, k.ellipse_path(lx, ly - 4, ls * 0.26, ls * 0.3), "2E2A3E", 3, 0.55)
    k.stroke_line(ctx, [(lx, ly - 44), (lx, ly - 30)], "2E2A3E", 3, 0.55)
    k.stroke_line(ctx, [(lx - 34, ly + 30), (lx + 34, ly + 30)], "2E2A3E", 5)
    k.shape(ctx, k.poly_path([(lx - 54, ly - 56), (lx, ly - 96), (lx + 54, ly - 56)]), "2E2A3E", edge=None)
    k.outline(ctx, k.ellipse_path(lx, ly - 108, 14, 14), "2E2A3E", 5)
    k.shape(ctx, k.rect_path(lx - 50, ly + 64, 100, 14, 4), "2E2A3E", edge=None)


def draw(sc):
    sc.add_spots(SPOTS, LAYOUTS)
    ctx, hearts = sc.ctx, sc.hearts
    sky(ctx)
    town(ctx, hearts)
    tree(ctx, hearts)
    stall(ctx, 20, 380, 300, 41, hearts, True)
    left_goods(ctx, hearts)
    stall(ctx, 690, 1044, 310, 42, hearts, False)
    right_goods(ctx, hearts)
    k.string_lights(ctx, [(-20, 40), (300, 90), (532, 60), (780, 96), (1084, 40)], LIGHTS, r=7, seed=5, sag=60)
    foreground(sc, hearts)
    k.snowfall(ctx, 8, 70, rmin=1.5, rmax=4, alpha=0.8)
    k.vignette(sc, "120E28", 0.3)
