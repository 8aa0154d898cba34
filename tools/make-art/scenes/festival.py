"""A summer festival night: fireworks over the shrine woods, strings of
paper lanterns, two food stalls, a goldfish pool, the two of them in
yukata. Hearts: layout q1 = a firework, her fan, a candy apple, a water
balloon in the pool; layout q2 = a lantern's pattern, the stall curtain's
emblem, a leaf floating in the pool, carved into a stall post."""
import math
import random

import artkit as k


def sky(sc):
    c = sc.ctx
    k.sky(c, sc.width, sc.height, [(0, "141B3E"), (0.3, "2B2658"), (0.45, "5A3A6E")], 0, 480)
    k.stars(c, 0, 0, sc.width, 300, 90, seed=3)
    k.firework(c, 820, 150, 120, "FFC4D2", seed=4)
    k.firework(c, 600, 90, 70, "B9E4FF", seed=5, rays=22)
    k.firework(c, 90, 280, 60, "FFE39A", seed=6, rays=18)
    # q1: one firework bursts into a heart
    k.paint_heart(sc, "q1", 300, 150, 110, "FFE7EE", edge="F7A9BD", style="dots", alpha=0.75)


def woods_and_shrine(sc):
    c = sc.ctx
    # the woods behind, a dark row of crowns
    k.crown_band(c, sc.width, seed=8, count=22, step=52, jitter=10, radii=(50, 80), top=420, top_jitter=40,
                 band_y=400, band_h=120, colour="251E3E")
    # a shrine gate in the distance
    gx = 532
    k.stroke_line(c, [(gx - 90, 520), (gx - 84, 330)], "A8403A", 16)
    k.stroke_line(c, [(gx + 90, 520), (gx + 84, 330)], "A8403A", 16)
    c.new_path()
    c.move_to(gx - 150, 318)
    c.curve_to(gx - 60, 330, gx + 60, 330, gx + 150, 318)
    c.line_to(gx + 140, 338)
    c.curve_to(gx + 60, 348, gx - 60, 348, gx - 140, 338)
    c.close_path()
    k.source(c, "B84A40")
    c.fill()
    c.rectangle(gx - 115, 362, 230, 14)
    c.fill()
    k.glow(c, gx, 470, 220, "FFB36A", 0.35)


def ground(sc):
    c = sc.ctx
    c.rectangle(0, 500, sc.width, sc.height - 500)
    c.set_source(k.linear(0, 500, 0, sc.height, [(0, "5A4050"), (0.4, "6E5058"), (1, "4A3440")]))
    c.fill()
    # warm light spilling from the stalls
    for x in (230, 840):
        c.new_path()
        k.ellipse(c, x, 800, 300, 140)
        c.set_source(k.radial(x, 800, 300, [(0, "FFC27A", 0.35), (1, "FFC27A", 0)]))
        c.fill()
    # stepping stones up the middle
    for i, (x, y, rx) in enumerate(((532, 560, 40), (520, 610, 50), (545, 670, 60), (525, 745, 72))):
        k.shape(c, lambda cc, x=x, y=y, rx=rx: k.ellipse(cc, x, y, rx, rx * 0.3), "8E7480", edge="6A5260", width=2)


def stall(sc, x, w, awning, cloth, seed, left):
    c = sc.ctx
    top, counter = 420, 700
    # posts
    for px in (x + 14, x + w - 14):
        c.rectangle(px - 12, top, 24, 330)
        c.set_source(k.linear(px - 12, 0, px + 12, 0, [(0, "B98A60"), (1, "8A6040")]))
        c.fill()
        k.wood_grain(c, px - 12, top, 24, 330, "A67A52", seed=seed + px, lines=3, vertical=True)
    # the back wall, lit from inside
    c.rectangle(x + 26, top + 60, w - 52, counter - top - 60)
    c.set_source(k.linear(0, top + 60, 0, counter, [(0, "FFE2B0"), (1, "F2B070")]))
    c.fill()
    # striped awning with a scalloped edge
    stripes = 8
    sw = (w + 40) / stripes
    for i in range(stripes):
        k.polygon(c, [(x - 20 + i * sw, top + 70), (x - 20 + (i + 1) * sw, top + 70),
                      (x + (i + 1) * sw * (w / (w + 40)), top), (x + i * sw * (w / (w + 40)), top)])
        k.source(c, awning if i % 2 == 0 else "FFF8F0")
        c.fill()
    for i in range(stripes):
        c.new_path()
        c.arc(x - 20 + (i + 0.5) * sw, top + 70, sw / 2, 0, math.pi)
        k.source(c, awning if i % 2 == 0 else "FFF8F0")
        c.fill()
    k.stroke_line(c, [(x - 20, top + 70), (x + w + 20, top + 70)], k.shade(awning, 0.7), 3)
    # the curtain (noren) hanging at the front
    nw = (w - 80) / 3
    for i in range(3):
        k.shape(c, lambda cc, i=i: k.rounded_rect(cc, x + 40 + i * nw + 3, top + 96, nw - 6, 84, 4), cloth,
                edge=k.shade(cloth, 0.7), width=2)
    # the counter
    k.shape(c, lambda cc: k.rounded_rect(cc, x, counter, w, 60, 6), k.linear(0, counter, 0, counter + 60, [(0, "C89468"), (1, "A07048")]),
            edge="7A5236", width=3)
    k.wood_grain(c, x, counter, w, 60, "B88458", seed=seed, lines=4)
    c.rectangle(x + 10, counter + 60, w - 20, 150)
    c.set_source(k.linear(0, counter + 60, 0, counter + 210, [(0, "6E4A3A"), (1, "4E3428")]))
    c.fill()
    # a bulb under the awning
    for bx in (x + w * 0.3, x + w * 0.7):
        k.glow(c, bx, top + 92, 80, "FFE7A8", 0.6)
        c.new_path()
        c.arc(bx, top + 92, 8, 0, 2 * math.pi)
        k.source(c, "FFF8DC")
        c.fill()
    return top, counter


def candy_stall(sc):
    c = sc.ctx
    x, w = 600, 440
    top, counter = stall(sc, x, w, "E25A6A", "F3E3C8", seed=31, left=False)
    # candy apples standing on the counter
    rnd = random.Random(33)
    for i in range(7):
        ax = x + 70 + i * 52
        if i == 3:
            continue
        k.stroke_line(c, [(ax, counter - 20), (ax, counter - 70)], "E8D2A8", 4)
        c.new_path()
        c.arc(ax, counter - 22, 20, 0, 2 * math.pi)
        c.set_source(k.radial(ax - 6, counter - 30, 24, [(0, "FF8A90"), (1, "C8283C")]))
        c.fill()
        c.new_path()
        c.arc(ax - 7, counter - 30, 5, 0, 2 * math.pi)
        k.source(c, "FFFFFF", 0.7)
        c.fill()
    # q1: one candy apple is heart-shaped
    ax = x + 70 + 3 * 52
    k.stroke_line(c, [(ax, counter - 18), (ax, counter - 74)], "E8D2A8", 4)
    k.paint_heart(sc, "q1", ax, counter - 26, 52, "CC2C3E", edge="A81E30", style="fill")
    if not sc.hearts:
        c.new_path()
        c.arc(ax, counter - 22, 20, 0, 2 * math.pi)
        c.set_source(k.radial(ax - 6, counter - 30, 24, [(0, "FF8A90"), (1, "C8283C")]))
        c.fill()
    c.new_path()
    c.arc(ax - 9, counter - 36, 5, 0, 2 * math.pi)
    k.source(c, "FFFFFF", 0.7)
    c.fill()
    # jars of cotton candy on the back shelf
    for i, col in enumerate(("FFC4D2", "C4E4FF", "FFF1B0", "D8C4FF")):
        jx = x + 80 + i * 90
        k.shape(c, lambda cc, jx=jx: k.rounded_rect(cc, jx, top + 150, 60, 70, 10), "FFFFFF", edge="C8B8A8", width=2)
        k.soft_layer(sc, lambda cc, jx=jx, col=col: (cc.arc(jx + 30, top + 186, 26, 0, 2 * math.pi), k.source(cc, col), cc.fill()), 8)
    # q2: a heart carved into the counter's front board
    k.paint_heart(sc, "q2", x + w * 0.78, counter + 30, 50, "9A6A44", edge="D4AA80", style="carved")


def goldfish_stall(sc):
    c = sc.ctx
    x, w = 24, 440
    top, counter = stall(sc, x, w, "4F7FC0", "2E4E86", seed=41, left=True)
    # q2: the curtain's emblem is a heart
    nw = (w - 80) / 3
    k.paint_heart(sc, "q2", x + 40 + nw * 1.5, top + 140, 60, "36578F", edge="4668A6", style="fill")
    # bags of goldfish hanging on the back wall
    for i in range(5):
        bx = x + 70 + i * 75
        k.stroke_line(c, [(bx, top + 190), (bx, top + 210)], "E8D2A8", 2)
        c.new_path()
        k.ellipse(c, bx, top + 240, 24, 30)
        k.source(c, "E8F6FF", 0.75)
        c.fill()
        c.new_path()
        k.ellipse(c, bx, top + 250, 9, 5)
        k.source(c, "F4743C")
        c.fill()


def pool(sc):
    c = sc.ctx
    x, y, w, h = 250, 870, 560, 160
    k.soft_shadow(sc, lambda cc: k.rounded_rect(cc, x - 14, y - 14, w + 28, h + 28, 30), radius=16, dy=10, alpha=0.4)
    k.shape(c, lambda cc: k.rounded_rect(cc, x - 14, y - 14, w + 28, h + 28, 30), "6FA6D6", edge="3F6E9E", width=4)
    c.new_path()
    k.rounded_rect(c, x, y, w, h, 22)
    c.set_source(k.linear(0, y, 0, y + h, [(0, "8FD0F0"), (1, "4E98C8")]))
    c.fill()
    c.save()
    c.new_path()
    k.rounded_rect(c, x, y, w, h, 22)
    c.clip()
    k.water(c, x, y, x + w, y + h, "8FD0F0", "4E98C8", seed=51, ripples=26)
    rnd = random.Random(52)
    for i in range(9):
        fx, fy = x + 40 + i * 58 + rnd.uniform(-10, 10), y + rnd.uniform(30, 130)
        a = rnd.uniform(-0.6, 0.6) + (math.pi if i % 2 else 0)
        c.save()
        c.translate(fx, fy)
        c.rotate(a)
        c.new_path()
        k.ellipse(c, 0, 0, 16, 8)
        k.source(c, rnd.choice(("F4743C", "F79A3C", "FFFFFF")))
        c.fill()
        k.polygon(c, [(14, 0), (28, -9), (26, 9)])
        c.fill()
        c.restore()
    # water balloons bobbing
    for bx, by, col in ((310, 920, "F7A9BD"), (520, 990, "B9E4FF"), (740, 920, "FFE39A")):
        c.new_path()
        c.arc(bx, by, 22, 0, 2 * math.pi)
        c.set_source(k.radial(bx - 7, by - 8, 26, [(0, k.shade(col, 1.4)), (1, col)]))
        c.fill()
        k.stroke_line(c, [(bx - 16, by), (bx + 16, by - 6)], "FFFFFF", 2, alpha=0.6)
    # q1: a water balloon with a heart on it
    c.new_path()
    c.arc(420, 960, 30, 0, 2 * math.pi)
    c.set_source(k.radial(410, 950, 34, [(0, "D8F0FF"), (1, "8CC8EC")]))
    c.fill()
    k.paint_heart(sc, "q1", 420, 962, 40, "F7A9BD", edge="E88CA0", style="fill")
    # round leaves afloat, and one that is heart-shaped (q2)
    for lx, ly, r in ((560, 906, 26), (740, 1000, 22), (300, 1010, 20)):
        c.new_path()
        c.move_to(lx, ly)
        c.arc(lx, ly, r, 0.12, 2 * math.pi - 0.12)
        c.close_path()
        k.source(c, "6EA86A")
        c.fill_preserve()
        k.source(c, "4E8A50")
        c.set_line_width(2)
        c.stroke()
    k.paint_heart(sc, "q2", 650, 976, 56, "6EA86A", edge="4E8A50", style="fill", squash=0.7, angle=0.3)
    c.restore()


def couple(sc):
    c = sc.ctx
    x, foot = 520, 860
    k.soft_shadow(sc, lambda cc: k.ellipse(cc, x + 30, foot, 110, 16), radius=8, dy=0, alpha=0.45)
    k.person(c, x - 30, foot, 300, hair="3B2A2A", top="F4B8C8", bottom="F4B8C8", facing=1, long_hair=False, skirt=True)
    k.person(c, x + 84, foot + 6, 330, hair="2B2428", top="3E4E7A", bottom="34406A", facing=-1)
    # her obi
    c.rectangle(x - 30 - 28, foot - 300 * 4.1 / 6, 56, 18)
    k.source(c, "E25A6A")
    c.fill()
    # her round fan, held up beside her
    fx, fy = x - 100, foot - 200
    k.stroke_line(c, [(fx + 18, fy + 40), (fx + 40, fy + 90)], "C8A078", 5)
    k.shape(c, lambda cc: cc.arc(fx, fy, 44, 0, 2 * math.pi), "FFF4E8", edge="D6A4B4", width=3)
    for a in range(10):
        k.stroke_line(c, [(fx, fy), (fx + 40 * math.cos(a * 0.63), fy + 40 * math.sin(a * 0.63))], "EBD6D0", 1.5)
    # q1: the heart painted on her fan
    k.paint_heart(sc, "q1", fx, fy + 2, 60, "F6D6DC", edge="F0C0CA", style="fill", alpha=0.9, squash=0.9,
                  clip=lambda cc: cc.arc(fx, fy, 42, 0, 2 * math.pi))


def lanterns(sc):
    c = sc.ctx
    colours = ("F2705E", "F7B24A", "F2705E", "FFF0D8")

    def left(cc, x, y, i):
        k.paper_lantern(cc, x, y + 30, 26, colours[i % 4])

    def right(cc, x, y, i):
        k.paper_lantern(cc, x, y + 36, 34, colours[(i + 1) % 4])
        if i == 2:
            # q2: this lantern carries a heart in its pattern
            k.paint_heart(sc, "q2", x, y + 40, 50, "F0B898", edge="E8A484", style="fill", alpha=0.8)
    k.bunting(c, -20, 200, 560, 230, 80, 6, left)
    k.bunting(c, 500, 240, 1090, 190, 90, 5, right)


def draw(sc):
    sky(sc)
    woods_and_shrine(sc)
    ground(sc)
    goldfish_stall(sc)
    candy_stall(sc)
    lanterns(sc)
    couple(sc)
    pool(sc)
    k.vignette(sc, colour="120A20", alpha=0.35)
