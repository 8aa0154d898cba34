"""A summer night on the hill above the town: the Milky Way, a shooting
star, a crescent moon, a lone tree, a telescope, the two of them on a
blanket among fireflies, the town's lights far below. A puzzle picture:
every ninth holds a shape of its own."""
import math
import random

import artkit as k


def sky(sc):
    c = sc.ctx
    k.sky(c, sc.width, sc.height, [(0, "0B1030"), (0.4, "1C2658"), (0.62, "3A3C78")], 0, 700)
    # the Milky Way: a soft band across the sky with dense stars
    def band(cc):
        cc.save()
        cc.translate(560, 300)
        cc.rotate(-0.5)
        k.ellipse(cc, 0, 0, 700, 90)
        cc.restore()
        cc.set_source(k.radial(560, 300, 420, [(0, "B8A8E8", 0.55), (1, "6A5AA8", 0.0)]))
        cc.fill()
    k.soft_layer(sc, band, 50)
    rnd = random.Random(3)
    for _ in range(500):
        t = rnd.uniform(-1, 1)
        d = rnd.gauss(0, 50)
        x = 560 + t * 650 * math.cos(-0.5) - d * math.sin(-0.5)
        y = 300 + t * 650 * math.sin(-0.5) + d * math.cos(-0.5)
        c.new_path()
        c.arc(x, y, rnd.uniform(0.6, 1.6), 0, 2 * math.pi)
        k.source(c, rnd.choice(("FFFFFF", "E8E0FF", "FFF0D8")), rnd.uniform(0.4, 0.95))
        c.fill()
    k.stars(c, 0, 0, sc.width, 620, 160, seed=4, big=0.12)
    # a crescent moon at the top-left: a disc with a second disc cut away
    k.glow(c, 140, 150, 160, "FFF1C0", 0.25)
    c.push_group()
    c.new_path()
    c.arc(150, 140, 60, 0, 2 * math.pi)
    k.source(c, "FFF1C0")
    c.fill()
    c.set_operator(0)  # clear
    c.new_path()
    c.arc(178, 122, 54, 0, 2 * math.pi)
    c.fill()
    c.pop_group_to_source()
    c.paint()
    # a shooting star
    c.new_path()
    c.move_to(900, 80)
    c.line_to(700, 180)
    c.set_source(k.linear(900, 80, 700, 180, [(0, "FFFFFF", 1), (1, "FFFFFF", 0)]))
    c.set_line_width(4)
    c.stroke()
    k.sparkle(c, 900, 80, 22)
    # the Summer Triangle, joined by faint lines
    tri = [(820, 300), (960, 380), (870, 470)]
    k.stroke_line(c, tri + [tri[0]], "C8D0FF", 1.5, alpha=0.5)
    for x, y in tri:
        k.sparkle(c, x, y, 16)


def hills(sc):
    c = sc.ctx
    # the far valley with the town lights
    c.new_path()
    c.move_to(0, 640)
    c.curve_to(300, 600, 700, 620, 1064, 590)
    c.line_to(1064, 760)
    c.line_to(0, 760)
    c.close_path()
    k.source(c, "2A2E5E")
    c.fill()
    rnd = random.Random(7)
    for _ in range(140):
        x, y = rnd.uniform(0, 1064), rnd.uniform(650, 740)
        k.glow(c, x, y, 8, "FFD890", 0.6)
        c.new_path()
        c.arc(x, y, 1.6, 0, 2 * math.pi)
        k.source(c, "FFE8B0")
        c.fill()
    # the near hill
    c.new_path()
    c.move_to(0, 760)
    c.curve_to(250, 660, 620, 640, 1064, 720)
    c.line_to(1064, 1064)
    c.line_to(0, 1064)
    c.close_path()
    c.set_source(k.linear(0, 660, 0, 1064, [(0, "2E5A58"), (1, "1A3438")]))
    c.fill()
    k.grass(c, 0, 1064, 1064, 60, "2A5048", seed=8, density=0.8)


def tree(sc):
    c = sc.ctx
    x, ground = 860, 710
    k.stroke_line(c, [(x, ground + 10), (x - 6, ground - 160)], "1E2A30", 30)
    k.stroke_line(c, [(x - 4, ground - 110), (x - 80, ground - 200)], "1E2A30", 14)
    k.stroke_line(c, [(x - 4, ground - 130), (x + 70, ground - 220)], "1E2A30", 14)
    k.foliage(c, x - 10, ground - 260, 150, ("1A3234", "24423E", "30564C"), seed=9, blobs=11)
    # a swing hanging from the branch
    k.stroke_line(c, [(x + 50, ground - 200), (x + 50, ground - 60)], "C8C0D8", 2)
    k.stroke_line(c, [(x + 100, ground - 214), (x + 100, ground - 60)], "C8C0D8", 2)
    k.shape(c, lambda cc: k.rounded_rect(cc, x + 40, ground - 66, 70, 12, 4), "8A6A5A", width=2)


def telescope(sc):
    c = sc.ctx
    x, y = 210, 760
    for dx in (-40, 0, 40):
        k.stroke_line(c, [(x, y), (x + dx, y + 120)], "A8B0C8", 6)
    c.save()
    c.translate(x, y)
    c.rotate(-0.6)
    k.shape(c, lambda cc: k.rounded_rect(cc, -70, -18, 170, 36, 12), k.linear(0, -18, 0, 18, [(0, "E8ECF8"), (1, "9AA4C4")]),
            edge="5A6488", width=3)
    k.shape(c, lambda cc: k.rounded_rect(cc, 96, -24, 26, 48, 8), "F07896", edge="B84A6A", width=3)
    c.restore()


def couple(sc):
    c = sc.ctx
    # a blanket on the grass and the two of them sitting on it
    x, y = 500, 900
    c.new_path()
    k.polygon(c, [(x - 200, y + 40), (x + 200, y + 40), (x + 250, y + 130), (x - 250, y + 130)])
    k.source(c, "F2A7B8")
    c.fill()
    for i in range(-4, 5):
        k.stroke_line(c, [(x + i * 50, y + 40), (x + i * 62, y + 130)], "FFFFFF", 3, alpha=0.6)
    k.stroke_line(c, [(x - 224, y + 85), (x + 224, y + 85)], "FFFFFF", 3, alpha=0.6)
    # seated figures seen from behind, her head on his shoulder
    for px, h, hair, top in ((x - 50, 150, "3B2A2A", "FFF1E6"), (x + 50, 170, "2B2428", "5E6E94")):
        k.shape(c, lambda cc, px=px, h=h: k.rounded_rect(cc, px - h * 0.28, y + 60 - h * 0.62, h * 0.56, h * 0.62, h * 0.2),
                top, edge=k.shade(top, 0.7), width=2)
        c.new_path()
        k.ellipse(c, px + (12 if px < x else 0), y + 60 - h * 0.78, h * 0.17, h * 0.19)
        k.source(c, hair)
        c.fill()
    # a lantern and a basket beside them
    k.shape(c, lambda cc: k.rounded_rect(cc, x + 160, y + 40, 70, 50, 10), "D9B07A", edge="A07A48", width=3)
    k.glow(c, x - 200, y + 50, 90, "FFE7A8", 0.55)
    k.shape(c, lambda cc: k.rounded_rect(cc, x - 216, y + 20, 32, 46, 8), "FFF4C8", edge="8A7A5A", width=2)


def fireflies(sc):
    c = sc.ctx
    rnd = random.Random(12)
    for _ in range(34):
        x, y = rnd.uniform(0, 1064), rnd.uniform(760, 1040)
        k.glow(c, x, y, 16, "E8FF9A", 0.6)
        c.new_path()
        c.arc(x, y, 2.4, 0, 2 * math.pi)
        k.source(c, "F8FFD0")
        c.fill()
    for i in range(9):
        fx, fy = 60 + i * 118 + rnd.uniform(-20, 20), rnd.uniform(980, 1040)
        k.flower(c, fx, fy, 12, rnd.choice(("C8B8F0", "F2C8D8", "FFFFFF")), "FFE8A0")


def draw(sc):
    sky(sc)
    hills(sc)
    tree(sc)
    telescope(sc)
    couple(sc)
    fireflies(sc)
    k.vignette(sc, colour="05061A", alpha=0.35)
