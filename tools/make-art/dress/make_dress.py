#!/usr/bin/env python3
"""Draws the dress-up content with pycairo: for each dress level the
chapter picture (a room with 沐川 standing in it), the atlas of clothing
items and category icons, the slot layout (one slot per category, where
its items fit her body) and the speech-spot layout; and writes the dress
record's fields of Level_02's in-game data. Deterministic; rerun after a
change here.

    /usr/bin/python3 tools/make-art/dress/make_dress.py [assets-folder]

Coordinates: pictures are 1064 x 1064; the level screen shows the chapter
picture as SHOWN canvas units centred on the canvas (one unit a pixel), so a
picture pixel (x, y) (y down) lies at canvas ((x - 532) * SHOWN.x / 1064,
(532 - y) * SHOWN.y / 1064) from the centre, and a slot's scale is that
stretch, so an item at its native size covers what it covers in the picture.
"""
import json
import math
import os
import sys

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from draw import ellipse, rgb, rounded, shade, shape  # noqa: E402
from figure import figure  # noqa: E402
from items import BOXES, LEVELS  # noqa: E402
from rooms import ROOMS, H, W  # noqa: E402

ASSETS = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "..", "assets"))
ADDR = "Assets/AutoBundles/"
SHOWN = (1064.0, 1064.0)
SCALE = (SHOWN[0] / W, SHOWN[1] / H)
ICON = 128
PAD = 4

# Speech spots: (x, y, size) in picture pixels, and what she says there.
SPEECH = {
    "Level_02": [((532, 262, 150), "这样穿好看吗？", "muchuan_dress_01"),
                 ((860, 206, 130), "镜子里的我……好像不一样了呢。", "muchuan_dress_02"),
                 ((186, 640, 170), "希望顾言会喜欢今天的搭配，好紧张呀……", "muchuan_dress_03")],
    "Level_07": [((532, 252, 150), "海风吹过来，好舒服。", "muchuan_dress_01"),
                 ((850, 400, 150), "今天的海，颜色特别温柔。", "muchuan_dress_02"),
                 ((880, 600, 130), "这身打扮，适合去海边散步吧？", "muchuan_dress_03")],
}


def path_of(address):
    return os.path.join(ASSETS, address[len("Assets/"):])


def write_png(surface, address):
    out = path_of(address)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    surface.write_to_png(out)


def write_json(doc, address):
    out = path_of(address)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=2)
        f.write("\n")


def to_canvas(x, y):
    return [round((x - W / 2) * SCALE[0], 3), round((H / 2 - y) * SCALE[1], 3)]


def chapter_picture(level):
    name, paint = ROOMS[level]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, H)
    ctx = cairo.Context(surface)
    paint(ctx)
    figure(ctx, hair="long" if level == "Level_07" else "short", hair_colour=rgb("#6A4436"))
    write_png(surface, "%sPictures/Chapter/%s/%s.png" % (ADDR, level, name))
    return name


def item_surface(category, draw):
    x, y, w, h = BOXES[category]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    ctx.translate(-x, -y)
    draw(ctx)
    return surface


def icon_surface(category, sample):
    """A round cream badge with the category's first item fitted into it."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, ICON, ICON)
    ctx = cairo.Context(surface)
    shape(ctx, ellipse(ICON / 2, ICON / 2, ICON / 2 - 6, ICON / 2 - 6), (rgb("#FFFFFF"), rgb("#FFE8EE")),
          rgb("#F07896"), 5)
    w, h = sample.get_width(), sample.get_height()
    k = (ICON - 34) / max(w, h)
    ctx.translate(ICON / 2 - w * k / 2, ICON / 2 - h * k / 2)
    ctx.scale(k, k)
    ctx.set_source_surface(sample, 0, 0)
    ctx.paint()
    return surface


def pack(frames):
    """Shelf packing, tallest first; returns the atlas size and positions."""
    order = sorted(frames, key=lambda f: (-f[1].get_height(), f[0]))
    width = 1024
    x = y = shelf = 0
    places = {}
    for name, surface in order:
        w, h = surface.get_width(), surface.get_height()
        if x + w + PAD > width:
            x, y, shelf = 0, y + shelf + PAD, 0
        places[name] = (x, y)
        x += w + PAD
        shelf = max(shelf, h)
    height = y + shelf
    return width, 1 << (height - 1).bit_length(), places


def atlas(level, categories):
    number = level[-2:]
    frames = []
    for category, _, draws in categories:
        items = [item_surface(category, d) for d in draws]
        frames.append(("type_" + category, icon_surface(category, items[0])))
        for n, s in enumerate(items, 1):
            frames.append(("%s_%d" % (category, n), s))
    width, height, places = pack(frames)
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(sheet)
    side = []
    for name, surface in sorted(frames):
        x, y = places[name]
        ctx.set_source_surface(surface, x, y)
        ctx.paint()
        side.append({"name": name, "x": x, "y": y, "w": surface.get_width(), "h": surface.get_height()})
    address = "%sPictures/Atlas/Dress/%s/dress_%s.png" % (ADDR, level, number)
    write_png(sheet, address)
    write_json({"frames": side, "pixelsPerUnit": 100}, address + ".atlas")
    return address


def centred(size, pos=(0, 0)):
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "anchoredPosition": list(pos),
            "sizeDelta": list(size)}


def slot_layout(level, categories):
    number = level[-2:]
    slots = []
    for category, _, _ in categories:
        x, y, w, h = BOXES[category]
        rt = centred([w, h], to_canvas(x + w / 2, y + h / 2))
        rt["localScale"] = [round(SCALE[0], 6), round(SCALE[1], 6), 1]
        slots.append({"name": category.capitalize() + "Slot", "rectTransform": rt})
    # The root covers the picture as shown, so anchored positions are from its centre.
    doc = {"name": "DressPosition_" + number, "rectTransform": centred(list(SHOWN)), "children": slots}
    address = "%sPrefab/GamePlay/%s/DressPosition_%s.prefab" % (ADDR, level, number)
    write_json(doc, address)
    return address


def speech_layout(level):
    number = level[-2:]
    spots = []
    for i, ((x, y, size), _, _) in enumerate(SPEECH[level], 1):
        spots.append({"name": "Speak_%d" % i,
                      "rectTransform": centred([round(size * SCALE[0], 3), round(size * SCALE[1] * 0.62, 3)],
                                               to_canvas(x, y)),
                      "components": [{"type": "Image", "color": "#F0789066"},
                                     {"type": "Button", "transition": "None"}]})
    doc = {"name": "SoundPosition_" + number, "components": [{"type": "QuestionItem"}],
           "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [0, 0]},
           "children": spots}
    address = "%sPrefab/GamePlay/%s/SoundPosition_%s.prefab" % (ADDR, level, number)
    write_json(doc, address)
    return address


def dress_fields(level, categories, atlas_address, slots, speech):
    dress = []
    for category, tips, draws in categories:
        dress.append({"tipsText": tips,
                      "typeSprite": {"address": atlas_address, "subAsset": "type_" + category},
                      "itemDataArray": [{"itemSprite": {"address": atlas_address, "subAsset": "%s_%d" % (category, n)}}
                                        for n in range(1, len(draws) + 1)]})
    sounds = [{"speakStr": text, "speakClip": "%sAudio/Voice/%s/%s.ogg" % (ADDR, level, clip)}
              for _, text, clip in SPEECH[level]]
    return {"dressDataArray": dress, "positionAsset": slots, "soundDataArray": sounds, "soundPositionAsset": speech}


def update_level_02(fields):
    """Writes the dress record's fields of Level_02 (the rest stays as it is)."""
    address = ADDR + "Config/GamePlayData/Level_02/InGameData.asset"
    with open(path_of(address), encoding="utf-8") as f:
        doc = json.load(f)
    records = [r for r in doc["baseGamePlayDataArray"] if r.get("kind") == "DressGamePlayData"]
    if len(records) != 1:
        raise SystemExit("make_dress: Level_02 has %d dress records, expected 1" % len(records))
    records[0].update(fields)
    write_json(doc, address)


def main():
    for level, categories in LEVELS.items():
        name = chapter_picture(level)
        atlas_address = atlas(level, categories)
        slots = slot_layout(level, categories)
        speech = speech_layout(level)
        fields = dress_fields(level, categories, atlas_address, slots, speech)
        if level == "Level_02":
            update_level_02(fields)
        print("%s: %s.png, %s, %d categories" % (level, name, os.path.basename(atlas_address), len(categories)))


if __name__ == "__main__":
    main()
