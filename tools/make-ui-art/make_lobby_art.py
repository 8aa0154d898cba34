#!/usr/bin/env python3
"""Draws the lobby's art (background, level card, lock cover with padlock,
cost badge, start and arrow buttons, resource and top-row icons) with the
popup kit's drawing helpers. Deterministic; rerunning rewrites identical files.

    python3 tools/make-ui-art/make_lobby_art.py [output-folder]

Default output: assets/AutoBundles/Pictures/UI/Lobby/
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_ui_art import (BLUSH, CREAM, GREY, GREY_DARK, LILAC, PLUM, ROSE, ROSE_DARK, ROSE_LIGHT, WHITE, Canvas,  # noqa: E402
                         cover, frame, heart_coverage, lerp, rounded_rect_sdf, vertical, write)

DEFAULT_OUT = os.path.join(HERE, "..", "..", "assets", "AutoBundles", "Pictures", "UI", "Lobby")
GOLD = (246, 192, 96)
GOLD_DARK = (214, 150, 60)
SKY = (150, 196, 240)
SKY_DARK = (96, 150, 214)


def disc(c, cx, cy, r, colour, alpha=1.0):
    c.fill(lambda x, y: cover(math.hypot(x - cx, y - cy) - r) * alpha, lambda x, y: (colour, 1.0))


def segment_distance(x, y, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    length = vx * vx + vy * vy
    t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / length)) if length else 0.0
    return math.hypot(x - (ax + vx * t), y - (ay + vy * t))


def polyline(c, points, width, colour):
    def d(x, y):
        return min(segment_distance(x, y, *points[i], *points[i + 1]) for i in range(len(points) - 1))
    c.fill(lambda x, y: cover(d(x, y) - width / 2), lambda x, y: (colour, 1.0))


def polygon_coverage(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit

    def f(x, y):
        hits = sum(inside(x - 0.5 + (sx + 0.5) / 3, y - 0.5 + (sy + 0.5) / 3) for sy in range(3) for sx in range(3))
        return hits / 9.0
    return f


def background(w=270, h=480):
    """Warm afternoon light: blush sky into cream, soft bokeh and a few hearts."""
    c = Canvas(w, h)
    c.fill(lambda x, y: 1.0, lambda x, y: (lerp(lerp((255, 226, 232), (255, 240, 228), y / h), (255, 248, 240),
                                                 max(0.0, (y - h * 0.6) / (h * 0.4))), 1.0))
    # Sun glow at the top right.
    c.fill(lambda x, y: max(0.0, 1 - math.hypot(x - w * 0.82, y - h * 0.08) / (w * 0.7)) ** 2 * 0.55,
           lambda x, y: (WHITE, 1.0))
    for cx, cy, r, colour, a in ((40, 70, 26, ROSE_LIGHT, 0.35), (220, 150, 34, LILAC, 0.45), (70, 300, 40, ROSE_LIGHT, 0.25),
                                 (230, 380, 28, LILAC, 0.4), (140, 440, 22, ROSE_LIGHT, 0.3), (20, 200, 14, WHITE, 0.6),
                                 (250, 260, 12, WHITE, 0.6)):
        c.fill(lambda x, y, cx=cx, cy=cy, r=r, a=a: cover(math.hypot(x - cx, y - cy) - r) * a * (
            0.6 + 0.4 * min(1.0, math.hypot(x - cx, y - cy) / r)), lambda x, y, colour=colour: (colour, 1.0))
    for cx, cy, s, a in ((200, 60, 10, 0.35), (30, 400, 8, 0.3), (248, 330, 7, 0.35), (110, 30, 6, 0.3)):
        c.fill(lambda x, y, f=heart_coverage(cx, cy, s), a=a: f(x, y) * a, lambda x, y: (ROSE, 1.0))
    # A soft floor band where the buttons stand.
    c.fill(lambda x, y: max(0.0, (y - h * 0.78) / (h * 0.22)) * 0.35, lambda x, y: (ROSE_LIGHT, 1.0))
    # Drawn sliced, so the screen-sized picture is nine moderate quads rather
    # than one huge one (the software renderer smears very large textured triangles).
    return "lobby_bg", c, [w // 3, h // 3, w // 3, h // 3]


def padlock(s=160):
    c = Canvas(s, s)
    body = (s * 0.2, s * 0.44, s * 0.8, s * 0.9)
    # Shackle: a thick arc above the body.
    cx, cy, r = s / 2, s * 0.44, s * 0.2

    def shackle(x, y):
        d = abs(math.hypot(x - cx, y - cy) - r) if y <= cy else abs(min(abs(x - (cx - r)), abs(x - (cx + r))))
        if y > cy + s * 0.05:
            return 0.0
        return cover(d - s * 0.055)
    c.fill(shackle, lambda x, y: (GREY_DARK, 1.0))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y - 3, *body, s * 0.1)) * 0.25, lambda x, y: (PLUM, 1.0))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, *body, s * 0.1)), vertical((236, 226, 236), (176, 166, 178), s))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, body[0] + 6, body[1] + 6, body[2] - 6, body[1] + 16, 5)) * 0.6,
           lambda x, y: (WHITE, 1.0))
    # Keyhole: a circle and a stem.
    disc(c, s / 2, s * 0.63, s * 0.06, PLUM)
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, s * 0.47, s * 0.63, s * 0.53, s * 0.78, 2)), lambda x, y: (PLUM, 1.0))
    return "lobby_padlock", c, None


def arrow(name, s, left):
    c = Canvas(s, s)
    r = s / 2 - 4
    disc(c, s / 2, s / 2 + 3, r, PLUM, 0.2)
    disc(c, s / 2, s / 2, r, WHITE)
    c.fill(lambda x, y: cover(math.hypot(x - s / 2, y - s / 2) - (r - 5)), vertical(ROSE_LIGHT, ROSE, s))
    k = 1 if left else -1
    tip, back = s / 2 - k * s * 0.14, s / 2 + k * s * 0.08
    polyline(c, [(back, s * 0.3), (tip, s / 2), (back, s * 0.7)], s * 0.1, WHITE)
    return name, c, None


def bolt_heart_icon(s=128):
    """Strength: a rose heart with a white lightning bolt."""
    c = Canvas(s, s)
    c.fill(heart_coverage(s / 2, s / 2 + 4, s * 0.4), lambda x, y: (ROSE_DARK, 1.0))
    c.fill(heart_coverage(s / 2, s / 2 + 1, s * 0.37), vertical((255, 150, 176), ROSE, s))
    c.fill(polygon_coverage([(s * 0.56, s * 0.24), (s * 0.36, s * 0.56), (s * 0.5, s * 0.56), (s * 0.42, s * 0.82),
                             (s * 0.66, s * 0.46), (s * 0.52, s * 0.46)]), lambda x, y: (WHITE, 1.0))
    disc(c, s * 0.3, s * 0.3, s * 0.06, WHITE, 0.55)
    return "icon_strength", c, None


def bulb_icon(s=128):
    """Hint points: a glowing light bulb."""
    c = Canvas(s, s)
    disc(c, s / 2, s * 0.42, s * 0.36, GOLD, 0.25)
    disc(c, s / 2, s * 0.42, s * 0.27, GOLD_DARK)
    c.fill(lambda x, y: cover(math.hypot(x - s / 2, y - s * 0.42) - s * 0.24), vertical((255, 236, 160), GOLD, s))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, s * 0.37, s * 0.6, s * 0.63, s * 0.72, 4)), lambda x, y: (GOLD, 1.0))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, s * 0.38, s * 0.7, s * 0.62, s * 0.86, 6)),
           vertical((200, 196, 210), (140, 134, 150), s))
    for yy in (0.75, 0.81):
        c.fill(lambda x, y, yy=yy: cover(abs(y - s * yy) - 1.2) * (1 if s * 0.38 < x < s * 0.62 else 0),
               lambda x, y: (WHITE, 1.0))
    disc(c, s * 0.42, s * 0.34, s * 0.06, WHITE, 0.8)
    return "icon_iq", c, None


def round_button(name, s, glyph):
    """A cream round button with a rose edge and a drawn glyph."""
    c = Canvas(s, s)
    r = s / 2 - 4
    disc(c, s / 2, s / 2 + 3, r, PLUM, 0.18)
    disc(c, s / 2, s / 2, r, ROSE_LIGHT)
    c.fill(lambda x, y: cover(math.hypot(x - s / 2, y - s / 2) - (r - 4)), vertical(WHITE, BLUSH, s))
    glyph(c, s)
    return name, c, None


def gear(c, s):
    cx, cy = s / 2, s / 2

    def d(x, y):
        a = math.atan2(y - cy, x - cx)
        teeth = 0.5 + 0.5 * math.copysign(1, math.cos(a * 8))
        return math.hypot(x - cx, y - cy) - (s * 0.25 + teeth * s * 0.07)
    c.fill(lambda x, y: cover(d(x, y)), lambda x, y: (ROSE, 1.0))
    disc(c, cx, cy, s * 0.1, WHITE)


def calendar(c, s):
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, s * 0.24, s * 0.28, s * 0.76, s * 0.76, 8)), lambda x, y: (WHITE, 1.0))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, s * 0.24, s * 0.28, s * 0.76, s * 0.76, 8) + 0) *
           (1 if y < s * 0.42 else 0), lambda x, y: (ROSE, 1.0))
    c.fill(lambda x, y: cover(abs(rounded_rect_sdf(x, y, s * 0.24, s * 0.28, s * 0.76, s * 0.76, 8)) - 1.5),
           lambda x, y: (ROSE_DARK, 1.0))
    for xx in (0.36, 0.64):
        c.fill(lambda x, y, xx=xx: cover(rounded_rect_sdf(x, y, s * xx - 3, s * 0.2, s * xx + 3, s * 0.34, 3)),
               lambda x, y: (PLUM, 1.0))
    c.fill(heart_coverage(s / 2, s * 0.6, s * 0.11), lambda x, y: (ROSE, 1.0))


def chat(c, s):
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, s * 0.22, s * 0.26, s * 0.78, s * 0.64, s * 0.14)),
           lambda x, y: (ROSE, 1.0))
    c.fill(polygon_coverage([(s * 0.34, s * 0.6), (s * 0.5, s * 0.6), (s * 0.32, s * 0.78)]), lambda x, y: (ROSE, 1.0))
    for xx in (0.36, 0.5, 0.64):
        disc(c, s * xx, s * 0.45, s * 0.04, WHITE)


def album(c, s):
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, s * 0.26, s * 0.22, s * 0.74, s * 0.78, 6)),
           vertical((190, 160, 232), (150, 110, 220), s))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, s * 0.26, s * 0.22, s * 0.34, s * 0.78, 3)), lambda x, y: (PLUM, 1.0))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, s * 0.4, s * 0.32, s * 0.68, s * 0.6, 4)), lambda x, y: (WHITE, 1.0))
    c.fill(heart_coverage(s * 0.54, s * 0.46, s * 0.09), lambda x, y: (ROSE, 1.0))


def video_badge(s=96):
    """The advert buttons: a small rose screen with a play mark."""
    c = Canvas(s, s)
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y + 3, 6, 14, s - 6, s - 10, 18)) * 0.2, lambda x, y: (PLUM, 1.0))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, 6, 12, s - 6, s - 12, 18)), lambda x, y: (WHITE, 1.0))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, 10, 16, s - 10, s - 16, 14)), vertical(ROSE_LIGHT, ROSE, s))
    c.fill(polygon_coverage([(s * 0.4, s * 0.32), (s * 0.68, s * 0.5), (s * 0.4, s * 0.68)]), lambda x, y: (WHITE, 1.0))
    return "lobby_video", c, None


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
    os.makedirs(out, exist_ok=True)
    items = [
        background(),
        frame("lobby_card", 128, 128, 40, WHITE, BLUSH, ROSE_LIGHT, 5, shadow=6, border=52),
        frame("lobby_photo", 64, 64, 14, WHITE, WHITE, (236, 220, 230), 3, border=20),
        frame("lobby_lock_card", 128, 128, 40, (240, 236, 240), (214, 208, 214), GREY, 5, shadow=6, border=52),
        frame("lobby_cost_badge", 96, 64, 30, WHITE, (255, 240, 244), ROSE_LIGHT, 3, border=32),
        frame("lobby_title_ribbon", 96, 64, 30, ROSE_LIGHT, ROSE, WHITE, 3, shadow=3, border=34),
        frame("lobby_start_btn", 160, 112, 50, (255, 160, 184), ROSE, ROSE_DARK, 4, shadow=4, border=54),
        frame("lobby_bar", 96, 64, 30, (255, 255, 255), (255, 244, 248), ROSE_LIGHT, 3, shadow=3, border=32),
        padlock(),
        arrow("lobby_arrow_left", 120, True),
        arrow("lobby_arrow_right", 120, False),
        bolt_heart_icon(),
        bulb_icon(),
        video_badge(),
        round_button("lobby_btn_setting", 128, gear),
        round_button("lobby_btn_sign", 128, calendar),
        round_button("lobby_btn_group", 128, chat),
        round_button("lobby_btn_album", 128, album),
    ]
    for name, canvas, border in items:
        write(out, name, canvas, border)
    print("wrote %d pictures to %s" % (len(items), out))


if __name__ == "__main__":
    main()
