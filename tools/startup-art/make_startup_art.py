#!/usr/bin/env python3
"""Draws the loading screen's pictures (track, fill, retry button, moon) and the
lobby icon atlas with the cairo kit of the UI art tools
(tools/make-ui-art/ui_drawing.py). Deterministic; rerunning rewrites identical files.

    /usr/bin/python3 tools/startup-art/make_startup_art.py [assets-folder]
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "make-ui-art"))
import make_lobby_art as lobby  # noqa: E402
import make_economy_art as economy  # noqa: E402
import ui_drawing as d  # noqa: E402
from ui_drawing import PLUM, ROSE, ROSE_DARK, ROSE_LIGHT, WHITE, Picture  # noqa: E402

NIGHT = (38, 60, 98)
EDGE = (250, 236, 205)
AMBER = (255, 226, 150)
AMBER_DARK = (244, 160, 90)


def track(w=40, h=30):
    """The progress track: a night-blue groove with a warm cream edge."""
    pic = Picture(w, h)
    cr = pic.cr
    d.rounded_rect_path(cr, 0, 0, w, h, 14)
    d.fill(cr, EDGE)
    d.rounded_rect_path(cr, 2, 2, w - 2, h - 2, 12)
    d.fill(cr, d.vertical_gradient(2, h - 2, [(0, d.darker(NIGHT, 0.25) + (0.9,)), (1, NIGHT + (0.9,))]))
    return pic


def fill_bar(w=800, h=41):
    """The progress fill: an amber gradient with soft diagonal stripes."""
    pic = Picture(w, h)
    cr = pic.cr
    cr.rectangle(0, 0, w, h)
    d.fill(cr, d.vertical_gradient(0, h, [(0, AMBER), (1, AMBER_DARK)]))
    for x in range(-h, w + h, 12):
        d.polygon_path(cr, [(x, 0), (x + 6, 0), (x + 6 - h, h), (x - h, h)])
    d.fill(cr, WHITE, 0.16)
    d.gloss(cr, 0, 1, w, h * 0.45, 0, 0.35)
    return pic


def retry_button(s=72):
    pic = Picture(s, s)
    cr = pic.cr
    d.rounded_rect_path(cr, 0, 0, s, s, 30)
    d.fill(cr, (255, 240, 214))
    d.rounded_rect_path(cr, 3, 3, s - 3, s - 3, 27)
    d.fill(cr, d.vertical_gradient(0, s, [(0, (255, 196, 120)), (1, (214, 112, 70))]))
    d.gloss(cr, 10, 5, s - 10, s * 0.45, 14, 0.3)
    return pic


def moon(s=220):
    """A full moon with a glow and soft craters."""
    pic = Picture(s, s)
    cr = pic.cr
    cx = cy = 110
    r = 100
    d.circle_path(cr, cx, cy, r)
    d.fill(cr, d.radial_gradient(cx - 20, cy - 24, r * 1.2, [(0, (255, 250, 220)), (0.7, (255, 236, 178)),
                                                               (1, (232, 206, 150))]))
    for x, y, cr_r in ((80, 90, 18), (135, 70, 12), (125, 140, 22), (66, 146, 9)):
        d.circle_path(cr, x, y, cr_r)
        d.fill(cr, d.radial_gradient(x + cr_r * 0.3, y + cr_r * 0.3, cr_r, [(0, (226, 200, 140) + (0.5,)),
                                                                              (1, (236, 212, 150) + (0.9,))]))
        cr.arc(x, y, cr_r, math.pi * 0.1, math.pi * 0.9)
        d.stroke(cr, WHITE, 1.5, 0.35)
    return pic


# ---- the lobby's shared icon atlas: 4 x 2 cells of 128


def star_icon(s):
    pic = Picture(s, s)
    cr = pic.cr
    d.star_path(cr, s / 2, s * 0.53, s * 0.4, s * 0.18, rounding=0.35)
    d.fill(cr, d.radial_gradient(s * 0.45, s * 0.42, s * 0.45, [(0, (255, 246, 200)), (0.6, d.GOLD_LIGHT), (1, d.GOLD)]),
           preserve=True)
    d.stroke(cr, d.GOLD_DARK, 3)
    d.ellipse_path(cr, s * 0.42, s * 0.4, s * 0.06, s * 0.035, -0.6)
    d.fill(cr, WHITE, 0.8)
    return pic


def start_icon(s):
    """Play: a rose disc with a white triangle."""
    pic = Picture(s, s)
    cr = pic.cr
    d.round_badge(pic, s / 2, s / 2, s * 0.42, ROSE_LIGHT, ROSE, rim=WHITE, rim_width=5)
    d.gloss(cr, s * 0.28, s * 0.14, s * 0.72, s * 0.42, s * 0.14, 0.3)
    d.polygon_path(cr, [(s * 0.42, s * 0.32), (s * 0.7, s * 0.5), (s * 0.42, s * 0.68)])
    d.fill(cr, WHITE, preserve=True)
    d.stroke(cr, WHITE, 6)
    return pic


def lock_icon(s):
    pic = Picture(s, s)
    d.round_badge(pic, s / 2, s / 2, s * 0.42, (240, 236, 240), (200, 194, 202), rim=WHITE, rim_width=4)
    d.padlock(pic, s / 2, s * 0.48, s * 0.62, (236, 226, 236), (176, 166, 178), shackle=(150, 142, 150))
    return pic


def atlas_icons():
    s = 128
    return [
        ("strength", lobby.bolt_heart_icon(s)[1]),
        ("iq", lobby.bulb_icon(s)[1]),
        ("sign", lobby.round_button("", s, lobby.calendar)[1]),
        ("album", lobby.round_button("", s, lobby.album)[1]),
        ("gift", lobby.round_button("", s, economy.gift_box)[1]),
        ("setting", lobby.round_button("", s, lobby.gear)[1]),
        ("start", start_icon(s)),
        ("lock", lock_icon(s)),
    ]


def icon_atlas():
    size = 128
    pic = Picture(size * 4, size * 2)
    frames = []
    for i, (name, icon) in enumerate(atlas_icons()):
        x, y = (i % 4) * size, (i // 4) * size
        pic.cr.set_source_surface(icon.surface, x, y)
        pic.cr.paint()
        frames.append({"name": "icon_" + name, "x": x, "y": y, "w": size, "h": size})
    return pic, frames


def write_loading_side_file(path, name, border, size):
    # Nine-slice borders of the loading pictures (left, bottom, right, top).
    with open(path, "w") as f:
        json.dump({"frames": [{"name": name, "x": 0, "y": 0, "w": size[0], "h": size[1], "border": border}]}, f)
        f.write("\n")


def main():
    assets = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(d.REPO, "assets"))
    loading = os.path.join(assets, "Resources", "LoadingUI")
    track().save_png(os.path.join(loading, "Track.png"))
    # Wider and taller than the 660 x 34 fill at its picture scale, so it
    # draws as a single (clipped) tile.
    fill_bar().save_png(os.path.join(loading, "Fill.png"))
    moon().save_png(os.path.join(assets, "AutoBundles", "Pictures", "Loading", "moon.png"))
    retry_button().save_png(os.path.join(loading, "RetryButton.png"))
    pic, frames = icon_atlas()
    d.write_sprite(os.path.join(assets, "AutoBundles", "Pictures", "Atlas", "Lobby", "index_sz_icon.png"), pic,
                   frames=frames)
    for name, border, size in (("Track", [15, 14, 15, 14], (40, 30)), ("RetryButton", [30, 30, 30, 30], (72, 72))):
        write_loading_side_file(os.path.join(loading, name + ".png.atlas"), name, border, size)
    print("wrote the loading pictures and the lobby icon atlas under %s" % assets)


if __name__ == "__main__":
    main()
