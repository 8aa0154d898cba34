#!/usr/bin/env python3
"""Draws the art of the economy popups and the lobby's reward entries with the
popup kit's helpers: the sign-in cell icons and stamp, the reward cell, the
red dot of the sign button, and the gift-code icon, panel and button.
Deterministic; rerunning rewrites identical files.

    python3 tools/make-ui-art/make_economy_art.py [assets-folder]
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_lobby_art import GOLD, GOLD_DARK, bolt_heart_icon, bulb_icon, disc, polygon_coverage, round_button  # noqa: E402
from make_ui_art import (BLUSH, CREAM, LILAC, PLUM, ROSE, ROSE_DARK, ROSE_LIGHT, WHITE, Canvas, cover, frame,  # noqa: E402
                         heart_coverage, rounded_rect_sdf, vertical, write)

ASSETS = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets"))
RED = (236, 64, 72)
RED_DARK = (190, 36, 48)


def renamed(name, item):
    return (name,) + tuple(item[1:])


def red_dot(s=48):
    c = Canvas(s, s)
    disc(c, s / 2, s / 2 + 1.5, s / 2 - 2, RED_DARK)
    disc(c, s / 2, s / 2, s / 2 - 4, WHITE)
    c.fill(lambda x, y: cover(math.hypot(x - s / 2, y - s / 2) - (s / 2 - 7)), vertical((255, 112, 112), RED, s))
    disc(c, s * 0.38, s * 0.36, s * 0.09, WHITE, 0.7)
    return "sidebar_reward_red_dot", c, None


def gift_box(c, s):
    """A gift box with a rose ribbon and bow."""
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, s * 0.27, s * 0.46, s * 0.73, s * 0.76, 6)),
           vertical((255, 236, 170), GOLD, s))
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, s * 0.23, s * 0.36, s * 0.77, s * 0.48, 5)),
           vertical((255, 244, 200), GOLD_DARK, s))
    c.fill(lambda x, y: cover(abs(x - s / 2) - s * 0.045) * (1 if s * 0.36 < y < s * 0.76 else 0),
           lambda x, y: (ROSE, 1.0))
    for k in (-1, 1):
        c.fill(lambda x, y, k=k: cover(math.hypot((x - s / 2 - k * s * 0.09) / 1.5, y - s * 0.31) - s * 0.05),
               lambda x, y: (ROSE_DARK, 1.0))
    disc(c, s / 2, s * 0.33, s * 0.04, ROSE)


def gift_panel(w=360, h=232):
    """The gift-code dialog: a cream card with a rose edge and a gold ribbon across the top."""
    name, c, _ = frame("gift_panel", w, h, 30, CREAM, BLUSH, ROSE_LIGHT, 4, shadow=5)
    c.fill(lambda x, y: cover(rounded_rect_sdf(x, y, w * 0.3, 6, w * 0.7, 40, 14)), vertical((255, 236, 170), GOLD, 40))
    c.fill(heart_coverage(w / 2, 23, 10), lambda x, y: (ROSE, 1.0))
    for k in (-1, 1):
        c.fill(heart_coverage(w / 2 + k * w * 0.38, h - 22, 7), lambda x, y: (ROSE_LIGHT, 1.0))
    return name, c, None


def sign_stamp(w=250, h=58):
    """The claimed stamp of a day cell (a rose band; the claim button wears it too)."""
    name, c, _ = frame("sign_stamp", w, h, h / 2 - 2, (255, 214, 226), ROSE_LIGHT, WHITE, 3, shadow=3)
    return name, c, None


def check_mark(s=64):
    c = Canvas(s, s)
    disc(c, s / 2, s / 2, s / 2 - 2, WHITE)
    disc(c, s / 2, s / 2, s / 2 - 5, ROSE)
    pts = [(s * 0.28, s * 0.52), (s * 0.44, s * 0.68), (s * 0.74, s * 0.36)]

    def d(x, y):
        best = 1e9
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
        return best - s * 0.06
    c.fill(lambda x, y: cover(d(x, y)), lambda x, y: (WHITE, 1.0))
    return "sign_check", c, None


def main():
    pictures = os.path.join(ASSETS, "AutoBundles", "Pictures")
    groups = {
        os.path.join(pictures, "Atlas", "DailySign"): [renamed("index_ax_icon", bolt_heart_icon()),
                                                       renamed("index_cb_icon", bulb_icon())],
        os.path.join(pictures, "UI", "Economy"): [
            frame("sign_cell", 96, 112, 24, WHITE, (255, 240, 246), ROSE_LIGHT, 3, shadow=4, border=30),
            frame("sign_cell_today", 96, 112, 24, (255, 250, 230), (255, 232, 200), GOLD, 4, shadow=4, border=30),
            frame("reward_cell", 128, 128, 36, WHITE, LILAC, (214, 196, 236), 3, shadow=4, border=40),
            sign_stamp(), check_mark()],
        os.path.join(ASSETS, "Resources", "Douyin"): [red_dot()],
        os.path.join(ASSETS, "Resources", "GiftCode"): [
            round_button("index_lb_icon", 128, gift_box), gift_panel(),
            frame("gift_btn", 96, 72, 34, (255, 244, 214), (246, 206, 130), WHITE, 3, shadow=3, border=38)],
    }
    count = 0
    for out, items in groups.items():
        os.makedirs(out, exist_ok=True)
        for name, canvas, border in items:
            write(out, name, canvas, border)
            count += 1
    print("wrote %d pictures under %s" % (count, ASSETS))


if __name__ == "__main__":
    main()
