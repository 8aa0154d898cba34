#!/usr/bin/env python3
"""A contact sheet of the chapter pictures make_scenes.py knows, read from
the assets folder, four to a row, each with its file name below.
Usage: make_contact_sheet.py OUT.png [--assets DIR] [--only NAME ...]"""
import argparse
import math
import os
import sys

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from catalogue import SCENES  # noqa: E402

CELL, GAP, LABEL, COLUMNS = 320, 24, 36, 4


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--assets", default=os.path.join(HERE, "..", "..", "assets"))
    parser.add_argument("--only", nargs="*", default=None)
    args = parser.parse_args(argv)
    entries = [e for e in SCENES if args.only is None or e.name in args.only]
    if not entries:
        print("make_contact_sheet: no scenes chosen", file=sys.stderr)
        return 2
    rows = math.ceil(len(entries) / COLUMNS)
    cols = min(COLUMNS, len(entries))
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, GAP + cols * (CELL + GAP), GAP + rows * (CELL + LABEL + GAP))
    c = cairo.Context(sheet)
    c.set_source_rgb(1.0, 0.973, 0.965)
    c.paint()
    c.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    c.set_font_size(18)
    for i, e in enumerate(entries):
        x = GAP + (i % COLUMNS) * (CELL + GAP)
        y = GAP + (i // COLUMNS) * (CELL + LABEL + GAP)
        picture = cairo.ImageSurface.create_from_png(os.path.join(args.assets, "AutoBundles", e.picture))
        c.save()
        c.translate(x, y)
        c.scale(CELL / picture.get_width(), CELL / picture.get_height())
        c.set_source_surface(picture, 0, 0)
        c.get_source().set_filter(cairo.FILTER_GOOD)
        c.paint()
        c.restore()
        c.set_source_rgb(0.47, 0.28, 0.41)
        c.move_to(x, y + CELL + 24)
        c.show_text("%s/%s.png" % (e.level, e.name))
    sheet.write_to_png(args.out)
    print("make_contact_sheet: wrote %s (%d pictures)" % (args.out, len(entries)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
