#!/usr/bin/env python3
"""Checks of the UI art tools' drawing kit and of the pictures drawn with it:
shadows, hearts and text land where they are asked to, side files keep their
form, and every lobby title picture shows its emblem and a set title.
Exits 77 (skipped) without pycairo or fontTools."""
import json
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.normpath(os.path.join(HERE, "..", "..", "..", "tools", "make-ui-art"))
sys.path.insert(0, TOOLS)

try:
    import cairo  # noqa: F401
    import fontTools  # noqa: F401
except ImportError:
    print("pycairo or fontTools missing; skipped")
    sys.exit(77)

import make_title_art  # noqa: E402
import ui_drawing as d  # noqa: E402


def alpha_at(pic, x, y):
    return pic.pixel(x, y)[3]


def ink_box(pic, min_alpha=128, colour=None, tolerance=40):
    """Bounding box (x0, y0, x1, y1) of the pixels at least `min_alpha` opaque (and near `colour`)."""
    xs, ys = [], []
    for y in range(pic.h):
        for x in range(pic.w):
            r, g, b, a = pic.pixel(x, y)
            if a < min_alpha:
                continue
            if colour is not None and max(abs(r - colour[0]), abs(g - colour[1]), abs(b - colour[2])) > tolerance:
                continue
            xs.append(x)
            ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


class SoftShadow(unittest.TestCase):
    def test_inside_far_and_edge(self):
        # A shadow is as dark as asked deep inside its shape, fades across the edge
        # and is empty well outside it, for small and large blurs.
        for blur in (2.0, 6.0, 12.0):
            with self.subTest(blur=blur):
                pic = d.Picture(120, 120)
                d.soft_shadow(pic, lambda c: c.rectangle(30, 30, 60, 60), colour=(0, 0, 0), alpha=0.5, blur=blur,
                              dy=0)
                self.assertAlmostEqual(alpha_at(pic, 60, 60), 128, delta=2)
                edge = alpha_at(pic, 30, 60)
                self.assertGreater(edge, 30)
                self.assertLess(edge, 100)
                self.assertEqual(alpha_at(pic, 5, 60), 0)

    def test_offset_moves_the_shadow(self):
        pic = d.Picture(100, 100)
        d.soft_shadow(pic, lambda c: c.rectangle(20, 20, 40, 40), colour=(0, 0, 0), alpha=1.0, blur=2, dx=10, dy=20)
        x0, y0, x1, y1 = ink_box(pic)
        self.assertAlmostEqual((x0 + x1) / 2, 50, delta=1.5)
        self.assertAlmostEqual((y0 + y1) / 2, 60, delta=1.5)


class Shapes(unittest.TestCase):
    def test_heart_fills_its_box_point_down(self):
        pic = d.Picture(100, 100)
        d.heart_path(pic.cr, 50, 50, 60)
        d.fill(pic.cr, d.ROSE)
        x0, y0, x1, y1 = ink_box(pic)
        self.assertAlmostEqual(x1 - x0, 60, delta=3)
        self.assertAlmostEqual((x0 + x1) / 2, 50, delta=1.5)
        # Two lobes with a notch between them; the point at the bottom.
        self.assertEqual(alpha_at(pic, 50, y0 + 2), 0)
        self.assertGreater(alpha_at(pic, 35, y0 + 6), 200)
        self.assertGreater(alpha_at(pic, 50, y1 - 3), 100)
        self.assertEqual(alpha_at(pic, 30, y1 - 3), 0)

    def test_panel_layers(self):
        # Edge ring outside, body gradient lighter at the top than at the bottom.
        pic = d.Picture(100, 80)
        d.panel(pic, 0, 0, 100, 80, 20, d.WHITE, d.ROSE, edge=d.ROSE_DARK, edge_width=5)
        self.assertEqual(pic.pixel(50, 2)[:3], d.ROSE_DARK)
        top, bottom = pic.pixel(50, 8), pic.pixel(50, 72)
        self.assertGreater(top[1], bottom[1] + 60)
        self.assertEqual(alpha_at(pic, 1, 1), 0)


class Text(unittest.TestCase):
    def test_centred_text_is_centred(self):
        for string, size in (("第十二章", 22), ("花海告白", 46), ("初雪", 40)):
            with self.subTest(string=string):
                pic = d.Picture(300, 100)
                d.text_centred(pic, string, 150, 50, size, d.PLUM)
                x0, y0, x1, y1 = ink_box(pic, 100)
                self.assertAlmostEqual((x0 + x1) / 2, 150, delta=size * 0.12)
                self.assertAlmostEqual((y0 + y1) / 2, 50, delta=size * 0.12)
                self.assertGreater(x1 - x0, size * (len(string) - 0.6))

    def test_outline_surrounds_the_fill(self):
        pic = d.Picture(200, 80)
        d.text_centred(pic, "雨", 100, 40, 50, d.WHITE, outline=d.ROSE_DARK, outline_width=3)
        fill_box = ink_box(pic, 200, d.WHITE, 10)
        outline_box = ink_box(pic, 200)
        self.assertLess(outline_box[0], fill_box[0])
        self.assertGreater(outline_box[2], fill_box[2])

    def test_a_character_outside_the_font_is_refused(self):
        with self.assertRaisesRegex(ValueError, "U\\+1F600"):
            d.text(d.Picture(50, 50), "\U0001F600", 0, 40, 30, d.PLUM)


class SideFiles(unittest.TestCase):
    def test_sprite_side_file_form(self):
        with tempfile.TemporaryDirectory() as out:
            name, pic, border = d.frame("btn", 96, 72, 34, d.ROSE_LIGHT, d.ROSE, d.WHITE, 3, shadow=3, border=38)
            d.write(out, name, pic, border)
            with open(os.path.join(out, "btn.png.atlas"), encoding="utf-8") as f:
                text = f.read()
            self.assertEqual(json.loads(text), {"pixelsPerUnit": 100, "frames": [
                {"name": "btn", "x": 0, "y": 0, "w": 96, "h": 72, "border": [35, 35, 35, 35]}]})
            self.assertTrue(text.startswith('{\n "pixelsPerUnit": 100,\n "frames": [\n  {\n   "name": "btn"'))
            back = cairo.ImageSurface.create_from_png(os.path.join(out, "btn.png"))
            self.assertEqual((back.get_width(), back.get_height()), (96, 72))

    def test_frame_border_keeps_a_centre(self):
        for w, h, r, border, expected in ((128, 128, 36, 48, 48), (64, 64, 28, 30, 30), (40, 30, 14, None, 14)):
            with self.subTest(size=(w, h)):
                self.assertEqual(d.frame("f", w, h, r, d.WHITE, d.WHITE, None, 0, border=border)[2], [expected] * 4)


class TitlePictures(unittest.TestCase):
    def test_every_chapter_has_its_picture(self):
        self.assertEqual([t[0] for t in make_title_art.TITLES], ["title_%02d.png" % (i + 1) for i in range(12)])
        self.assertEqual(len({t[2] for t in make_title_art.TITLES}), 12, "one emblem per chapter")
        self.assertEqual(make_title_art.chapter_label(9), "第十章")
        self.assertEqual(make_title_art.chapter_label(11), "第十二章")

    def test_pictures_show_emblem_and_title(self):
        for index, (file, name, emblem) in enumerate(make_title_art.TITLES):
            with self.subTest(file=file):
                pic = make_title_art.paint_title(index, name, emblem)
                self.assertEqual((pic.w, pic.h), (make_title_art.W, make_title_art.H))
                # White letters in the title area, wide enough for every character.
                box = ink_box_region(pic, make_title_art.TEXT_LEFT, 50, make_title_art.TEXT_RIGHT, 100)
                self.assertIsNotNone(box)
                self.assertGreater(box[2] - box[0], 30 * len(name))
                # The emblem draws inside the medallion: it is not one flat colour.
                colours = {pic.pixel(x, y)[:3] for x in range(make_title_art.EMBLEM_X - 25, make_title_art.EMBLEM_X + 25, 5)
                           for y in range(make_title_art.EMBLEM_Y - 25, make_title_art.EMBLEM_Y + 25, 5)}
                self.assertGreater(len(colours), 8)
                # Transparent corners around the rounded ribbon.
                self.assertEqual(alpha_at(pic, 1, 1), 0)
                self.assertEqual(alpha_at(pic, pic.w - 2, pic.h - 2), 0)


def ink_box_region(pic, x0, y0, x1, y1):
    xs = [x for y in range(y0, y1) for x in range(x0, x1) if min(pic.pixel(x, y)[:3]) > 245]
    return (min(xs), y0, max(xs), y1) if xs else None


if __name__ == "__main__":
    unittest.main()
