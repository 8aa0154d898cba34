#!/usr/bin/env python3
"""Checks the playthrough's screenshot of each panel kind for what it shows.

    check_shots.py MANIFEST.json

The manifest lists, per kind, the screenshot and the chapter picture of the
record it was taken in. Every shot must show that picture on the in-game
screen (a centred square, found by a small search around the centre); the
puzzle shot must show the picture's tiles shuffled on the same square: eight
cells or more hold one of the nine tiles, and not all of them in their own
place.
"""
import json
import os
import sys

import cairo
import numpy as np

DOWN = 4           # compared at a quarter of the size
SEARCH = 12        # pixels (down-scaled) searched around the centred position
CANVAS_WIDTH = 1080
PICTURE_UNITS = 1064
SHOWN = 14.0       # median channel difference of a picture that is shown
TILE_SHOWN = 18.0


def load(path):
    surface = cairo.ImageSurface.create_from_png(path)
    h, w, stride = surface.get_height(), surface.get_width(), surface.get_stride()
    data = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride)[:, : w * 4]
    return data.reshape(h, w, 4)[:, :, :3].astype(np.float32)


def shrink(image, factor):
    h, w = (image.shape[0] // factor) * factor, (image.shape[1] // factor) * factor
    return image[:h, :w].reshape(h // factor, factor, w // factor, factor, 3).mean(axis=(1, 3))


def resized(image, size):
    """Nearest-sample resize of a (h, w, 3) array to size x size."""
    ys = (np.arange(size) * image.shape[0] / size).astype(int)
    xs = (np.arange(size) * image.shape[1] / size).astype(int)
    return image[ys][:, xs]


def best_match(shot, picture):
    """(median difference, x, y) of the picture's best place near the centre."""
    size = picture.shape[0]
    cx, cy = (shot.shape[1] - size) // 2, (shot.shape[0] - size) // 2
    best = (1e9, 0, 0)
    for dy in range(-SEARCH * 4, SEARCH * 4 + 1, 2):
        for dx in range(-SEARCH, SEARCH + 1, 2):
            x, y = cx + dx, cy + dy
            if x < 0 or y < 0 or x + size > shot.shape[1] or y + size > shot.shape[0]:
                continue
            diff = np.median(np.abs(shot[y:y + size, x:x + size] - picture))
            if diff < best[0]:
                best = (diff, x, y)
    return best


def check_shot(entry, place):
    """Problems of one shot; `place` keeps where the picture was found, for the
    puzzle board (on the same square of the same screen)."""
    if not os.path.exists(entry["shot"]):
        return ["%s is missing (bash scripts/make-docs-pictures.sh)" % entry["shot"]]
    shot = shrink(load(entry["shot"]), DOWN)
    size = round(PICTURE_UNITS * shot.shape[1] / CANVAS_WIDTH)
    picture = resized(shrink(load(entry["picture"]), 2), size)
    problems = []
    if entry["kind"] != "puzzle":
        diff, x, y = best_match(shot, picture)
        if diff > SHOWN:
            problems.append("%s: %s is not on the screen (median difference %.1f)"
                            % (entry["shot"], entry["picture"], diff))
        else:
            place.append((x, y))
        return problems
    if not place:
        return ["%s: no other shot found the in-game picture's place" % entry["shot"]]
    x, y = place[0]
    # The board: the picture's square cut into a 3 x 3 grid.
    tile = size // 3
    pieces = [picture[r * tile:(r + 1) * tile, c * tile:(c + 1) * tile] for r in range(3) for c in range(3)]
    in_place = matched = 0
    for cell in range(9):
        r, c = divmod(cell, 3)
        shown = shot[y + r * tile:y + (r + 1) * tile, x + c * tile:x + (c + 1) * tile]
        scores = [np.median(np.abs(shown - p)) for p in pieces]
        k = int(np.argmin(scores))
        if scores[k] <= TILE_SHOWN:
            matched += 1
            in_place += k == cell
    # A sliding board has one empty cell.
    if matched < 8:
        problems.append("%s: only %d of the board's cells show tiles of %s" % (entry["shot"], matched, entry["picture"]))
    elif in_place == matched:
        problems.append("%s: the board is not shuffled" % entry["shot"])
    return problems


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        manifest = json.load(f)
    problems, place = [], []
    for entry in sorted(manifest, key=lambda e: e["kind"] == "puzzle"):
        problems += check_shot(entry, place)
    for p in problems:
        print("check_shots: " + p)
    if not problems:
        print("check_shots: %s each show their level's picture" % ", ".join(e["kind"] for e in manifest))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
