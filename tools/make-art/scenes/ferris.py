"""The amusement park at dusk: a big ferris wheel against a pink and
orange sky, the ticket booth, a balloon seller, a bench and a lamp post on
the plaza, the two of them walking up. Hearts: layout q1 = a pink cloud,
one gondola's window, a balloon, a leaf in the planter; layout q2 = the
hub's lights, the ticket booth's sign, a knot in the bench, a paving stone."""
import math
import random

import artkit as k

CX, CY, R = 610, 390, 300
GONDOLAS = 12


def sky(sc):
    c = sc.ctx
    k.sky(c, sc.width, sc.height, [(0, "5A4A8E"), (0.3, "B06A9E"), (0.55, "F2A08A"), (0.7, "FFD6A0")], 0, 760)
    k.glow(c, 160, 640, 360, "FFE2A8", 0.6)
    c.new_path()
    c.arc(160, 640, 70, 0, 2 * math.pi)
    c.set_source(k.radial(160, 630, 70, [(0, "FFF6D8"), (1, "FFC878")]))
    c.fill()
    k.cloud(c, 880, 130, 220, colour="F7C0C8", shadow="D8949E", alpha=0.85)
    k.cloud(c, 420, 560, 260, colour="FFD0B8", shadow="E8A08E", alpha=0.7)
    k.cloud(c, 60, 330, 170, colour="E8A8C0", shadow="C080A0", alpha=0.75)
    # q1: a small pink cloud shaped like a heart
    k.paint_heart(sc, "q1", 170, 150, 110, "F4BCCB", style="soft", alpha=0.85)
    # birds going home
    for bx, by in ((300, 260), (330, 240), (355, 270)):
        k.curve(c, (bx - 12, by), (bx - 6, by - 8), (bx - 2, by - 6), (bx, by), "5A3E6A", 2.5)
        k.curve(c, (bx, by), (bx + 2, by - 6), (bx + 6, by - 8), (bx + 12, by), "5A3E6A", 2.5)


def skyline(sc):
    k.crown_band(sc.ctx, sc.width, seed=4, count=30, step=40, jitter=8, radii=(30, 55), top=740, top_jitter=24,
                 band_y=730, band_h=60, colour="7A5A86")


def gondola_pos(i):
    a = -math.pi / 2 + i * 2 * math.pi / GONDOLAS + 0.12
    return CX + math.cos(a) * R, CY + math.sin(a) * R


def wheel(sc):
    c = sc.ctx
    # the legs
    for dx in (-170, 170):
        k.stroke_line(c, [(CX, CY), (CX + dx, 800)], "EDE4F0", 18)
        k.stroke_line(c, [(CX, CY), (CX + dx, 800)], "B8A8C8", 6)
    # rims and spokes
    for r, w in ((R, 10), (R - 24, 5)):
        c.new_path()
        c.arc(CX, CY, r, 0, 2 * math.pi)
        k.source(c, "F8F2FA")
        c.set_line_width(w)
        c.stroke()
    for i in range(GONDOLAS * 2):
        a = i * math.pi / GONDOLAS
        k.stroke_line(c, [(CX, CY), (CX + math.cos(a) * (R - 2), CY + math.sin(a) * (R - 2))], "EEE6F2", 3)
    # bulbs on the rim
    for i in range(72):
        a = i * 2 * math.pi / 72
        x, y = CX + math.cos(a) * R, CY + math.sin(a) * R
        k.glow(c, x, y, 10, "FFE7A8", 0.7)
        c.new_path()
        c.arc(x, y, 2.6, 0, 2 * math.pi)
        k.source(c, "FFF8DC")
        c.fill()
    # the hub
    k.shape(c, lambda cc: cc.arc(CX, CY, 34, 0, 2 * math.pi), "F2E8F4", edge="A898B8", width=4)
    c.new_path()
    c.arc(CX, CY, 14, 0, 2 * math.pi)
    k.source(c, "F07896")
    c.fill()
    # q2: a heart of little lights around the hub
    k.paint_heart(sc, "q2", CX, CY + 6, 120, "FFF8DC", edge="FFD88A", style="dots", alpha=0.85)


def gondolas(sc):
    c = sc.ctx
    colours = ("F07896", "7FB0D8", "FFD36E", "8CCB7E", "B98AD9", "F2A07A")
    for i in range(GONDOLAS):
        x, y = gondola_pos(i)
        col = colours[i % len(colours)]
        k.stroke_line(c, [(x, y), (x, y + 20)], "8A7898", 4)
        body = lambda cc, x=x, y=y: k.rounded_rect(cc, x - 34, y + 18, 68, 62, 18)
        k.shape(c, body, k.linear(x - 34, 0, x + 34, 0, [(0, k.shade(col, 1.12)), (1, k.shade(col, 0.85))]),
                edge=k.shade(col, 0.65), width=3)
        k.shape(c, lambda cc, x=x, y=y: k.rounded_rect(cc, x - 38, y + 12, 76, 14, 7), k.shade(col, 0.8), width=2)
        if i == 4:
            # q1: this gondola's window is heart-shaped
            c.new_path()
            k.rounded_rect(c, x - 22, y + 32, 44, 30, 8)
            k.source(c, "FFE7B8")
            c.fill()
            k.paint_heart(sc, "q1", x, y + 46, 58, "FFE7B8", edge=k.shade(col, 0.75), style="fill")
            continue
        k.window(c, x - 22, y + 32, 44, 30, frame=k.shade(col, 0.7), lit=(i % 3 == 0), bars=False, radius=8)


def ticket_booth(sc):
    c = sc.ctx
    x, y, w, h = 40, 560, 260, 250
    k.soft_shadow(sc, lambda cc: cc.rectangle(x, y + 40, w, h - 40), radius=14, dy=10, alpha=0.3)
    c.rectangle(x, y + 40, w, h - 40)
    c.set_source(k.linear(x, 0, x + w, 0, [(0, "FFF1E6"), (1, "F0D4C8")]))
    c.fill()
    # striped roof
    for i in range(6):
        k.polygon(c, [(x - 20 + i * (w + 40) / 6, y + 40), (x - 20 + (i + 1) * (w + 40) / 6, y + 40), (x + w / 2, y - 50)])
        k.source(c, "F07896" if i % 2 == 0 else "FFF8F6")
        c.fill()
    c.new_path()
    c.arc(x + w / 2, y - 56, 10, 0, 2 * math.pi)
    k.source(c, "FFD36E")
    c.fill()
    # the sign board
    k.shape(c, lambda cc: k.rounded_rect(cc, x + 30, y + 56, w - 60, 60, 14), "7FB0D8", edge="4E80A8", width=4)
    for i in range(4):
        c.new_path()
        c.arc(x + 60 + i * 22, y + 86, 6, 0, 2 * math.pi)
        k.source(c, "FFFFFF", 0.9)
        c.fill()
    # q2: a heart at the end of the sign's row of dots
    k.paint_heart(sc, "q2", x + 190, y + 88, 52, "9CC4E4", edge="FFFFFF", style="fill")
    # the window with the ticket seller's lamp
    k.window(c, x + 50, y + 134, w - 100, 80, frame="B07A6A", lit=True, bars=False, radius=10)
    k.shape(c, lambda cc: k.rounded_rect(cc, x + 30, y + 214, w - 60, 18, 6), "C8907A", width=2)


def plaza(sc):
    c = sc.ctx
    c.rectangle(0, 790, sc.width, sc.height - 790)
    c.set_source(k.linear(0, 790, 0, sc.height, [(0, "E8C8C0"), (1, "C8A0A0")]))
    c.fill()
    # paving stones in rows
    rnd = random.Random(61)
    y = 800
    row = 0
    while y < sc.height:
        h = 26 + row * 9
        x = -rnd.uniform(0, 60)
        while x < sc.width:
            w = h * rnd.uniform(1.6, 2.4)
            k.shape(c, lambda cc, x=x, y=y, w=w, h=h: k.rounded_rect(cc, x + 3, y + 3, w - 6, h - 6, 6),
                    k.shade("E2BCB6", rnd.uniform(0.94, 1.04)), edge="C89C98", width=2)
            x += w
        y += h
        row += 1
    # q2: one paving stone near the front is a heart
    k.paint_heart(sc, "q2", 800, 1010, 70, "D6A8A4", edge="B88480", style="carved", squash=0.6)


def lamp_and_planter(sc):
    c = sc.ctx
    x = 470
    k.stroke_line(c, [(x, 930), (x, 700)], "5A4A6A", 10)
    k.stroke_line(c, [(x, 700), (x + 30, 670)], "5A4A6A", 6)
    k.glow(c, x + 34, 660, 110, "FFE7A8", 0.6)
    k.shape(c, lambda cc: k.polygon(cc, [(x + 14, 648), (x + 54, 648), (x + 46, 676), (x + 22, 676)]), "FFF4C8", edge="5A4A6A", width=3)
    # the planter at its foot
    k.shape(c, lambda cc: k.polygon(cc, [(x - 70, 900), (x + 70, 900), (x + 56, 980), (x - 56, 980)]), "A8C8E8", edge="6A8AB0", width=3)
    rnd = random.Random(71)
    for i in range(12):
        a = -math.pi / 2 + (i - 5.5) * 0.26
        k.leaf(c, x + (i - 5.5) * 8, 900, rnd.uniform(44, 62), a, rnd.choice(("6FAE74", "5E9E64", "7FBF84")))
    for fx, col in ((x - 40, "F07896"), (x + 44, "FFD36E"), (x - 4, "FFFFFF")):
        k.flower(c, fx, 850, 16, col, "FFF1C4")
    # q1: a heart-shaped leaf among the planter's leaves
    k.paint_heart(sc, "q1", x + 60, 872, 50, "6FAE74", edge="4E8A56", style="fill", angle=0.7)


def bench(sc):
    c = sc.ctx
    x, y = 100, 910
    k.soft_shadow(sc, lambda cc: k.ellipse(cc, x + 130, y + 96, 160, 16), radius=10, dy=0, alpha=0.3)
    for lx in (26, 234):
        k.stroke_line(c, [(x + lx, y + 20), (x + lx, y + 96)], "5A4A6A", 10)
    for yy in (y - 80, y - 42):
        k.shape(c, lambda cc, yy=yy: k.rounded_rect(cc, x, yy, 260, 28, 8), "C88A62", width=3)
    k.shape(c, lambda cc: k.rounded_rect(cc, x - 6, y, 272, 30, 8), "D89A70", width=3)
    k.wood_grain(c, x, y - 80, 260, 110, "C88A62", seed=81, lines=8)
    # q2: a heart-shaped knot in the backrest
    k.paint_heart(sc, "q2", x + 190, y - 56, 50, "B0724C", edge="E0AA84", style="carved", angle=-0.2)


def balloon_seller(sc):
    c = sc.ctx
    x, foot = 900, 960
    k.soft_shadow(sc, lambda cc: k.ellipse(cc, x, foot, 60, 12), radius=8, dy=0, alpha=0.35)
    k.person(c, x, foot, 250, hair="6A4A3A", top="8CCB7E", bottom="5A6A8A", facing=-1)
    hand = (x - 48, foot - 166)
    rnd = random.Random(91)
    balloons = [(820, 560, "F07896"), (880, 520, "7FB0D8"), (950, 560, "FFD36E"), (790, 640, "B98AD9"),
                (990, 630, "F2A07A"), (920, 610, "8CCB7E")]
    for bx, by, col in balloons:
        k.curve(c, (bx, by + 40), (bx + 5, by + 90), (hand[0] - 10, hand[1] - 60), hand, "F8F0F4", 1.5)
    # q1: a heart-shaped balloon tucked behind the others
    k.curve(c, (850, 490), (846, 530), (840, 560), (836, 580), "F8F0F4", 1.5)
    k.paint_heart(sc, "q1", 850, 462, 72, "F49AB4", edge="D6567A", style="fill", angle=-0.15)
    for bx, by, col in balloons:
        c.new_path()
        k.ellipse(c, bx, by, 34, 40)
        c.set_source(k.radial(bx - 10, by - 14, 46, [(0, k.shade(col, 1.45)), (1, col)]))
        c.fill()
        k.polygon(c, [(bx - 5, by + 44), (bx + 5, by + 44), (bx, by + 38)])
        k.source(c, k.shade(col, 0.8))
        c.fill()


def couple(sc):
    c = sc.ctx
    x, foot = 640, 1000
    k.soft_shadow(sc, lambda cc: k.ellipse(cc, x + 30, foot, 110, 16), radius=8, dy=0, alpha=0.35)
    k.person(c, x - 20, foot, 300, hair="3B2A2A", top="FFF1E6", bottom="F07896", facing=1, long_hair=True, skirt=True)
    k.person(c, x + 80, foot + 4, 330, hair="2B2428", top="7A8AB8", bottom="3C4260", facing=-1)


def draw(sc):
    sky(sc)
    skyline(sc)
    wheel(sc)
    gondolas(sc)
    plaza(sc)
    ticket_booth(sc)
    lamp_and_planter(sc)
    bench(sc)
    balloon_seller(sc)
    couple(sc)
    k.vignette(sc, colour="3A2048", alpha=0.25)
