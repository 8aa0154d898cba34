"""First snow on the street of the bookshop, a blue winter evening: a cafe
with warm windows, a shop with a wreath on its door, a street lamp, a bench
and a snowman. Hearts: frost drawn on the cafe window, the lamp's finial,
the wreath, the snowman's coal button, a heart pressed into the snow; then
a cut-out shutter, the cafe's sign, a heart in the snow on the bench, a
fir ornament and a curl of chimney smoke."""
import math
import random

import artkit as k

SPOTS = {
    "window_frost": (150, 572, 92),
    "lamp_finial": (540, 286, 64),
    "door_wreath": (935, 560, 104),
    "snowman_button": (816, 836, 64),
    "snow_print": (520, 968, 112),
    "shutter": (664, 336, 66),
    "cafe_sign": (402, 446, 72),
    "bench_snow": (236, 874, 84),
    "fir_ornament": (985, 898, 60),
    "chimney_smoke": (340, 74, 96),
}
LAYOUTS = {
    "q1": ["window_frost", "lamp_finial", "door_wreath", "snowman_button", "snow_print"],
    "q2": ["shutter", "cafe_sign", "bench_snow", "fir_ornament", "chimney_smoke"],
}

SNOW = "F4F7FF"
SNOW_SHADE = "C9D3EE"
WARM = "FFD58A"


def sky(ctx):
    ctx.rectangle(0, 0, k.SIZE, k.SIZE)
    ctx.set_source(k.linear(0, 0, 0, 620, [(0, "3E4C86"), (0.55, "7A7FB8"), (1, "C4BCDD")]))
    ctx.fill()
    k.glow(ctx, 540, 330, 420, "FFE2B8", 0.18)
    k.cloud(ctx, 820, 150, 260, "8D92C4", "7D82B6", 0.7)
    k.cloud(ctx, 110, 230, 200, "9096C8", "8187BA", 0.6)


def far_roofs(ctx):
    rng = random.Random(10)
    x = 380
    while x < 720:
        w = rng.uniform(60, 110)
        top = rng.uniform(400, 470)
        k.shape(ctx, k.poly_path([(x, 620), (x, top + 30), (x + w / 2, top), (x + w, top + 30), (x + w, 620)]),
                "8B86B4", edge=None)
        k.shape(ctx, k.poly_path([(x - 3, top + 33), (x + w / 2, top - 2), (x + w + 3, top + 33), (x + w / 2,
                                                                                                   top + 14)]),
              "E4E6F6", edge=None)
        for wy in (top + 60, top + 110):
            k.shape(ctx, k.rect_path(x + w * 0.3, wy, w * 0.16, 22, 3), ("FFD98E", 0.8), edge=None)
        x += w + rng.uniform(-8, 6)


def window(ctx, x, y, w, h, lit=True, frame="6B4A3E"):
    k.shape(ctx, k.rect_path(x - 8, y - 8, w + 16, h + 16, 6), frame, edge=None)
    if lit:
        k.shape(ctx, k.rect_path(x, y, w, h, 3), k.linear(0, y, 0, y + h, [(0, "FFE6A6"), (1, "F6B86A")]), edge=None)
    else:
        k.shape(ctx, k.rect_path(x, y, w, h, 3), k.linear(0, y, 0, y + h, [(0, "5C6498"), (1, "454C7E")]), edge=None)
    k.stroke_line(ctx, [(x + w / 2, y), (x + w / 2, y + h)], frame, 6)
    k.stroke_line(ctx, [(x, y + h / 2), (x + w, y + h / 2)], frame, 6)
    # Snow on the sill.
    k.shape(ctx, k.rect_path(x - 12, y + h + 6, w + 24, 12, 6), SNOW, edge=None)


def cafe(ctx, hearts):
    # Facade, roof under snow, the chimney.
    k.shape(ctx, k.rect_path(30, 250, 440, 520), k.linear(0, 250, 0, 770, [(0, "C98C74"), (1, "A86A58")]), "7A4A40", 4)
    ctx.save()
    ctx.rectangle(32, 252, 436, 516)
    ctx.clip()
    for by in range(270, 770, 34):
        off = 0 if (by // 34) % 2 else 30
        for bx in range(off - 30, 470, 60):
            k.shape(ctx, k.rect_path(bx + 2, by + 2, 56, 30, 3), ("B27764", 0.45), edge=None)
    ctx.restore()
    k.shape(ctx, k.rect_path(270, 120, 60, 130), "8E5A4A", "6E4238", 4)
    k.shape(ctx, k.rect_path(262, 112, 76, 22, 8), SNOW, edge=None)
    k.shape(ctx, k.poly_path([(10, 262), (60, 178), (440, 178), (490, 262)]), "7A4C5C", "5E3646", 4)
    k.shape(ctx, k.poly_path([(6, 264), (54, 176), (446, 176), (494, 264), (440, 246), (380, 262), (300, 244),
                          (220, 262), (140, 244), (60, 262)]), SNOW, edge=None)
    k.shape(ctx, k.poly_path([(54, 176), (446, 176), (470, 218), (30, 218)]), ("FFFFFF", 0.5), edge=None)
    # Chimney smoke, and the curl that makes a heart.
    for i, (sx, sy, sr) in enumerate([(300, 98, 22), (288, 74, 18)]):
        k.shape(ctx, k.ellipse_path(sx, sy, sr, sr * 0.8), ("B4B6D8", 0.55 - i * 0.1), edge=None)
    hx, hy, hs = SPOTS["chimney_smoke"]
    if hearts:
        k.shape(ctx, k.heart_shape(hx, hy, hs * 0.9, -0.2), ("A9ACD4", 0.55), edge=None)
        k.shape(ctx, k.heart_shape(hx - 6, hy - 6, hs * 0.55, -0.2), ("BCBEE0", 0.45), edge=None)
    else:
        k.shape(ctx, k.ellipse_path(hx, hy, hs * 0.42, hs * 0.34), ("A9ACD4", 0.5), edge=None)
    # Upper windows with flower boxes.
    window(ctx, 90, 300, 110, 100)
    window(ctx, 300, 300, 110, 100, lit=False)
    # The big cafe window with its awning.
    k.shape(ctx, k.rect_path(58, 462, 256, 250, 8), "5E3C36", edge=None)
    k.shape(ctx, k.rect_path(70, 474, 232, 226, 4), k.linear(0, 474, 0, 700, [(0, "FFE3A0"), (1, "F2A862")]), edge=None)
    # Inside: a counter, cups and a lamp.
    k.shape(ctx, k.rect_path(70, 620, 232, 80), ("B8744E", 0.8), edge=None)
    for cx in (120, 170, 230):
        k.shape(ctx, k.rect_path(cx, 596, 26, 24, 5), "FFF6EA", "C89A7A", 2)
    k.stroke_line(ctx, [(250, 474), (250, 520)], "5E3C36", 3)
    k.shape(ctx, k.poly_path([(232, 520), (268, 520), (260, 504), (240, 504)]), "E9845C", edge=None)
    k.glow(ctx, 250, 530, 60, "FFF2C0", 0.6)
    # Fogged glass: pale mist along the bottom, a heart drawn in it.
    ctx.new_path()
    k.rect_path(70, 474, 232, 226, 4)(ctx)
    ctx.set_source(k.linear(0, 520, 0, 700, [(0, "FFFFFF", 0.0), (0.5, "FFFFFF", 0.32), (1, "FFFFFF", 0.5)]))
    ctx.fill()
    fx, fy, fs = SPOTS["window_frost"]
    if hearts:
        k.outline(ctx, k.heart_shape(fx, fy, fs * 0.8), "FFF6DE", 7, 0.55)
    else:
        k.stroke_line(ctx, [(fx - 30, fy + 10), (fx + 30, fy - 6)], "FFF6DE", 7, 0.35)
    k.stroke_line(ctx, [(186, 474), (186, 700)], "5E3C36", 6)
    # Awning in stripes with snow on it.
    for i in range(8):
        col = "D9566E" if i % 2 == 0 else "F6E6D8"
        k.shape(ctx, k.poly_path([(48 + i * 34.5, 430), (48 + (i + 1) * 34.5, 430), (48 + (i + 1) * 34.5, 462),
                              (48 + i * 34.5, 462)]), col, edge=None)
    for i in range(8):
        k.shape(ctx, k.ellipse_path(65 + i * 34.5, 462, 17.5, 12), "D9566E" if i % 2 == 0 else "F6E6D8", edge=None)
    k.shape(ctx, k.rect_path(40, 418, 292, 18, 9), SNOW, edge=None)
    # Door.
    k.shape(ctx, k.rect_path(340, 510, 104, 254, 8), "6E4238", edge=None)
    k.shape(ctx, k.rect_path(352, 522, 80, 236, 6), k.linear(0, 522, 0, 760, [(0, "8E5A48"), (1, "744536")]), edge=None)
    k.shape(ctx, k.rect_path(364, 536, 56, 90, 20), ("FFD990", 0.9), edge=None)
    k.shape(ctx, k.ellipse_path(422, 650, 6, 6), "F2C65C", edge=None)
    # Hanging sign on a bracket.
    k.stroke_line(ctx, [(470, 400), (350, 400)], "3E3040", 6)
    k.stroke_line(ctx, [(372, 400), (372, 416)], "3E3040", 3)
    k.stroke_line(ctx, [(432, 400), (432, 416)], "3E3040", 3)
    k.shape(ctx, k.rect_path(352, 414, 100, 66, 14), "F4E2C8", "8E5A48", 4)
    k.shape(ctx, k.rect_path(352, 408, 100, 12, 6), SNOW, edge=None)
    sx, sy, ss = SPOTS["cafe_sign"]
    # A cup on the sign, its steam a small heart.
    k.shape(ctx, k.rect_path(sx - 22, sy + 2, 36, 24, 6), "C98C74", edge=None)
    k.outline(ctx, k.ellipse_path(sx + 18, sy + 12, 8, 7), "C98C74", 4)
    if hearts:
        k.shape(ctx, k.heart_shape(sx - 4, sy - 14, ss * 0.46), "E0A08E", edge=None)
    else:
        k.stroke_line(ctx, [(sx - 8, sy - 4), (sx - 2, sy - 16), (sx - 8, sy - 26)], "E0A08E", 4)


def shop(ctx, hearts):
    k.shape(ctx, k.rect_path(610, 220, 460, 550), k.linear(0, 220, 0, 770, [(0, "8FB3C4"), (1, "7093A6")]), "4E6A80", 4)
    for py in range(240, 770, 28):
        k.stroke_line(ctx, [(610, py), (1064, py)], "7E9FB2", 2, 0.6)
    k.shape(ctx, k.poly_path([(592, 232), (630, 160), (1064, 160), (1064, 232)]), "5A5E86", "43466A", 4)
    k.shape(ctx, k.poly_path([(588, 236), (626, 156), (1064, 156), (1064, 240), (1000, 226), (930, 242), (850, 224),
                          (770, 240), (690, 224)]), SNOW, edge=None)
    # Upper windows with shutters; the left shutter has a heart cut out.
    for wx in (700, 900):
        window(ctx, wx, 290, 100, 100, lit=(wx == 900))
        for side, sx in ((-1, wx - 52), (1, wx + 108)):
            k.shape(ctx, k.rect_path(sx, 282, 44, 116, 4), "4F7E6A", "3A5E4E", 3)
            for ly in range(292, 392, 14):
                k.stroke_line(ctx, [(sx + 6, ly), (sx + 38, ly)], "3A5E4E", 2, 0.7)
    hx, hy, hs = SPOTS["shutter"]
    if hearts:
        k.shape(ctx, k.heart_shape(hx, hy, hs * 0.62), "354F44", edge=None)
        k.shape(ctx, k.heart_shape(hx, hy + 1, hs * 0.52), "5F6A9A", edge=None)
    else:
        k.shape(ctx, k.ellipse_path(hx, hy, 7, 7), "354F44", edge=None)
    # Shop window with presents on display.
    k.shape(ctx, k.rect_path(630, 470, 240, 240, 8), "3E4E6A", edge=None)
    k.shape(ctx, k.rect_path(642, 482, 216, 216, 4), k.linear(0, 482, 0, 698, [(0, "FFEFC0"), (1, "F4C27A")]),
            edge=None)
    for bx, bw, bh, col, rib in ((660, 70, 60, "D9566E", "F6E1A0"), (740, 56, 84, "6FA58A", "F6E1A0"),
                                 (806, 44, 46, "7A7FC0", "F4B8C8")):
        k.shape(ctx, k.rect_path(bx, 698 - bh, bw, bh, 4), col, edge=None)
        k.stroke_line(ctx, [(bx + bw / 2, 698 - bh), (bx + bw / 2, 698)], rib, 6)
        k.shape(ctx, k.ellipse_path(bx + bw / 2 - 8, 698 - bh - 6, 9, 6, -0.4), rib, edge=None)
        k.shape(ctx, k.ellipse_path(bx + bw / 2 + 8, 698 - bh - 6, 9, 6, 0.4), rib, edge=None)
    k.shape(ctx, k.rect_path(620, 708, 260, 14, 7), SNOW, edge=None)
    # Door and its wreath.
    k.shape(ctx, k.rect_path(884, 470, 150, 294, 10), "44566E", edge=None)
    k.shape(ctx, k.rect_path(898, 484, 122, 280, 8), k.linear(0, 484, 0, 764, [(0, "C4565E"), (1, "9E3E4C")]),
            edge=None)
    k.shape(ctx, k.rect_path(912, 640, 94, 100, 6), ("8E3444", 0.6), edge=None)
    k.shape(ctx, k.ellipse_path(1006, 640, 6, 6), "F2C65C", edge=None)
    wx, wy, ws = SPOTS["door_wreath"]
    greens = ("2F5E46", "3F7A58", "6CA67E")
    if hearts:
        rng = random.Random(51)
        for i in range(26):
            t = i / 26 * 2 * math.pi
            # Points along a heart curve.
            px = 16 * math.sin(t) ** 3
            py = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
            bx, by = wx + px * ws / 36, wy + py * ws / 36
            k.shape(ctx, k.ellipse_path(bx, by, 12, 9, t + rng.random()), greens[i % 2], edge=None)
            k.shape(ctx, k.ellipse_path(bx - 2, by - 3, 6, 4, t), greens[2], edge=None)
    else:
        for i in range(22):
            t = i / 22 * 2 * math.pi
            bx, by = wx + math.cos(t) * ws * 0.4, wy + math.sin(t) * ws * 0.4
            k.shape(ctx, k.ellipse_path(bx, by, 12, 9, t), greens[i % 2], edge=None)
            k.shape(ctx, k.ellipse_path(bx - 2, by - 3, 6, 4, t), greens[2], edge=None)
    for bx, by in ((wx - 18, wy - 30), (wx + 22, wy - 12), (wx - 2, wy + 30)):
        k.shape(ctx, k.ellipse_path(bx, by, 6, 6), "E0474F", edge=None)
    k.shape(ctx, k.ellipse_path(wx - 10, wy + 44, 10, 7, 0.5), "E0474F", edge=None)
    k.shape(ctx, k.ellipse_path(wx + 10, wy + 44, 10, 7, -0.5), "E0474F", edge=None)


def street_lamp(ctx, hearts):
    x = 540
    k.glow(ctx, x, 350, 190, "FFE6A8", 0.45)
    k.shape(ctx, k.rect_path(x - 9, 360, 18, 460, 4), "2E3446", edge=None)
    k.shape(ctx, k.rect_path(x - 22, 790, 44, 30, 6), "2E3446", edge=None)
    k.shape(ctx, k.poly_path([(x - 46, 330), (x + 46, 330), (x + 30, 392), (x - 30, 392)]), "2E3446", edge=None)
    k.shape(ctx, k.poly_path([(x - 36, 336), (x + 36, 336), (x + 24, 386), (x - 24, 386)]),
          k.linear(0, 336, 0, 386, [(0, "FFF6D0"), (1, "FFD070")]), edge=None)
    k.shape(ctx, k.poly_path([(x - 54, 334), (x, 306), (x + 54, 334)]), "2E3446", edge=None)
    k.shape(ctx, k.poly_path([(x - 50, 330), (x, 304), (x + 50, 330), (x, 322)]), SNOW, edge=None)
    fx, fy, fs = SPOTS["lamp_finial"]
    if hearts:
        k.shape(ctx, k.heart_shape(fx, fy, fs * 0.6), "2E3446", edge=None)
        k.shape(ctx, k.heart_shape(fx - 3, fy - 4, fs * 0.24), ("5A6280", 0.8), edge=None)
    else:
        k.shape(ctx, k.ellipse_path(fx, fy, fs * 0.16, fs * 0.2), "2E3446", edge=None)
    k.stroke_line(ctx, [(x - 9, 500), (x - 60, 470)], "2E3446", 5)
    k.shape(ctx, k.ellipse_path(x - 62, 468, 8, 8), "2E3446", edge=None)


def ground(ctx, hearts):
    k.shape(ctx, k.rect_path(0, 760, k.SIZE, 304), k.linear(0, 760, 0, k.SIZE, [(0, "DCE2F6"), (1, "F8FAFF")]),
            edge=None)
    # Kerb and the road's edge peeking through the snow.
    k.shape(ctx, k.poly_path([(0, 770), (k.SIZE, 770), (k.SIZE, 790), (0, 800)]), "B8C0DE", edge=None)
    rng = random.Random(21)
    for _ in range(40):
        x, y = rng.uniform(0, k.SIZE), rng.uniform(820, 1050)
        k.shape(ctx, k.ellipse_path(x, y, rng.uniform(20, 60), rng.uniform(4, 8)), ("C7D0EC", 0.5), edge=None)
    # Footprints crossing the street.
    for i in range(9):
        px = 300 + i * 60
        py = 1040 - i * 28 + (10 if i % 2 else -10)
        k.shape(ctx, k.ellipse_path(px, py, 9, 15, 1.1), ("B4BEE0", 0.8), edge=None)
    hx, hy, hs = SPOTS["snow_print"]
    if hearts:
        k.shape(ctx, k.heart_shape(hx, hy + 3, hs * 0.8), ("C2CBEA", 0.9), edge=None)
        k.shape(ctx, k.heart_shape(hx, hy - 2, hs * 0.72), ("D2DAF2", 0.9), edge=None)
    else:
        k.shape(ctx, k.ellipse_path(hx, hy, hs * 0.36, hs * 0.16), ("C2CBEA", 0.7), edge=None)


def bench(sc, hearts):
    ctx = sc.ctx
    k.soft_shadow(sc, k.ellipse_path(240, 940, 150 * 0.85, 18 * 0.7), radius=18, dy=0, alpha=0.25)
    wood, dark = "9A6A4E", "6E4636"
    for lx in (140, 330):
        k.shape(ctx, k.rect_path(lx, 880, 14, 60, 3), "3A3A4A", edge=None)
    for i, by in enumerate((820, 848)):
        k.shape(ctx, k.rect_path(110, by, 260, 20, 5), wood, dark, 3)
        k.wood_grain(ctx, 112, by + 2, 256, 16, dark, 60 + i, lines=3)
    k.shape(ctx, k.rect_path(100, 880, 280, 22, 6), wood, dark, 3)
    k.shape(ctx, k.rect_path(102, 866, 276, 20, 10), SNOW, edge=None)
    k.shape(ctx, k.rect_path(108, 806, 264, 14, 7), SNOW, edge=None)
    bx, by, bs = SPOTS["bench_snow"]
    # A heart drawn with a finger in the snow on the seat.
    if hearts:
        k.outline(ctx, k.heart_shape(bx, by - 2, bs * 0.42, 0, 0.6), "C4CCEA", 4)
    else:
        k.stroke_line(ctx, [(bx - 20, by), (bx + 20, by - 2)], "C4CCEA", 4)


def snowman(sc, hearts):
    ctx = sc.ctx
    x = 822
    k.soft_shadow(sc, k.ellipse_path(x, 1010, 110 * 0.85, 20 * 0.7), radius=20, dy=0, alpha=0.3)
    for cy, r in ((940, 88), (836, 64), (752, 46)):
        k.shape(ctx, k.ellipse_path(x, cy, r, r * 0.95), k.linear(0, cy - r, 0, cy + r, [(0, "FFFFFF"), (1, "D4DCF2")]),
              "B4BEDE", 3)
    # Hat.
    k.shape(ctx, k.rect_path(x - 52, 712, 104, 12, 5), "2E3446", edge=None)
    k.shape(ctx, k.rect_path(x - 32, 656, 64, 60, 6), "2E3446", edge=None)
    k.shape(ctx, k.rect_path(x - 32, 700, 64, 10), "C8485A", edge=None)
    # Face.
    for ex in (x - 15, x + 15):
        k.shape(ctx, k.ellipse_path(ex, 744, 5, 6), "2E3446", edge=None)
    k.shape(ctx, k.poly_path([(x - 2, 754), (x + 34, 762), (x - 2, 766)]), "F08A3C", edge=None)
    for i in range(5):
        k.shape(ctx, k.ellipse_path(x - 18 + i * 9, 776 + abs(i - 2) * -2 + 2, 3, 3), "2E3446", edge=None)
    # Scarf.
    k.shape(ctx, k.rect_path(x - 46, 786, 92, 20, 10), "E07A8E", edge=None)
    k.shape(ctx, k.poly_path([(x + 20, 796), (x + 44, 796), (x + 50, 860), (x + 28, 862)]), "E07A8E", edge=None)
    for sy in (812, 830, 848):
        k.stroke_line(ctx, [(x + 30, sy), (x + 46, sy)], "C25A70", 3)
    # Coal buttons, the middle one a heart.
    bx, by, bs = SPOTS["snowman_button"]
    for cy in (808, 870):
        k.shape(ctx, k.ellipse_path(x - 6, cy, 7, 7), "2E3446", edge=None)
    if hearts:
        k.shape(ctx, k.heart_shape(bx, by, bs * 0.52), "2E3446", edge=None)
    else:
        k.shape(ctx, k.ellipse_path(bx, by, 7, 7), "2E3446", edge=None)
    # Stick arms.
    k.stroke_line(ctx, [(x - 60, 830), (x - 130, 790), (x - 150, 770)], "6A4636", 6)
    k.stroke_line(ctx, [(x - 118, 798), (x - 128, 772)], "6A4636", 4)
    k.stroke_line(ctx, [(x + 60, 830), (x + 124, 800)], "6A4636", 6)


def little_fir(sc, hearts):
    ctx = sc.ctx
    x, groundy = 985, 1010
    k.soft_shadow(sc, k.ellipse_path(x, groundy, 70 * 0.85, 12 * 0.7), radius=12, dy=0, alpha=0.25)
    k.fir(ctx, x, groundy, 230, ("2F5E52", "3F7A66", "6CA68C"), snow=SNOW)
    for bx, by, col in ((x - 40, 900, "F2C65C"), (x + 36, 940, "7A7FC0"), (x + 16, 850, "F2C65C")):
        k.shape(ctx, k.ellipse_path(bx, by, 8, 8), col, edge=None)
    ox, oy, os_ = SPOTS["fir_ornament"]
    k.stroke_line(ctx, [(ox, oy - 24), (ox, oy - 12)], "8E6A52", 2)
    if hearts:
        k.shape(ctx, k.heart_shape(ox, oy, os_ * 0.6), "C8485A", edge=None)
        k.shape(ctx, k.heart_shape(ox - 4, oy - 4, os_ * 0.18), ("F6B0B8", 0.9), edge=None)
    else:
        k.shape(ctx, k.ellipse_path(ox, oy, 10, 10), "C8485A", edge=None)


def draw(sc):
    sc.add_spots(SPOTS, LAYOUTS)
    ctx, hearts = sc.ctx, sc.hearts
    sky(ctx)
    far_roofs(ctx)
    cafe(ctx, hearts)
    shop(ctx, hearts)
    ground(ctx, hearts)
    street_lamp(ctx, hearts)
    bench(sc, hearts)
    snowman(sc, hearts)
    little_fir(sc, hearts)
    k.snowfall(ctx, 7, 110, rmin=2, rmax=5, alpha=0.85)
    k.vignette(sc, "1E2244", 0.25)
