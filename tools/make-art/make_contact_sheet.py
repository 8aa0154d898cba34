#!/usr/bin/env python3
"""Contact sheets of the chapter pictures, four to a row.

  make_contact_sheet.py --levels [OUT.png]     every level of the shipped catalogue in order, its
                                               lobby picture under its lobby title, the other
                                               pictures its records show as insets
                                               (default OUT: docs/levels-contact-sheet.png)
  make_contact_sheet.py --levels --check FILE  FILE must show what a fresh sheet shows: every
                                               tile within a mean channel difference of 3 of 255
  make_contact_sheet.py --scenes OUT.png [--only NAME ...]
                                               every picture make_scenes.py knows, with its file
"""
import argparse
import json
import math
import os
import sys
import tempfile

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "make-ui-art"))
from catalogue import SCENES  # noqa: E402
import ui_drawing as ui  # noqa: E402

BUNDLES = ui.BUNDLES
CELL, GAP, LABEL, COLUMNS, INSET = 320, 24, 54, 4, 96
DEFAULT_SHEET = os.path.join(ui.REPO, "docs", "levels-contact-sheet.png")


class Tile:
    def __init__(self, label, picture, insets=()):
        self.label, self.picture, self.insets = label, picture, list(insets)


def bundle_path(address):
    prefix = "Assets/AutoBundles/"
    if not address.startswith(prefix):
        raise SystemExit("make_contact_sheet: %r is not an asset address" % address)
    return os.path.join(BUNDLES, address[len(prefix):])


def load_record(address):
    with open(bundle_path(address), encoding="utf-8") as f:
        return json.load(f)


def level_tiles():
    total = load_record("Assets/AutoBundles/Config/GamePlayData/TotalGameData.asset")["oneGameDataArray"]
    lobby = load_record("Assets/AutoBundles/Config/LobbyData/LobbyData.asset")["dataArray"]
    if len(lobby) != len(total):
        raise SystemExit("make_contact_sheet: %d levels but %d lobby entries" % (len(total), len(lobby)))
    tiles = []
    for level, entry in zip(total, lobby):
        shown = []
        for record in load_record(level["inGameData"])["baseGamePlayDataArray"]:
            image = record.get("chapterImage")
            if image and image not in shown:
                shown.append(image)
        main = entry["chapterTexture"]
        tiles.append(Tile(entry["titleStr"], bundle_path(main),
                          [bundle_path(p) for p in shown if p != main]))
    return tiles


def scene_tiles(only):
    chosen = [e for e in SCENES if only is None or e.name in only]
    return [Tile("%s/%s.png" % (e.level, e.name), os.path.join(BUNDLES, e.picture)) for e in chosen]


def cell_origin(index):
    row, column = divmod(index, COLUMNS)
    return GAP + column * (CELL + GAP), GAP + row * (CELL + LABEL + GAP)


def paint_picture(cr, path, x, y, size):
    picture = cairo.ImageSurface.create_from_png(path)
    cr.save()
    cr.translate(x, y)
    cr.scale(size / picture.get_width(), size / picture.get_height())
    cr.set_source_surface(picture, 0, 0)
    cr.get_source().set_filter(cairo.FILTER_BEST)
    cr.paint()
    cr.restore()


def draw(tiles, out):
    rows = math.ceil(len(tiles) / COLUMNS)
    columns = min(COLUMNS, len(tiles))
    sheet = ui.Picture(GAP + columns * (CELL + GAP), GAP + rows * (CELL + LABEL + GAP), opaque=True)
    sheet.cr.rectangle(0, 0, sheet.w, sheet.h)
    ui.fill(sheet.cr, ui.BLUSH)
    for index, tile in enumerate(tiles):
        x, y = cell_origin(index)
        paint_picture(sheet.cr, tile.picture, x, y, CELL)
        for k, inset in enumerate(tile.insets):
            ix, iy = x + CELL - (k + 1) * (INSET + 8), y + CELL - INSET - 8
            sheet.cr.rectangle(ix - 3, iy - 3, INSET + 6, INSET + 6)
            ui.fill(sheet.cr, ui.WHITE)
            paint_picture(sheet.cr, inset, ix, iy, INSET)
        ui.text_centred(sheet, tile.label, x + CELL / 2, y + CELL + LABEL / 2, 24, ui.PLUM)
    sheet.save_png(out)


def mean_difference(a, b, x, y, w, h):
    """Mean channel difference over every fourth pixel of every fourth row."""
    a.flush()
    b.flush()
    da, db, stride = a.get_data(), b.get_data(), a.get_stride()
    total = count = 0
    for row in range(y, y + h, 4):
        for col in range(x, x + w, 4):
            i = row * stride + col * 4
            total += abs(da[i] - db[i]) + abs(da[i + 1] - db[i + 1]) + abs(da[i + 2] - db[i + 2])
            count += 3
    return total / count


def check(committed, tiles):
    with tempfile.TemporaryDirectory() as work:
        fresh_path = os.path.join(work, "sheet.png")
        draw(tiles, fresh_path)
        fresh = cairo.ImageSurface.create_from_png(fresh_path)
    if not os.path.exists(committed):
        return ["%s is missing (make_contact_sheet.py --levels)" % committed]
    old = cairo.ImageSurface.create_from_png(committed)
    if (old.get_width(), old.get_height()) != (fresh.get_width(), fresh.get_height()):
        return ["%s is %dx%d, a sheet of the %d shipped levels is %dx%d (make_contact_sheet.py --levels)"
                % (committed, old.get_width(), old.get_height(), len(tiles), fresh.get_width(), fresh.get_height())]
    problems = []
    for index, tile in enumerate(tiles):
        x, y = cell_origin(index)
        diff = mean_difference(old, fresh, x, y, CELL, CELL + LABEL)
        if diff > 3.0:
            problems.append("tile %d (%s, %s) differs by %.1f (make_contact_sheet.py --levels)"
                            % (index + 1, tile.label, os.path.relpath(tile.picture, BUNDLES), diff))
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--levels", action="store_true")
    mode.add_argument("--scenes", action="store_true")
    parser.add_argument("out", nargs="?")
    parser.add_argument("--check")
    parser.add_argument("--only", nargs="*", default=None)
    args = parser.parse_args(argv)
    if args.scenes:
        tiles = scene_tiles(args.only)
        if not tiles or not args.out:
            parser.error("--scenes needs OUT.png and at least one scene")
        draw(tiles, args.out)
        print("make_contact_sheet: wrote %s (%d pictures)" % (args.out, len(tiles)))
        return 0
    tiles = level_tiles()
    if args.check:
        problems = check(args.check, tiles)
        for problem in problems:
            print("make_contact_sheet: " + problem)
        if not problems:
            print("make_contact_sheet: %s shows the %d shipped levels" % (args.check, len(tiles)))
        return 1 if problems else 0
    out = args.out or DEFAULT_SHEET
    draw(tiles, out)
    print("make_contact_sheet: wrote %s (%d levels)" % (out, len(tiles)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
