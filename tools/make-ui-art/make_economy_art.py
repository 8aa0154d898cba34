#!/usr/bin/env python3
"""Draws the art of the economy popups and the lobby's reward entries with the
cairo kit in ui_drawing.py: the sign-in cell icons and stamp, the reward cell, the
red dot of the sign button, and the gift-code icon, panel and button.
Deterministic; rerunning rewrites identical files.

    /usr/bin/python3 tools/make-ui-art/make_economy_art.py [assets-folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_drawing as d  # noqa: E402
from make_lobby_art import GOLD, GOLD_DARK, bolt_heart_icon, bulb_icon, round_button  # noqa: E402
from ui_drawing import BLUSH, CREAM, LILAC, ROSE, ROSE_DARK, ROSE_LIGHT, WHITE, Picture, frame  # noqa: E402

RED = (236, 64, 72)
RED_DARK = (190, 36, 48)


def renamed(name, item):
    return (name,) + tuple(item[1:])


def red_dot(s=48):
    pic = Picture(s, s)
    cr = pic.cr
    d.circle_path(cr, s / 2, s / 2 + 1.5, s / 2 - 2)
    d.fill(cr, RED_DARK)
    d.circle_path(cr, s / 2, s / 2, s / 2 - 4)
    d.fill(cr, WHITE)
    d.circle_path(cr, s / 2, s / 2, s / 2 - 7)
    d.fill(cr, d.vertical_gradient(0, s, [(0, (255, 112, 112)), (1, RED)]))
    d.circle_path(cr, s * 0.38, s * 0.36, s * 0.09)
    d.fill(cr, WHITE, 0.7)
    return "sidebar_reward_red_dot", pic, None


def gift_box(pic, s):
    """A gift box with a rose ribbon and bow."""
    cr = pic.cr
    d.rounded_rect_path(cr, s * 0.27, s * 0.46, s * 0.73, s * 0.76, 6)
    d.fill(cr, d.vertical_gradient(s * 0.46, s * 0.76, [(0, (255, 236, 170)), (1, GOLD)]), preserve=True)
    d.stroke(cr, GOLD_DARK, 1.5)
    d.rounded_rect_path(cr, s * 0.23, s * 0.36, s * 0.77, s * 0.48, 5)
    d.fill(cr, d.vertical_gradient(s * 0.36, s * 0.48, [(0, (255, 244, 200)), (1, GOLD_DARK)]), preserve=True)
    d.stroke(cr, GOLD_DARK, 1.5)
    cr.rectangle(s / 2 - s * 0.045, s * 0.36, s * 0.09, s * 0.4)
    d.fill(cr, ROSE)
    for k in (-1, 1):
        cr.move_to(s / 2, s * 0.34)
        cr.curve_to(s / 2 + k * s * 0.04, s * 0.2, s / 2 + k * s * 0.2, s * 0.2, s / 2 + k * s * 0.15, s * 0.32)
        cr.curve_to(s / 2 + k * s * 0.11, s * 0.36, s / 2 + k * s * 0.04, s * 0.36, s / 2, s * 0.34)
        cr.close_path()
        d.fill(cr, ROSE, preserve=True)
        d.stroke(cr, ROSE_DARK, 2)
    d.circle_path(cr, s / 2, s * 0.34, s * 0.04)
    d.fill(cr, ROSE_DARK)


def gift_panel(w=360, h=232):
    """The gift-code dialog: a cream card with a rose edge and a gold ribbon across the top."""
    name, pic, _ = frame("gift_panel", w, h, 30, CREAM, BLUSH, ROSE_LIGHT, 4, shadow=5)
    cr = pic.cr
    d.rounded_rect_path(cr, w * 0.3, 6, w * 0.7, 40, 14)
    d.fill(cr, d.vertical_gradient(6, 40, [(0, (255, 236, 170)), (1, GOLD)]), preserve=True)
    d.stroke(cr, GOLD_DARK, 1.5)
    d.heart(pic, w / 2, 23, 20, ROSE)
    for k in (-1, 1):
        d.heart(pic, w / 2 + k * w * 0.38, h - 22, 14, ROSE_LIGHT, highlight=False)
    return name, pic, None


def sign_stamp(w=250, h=58):
    """The claimed stamp of a day cell (a rose band; the claim button wears it too)."""
    name, pic, _ = frame("sign_stamp", w, h, h / 2 - 2, (255, 214, 226), ROSE_LIGHT, WHITE, 3, shadow=3)
    return name, pic, None


def check_mark(s=64):
    pic = Picture(s, s)
    cr = pic.cr
    d.circle_path(cr, s / 2, s / 2, s / 2 - 2)
    d.fill(cr, WHITE)
    d.circle_path(cr, s / 2, s / 2, s / 2 - 5)
    d.fill(cr, d.vertical_gradient(0, s, [(0, (246, 140, 168)), (1, ROSE)]))
    cr.move_to(s * 0.28, s * 0.52)
    cr.line_to(s * 0.44, s * 0.68)
    cr.line_to(s * 0.74, s * 0.36)
    d.stroke(cr, WHITE, s * 0.12)
    return "sign_check", pic, None


def main():
    assets = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(d.REPO, "assets"))
    pictures = os.path.join(assets, "AutoBundles", "Pictures")
    groups = {
        os.path.join(pictures, "Atlas", "DailySign"): [renamed("index_ax_icon", bolt_heart_icon()),
                                                       renamed("index_cb_icon", bulb_icon())],
        os.path.join(pictures, "UI", "Economy"): [
            frame("sign_cell", 96, 112, 24, WHITE, (255, 240, 246), ROSE_LIGHT, 3, shadow=4, border=30),
            frame("sign_cell_today", 96, 112, 24, (255, 250, 230), (255, 232, 200), GOLD, 4, shadow=4, border=30),
            frame("reward_cell", 128, 128, 36, WHITE, LILAC, (214, 196, 236), 3, shadow=4, border=40),
            sign_stamp(), check_mark()],
        os.path.join(assets, "Resources", "Douyin"): [red_dot()],
        os.path.join(assets, "Resources", "GiftCode"): [
            round_button("index_lb_icon", 128, gift_box), gift_panel(),
            frame("gift_btn", 96, 72, 34, (255, 244, 214), (246, 206, 130), WHITE, 3, shadow=3, border=38)],
    }
    count = sum(d.write_all(out, items) for out, items in groups.items())
    print("wrote %d pictures under %s" % (count, assets))


if __name__ == "__main__":
    main()
