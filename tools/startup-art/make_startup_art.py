#!/usr/bin/env python3
"""Draws the loading screen's pictures (track, fill, retry button) and the
lobby icon atlas as PNG files. Run from the repository root; standard library only."""
import json
import math
import struct
import zlib


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(max(0, min(255, int(round(c)))) for c in pixel(x, y)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def rounded_alpha(x, y, w, h, r):
    """Coverage of a rounded rectangle (w x h, corner radius r) at pixel centre."""
    cx = min(max(x + 0.5, r), w - r)
    cy = min(max(y + 0.5, r), h - r)
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    return max(0.0, min(1.0, r - d + 0.5))


def lerp(a, b, t):
    return [a[i] + (b[i] - a[i]) * t for i in range(len(a))]


def track(x, y):
    w, h = 40, 30
    a = rounded_alpha(x, y, w, h, 14)
    inner = rounded_alpha(x - 2, y - 2, w - 4, h - 4, 12) if 2 <= x < w - 2 and 2 <= y < h - 2 else 0
    edge = [250, 236, 205]
    body = [38, 60, 98]
    c = lerp(edge, body, inner)
    return c + [255 * a * (0.9 if inner else 1.0)]


def fill(x, y):
    h = 41
    t = y / (h - 1)
    top = [255, 226, 150]
    bottom = [244, 160, 90]
    c = lerp(top, bottom, t)
    stripe = 18 if ((x + y) // 6) % 2 == 0 else 0
    return [c[0], c[1] + stripe * 0.3, c[2] + stripe, 255]


def button(x, y):
    w, h = 72, 72
    a = rounded_alpha(x, y, w, h, 30)
    t = y / (h - 1)
    c = lerp([255, 196, 120], [214, 112, 70], t)
    rim = rounded_alpha(x - 3, y - 3, w - 6, h - 6, 27) if 3 <= x < w - 3 and 3 <= y < h - 3 else 0
    c = lerp([255, 240, 214], c, rim)
    return c + [255 * a]


def moon(x, y):
    r = 100
    d = math.hypot(x + 0.5 - 110, y + 0.5 - 110)
    a = max(0.0, min(1.0, r - d + 0.5))
    # Soft craters.
    shade = 0
    for cx, cy, cr in ((80, 90, 18), (135, 70, 12), (125, 140, 22)):
        if math.hypot(x - cx, y - cy) < cr:
            shade = 22
    glow = 1 - d / r * 0.15
    return [255 * glow - shade, 236 * glow - shade, 178 * glow - shade, 255 * a]


ICONS = ["strength", "iq", "sign", "album", "gift", "setting", "start", "lock"]
ICON_COLOURS = [[236, 92, 110], [90, 160, 236], [246, 192, 70], [150, 110, 220],
                [240, 120, 160], [120, 140, 160], [110, 200, 120], [150, 150, 150]]


def atlas(x, y):
    size = 128
    col, row = x // size, y // size
    index = row * 4 + col
    lx, ly = x % size, y % size
    colour = ICON_COLOURS[index]
    disc = max(0.0, min(1.0, 54 - math.hypot(lx + 0.5 - 64, ly + 0.5 - 64) + 0.5))
    glyph = 0.0
    k = index % 4
    if k == 0:  # heart-ish: two lobes and a point
        glyph = 1.0 if (math.hypot(lx - 50, ly - 54) < 16 or math.hypot(lx - 78, ly - 54) < 16
                        or (ly > 54 and abs(lx - 64) < (94 - ly) * 0.9)) else 0.0
    elif k == 1:  # ring
        d = math.hypot(lx - 64, ly - 64)
        glyph = 1.0 if 18 < d < 30 else 0.0
    elif k == 2:  # star-ish diamond
        glyph = 1.0 if abs(lx - 64) + abs(ly - 64) < 30 else 0.0
    else:  # bar
        glyph = 1.0 if abs(lx - 64) < 30 and abs(ly - 64) < 10 else 0.0
    c = lerp(colour, [255, 250, 240], glyph * 0.9)
    return c + [255 * disc]


def main():
    write_png("assets/Resources/LoadingUI/Track.png", 40, 30, track)
    # Wider and taller than the 660 x 34 fill at its picture scale, so it
    # draws as a single (clipped) tile.
    write_png("assets/Resources/LoadingUI/Fill.png", 800, 41, fill)
    write_png("assets/AutoBundles/Pictures/Loading/moon.png", 220, 220, moon)
    write_png("assets/Resources/LoadingUI/RetryButton.png", 72, 72, button)
    write_png("assets/AutoBundles/Pictures/Atlas/Lobby/index_sz_icon.png", 512, 256, atlas)
    frames = []
    for i, name in enumerate(ICONS):
        frames.append({"name": "icon_" + name, "x": (i % 4) * 128, "y": (i // 4) * 128, "w": 128, "h": 128})
    with open("assets/AutoBundles/Pictures/Atlas/Lobby/index_sz_icon.png.atlas", "w") as f:
        json.dump({"pixelsPerUnit": 100, "frames": frames}, f, indent=1)
        f.write("\n")
    # Nine-slice borders of the loading pictures (left, bottom, right, top).
    for name, border, size in (("Track", [15, 14, 15, 14], (40, 30)), ("RetryButton", [30, 30, 30, 30], (72, 72))):
        with open("assets/Resources/LoadingUI/%s.png.atlas" % name, "w") as f:
            json.dump({"frames": [{"name": name, "x": 0, "y": 0, "w": size[0], "h": size[1], "border": border}]}, f)
            f.write("\n")


if __name__ == "__main__":
    main()
