"""The street-corner cafe in the afternoon: a window onto the street, a
hanging lamp, a framed sketch, a latte on the table, a potted plant.
Hearts: layout q1 = latte art, a leaf in the sketch, carved in the flower
pot; layout q2 = a cloud in the window, a cut-out in the lamp shade."""
import math
import random

import artkit as k

WALL = "F4E2CC"
WOOD = "B98462"
FRAME = "8A5E45"


def wall(sc):
    c = sc.ctx
    k.sky(c, sc.width, sc.height, [(0, "F8EAD8"), (0.6, WALL), (1, "E9CBAE")], 0, 640)
    # striped wallpaper
    for i in range(0, sc.width, 76):
        c.rectangle(i, 0, 30, 560)
        k.source(c, "FFFFFF", 0.16)
        c.fill()
    # wainscot panels
    c.rectangle(0, 540, sc.width, 110)
    c.set_source(k.linear(0, 540, 0, 650, [(0, "C99B78"), (1, "A9785A")]))
    c.fill()
    k.stroke_line(c, [(0, 542), (sc.width, 542)], "8C5F45", 8)
    for i in range(0, sc.width, 152):
        k.shape(c, lambda cc, i=i: k.rounded_rect(cc, i + 16, 562, 120, 70, 10), "B8886A", edge="96674C", width=3)


def window_view(sc):
    c = sc.ctx
    x, y, w, h = 560, 96, 360, 380
    k.soft_shadow(sc, lambda cc: k.rounded_rect(cc, x - 22, y - 22, w + 44, h + 60, 24), radius=24, dy=14, alpha=0.22)
    k.shape(c, lambda cc: k.rounded_rect(cc, x - 22, y - 22, w + 44, h + 44, 22), FRAME, width=5)
    c.save()
    c.rectangle(x, y, w, h)
    c.clip()
    c.rectangle(x, y, w, h)
    c.set_source(k.linear(0, y, 0, y + h, [(0, "8FCBEA"), (0.7, "CDEBF6"), (1, "F3E6D8")]))
    c.fill()
    # the street outside: houses across the road
    k.house(c, x - 10, y + h + 10, 150, 190, "F2C7A5", "C2675A", seed=4, windows=(2, 2))
    k.house(c, x + 160, y + h + 10, 120, 150, "E8DCCB", "7E8FB8", seed=5, windows=(2, 1))
    k.house(c, x + 290, y + h + 10, 120, 210, "F6E0B8", "A06A50", seed=6, windows=(1, 2))
    k.tree(c, x + 140, y + h + 20, 150, seed=7)
    k.cloud(c, x + 120, y + 110, 150, alpha=0.95)
    # q2: a heart-shaped cloud drifting in the top-right pane
    k.paint_heart(sc, "q2", x + 270, y + 80, 104, "FFFFFF", style="soft", alpha=0.92)
    c.restore()
    # glazing bars and sill
    k.stroke_line(c, [(x + w / 2, y), (x + w / 2, y + h)], FRAME, 12, cap=0)
    k.stroke_line(c, [(x, y + h * 0.45), (x + w, y + h * 0.45)], FRAME, 12, cap=0)
    c.save()
    c.rectangle(x, y, w, h)
    c.clip()
    k.polygon(c, [(x + 40, y + h), (x + 170, y), (x + 230, y), (x + 100, y + h)])
    k.source(c, "FFFFFF", 0.12)
    c.fill()
    c.restore()
    k.shape(c, lambda cc: k.rounded_rect(cc, x - 40, y + h + 14, w + 80, 30, 8), "A87453", width=4)
    # a row of small pots on the sill
    for i, (px, col) in enumerate(((x + 10, "E9A07E"), (x + 250, "9FB7D8"))):
        k.shape(c, lambda cc, px=px: k.polygon(cc, [(px, y + h - 26), (px + 52, y + h - 26), (px + 44, y + h + 14), (px + 8, y + h + 14)]),
                col, width=3)
        for j in range(6):
            k.leaf(c, px + 26, y + h - 26, 30 + 6 * (j % 3), -math.pi / 2 + (j - 2.5) * 0.4, "6FAE74")


def lamp(sc):
    c = sc.ctx
    cx, top = 400, 150
    k.stroke_line(c, [(cx, 0), (cx, top)], "5B4636", 4)
    k.glow(c, cx, top + 140, 260, "FFE9B0", 0.45)

    def shade_path(cc):
        cc.move_to(cx - 40, top)
        cc.line_to(cx + 40, top)
        cc.curve_to(cx + 70, top + 30, cx + 110, top + 70, cx + 115, top + 112)
        cc.line_to(cx - 115, top + 112)
        cc.curve_to(cx - 110, top + 70, cx - 70, top + 30, cx - 40, top)
        cc.close_path()
    k.shape(c, shade_path, k.linear(cx - 115, 0, cx + 115, 0, [(0, "E8A94C"), (0.4, "F6CB6A"), (1, "D18E3C")]),
            edge="A8692C", width=4)
    k.stroke_line(c, [(cx - 108, top + 100), (cx + 108, top + 100)], "B97A34", 4)
    # q2: a heart cut into the shade, the bulb's light showing through
    k.paint_heart(sc, "q2", cx + 34, top + 62, 54, "F9D987", edge="F2C46A", style="fill", angle=-0.15)
    c.new_path()
    k.ellipse(c, cx, top + 116, 36, 16)
    c.set_source(k.radial(cx, top + 116, 40, [(0, "FFFDF0"), (1, "FFE28A")]))
    c.fill()


def sketch(sc):
    c = sc.ctx
    x, y, w, h = 96, 100, 230, 270
    k.soft_shadow(sc, lambda cc: cc.rectangle(x - 18, y - 18, w + 36, h + 36), radius=16, dy=10, alpha=0.25)
    k.shape(c, lambda cc: cc.rectangle(x - 18, y - 18, w + 36, h + 36), "B58B6B", width=4)
    k.wood_grain(c, x - 18, y - 18, w + 36, h + 36, "B58B6B", seed=11, lines=10)
    c.rectangle(x, y, w, h)
    k.source(c, "FBF3E6")
    c.fill()
    # a pencil sketch of a young tree
    k.stroke_line(c, [(x + 115, y + 250), (x + 112, y + 150)], "8C7B6A", 5)
    k.stroke_line(c, [(x + 113, y + 190), (x + 70, y + 140)], "8C7B6A", 3)
    k.stroke_line(c, [(x + 113, y + 175), (x + 160, y + 125)], "8C7B6A", 3)
    rnd = random.Random(12)
    for i in range(16):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(20, 78)
        k.leaf(c, x + 115 + math.cos(a) * d, y + 110 + math.sin(a) * d * 0.75, rnd.uniform(22, 32),
               a + rnd.uniform(-0.6, 0.6), rnd.choice(("9CC49A", "B4D4A8", "8DBB8B")), vein=False)
    k.stroke_line(c, [(x + 40, y + 252), (x + 190, y + 252)], "B9AC9C", 3)
    # q1: one leaf of the sketch is a heart
    k.paint_heart(sc, "q1", x + 172, y + 196, 46, "A9CE9E", edge="8DBB8B", style="fill", angle=0.45)


def shelf(sc):
    c = sc.ctx
    y = 470
    k.shape(c, lambda cc: k.rounded_rect(cc, 60, y, 300, 20, 5), "9A6A4C", width=3)
    jars = [(80, 60, "E9D9B6"), (150, 46, "C98E68"), (210, 70, "F0C0C8"), (290, 54, "D7E3C5")]
    for jx, jh, col in jars:
        k.shape(c, lambda cc, jx=jx, jh=jh: k.rounded_rect(cc, jx, y - jh, 50, jh, 10), col, width=3)
        c.rectangle(jx + 6, y - jh - 10, 38, 12)
        k.source(c, "8A5E45")
        c.fill()
        c.rectangle(jx + 10, y - jh + 12, 10, jh - 24)
        k.source(c, "FFFFFF", 0.35)
        c.fill()


def floor(sc):
    c = sc.ctx
    c.rectangle(0, 650, sc.width, sc.height - 650)
    c.set_source(k.linear(0, 650, 0, sc.height, [(0, "C08E68"), (1, "9C6A4C")]))
    c.fill()
    # planks in perspective towards the wall
    for i in range(-6, 20):
        x0 = i * 90
        k.stroke_line(c, [(sc.width / 2 + (x0 - sc.width / 2) * 0.55, 650), (x0, sc.height)], "8A5A3E", 3, alpha=0.6)
    for j, y in enumerate((700, 770, 860, 970)):
        k.stroke_line(c, [(0, y), (sc.width, y)], "8A5A3E", 2, alpha=0.35)
    k.wood_grain(c, 0, 650, sc.width, sc.height - 650, "B07D5A", seed=21, lines=14)


def table_and_latte(sc):
    c = sc.ctx
    tx, ty = 470, 760
    # table shadow, leg and top
    k.soft_shadow(sc, lambda cc: k.ellipse(cc, tx, 1010, 230, 34), radius=18, dy=0, alpha=0.3)
    c.rectangle(tx - 16, ty, 32, 250)
    c.set_source(k.linear(tx - 16, 0, tx + 16, 0, [(0, "7E5238"), (1, "5E3A28")]))
    c.fill()
    k.shape(c, lambda cc: k.ellipse(cc, tx, 1006, 90, 16), "6A4330", width=3)
    k.shape(c, lambda cc: k.ellipse(cc, tx, ty + 12, 250, 52), "8A5A3E", width=0.1)
    k.shape(c, lambda cc: k.ellipse(cc, tx, ty, 250, 52), k.linear(0, ty - 52, 0, ty + 52, [(0, "F8F1E8"), (1, "E7DACA")]),
            edge="C9B49D", width=4)
    # saucer and cup
    cx, cy = tx + 40, ty - 24
    k.shape(c, lambda cc: k.ellipse(cc, cx, cy + 36, 96, 24), "FFFFFF", edge="D9CFC6", width=3)
    k.soft_shadow(sc, lambda cc: k.ellipse(cc, cx, cy + 34, 70, 14), radius=8, dy=2, alpha=0.2)

    def cup(cc):
        cc.move_to(cx - 70, cy - 40)
        cc.line_to(cx + 70, cy - 40)
        cc.curve_to(cx + 68, cy + 10, cx + 50, cy + 34, cx, cy + 36)
        cc.curve_to(cx - 50, cy + 34, cx - 68, cy + 10, cx - 70, cy - 40)
        cc.close_path()
    k.shape(c, cup, k.linear(cx - 70, 0, cx + 70, 0, [(0, "FFFFFF"), (0.7, "F6F0EA"), (1, "DCD2C8")]), edge="CFC4B9", width=3)
    c.new_path()
    c.arc(cx + 78, cy - 8, 22, -math.pi / 2, math.pi / 2)
    k.source(c, "E8E0D8")
    c.set_line_width(10)
    c.stroke()
    # the coffee seen from above, with a ring of foam
    k.shape(c, lambda cc: k.ellipse(cc, cx, cy - 40, 70, 24), "FFFFFF", edge="D6CCC2", width=3)
    c.new_path()
    k.ellipse(c, cx, cy - 40, 61, 19)
    c.set_source(k.radial(cx, cy - 40, 60, [(0, "D7A77E"), (0.8, "B9845A"), (1, "8E5E3C")]))
    c.fill()
    # q1: the latte-art heart on the foam, seen at a slant
    k.paint_heart(sc, "q1", cx - 2, cy - 38, 62, "F6E6D2", style="soft", alpha=0.85, squash=0.42,
                  clip=lambda cc: k.ellipse(cc, cx, cy - 40, 58, 17))
    # steam
    for dx in (-18, 14):
        k.curve(c, (cx + dx, cy - 66), (cx + dx - 16, cy - 96), (cx + dx + 18, cy - 116), (cx + dx, cy - 150), "FFFFFF", 5, 0.45)
    # a slice of cake on a plate
    px, py = tx - 130, ty - 6
    k.shape(c, lambda cc: k.ellipse(cc, px, py + 10, 70, 18), "FDF6F0", edge="DCCFC4", width=3)
    k.shape(c, lambda cc: k.polygon(cc, [(px - 48, py + 4), (px + 40, py + 10), (px + 40, py - 36), (px - 48, py - 44)]),
            "FBE3C0", edge="D7AE7E", width=3)
    k.shape(c, lambda cc: k.polygon(cc, [(px - 48, py - 44), (px + 40, py - 36), (px + 10, py - 60), (px - 70, py - 60)]),
            "FFFDF8", edge="E2CFC4", width=3)
    c.new_path()
    c.arc(px - 20, py - 62, 12, 0, 2 * math.pi)
    k.source(c, "E8566E")
    c.fill()


def chair(sc, x, flip):
    c = sc.ctx
    s = -1 if flip else 1
    col = "A7704E"
    k.soft_shadow(sc, lambda cc: k.ellipse(cc, x, 1030, 100, 18), radius=12, dy=0, alpha=0.25)
    for lx in (-70, 70):
        k.stroke_line(c, [(x + lx, 880), (x + lx * 1.05, 1030)], shade_of(col, 0.8), 14)
    for px in (-62, 62):
        k.stroke_line(c, [(x + px, 880), (x + px * 1.08, 690)], k.shade(col, 0.9), 14)
    for ry in (700, 750):
        k.shape(c, lambda cc, ry=ry: k.rounded_rect(cc, x - 76, ry, 152, 26, 10), col, width=3)
    k.stroke_line(c, [(x, 726), (x, 870)], k.shade(col, 0.85), 10)
    k.shape(c, lambda cc: k.rounded_rect(cc, x - 90, 862, 180, 30, 12), col, width=4)
    k.wood_grain(c, x - 90, 862, 180, 30, col, seed=int(x), lines=3)


def shade_of(col, f):
    return k.shade(col, f)


def flower_pot(sc):
    c = sc.ctx
    x, y = 880, 880
    k.soft_shadow(sc, lambda cc: k.ellipse(cc, x, y + 140, 100, 20), radius=14, dy=0, alpha=0.3)
    # leaves of a monstera-like plant
    rnd = random.Random(31)
    for i in range(11):
        a = -math.pi / 2 + (i - 5) * 0.28 + rnd.uniform(-0.1, 0.1)
        length = rnd.uniform(120, 200)
        k.stroke_line(c, [(x, y), (x + math.cos(a) * length * 0.7, y + math.sin(a) * length * 0.7)], "5E9E64", 5)
        k.leaf(c, x + math.cos(a) * length * 0.6, y + math.sin(a) * length * 0.6, length * 0.55, a,
               rnd.choice(("5E9E64", "6FAE74", "7FBF84")), width=0.5)

    def pot(cc):
        cc.move_to(x - 90, y - 10)
        cc.line_to(x + 90, y - 10)
        cc.line_to(x + 70, y + 140)
        cc.line_to(x - 70, y + 140)
        cc.close_path()
    k.shape(c, pot, k.linear(x - 90, 0, x + 90, 0, [(0, "E2A07A"), (0.6, "D48A60"), (1, "B46A44")]), edge="9C5636", width=4)
    k.shape(c, lambda cc: k.rounded_rect(cc, x - 100, y - 26, 200, 34, 8), "DE9A72", edge="9C5636", width=4)
    # q1: a heart carved into the pot
    k.paint_heart(sc, "q1", x + 8, y + 70, 58, "C27852", edge="E4A47E", style="carved", angle=0.12)


def sleeping_cat(sc):
    """A cat asleep on the wainscot ledge: a small detail to find."""
    c = sc.ctx
    x, y = 180, 536
    k.shape(c, lambda cc: k.ellipse(cc, x, y - 22, 60, 26), "F2F0EC", edge="B9B2AA", width=3)
    k.shape(c, lambda cc: k.ellipse(cc, x + 54, y - 30, 24, 20), "F2F0EC", edge="B9B2AA", width=3)
    for dx in (44, 64):
        k.shape(c, lambda cc, dx=dx: k.polygon(cc, [(x + dx - 8, y - 44), (x + dx, y - 62), (x + dx + 8, y - 44)]),
                "F2F0EC", edge="B9B2AA", width=2)
    k.curve(c, (x - 56, y - 14), (x - 90, y - 10), (x - 90, y + 10), (x - 60, y + 6), "D9D2CA", 9)
    for dx in (46, 62):
        k.stroke_line(c, [(x + dx - 4, y - 30), (x + dx + 4, y - 30)], "6A5A50", 2)
    c.new_path()
    k.ellipse(c, x - 10, y - 30, 18, 8)
    k.source(c, "E2A86A", 0.7)
    c.fill()


def draw(sc):
    wall(sc)
    sketch(sc)
    shelf(sc)
    sleeping_cat(sc)
    window_view(sc)
    floor(sc)
    lamp(sc)
    chair(sc, 200, False)
    table_and_latte(sc)
    flower_pot(sc)
    k.glow(sc.ctx, 760, 260, 420, "FFF4D8", 0.18)
    k.vignette(sc, alpha=0.22)
