"""A small station platform on a rainy evening: the canopy with its lamps
and clock, a train waiting with lit windows, the wet platform with puddles,
a bench, a glowing vending machine, the two of them under one umbrella.
Hearts: layout q1 = drawn in the mist of a train window, a puddle, the
umbrella's print; layout q2 = carved into the bench, a can in the vending
machine, an ivy leaf on the pillar."""
import math
import random

import artkit as k

PLATFORM_Y = 660


def sky_and_town(sc):
    c = sc.ctx
    k.sky(c, sc.width, sc.height, [(0, "3E4F78"), (0.35, "6C7FA6"), (0.6, "A7A9C4")], 0, 640)
    rnd = random.Random(5)
    # far town: rows of blocks with a few lit windows
    for layer, (col, base, hmin, hmax) in enumerate((("7D89AE", 360, 60, 150), ("64709A", 380, 40, 110))):
        x = -20
        while x < sc.width:
            w = rnd.uniform(60, 130)
            h = rnd.uniform(hmin, hmax)
            c.rectangle(x, base - h, w, h + 40)
            k.source(c, col)
            c.fill()
            for wy in range(int(base - h + 12), int(base), 22):
                for wx in range(int(x + 8), int(x + w - 10), 20):
                    if rnd.random() < 0.22:
                        c.rectangle(wx, wy, 9, 11)
                        k.source(c, "FFE3A0", 0.85)
                        c.fill()
            x += w + rnd.uniform(2, 14)
    k.soft_layer(sc, lambda cc: (cc.rectangle(0, 250, sc.width, 160), k.source(cc, "B7BCD4", 0.5), cc.fill()), 40)


def track(sc):
    c = sc.ctx
    c.rectangle(0, 390, sc.width, 280)
    c.set_source(k.linear(0, 390, 0, 670, [(0, "5B5F74"), (1, "44475A")]))
    c.fill()
    for y in (610, 640):
        k.stroke_line(c, [(0, y), (sc.width, y)], "9DA3B8", 6)


def train(sc):
    c = sc.ctx
    x0, top, bottom = 300, 352, 620
    k.soft_shadow(sc, lambda cc: k.rounded_rect(cc, x0, top, 900, bottom - top, 40), radius=18, dy=10, alpha=0.3)
    body = k.linear(0, top, 0, bottom, [(0, "E9EEF5"), (0.55, "D5DCE8"), (1, "AEB7C8")])
    k.shape(c, lambda cc: k.rounded_rect(cc, x0, top, 900, bottom - top, 40), body, edge="7E889E", width=4)
    c.rectangle(x0, top + 172, 900, 26)
    k.source(c, "6FA7C9")
    c.fill()
    c.rectangle(x0, top + 200, 900, 8)
    k.source(c, "F07896")
    c.fill()
    # the front with its headlight and a door
    k.shape(c, lambda cc: k.rounded_rect(cc, x0 + 18, top + 36, 120, 120, 30), k.linear(0, top, 0, top + 156, [(0, "3B4660"), (1, "56627E")]),
            edge="2E364A", width=3)
    k.glow(c, x0 + 40, top + 230, 60, "FFF2C4", 0.8)
    c.new_path()
    c.arc(x0 + 40, top + 230, 12, 0, 2 * math.pi)
    k.source(c, "FFFBE8")
    c.fill()
    for i, wx in enumerate((x0 + 180, x0 + 330, x0 + 520, x0 + 670)):
        if i == 2:
            # a door
            k.shape(c, lambda cc: k.rounded_rect(cc, wx - 20, top + 30, 120, bottom - top - 44, 10), "C7CFDD", edge="7E889E", width=3)
            k.window(c, wx - 4, top + 48, 38, 110, frame="7E889E", lit=True, bars=False)
            k.window(c, wx + 46, top + 48, 38, 110, frame="7E889E", lit=True, bars=False)
            continue
        k.window(c, wx, top + 40, 120, 110, frame="7E889E", lit=True, bars=False, radius=10)
    # passengers inside, shadows against the light
    for wx in (x0 + 200, x0 + 360, x0 + 700):
        c.new_path()
        k.ellipse(c, wx + 30, top + 110, 20, 22)
        k.source(c, "B9855A", 0.45)
        c.fill()
        k.rounded_rect(c, wx + 8, top + 128, 46, 40, 14)
        c.fill()
    # q1: a heart drawn in the mist of the first window
    k.paint_heart(sc, "q1", x0 + 264, top + 84, 60, "FFFFFF", style="soft", alpha=0.6,
                  clip=lambda cc: k.rounded_rect(cc, x0 + 180, top + 40, 120, 110, 10))
    # wheels' skirt
    c.rectangle(x0 + 10, bottom - 8, 880, 20)
    k.source(c, "3A3E50")
    c.fill()


def platform(sc):
    c = sc.ctx
    c.rectangle(0, PLATFORM_Y, sc.width, sc.height - PLATFORM_Y)
    c.set_source(k.linear(0, PLATFORM_Y, 0, sc.height, [(0, "8D93A8"), (1, "6E7489")]))
    c.fill()
    # the edge and the yellow tactile strip
    c.rectangle(0, PLATFORM_Y - 10, sc.width, 22)
    k.source(c, "D8DCE6")
    c.fill()
    c.rectangle(0, PLATFORM_Y + 30, sc.width, 26)
    k.source(c, "E9C45A")
    c.fill()
    for x in range(0, sc.width, 22):
        c.new_path()
        c.arc(x + 11, PLATFORM_Y + 43, 4, 0, 2 * math.pi)
        k.source(c, "C9A43C")
        c.fill()
    # tiles in perspective
    for i in range(-8, 22):
        x = i * 80
        k.stroke_line(c, [(x, PLATFORM_Y + 56), (x + (x - 532) * 0.5, sc.height)], "60667A", 2, alpha=0.5)
    for y in (760, 880, 1020):
        k.stroke_line(c, [(0, y), (sc.width, y)], "60667A", 2, alpha=0.4)
    # wet sheen: the lamps' light lies on the platform
    for lx in (250, 640, 980):
        c.new_path()
        k.ellipse(c, lx, 900, 110, 200)
        c.set_source(k.radial(lx, 900, 200, [(0, "FFE7B0", 0.28), (1, "FFE7B0", 0)]))
        c.fill()


def puddles(sc):
    c = sc.ctx
    for (x, y, rx, ry) in ((430, 960, 150, 46), (900, 1000, 110, 34), (120, 1030, 90, 26)):
        c.new_path()
        k.ellipse(c, x, y, rx, ry)
        c.set_source(k.linear(0, y - ry, 0, y + ry, [(0, "9BA8C8"), (1, "7A86A8")]))
        c.fill()
        c.new_path()
        k.ellipse(c, x, y, rx, ry)
        k.source(c, "C4CCE0", 0.7)
        c.set_line_width(2)
        c.stroke()
        for i in range(3):
            c.new_path()
            k.ellipse(c, x - rx * 0.3 + i * rx * 0.3, y + (i - 1) * ry * 0.2, rx * 0.18, ry * 0.18)
            k.source(c, "E4EAF6", 0.5)
            c.set_line_width(1.5)
            c.stroke()
    # a lamp's reflection in the big puddle
    k.reflection(c, 470, 926, 990, 60, "FFE9B8", seed=7, alpha=0.55)
    # q1: a heart-shaped puddle beside the big one
    k.paint_heart(sc, "q1", 640, 990, 92, "8592B4", edge="B9C3DC", style="fill", squash=0.55)


def canopy(sc):
    c = sc.ctx
    # pillars
    for px in (150, 930):
        c.rectangle(px - 18, 90, 36, PLATFORM_Y - 80)
        c.set_source(k.linear(px - 18, 0, px + 18, 0, [(0, "6B7592"), (0.4, "8D97B2"), (1, "4F5874")]))
        c.fill()
        k.stroke_line(c, [(px, 150), (px - 90, 92)], "5B6480", 10)
        k.stroke_line(c, [(px, 150), (px + 90, 92)], "5B6480", 10)
    # the roof edge, seen from below
    k.polygon(c, [(0, 0), (sc.width, 0), (sc.width, 70), (0, 92)])
    c.set_source(k.linear(0, 0, 0, 92, [(0, "3C435C"), (1, "4F5874")]))
    c.fill()
    k.polygon(c, [(0, 86), (sc.width, 64), (sc.width, 84), (0, 108)])
    k.source(c, "8D97B2")
    c.fill()
    # drips along the edge
    rnd = random.Random(9)
    for i in range(40):
        x = rnd.uniform(0, sc.width)
        y = 108 - x * 24 / sc.width
        k.stroke_line(c, [(x, y), (x, y + rnd.uniform(8, 20))], "C9D6EE", 3, alpha=0.7)
    # hanging lamps
    for lx in (300, 760):
        k.stroke_line(c, [(lx, 96), (lx, 150)], "2E3448", 3)
        k.glow(c, lx, 172, 200, "FFE2A0", 0.4)
        k.shape(c, lambda cc, lx=lx: k.polygon(cc, [(lx - 36, 172), (lx + 36, 172), (lx + 22, 148), (lx - 22, 148)]), "3E465E", width=2)
        c.new_path()
        k.ellipse(c, lx, 174, 24, 8)
        k.source(c, "FFF4D0")
        c.fill()
    # the station clock on its arm
    cx, cy = 532, 170
    k.stroke_line(c, [(cx, 100), (cx, 124)], "2E3448", 6)
    k.soft_shadow(sc, lambda cc: cc.arc(cx, cy, 50, 0, 2 * math.pi), radius=10, dy=6, alpha=0.3)
    k.shape(c, lambda cc: cc.arc(cx, cy, 50, 0, 2 * math.pi), "F8F6F0", edge="2E3448", width=7)
    for i in range(12):
        a = i * math.pi / 6
        k.stroke_line(c, [(cx + 38 * math.cos(a), cy + 38 * math.sin(a)), (cx + 44 * math.cos(a), cy + 44 * math.sin(a))], "2E3448", 3)
    k.stroke_line(c, [(cx, cy), (cx + 20, cy - 18)], "2E3448", 5)
    k.stroke_line(c, [(cx, cy), (cx - 4, cy + 34)], "2E3448", 3)


def ivy(sc):
    c = sc.ctx
    px = 930
    rnd = random.Random(15)
    pts = [(px + 8 * math.sin(y / 40.0), y) for y in range(200, PLATFORM_Y, 12)]
    k.stroke_line(c, pts, "4E6E4A", 4)
    for i, (x, y) in enumerate(pts[::2]):
        side = 1 if i % 2 else -1
        k.leaf(c, x, y, rnd.uniform(26, 36), math.pi / 2 + side * 1.1, rnd.choice(("5F8E5A", "6FA06A", "4E7E4C")))
    # q2: one leaf of the ivy is a heart
    k.paint_heart(sc, "q2", px + 28, 430, 56, "5F8E5A", edge="4E7E4C", style="fill", angle=-0.5)


def bench(sc):
    c = sc.ctx
    x, y = 300, 790
    k.soft_shadow(sc, lambda cc: k.ellipse(cc, x + 130, y + 110, 170, 18), radius=10, dy=0, alpha=0.35)
    for lx in (30, 230):
        k.stroke_line(c, [(x + lx, y + 20), (x + lx, y + 108)], "3A3E50", 10)
    k.shape(c, lambda cc: k.rounded_rect(cc, x, y - 90, 260, 30, 8), "A8744E", width=3)
    k.shape(c, lambda cc: k.rounded_rect(cc, x, y - 50, 260, 30, 8), "A8744E", width=3)
    k.shape(c, lambda cc: k.rounded_rect(cc, x - 6, y, 272, 30, 8), "B9835A", width=3)
    k.wood_grain(c, x, y - 90, 260, 120, "A8744E", seed=17, lines=8)
    # a forgotten paper cup on the seat
    k.shape(c, lambda cc: k.polygon(cc, [(x + 200, y - 30), (x + 230, y - 30), (x + 226, y + 2), (x + 204, y + 2)]), "FFFFFF", width=2)
    # q2: a heart carved into the backrest
    k.paint_heart(sc, "q2", x + 70, y - 60, 60, "8E5C3A", edge="C99B74", style="carved")


def vending_machine(sc):
    c = sc.ctx
    x, y, w, h = 10, 430, 170, 370
    k.glow(c, x + w / 2, y + h / 2, 260, "CFE8FF", 0.3)
    k.shape(c, lambda cc: k.rounded_rect(cc, x, y, w, h, 14), k.linear(x, 0, x + w, 0, [(0, "E36D7F"), (1, "C24C62")]),
            edge="8E3448", width=4)
    c.rectangle(x + 16, y + 20, w - 32, 170)
    c.set_source(k.linear(0, y + 20, 0, y + 190, [(0, "F4FAFF"), (1, "CFE2F4")]))
    c.fill()
    colours = ("F2B33D", "6FB3D9", "F07896", "8CCB7E", "FFFFFF", "B98AD9")
    for row in range(3):
        for col in range(3):
            cx = x + 36 + col * 46
            cy = y + 44 + row * 54
            k.shape(c, lambda cc, cx=cx, cy=cy: k.rounded_rect(cc, cx - 14, cy - 20, 28, 42, 6),
                    colours[(row * 3 + col) % 6], width=2)
    k.shape(c, lambda cc: k.rounded_rect(cc, x + 30, y + 280, w - 60, 60, 8), "3A2A34", width=2)
    c.rectangle(x + w - 40, y + 206, 20, 12)
    k.source(c, "FFE3A0")
    c.fill()
    # q2: the maker's heart on the machine's front, a shade off its red
    k.paint_heart(sc, "q2", x + 72, y + 234, 60, "E8808F", edge="F29AAA", style="fill", angle=-0.12)


def couple(sc):
    c = sc.ctx
    # 沐川 and 顾言 share one umbrella at the platform's edge
    x, foot = 760, 900
    k.soft_shadow(sc, lambda cc: k.ellipse(cc, x + 10, foot, 120, 16), radius=8, dy=0, alpha=0.4)
    k.person(c, x - 48, foot, 290, hair="3B2A2A", top="F4C9D4", bottom="F6EEE6", facing=1, long_hair=True, skirt=True)
    k.person(c, x + 56, foot + 4, 330, hair="2B2428", top="5E6E94", bottom="3C4260", facing=-1)
    k.umbrella(c, x + 20, foot - 330, 150, "7FB0D8")
    # q1: a heart in the umbrella's print, near its rim
    k.paint_heart(sc, "q1", x + 104, foot - 372, 60, "A6CBE8", edge="6A9BC6", style="fill", angle=0.3)


def rainfall(sc):
    c = sc.ctx
    k.rain(c, sc.width, 660, seed=21, count=240, alpha=0.4)
    # splashes on the platform
    rnd = random.Random(22)
    for _ in range(40):
        x, y = rnd.uniform(0, sc.width), rnd.uniform(720, 1060)
        c.new_path()
        k.ellipse(c, x, y, 10, 3)
        k.source(c, "DDE6F6", 0.45)
        c.set_line_width(1.5)
        c.stroke()


def draw(sc):
    sky_and_town(sc)
    track(sc)
    train(sc)
    platform(sc)
    puddles(sc)
    canopy(sc)
    ivy(sc)
    vending_machine(sc)
    bench(sc)
    couple(sc)
    rainfall(sc)
    k.vignette(sc, colour="1A2038", alpha=0.3)
