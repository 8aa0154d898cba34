"""The festival's last hour: the two of them on an arched bridge let a sky
lantern rise, others already drift over the moon, lotus lanterns float on
the river below. A puzzle picture: the moon, the rising lanterns, a willow,
the bridge and its posts, the couple, the river lights each fill a ninth."""
import math
import random

import artkit as k


def sky(sc):
    c = sc.ctx
    k.sky(c, sc.width, sc.height, [(0, "101736"), (0.35, "2A2C62"), (0.55, "6A4A7A")], 0, 620)
    k.stars(c, 0, 0, sc.width, 420, 120, seed=11)
    k.moon(c, 190, 170, 78)
    k.cloud(c, 300, 250, 210, colour="4A4A80", shadow="3A3A6A", alpha=0.8)


def sky_lantern(c, x, y, h, alpha=1.0):
    """A paper sky lantern, wider at the top, lit from its open base."""
    k.glow(c, x, y + h * 0.2, h * 1.6, "FFB45A", 0.35 * alpha)
    c.new_path()
    c.move_to(x - h * 0.42, y - h * 0.5)
    c.line_to(x + h * 0.42, y - h * 0.5)
    c.curve_to(x + h * 0.46, y, x + h * 0.36, y + h * 0.4, x + h * 0.3, y + h * 0.5)
    c.line_to(x - h * 0.3, y + h * 0.5)
    c.curve_to(x - h * 0.36, y + h * 0.4, x - h * 0.46, y, x - h * 0.42, y - h * 0.5)
    c.close_path()
    c.set_source(k.linear(0, y - h * 0.5, 0, y + h * 0.5, [(0, "F7A24A", alpha), (0.6, "FFD37A", alpha), (1, "FFF1C0", alpha)]))
    c.fill()
    c.new_path()
    k.ellipse(c, x, y + h * 0.5, h * 0.3, h * 0.07)
    k.source(c, "FFF8E0", alpha)
    c.fill()


def rising_lanterns(sc):
    c = sc.ctx
    rnd = random.Random(21)
    for i in range(16):
        x = rnd.uniform(340, 1040)
        y = rnd.uniform(60, 420)
        h = 18 + (y / 420.0) * 40 * rnd.uniform(0.7, 1.2)
        sky_lantern(c, x, y, h, alpha=0.6 + 0.4 * (y / 420.0))
    for x, y in ((130, 330), (60, 420)):
        sky_lantern(c, x, y, 30, 0.8)


def willow(sc):
    c = sc.ctx
    x = 980
    k.stroke_line(c, [(x + 40, 700), (x + 10, 420), (x - 30, 300)], "2E2436", 34)
    rnd = random.Random(31)
    for i in range(26):
        sx = x - 160 + i * 10 + rnd.uniform(-6, 6)
        sy = 300 + rnd.uniform(-40, 20)
        length = rnd.uniform(220, 380)
        k.curve(c, (sx, sy), (sx - 20, sy + length * 0.3), (sx - 30, sy + length * 0.7), (sx - 20, sy + length),
                rnd.choice(("3E6A52", "4E7E5E", "2F5644")), 4)
        for j in range(8):
            t = j / 8.0
            k.leaf(c, sx - 20 * t * 1.4, sy + length * t, 16, math.pi / 2 + rnd.uniform(-0.5, 0.5),
                   rnd.choice(("4E7E5E", "5E9070")), vein=False)


def far_bank(sc):
    c = sc.ctx
    c.rectangle(0, 560, sc.width, 80)
    k.source(c, "2A2238")
    c.fill()
    rnd = random.Random(41)
    x = 0
    while x < sc.width:
        w = rnd.uniform(40, 90)
        h = rnd.uniform(30, 90)
        c.rectangle(x, 600 - h, w, h)
        k.source(c, "322842")
        c.fill()
        if rnd.random() < 0.7:
            c.rectangle(x + w * 0.3, 600 - h * 0.6, 10, 12)
            k.source(c, "FFD890", 0.9)
            c.fill()
        x += w + rnd.uniform(4, 20)


def river(sc):
    c = sc.ctx
    k.water(c, 0, 620, sc.width, sc.height, "3E3E78", "1C2048", seed=51, ripple="9EA6E0", ripples=60)
    k.reflection(c, 190, 640, 980, 90, "FFF3C8", seed=52, alpha=0.4)
    rnd = random.Random(53)
    for i in range(11):
        x = 60 + i * 92 + rnd.uniform(-20, 20)
        y = rnd.uniform(880, 1030)
        s = 0.7 + (y - 880) / 300.0
        k.reflection(c, x, y + 10, y + 80, 40 * s, "FFC27A", seed=60 + i, alpha=0.35)
        lotus_lantern(c, x, y, 30 * s, rnd.choice(("F7A9BD", "FFC4D2", "FFE3A0")))


def lotus_lantern(c, x, y, r, colour):
    k.glow(c, x, y - r * 0.3, r * 2.4, "FFC27A", 0.45)
    for i in range(7):
        a = math.pi + i * math.pi / 6
        c.save()
        c.translate(x + math.cos(a) * r * 0.5, y + math.sin(a) * r * 0.25)
        c.rotate(a + math.pi / 2)
        c.new_path()
        k.ellipse(c, 0, -r * 0.35, r * 0.22, r * 0.5)
        c.set_source(k.linear(0, -r * 0.8, 0, 0, [(0, k.shade(colour, 1.3)), (1, colour)]))
        c.fill()
        c.restore()
    c.new_path()
    c.arc(x, y - r * 0.3, r * 0.18, 0, 2 * math.pi)
    k.source(c, "FFF6D0")
    c.fill()
    c.new_path()
    k.ellipse(c, x, y + r * 0.1, r * 0.9, r * 0.22)
    k.source(c, "5E9070")
    c.fill()


def bridge(sc):
    c = sc.ctx
    # the arch
    def arch(cc):
        cc.move_to(-40, 760)
        cc.curve_to(200, 600, 560, 600, 800, 760)
        cc.line_to(800, 800)
        cc.curve_to(560, 650, 200, 650, -40, 800)
        cc.close_path()
    k.shape(c, arch, k.linear(0, 620, 0, 800, [(0, "B8503E"), (1, "8A3A30")]), edge="5E2622", width=4)
    # the water under the arch shows its reflection
    c.new_path()
    c.move_to(60, 800)
    c.curve_to(240, 690, 520, 690, 700, 800)
    k.source(c, "8A3A30", 0.35)
    c.set_line_width(20)
    c.stroke()
    # railing posts and rail
    for i in range(9):
        t = i / 8.0
        x = -20 + t * 800
        y = 760 - 4 * 150 * t * (1 - t) * 0.95
        k.shape(c, lambda cc, x=x, y=y: k.rounded_rect(cc, x - 9, y - 90, 18, 92, 5), "C8604A", edge="6E2C26", width=3)
        c.new_path()
        c.arc(x, y - 94, 11, 0, 2 * math.pi)
        k.source(c, "E0A050")
        c.fill()
    pts = []
    for i in range(41):
        t = i / 40.0
        pts.append((-20 + t * 800, 760 - 4 * 150 * t * (1 - t) * 0.95 - 70))
    k.stroke_line(c, pts, "D06A50", 10)
    # lanterns hung on two of the posts
    for i in (2, 6):
        t = i / 8.0
        x = -20 + t * 800
        y = 760 - 4 * 150 * t * (1 - t) * 0.95
        k.paper_lantern(c, x, y - 130, 24, "F2705E")


def couple(sc):
    c = sc.ctx
    x, foot = 400, 638
    k.person(c, x - 40, foot, 210, hair="3B2A2A", top="F4B8C8", bottom="F4B8C8", facing=1, skirt=True)
    k.person(c, x + 40, foot + 2, 236, hair="2B2428", top="3E4E7A", bottom="34406A", facing=-1)
    # the lantern they let go, just above their hands
    sky_lantern(c, x, foot - 260, 64)


def draw(sc):
    sky(sc)
    rising_lanterns(sc)
    far_bank(sc)
    river(sc)
    willow(sc)
    bridge(sc)
    couple(sc)
    k.vignette(sc, colour="0A0818", alpha=0.35)
