"""The scene kit of the chapter pictures: pycairo helpers for skies, light,
soft shadows, outlined shapes, clouds, foliage, buildings, water, people and
the hearts painted into a scene, plus the writers of the files the game reads
(the PNG, the nine-piece puzzle atlas, the spot layout prefabs).

Coordinates are picture pixels from the top-left. Everything is seeded, so a
scene drawn twice gives the same bytes.
"""
import json
import math
import os
import random

import cairo
import numpy as np

SIZE = 1064  # chapter pictures are square, shown at one canvas unit per pixel

# The popup kit's palette (art direction), for accents.
ROSE = "F07896"
ROSE_DARK = "D6567A"
ROSE_LIGHT = "FFC4D2"
CREAM = "FFF8F6"
PLUM = "784868"


# ---------------------------------------------------------------- colours

def rgb(colour, alpha=None):
    """'RRGGBB', ('RRGGBB', alpha) or an (r, g, b[, a]) tuple of 0-1 floats
    -> (r, g, b, a)."""
    if isinstance(colour, str):
        c = colour.lstrip("#")
        r, g, b = (int(c[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
        a = int(c[6:8], 16) / 255.0 if len(c) == 8 else 1.0
    elif isinstance(colour[0], str):
        return rgb(colour[0], colour[1] if alpha is None else alpha)
    else:
        r, g, b = colour[:3]
        a = colour[3] if len(colour) > 3 else 1.0
    return (r, g, b, a if alpha is None else alpha)


def shade(colour, factor):
    """Darker (factor < 1) or lighter towards white (factor > 1)."""
    r, g, b, a = rgb(colour)
    if factor <= 1:
        return (r * factor, g * factor, b * factor, a)
    t = min(1.0, factor - 1)
    return (r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a)


def mix(c1, c2, t):
    a, b = rgb(c1), rgb(c2)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def source(ctx, colour, alpha=None):
    ctx.set_source_rgba(*rgb(colour, alpha))


# ---------------------------------------------------------------- the scene

class Spot:
    """A heart painted into the picture: centre and width in pixels."""

    def __init__(self, x, y, size):
        self.x, self.y, self.size = float(x), float(y), float(size)

    def rect(self):
        """The tappable square around the heart (at least 96 units)."""
        side = max(96.0, round(self.size * 1.35))
        return (self.x - side / 2, self.y - side / 2, side, side)


class Scene:
    """One picture being drawn. With hearts=False the hearts are left out
    (their spots are still recorded), which the checks use to prove that
    each spot really holds a painted heart."""

    def __init__(self, width=SIZE, height=SIZE, hearts=True):
        self.width, self.height = width, height
        self.surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
        self.ctx = cairo.Context(self.surface)
        self.hearts = hearts
        self.spots = {}

    def add_spot(self, layout, x, y, size):
        self.spots.setdefault(layout, []).append(Spot(x, y, size))

    def add_spots(self, spots, layouts):
        """Records every layout's spots, in order: `spots` maps a spot's name
        to (x, y, size), `layouts` a layout to the names of its spots."""
        for layout, names in layouts.items():
            for name in names:
                self.add_spot(layout, *spots[name])

    def png_bytes(self):
        import io
        out = io.BytesIO()
        self.surface.flush()
        self.surface.write_to_png(out)
        return out.getvalue()

    def pixels(self):
        """The picture as an (h, w, 3) uint8 array (RGB)."""
        self.surface.flush()
        buf = np.ndarray((self.height, self.surface.get_stride() // 4, 4), np.uint8, self.surface.get_data())
        return buf[:, :self.width, 2::-1].copy()


# ---------------------------------------------------------------- paths and fills

def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def polygon(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def rect_path(x, y, w, h, r=0.0):
    """Path builders: callables for shape(), outline() and clips, so that one
    description serves to fill, outline or clip a shape."""
    if r <= 0:
        return lambda c: c.rectangle(x, y, w, h)
    return lambda c: rounded_rect(c, x, y, w, h, r)


def ellipse_path(cx, cy, rx, ry, angle=0.0):
    def p(c):
        c.save()
        c.translate(cx, cy)
        c.rotate(angle)
        ellipse(c, 0, 0, max(rx, 0.01), max(ry, 0.01))
        c.restore()
    return p


def poly_path(points):
    return lambda c: polygon(c, points)


def heart_shape(cx, cy, size, angle=0.0, squash=1.0):
    """A heart as a path builder, for hearts that are the object's own
    outline (a heart-shaped wreath, lily pad or biscuit)."""
    return lambda c: heart_path(c, cx, cy, size, angle, squash)


def linear(x0, y0, x1, y1, stops):
    """A linear gradient; stops are (offset, colour) or (offset, colour, alpha)."""
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for s in stops:
        g.add_color_stop_rgba(s[0], *rgb(s[1], s[2] if len(s) > 2 else None))
    return g


def radial(cx, cy, r, stops, r0=0.0):
    g = cairo.RadialGradient(cx, cy, r0, cx, cy, r)
    for s in stops:
        g.add_color_stop_rgba(s[0], *rgb(s[1], s[2] if len(s) > 2 else None))
    return g


def paint_with(ctx, paint):
    if isinstance(paint, cairo.Pattern):
        ctx.set_source(paint)
    else:
        source(ctx, paint)


def shape(ctx, path, fill, edge="auto", width=4.0, edge_alpha=1.0):
    """Fill a path (a callable drawing it on ctx) and outline it one shade
    darker, the outline style of every scene."""
    ctx.new_path()
    path(ctx)
    paint_with(ctx, fill)
    if edge is None:
        ctx.fill()
        return
    ctx.fill_preserve()
    if edge == "auto":
        base = fill if not isinstance(fill, cairo.Pattern) else "000000"
        edge = shade(base, 0.72)
    source(ctx, edge, edge_alpha)
    ctx.set_line_width(width)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def stroke_line(ctx, points, colour, width, alpha=None, cap=cairo.LINE_CAP_ROUND):
    ctx.new_path()
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    source(ctx, colour, alpha)
    ctx.set_line_width(width)
    ctx.set_line_cap(cap)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def outline(ctx, path, colour, width, alpha=None):
    """Stroke a path builder's path without filling it (a line drawn in
    snow, a carving, a cut-out)."""
    ctx.new_path()
    path(ctx)
    source(ctx, colour, alpha)
    ctx.set_line_width(width)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def curve(ctx, p0, c1, c2, p1, colour, width, alpha=None):
    ctx.new_path()
    ctx.move_to(*p0)
    ctx.curve_to(*c1, *c2, *p1)
    source(ctx, colour, alpha)
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def sky(ctx, width, height, stops, y0=0.0, y1=None):
    """The whole picture filled with a vertical gradient."""
    ctx.rectangle(0, 0, width, height)
    ctx.set_source(linear(0, y0, 0, height if y1 is None else y1, stops))
    ctx.fill()


def glow(ctx, cx, cy, r, colour, alpha=0.6):
    """A soft round light (lamp, sun, lantern), fading to nothing at r."""
    ctx.new_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(radial(cx, cy, r, [(0, colour, alpha), (0.35, colour, alpha * 0.45), (1, colour, 0)]))
    ctx.fill()


# ---------------------------------------------------------------- blur

def _box_blur(a, radius):
    """Three box blurs along both axes of a float array (about a Gaussian)."""
    r = int(max(1, radius))
    for _ in range(3):
        for axis in (0, 1):
            pad = [(0, 0)] * a.ndim
            pad[axis] = (r + 1, r)
            c = np.cumsum(np.pad(a, pad, mode="edge"), axis=axis)
            n = a.shape[axis]
            hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
            lo = np.take(c, np.arange(0, n), axis=axis)
            a = (hi - lo) / (2 * r + 1)
    return a


def soft_layer(scene, draw, radius, alpha=1.0, operator=cairo.OPERATOR_OVER):
    """Draw something on a layer of its own, blur it and lay it over the
    picture: soft shadows, glows, mist, bokeh."""
    w, h = scene.width, scene.height
    layer = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    draw(cairo.Context(layer))
    layer.flush()
    stride = layer.get_stride() // 4
    buf = np.ndarray((h, stride, 4), np.uint8, layer.get_data())
    blurred = _box_blur(buf[:, :w, :].astype(np.float32), radius / 2.0)
    buf[:, :w, :] = np.clip(np.rint(blurred), 0, 255).astype(np.uint8)
    layer.mark_dirty()
    ctx = scene.ctx
    ctx.save()
    ctx.set_operator(operator)
    ctx.set_source_surface(layer, 0, 0)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


def soft_shadow(scene, path, radius=14, dx=0, dy=10, colour="3A2430", alpha=0.28):
    """The shadow of a shape: its path filled, moved and blurred."""
    def draw(c):
        c.translate(dx, dy)
        path(c)
        source(c, colour)
        c.fill()
    soft_layer(scene, draw, radius, alpha)


# ---------------------------------------------------------------- hearts

def heart_path(ctx, cx, cy, size, angle=0.0, squash=1.0):
    """A heart `size` pixels across (0.8 x size tall, times `squash` for a
    surface seen at a slant) centred at (cx, cy)."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1.0, squash)
    ctx.rotate(angle)
    ctx.scale(size, size)
    ctx.move_to(0, 0.42)
    ctx.curve_to(-0.3, 0.2, -0.5, 0.04, -0.5, -0.13)
    ctx.curve_to(-0.5, -0.3, -0.37, -0.4, -0.25, -0.4)
    ctx.curve_to(-0.13, -0.4, -0.04, -0.33, 0, -0.22)
    ctx.curve_to(0.04, -0.33, 0.13, -0.4, 0.25, -0.4)
    ctx.curve_to(0.37, -0.4, 0.5, -0.3, 0.5, -0.13)
    ctx.curve_to(0.5, 0.04, 0.3, 0.2, 0, 0.42)
    ctx.close_path()
    ctx.restore()


def paint_heart(scene, layout, x, y, size, fill, edge=None, style="fill", angle=0.0, alpha=1.0, squash=1.0, clip=None):
    """Paint a heart into the object under it and record its spot under
    `layout`. Styles, each meant to read as part of the object:
      fill    a flat heart in `fill` with an optional outline (a print, a pendant)
      carved  cut into a surface: darker inside, a light rim below-right
      soft    blurred edges (latte art, a cloud, mist on glass)
      glow    a light shaped like a heart (a lantern's window, a star cluster)
      dots    sparks along its outline (a firework, a string of lights, stars)
    `clip` (a callable drawing a path) keeps the heart inside its object.
    Nothing is drawn when the scene leaves hearts out."""
    scene.add_spot(layout, x, y, size)
    if not scene.hearts:
        return
    ctx = scene.ctx
    ctx.save()
    if clip:
        ctx.new_path()
        clip(ctx)
        ctx.clip()
    _heart_style(scene, x, y, size, fill, edge, style, angle, alpha, squash, clip)
    ctx.restore()


def _heart_style(scene, x, y, size, fill, edge, style, angle, alpha, squash, clip):
    ctx = scene.ctx
    if style == "fill":
        ctx.new_path()
        heart_path(ctx, x, y, size, angle, squash)
        source(ctx, fill, alpha)
        if edge:
            ctx.fill_preserve()
            source(ctx, edge, alpha)
            ctx.set_line_width(max(2.0, size * 0.05))
            ctx.stroke()
        else:
            ctx.fill()
    elif style == "carved":
        rim = edge or shade(fill, 1.5)
        ctx.new_path()
        heart_path(ctx, x + size * 0.04, y + size * 0.05, size, angle, squash)
        source(ctx, rim, alpha * 0.8)
        ctx.fill()
        ctx.new_path()
        heart_path(ctx, x, y, size, angle, squash)
        source(ctx, fill, alpha)
        ctx.fill()
        ctx.new_path()
        heart_path(ctx, x, y, size * 0.72, angle, squash)
        source(ctx, shade(fill, 0.85), alpha * 0.6)
        ctx.fill()
    elif style == "soft":
        def draw(c):
            if clip:
                clip(c)
                c.clip()
            heart_path(c, x, y, size, angle, squash)
            source(c, fill, 1.0)
            c.fill()
        soft_layer(scene, draw, max(3, size * 0.08), alpha)
    elif style == "dots":
        # sparks or little lights along the heart's outline
        ctx.new_path()
        heart_path(ctx, x, y, size, angle, squash)
        points = [seg[1] for seg in ctx.copy_path_flat() if seg[0] in (cairo.PATH_MOVE_TO, cairo.PATH_LINE_TO)]
        ctx.new_path()
        step = max(1, len(points) // 26)
        for px, py in points[::step]:
            glow(ctx, px, py, size * 0.12, edge or fill, alpha * 0.7)
            ctx.new_path()
            ctx.arc(px, py, max(1.5, size * 0.03), 0, 2 * math.pi)
            source(ctx, fill, alpha)
            ctx.fill()
    elif style == "glow":
        glow(ctx, x, y, size * 0.9, edge or fill, alpha * 0.5)
        ctx.new_path()
        heart_path(ctx, x, y, size * 0.8, angle, squash)
        ctx.set_source(radial(x, y - size * 0.1, size * 0.5, [(0, shade(fill, 1.6), alpha), (1, fill, alpha)]))
        ctx.fill()
    else:
        raise ValueError("unknown heart style " + style)


# ---------------------------------------------------------------- sky things

def cloud(ctx, x, y, width, colour="FFFFFF", shadow=None, alpha=1.0):
    """A puffy cloud with a flat base, lighter on top, `width` pixels wide."""
    s = width / 200.0
    puffs = [(-70, 0, 34), (-35, -22, 42), (10, -34, 50), (55, -14, 38), (80, 4, 28), (0, 0, 40)]
    shadow = shadow or shade(colour, 0.88)

    def path(c, dy=0.0, k=1.0):
        for px, py, r in puffs:
            c.new_sub_path()
            c.arc(x + px * s, y + py * s + dy, r * s * k, 0, 2 * math.pi)
        rounded_rect(c, x - 95 * s, y - 10 * s + dy, 190 * s, 36 * s * k, 18 * s)

    ctx.save()
    ctx.new_path()
    path(ctx)
    ctx.clip()
    ctx.new_path()
    path(ctx)
    ctx.set_source(linear(0, y - 84 * s, 0, y + 26 * s, [(0, colour, alpha), (0.6, colour, alpha), (1, shadow, alpha)]))
    ctx.fill()
    ctx.restore()


def stars(ctx, x0, y0, x1, y1, count, seed, colour="FFF6DA", big=0.08):
    rnd = random.Random(seed)
    for _ in range(count):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        r = rnd.uniform(0.8, 2.2)
        source(ctx, colour, rnd.uniform(0.45, 1.0))
        ctx.new_path()
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.fill()
        if rnd.random() < big:
            sparkle(ctx, x, y, r * 5, colour)


def sparkle(ctx, x, y, r, colour="FFF6DA", alpha=0.9):
    """A four-pointed twinkle."""
    ctx.new_path()
    ctx.move_to(x, y - r)
    for i in range(4):
        a = i * math.pi / 2
        ctx.curve_to(x + math.sin(a) * r * 0.12, y - math.cos(a) * r * 0.12,
                     x + math.sin(a + math.pi / 2) * r * 0.12, y - math.cos(a + math.pi / 2) * r * 0.12,
                     x + math.sin(a + math.pi / 2) * r, y - math.cos(a + math.pi / 2) * r)
    ctx.close_path()
    source(ctx, colour, alpha)
    ctx.fill()


def moon(ctx, x, y, r, colour="FFF3C8", sky_colour="1E2A52"):
    glow(ctx, x, y, r * 3.2, colour, 0.35)
    ctx.new_path()
    ctx.arc(x, y, r, 0, 2 * math.pi)
    source(ctx, colour)
    ctx.fill()
    source(ctx, shade(colour, 0.9), 0.5)
    for dx, dy, rr in ((-0.3, -0.2, 0.18), (0.25, 0.3, 0.12), (0.35, -0.35, 0.08)):
        ctx.new_path()
        ctx.arc(x + dx * r, y + dy * r, rr * r, 0, 2 * math.pi)
        ctx.fill()


# ---------------------------------------------------------------- plants

def leaf(ctx, x, y, length, angle, colour, vein=True, width=0.42):
    """A pointed leaf from its stalk end (x, y) along `angle`."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.new_path()
    ctx.move_to(0, 0)
    ctx.curve_to(length * 0.3, -length * width, length * 0.75, -length * width * 0.7, length, 0)
    ctx.curve_to(length * 0.75, length * width * 0.7, length * 0.3, length * width, 0, 0)
    ctx.close_path()
    source(ctx, colour)
    ctx.fill_preserve()
    source(ctx, shade(colour, 0.75))
    ctx.set_line_width(max(1.0, length * 0.04))
    ctx.stroke()
    if vein:
        ctx.new_path()
        ctx.move_to(length * 0.05, 0)
        ctx.line_to(length * 0.85, 0)
        source(ctx, shade(colour, 1.3), 0.8)
        ctx.set_line_width(max(1.0, length * 0.03))
        ctx.stroke()
    ctx.restore()


def foliage(ctx, cx, cy, radius, colours, seed, blobs=9):
    """A round crown of leaves in three tones: shadow below-right, the base,
    highlights up-left, then a sprinkle of single leaves at the rim."""
    rnd = random.Random(seed)
    dark, base, light = colours
    parts = []
    for i in range(blobs):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0.1, 0.62) * radius
        parts.append((cx + math.cos(a) * d, cy + math.sin(a) * d * 0.8, radius * rnd.uniform(0.38, 0.55)))
    for layer, colour, off in ((0, dark, (0.08, 0.1)), (1, base, (0, 0)), (2, light, (-0.12, -0.14))):
        k = (1.0, 0.92, 0.55)[layer]
        for px, py, r in parts:
            if layer == 2 and py > cy:
                continue
            ctx.new_path()
            ctx.arc(px + off[0] * radius, py + off[1] * radius, r * k, 0, 2 * math.pi)
            source(ctx, colour)
            ctx.fill()
    # single leaves growing out of the crown's rim, never floating free of it
    for _ in range(int(blobs * 2.5)):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0.55, 0.68)
        leaf(ctx, cx + math.cos(a) * radius * d, cy + math.sin(a) * radius * d * 0.8,
             radius * rnd.uniform(0.18, 0.26), a + rnd.uniform(-0.4, 0.4), rnd.choice((base, dark)), vein=False)


def crown_band(ctx, width, seed, count, step, jitter, radii, top, top_jitter, band_y, band_h, colour):
    """A distant row of round crowns (woods, roofs) standing on a flat band:
    circle i at about i * step, its radius in `radii`, its centre up to
    `top_jitter` above `top`."""
    rnd = random.Random(seed)
    for i in range(count):
        x = i * step + rnd.uniform(-jitter, jitter)
        r = rnd.uniform(*radii)
        ctx.new_path()
        ctx.arc(x, top - rnd.uniform(0, top_jitter), r, 0, 2 * math.pi)
        source(ctx, colour)
        ctx.fill()
    ctx.rectangle(0, band_y, width, band_h)
    source(ctx, colour)
    ctx.fill()


def tree(ctx, x, ground, height, colours=("4F8A5B", "6BAA6E", "9ACB8A"), trunk="7A5142", seed=1):
    w = height * 0.07
    ctx.new_path()
    ctx.move_to(x - w, ground)
    ctx.curve_to(x - w * 0.6, ground - height * 0.3, x - w * 0.5, ground - height * 0.5, x - w * 0.3, ground - height * 0.62)
    ctx.line_to(x + w * 0.3, ground - height * 0.62)
    ctx.curve_to(x + w * 0.5, ground - height * 0.5, x + w * 0.6, ground - height * 0.3, x + w, ground)
    ctx.close_path()
    ctx.set_source(linear(x - w, 0, x + w, 0, [(0, shade(trunk, 1.15)), (1, shade(trunk, 0.75))]))
    ctx.fill()
    foliage(ctx, x, ground - height * 0.68, height * 0.36, colours, seed)


def blossom_tree(ctx, x, ground, height, seed=3, pinks=("E892AA", "F6B5C6", "FDE0E8"), trunk="6E4A3E"):
    stroke_line(ctx, [(x, ground), (x + height * 0.02, ground - height * 0.55)], trunk, height * 0.08)
    stroke_line(ctx, [(x, ground - height * 0.4), (x - height * 0.22, ground - height * 0.7)], trunk, height * 0.04)
    stroke_line(ctx, [(x + height * 0.01, ground - height * 0.45), (x + height * 0.24, ground - height * 0.72)], trunk, height * 0.04)
    rnd = random.Random(seed)
    dark, base, light = pinks
    for colour, k, dx, dy in ((dark, 1.0, 0.05, 0.06), (base, 0.9, 0, 0), (light, 0.5, -0.06, -0.08)):
        r2 = random.Random(seed)
        for _ in range(10):
            px = x + r2.uniform(-0.34, 0.34) * height
            py = ground - height * 0.72 + r2.uniform(-0.22, 0.16) * height
            rr = height * r2.uniform(0.12, 0.2) * k
            ctx.new_path()
            ctx.arc(px + dx * height, py + dy * height, rr, 0, 2 * math.pi)
            source(ctx, colour)
            ctx.fill()
    for _ in range(30):
        px = x + rnd.uniform(-0.45, 0.45) * height
        py = ground - height * 0.72 + rnd.uniform(-0.3, 0.25) * height
        petal(ctx, px, py, height * 0.025, rnd.uniform(0, math.pi), rnd.choice(pinks))


def petal(ctx, x, y, r, angle, colour, alpha=1.0):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.new_path()
    ctx.move_to(-r, 0)
    ctx.curve_to(-r * 0.4, -r * 0.9, r * 0.6, -r * 0.7, r, 0)
    ctx.curve_to(r * 0.6, r * 0.7, -r * 0.4, r * 0.9, -r, 0)
    source(ctx, colour, alpha)
    ctx.fill()
    ctx.restore()


def flower(ctx, x, y, r, colour, centre="FFD36E", petals=5, angle=0.0):
    for i in range(petals):
        a = angle + i * 2 * math.pi / petals
        ctx.new_path()
        ellipse(ctx, x + math.cos(a) * r * 0.55, y + math.sin(a) * r * 0.55, r * 0.5, r * 0.5)
        source(ctx, colour)
        ctx.fill()
    for i in range(petals):
        a = angle + i * 2 * math.pi / petals
        ctx.new_path()
        ctx.arc(x + math.cos(a) * r * 0.45, y + math.sin(a) * r * 0.45 - r * 0.08, r * 0.22, 0, 2 * math.pi)
        source(ctx, shade(colour, 1.35), 0.7)
        ctx.fill()
    ctx.new_path()
    ctx.arc(x, y, r * 0.3, 0, 2 * math.pi)
    source(ctx, centre)
    ctx.fill()


def grass(ctx, x0, x1, y, height, colour, seed, density=0.5):
    rnd = random.Random(seed)
    x = x0
    while x < x1:
        h = height * rnd.uniform(0.5, 1.0)
        lean = rnd.uniform(-0.4, 0.4) * h
        ctx.new_path()
        ctx.move_to(x - 3, y)
        ctx.curve_to(x - 1, y - h * 0.5, x + lean * 0.6, y - h * 0.8, x + lean, y - h)
        ctx.curve_to(x + lean * 0.5, y - h * 0.7, x + 2, y - h * 0.4, x + 4, y)
        ctx.close_path()
        source(ctx, shade(colour, rnd.uniform(0.85, 1.15)))
        ctx.fill()
        x += rnd.uniform(3, 9) / density


# ---------------------------------------------------------------- buildings

def window(ctx, x, y, w, h, frame="7A5A48", glass=("BFE3F2", "EAF6FB"), lit=False, bars=True, radius=4):
    """A framed window; lit windows glow warm."""
    shape(ctx, lambda c: rounded_rect(c, x - 6, y - 6, w + 12, h + 12, radius + 4), frame, edge=shade(frame, 0.75), width=3)
    if lit:
        g = linear(0, y, 0, y + h, [(0, "FFE7A8"), (1, "F7B96A")])
    else:
        g = linear(x, y, x + w, y + h, [(0, glass[0]), (1, glass[1])])
    ctx.new_path()
    rounded_rect(ctx, x, y, w, h, radius)
    ctx.set_source(g)
    ctx.fill()
    # a diagonal gleam
    ctx.save()
    ctx.new_path()
    rounded_rect(ctx, x, y, w, h, radius)
    ctx.clip()
    polygon(ctx, [(x + w * 0.15, y + h), (x + w * 0.45, y), (x + w * 0.6, y), (x + w * 0.3, y + h)])
    source(ctx, "FFFFFF", 0.22 if not lit else 0.15)
    ctx.fill()
    ctx.restore()
    if bars:
        stroke_line(ctx, [(x + w / 2, y), (x + w / 2, y + h)], frame, 5, cap=cairo.LINE_CAP_BUTT)
        stroke_line(ctx, [(x, y + h / 2), (x + w, y + h / 2)], frame, 5, cap=cairo.LINE_CAP_BUTT)


def house(ctx, x, base, w, h, wall, roof, seed, lit=0.0, roof_h=None, windows=(2, 2)):
    """A town house seen from the front: walls in two tones, a roof and a
    grid of windows (a share of them lit)."""
    rnd = random.Random(seed)
    roof_h = roof_h if roof_h is not None else w * 0.35
    top = base - h
    ctx.new_path()
    ctx.rectangle(x, top, w, h)
    ctx.set_source(linear(x, 0, x + w, 0, [(0, shade(wall, 1.06)), (0.7, wall), (1, shade(wall, 0.88))]))
    ctx.fill()
    shape(ctx, lambda c: polygon(c, [(x - 10, top + 2), (x + w * 0.5, top - roof_h), (x + w + 10, top + 2)]),
          linear(0, top - roof_h, 0, top, [(0, shade(roof, 1.1)), (1, shade(roof, 0.85))]), edge=shade(roof, 0.65), width=3)
    cols, rows = windows
    ww = w / (cols * 1.9 + 0.9)
    wh = h / (rows * 1.7 + 0.9) * 0.95
    for r in range(rows):
        for col in range(cols):
            wx = x + ww * 0.9 + col * ww * 1.9
            wy = top + wh * 0.75 + r * wh * 1.7
            window(ctx, wx, wy, ww, wh, frame=shade(wall, 0.6), lit=rnd.random() < lit, bars=ww > 26, radius=3)


# ---------------------------------------------------------------- water

def water(ctx, x0, y0, x1, y1, top, bottom, seed, ripple="FFFFFF", ripples=40):
    ctx.new_path()
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    ctx.set_source(linear(0, y0, 0, y1, [(0, top), (1, bottom)]))
    ctx.fill()
    rnd = random.Random(seed)
    for _ in range(ripples):
        y = rnd.uniform(y0 + 4, y1 - 4)
        t = (y - y0) / max(1, y1 - y0)
        length = 20 + 80 * t * rnd.uniform(0.5, 1.2)
        x = rnd.uniform(x0, x1 - length)
        stroke_line(ctx, [(x, y), (x + length, y)], ripple, 1.5 + 3 * t, alpha=0.25 + 0.3 * rnd.random())


def reflection(ctx, x, y0, y1, width, colour, seed, alpha=0.5):
    """The broken column of a light or sun reflected in water."""
    rnd = random.Random(seed)
    y = y0
    while y < y1:
        t = (y - y0) / max(1, y1 - y0)
        w = width * (1 - 0.6 * t) * rnd.uniform(0.5, 1.2)
        stroke_line(ctx, [(x - w / 2, y), (x + w / 2, y)], colour, 3 + 2 * t, alpha=alpha * (1 - 0.7 * t))
        y += rnd.uniform(6, 12)


def rain(ctx, width, height, seed, count=260, colour="DDEBFA", alpha=0.45, slant=0.18):
    rnd = random.Random(seed)
    for _ in range(count):
        x, y = rnd.uniform(-60, width), rnd.uniform(-40, height)
        length = rnd.uniform(18, 42)
        stroke_line(ctx, [(x, y), (x + length * slant, y + length)], colour, rnd.uniform(1.2, 2.4),
                    alpha=alpha * rnd.uniform(0.5, 1.0))


# ---------------------------------------------------------------- people

def person(ctx, x, foot, height, hair="3D2B2A", top="F2A7B8", bottom="6F7FA8", skin="F8D9C4", facing=0,
           long_hair=False, skirt=False, shoes="5A4040"):
    """A friendly figure about six heads tall, seen from behind or in
    three-quarter view (facing: -1 left, 0 back, 1 right)."""
    u = height / 6.0
    head_y = foot - height + u * 0.55
    # legs
    for side in (-1, 1):
        stroke_line(ctx, [(x + side * u * 0.22, foot - u * 2.4), (x + side * u * 0.22, foot - u * 0.15)], skin, u * 0.32)
        ctx.new_path()
        ellipse(ctx, x + side * u * 0.22 + facing * u * 0.12, foot - u * 0.1, u * 0.26, u * 0.14)
        source(ctx, shoes)
        ctx.fill()
    # bottom: skirt or trousers
    if skirt:
        shape(ctx, lambda c: polygon(c, [(x - u * 0.5, foot - u * 3.4), (x + u * 0.5, foot - u * 3.4),
                                          (x + u * 0.85, foot - u * 2.2), (x - u * 0.85, foot - u * 2.2)]),
              linear(0, foot - u * 3.4, 0, foot - u * 2.2, [(0, bottom), (1, shade(bottom, 0.85))]),
              edge=shade(bottom, 0.7), width=2)
    else:
        for side in (-1, 1):
            stroke_line(ctx, [(x + side * u * 0.24, foot - u * 3.3), (x + side * u * 0.26, foot - u * 0.35)], bottom, u * 0.42)
    # body
    shape(ctx, lambda c: rounded_rect(c, x - u * 0.55, foot - u * 4.9, u * 1.1, u * 1.75, u * 0.4),
          linear(x - u * 0.55, 0, x + u * 0.55, 0, [(0, shade(top, 1.08)), (1, shade(top, 0.85))]),
          edge=shade(top, 0.7), width=2)
    # arms
    for side in (-1, 1):
        stroke_line(ctx, [(x + side * u * 0.55, foot - u * 4.6), (x + side * u * 0.75, foot - u * 3.4)], top, u * 0.3)
        ctx.new_path()
        ctx.arc(x + side * u * 0.77, foot - u * 3.3, u * 0.14, 0, 2 * math.pi)
        source(ctx, skin)
        ctx.fill()
    # neck and head
    stroke_line(ctx, [(x, foot - u * 4.9), (x, foot - u * 5.2)], skin, u * 0.25)
    ctx.new_path()
    ellipse(ctx, x, head_y, u * 0.5, u * 0.56)
    source(ctx, skin)
    ctx.fill()
    # hair: covers the back of the head, or frames a three-quarter face
    ctx.new_path()
    if facing == 0:
        ellipse(ctx, x, head_y - u * 0.05, u * 0.55, u * 0.6)
    else:
        # the back of the head and a fringe over the brow, the face left free
        ellipse(ctx, x - facing * u * 0.2, head_y - u * 0.1, u * 0.44, u * 0.52)
        ctx.new_sub_path()
        ellipse(ctx, x + facing * u * 0.1, head_y - u * 0.34, u * 0.42, u * 0.24)
    source(ctx, hair)
    ctx.fill()
    if long_hair:
        left = x - u * 0.62 if facing >= 0 else x - u * 0.2
        width = u * 0.82 if facing else u * 1.0
        if facing == 0:
            left = x - u * 0.5
        shape(ctx, lambda c: rounded_rect(c, left, head_y - u * 0.1, width, u * 1.3, u * 0.4), hair, edge=None)
    ctx.new_path()
    ellipse(ctx, x - u * 0.15 - facing * u * 0.1, head_y - u * 0.32, u * 0.18, u * 0.08)
    source(ctx, shade(hair, 1.6), 0.5)
    ctx.fill()
    if facing:
        # the face in three-quarter view: one eye with a glint, a blush
        ex, ey = x + facing * u * 0.3, head_y + u * 0.04
        ctx.new_path()
        ellipse(ctx, ex, ey, u * 0.06, u * 0.09)
        source(ctx, "3A2A2E")
        ctx.fill()
        ctx.new_path()
        ctx.arc(ex - facing * u * 0.015, ey - u * 0.035, u * 0.022, 0, 2 * math.pi)
        source(ctx, "FFFFFF", 0.9)
        ctx.fill()
        ctx.new_path()
        ellipse(ctx, x + facing * u * 0.3, head_y + u * 0.27, u * 0.1, u * 0.055)
        source(ctx, "F59AAE", 0.55)
        ctx.fill()


def umbrella(ctx, x, y, r, colour, handle="5A4040"):
    stroke_line(ctx, [(x, y), (x, y + r * 1.2)], handle, max(2, r * 0.05))
    ctx.new_path()
    ctx.move_to(x - r, y)
    for i in range(4):
        sx = x - r + i * r / 2
        ctx.curve_to(sx + r * 0.12, y - r * 0.12, sx + r * 0.38, y - r * 0.12, sx + r / 2, y)
    ctx.line_to(x + r, y)
    ctx.curve_to(x + r, y - r * 0.9, x - r, y - r * 0.9, x - r, y)
    ctx.close_path()
    ctx.set_source(linear(0, y - r * 0.7, 0, y, [(0, shade(colour, 1.12)), (1, shade(colour, 0.85))]))
    ctx.fill_preserve()
    source(ctx, shade(colour, 0.65))
    ctx.set_line_width(2.5)
    ctx.stroke()
    for dx in (-r / 2, 0, r / 2):
        stroke_line(ctx, [(x, y - r * 0.68), (x + dx, y)], shade(colour, 0.75), 1.5, alpha=0.8)


# ---------------------------------------------------------------- lights

def paper_lantern(ctx, x, y, r, colour="F2705E", lit=True, cord="5A3A30"):
    """A round paper lantern hanging at (x, y - r): ribbed, lit from inside."""
    if lit:
        glow(ctx, x, y, r * 2.6, shade(colour, 1.4), 0.45)
    ctx.new_path()
    ellipse(ctx, x, y, r, r * 0.9)
    ctx.set_source(radial(x - r * 0.2, y - r * 0.2, r * 1.1,
                          [(0, shade(colour, 1.55) if lit else colour), (0.6, colour), (1, shade(colour, 0.7))]))
    ctx.fill()
    for k in (-0.6, -0.25, 0.25, 0.6):
        ctx.new_path()
        ellipse(ctx, x, y, abs(k) * r, r * 0.9)
        source(ctx, shade(colour, 0.7), 0.35)
        ctx.set_line_width(1.5)
        ctx.stroke()
    for dy in (-0.9, 0.9):
        ctx.new_path()
        rounded_rect(ctx, x - r * 0.35, y + dy * r * 0.9 - r * 0.1, r * 0.7, r * 0.2, r * 0.05)
        source(ctx, "3A2A26")
        ctx.fill()
    stroke_line(ctx, [(x, y - r * 1.0), (x, y - r * 1.5)], cord, 2)
    stroke_line(ctx, [(x, y + r * 0.98), (x, y + r * 1.5)], "D94A3A", 3)


def firework(ctx, x, y, r, colour, seed, rays=28, alpha=0.9):
    """A burst of sparks: rays of dots fading outwards."""
    rnd = random.Random(seed)
    glow(ctx, x, y, r * 0.9, colour, 0.25 * alpha)
    for i in range(rays):
        a = i * 2 * math.pi / rays + rnd.uniform(-0.05, 0.05)
        length = r * rnd.uniform(0.75, 1.0)
        for j in range(5):
            t = 0.35 + j * 0.15
            px, py = x + math.cos(a) * length * t, y + math.sin(a) * length * t + t * t * r * 0.08
            ctx.new_path()
            ctx.arc(px, py, max(1.2, r * 0.022 * (1.2 - t * 0.6)), 0, 2 * math.pi)
            source(ctx, mix(colour, "FFFFFF", 0.5 * (1 - t)), alpha * (1.1 - t * 0.8))
            ctx.fill()


def bunting(ctx, x0, y0, x1, y1, sag, count, draw_item):
    """Items hung at even steps along a sagging cord (lanterns, flags);
    draw_item(ctx, x, y, i) is called at each."""
    def point(t):
        return x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)
    ctx.new_path()
    ctx.move_to(*point(0))
    for i in range(1, 41):
        ctx.line_to(*point(i / 40.0))
    source(ctx, "2E2230", 0.9)
    ctx.set_line_width(2)
    ctx.stroke()
    for i in range(count):
        px, py = point((i + 0.5) / count)
        draw_item(ctx, px, py, i)


def string_lights(ctx, points, colours, r=7, seed=3, sag=30):
    """Glowing bulbs on cords hung between consecutive points, about one
    bulb every 34 pixels, colours picked from `colours` by a seeded stream."""
    rnd = random.Random(seed)

    def bulb(c, x, y, i):
        colour = colours[rnd.randrange(len(colours))]
        glow(c, x, y + r, r * 3.2, colour, 0.45)
        c.new_path()
        ellipse(c, x, y + r, r * 0.7, r)
        source(c, colour)
        c.fill()
        c.new_path()
        ellipse(c, x - r * 0.2, y + r * 0.6, r * 0.25, r * 0.3)
        source(c, "FFFFFF", 0.8)
        c.fill()
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        bunting(ctx, ax, ay, bx, by, sag, max(1, int(math.hypot(bx - ax, by - ay) / 34)), bulb)


def fir(ctx, x, ground, height, colours, trunk="6A4636", snow=None):
    """A fir in four tiers (dark, base, a light streak on the left); `snow`
    lays a cap on each tier."""
    dark, base, light = colours
    tw = height * 0.05
    ctx.new_path()
    ctx.rectangle(x - tw, ground - height * 0.16, tw * 2, height * 0.16)
    source(ctx, trunk)
    ctx.fill()
    for i in range(4):
        top = ground - height + i * height * 0.2
        bottom = top + height * 0.36
        half = height * (0.16 + 0.07 * i)
        for points, colour in (([(x, top), (x + half, bottom), (x - half, bottom)], dark),
                               ([(x, top + 4), (x + half * 0.1, bottom - 6), (x - half * 0.92, bottom - 6)], base),
                               ([(x, top + 8), (x - half * 0.2, bottom - 10), (x - half * 0.6, bottom - 12)],
                                rgb(light, 0.7))):
            ctx.new_path()
            polygon(ctx, points)
            source(ctx, colour)
            ctx.fill()
        if snow:
            t = bottom - top
            ctx.new_path()
            ctx.move_to(x, top)
            ctx.line_to(x + half * 0.55, top + t * 0.55)
            ctx.curve_to(x + half * 0.3, top + t * 0.66, x + half * 0.1, top + t * 0.5, x - half * 0.05, top + t * 0.6)
            ctx.curve_to(x - half * 0.25, top + t * 0.7, x - half * 0.4, top + t * 0.55,
                         x - half * 0.55, top + t * 0.58)
            ctx.close_path()
            source(ctx, snow)
            ctx.fill()


def snowfall(ctx, seed, count, area=(0, 0, SIZE, SIZE), rmin=2.0, rmax=6.0, alpha=0.9):
    """Falling snow over `area` (x, y, w, h): white flakes with a faint halo."""
    rnd = random.Random(seed)
    x0, y0, w, h = area
    for _ in range(count):
        x, y, r = x0 + rnd.random() * w, y0 + rnd.random() * h, rnd.uniform(rmin, rmax)
        glow(ctx, x, y, r * 2.2, "FFFFFF", 0.25 * alpha)
        ctx.new_path()
        ctx.arc(x, y, r, 0, 2 * math.pi)
        source(ctx, "FFFFFF", alpha)
        ctx.fill()


def bokeh(scene, points, radius, colours, seed, alpha=0.5):
    """Out-of-focus round lights."""
    rnd = random.Random(seed)

    def draw(c):
        for (x, y) in points:
            r = radius * rnd.uniform(0.6, 1.3)
            c.new_path()
            c.arc(x, y, r, 0, 2 * math.pi)
            source(c, rnd.choice(colours), rnd.uniform(0.4, 0.9))
            c.fill()
    soft_layer(scene, draw, radius * 0.25, alpha)


def wood_grain(ctx, x, y, w, h, colour, seed, lines=8, vertical=False):
    """Thin wavy grain lines over a wooden surface already painted."""
    rnd = random.Random(seed)
    ctx.save()
    ctx.new_path()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    for i in range(lines):
        t = (i + rnd.uniform(0.2, 0.8)) / lines
        ctx.new_path()
        if vertical:
            gx = x + w * t
            ctx.move_to(gx, y)
            ctx.curve_to(gx + rnd.uniform(-6, 6), y + h * 0.3, gx + rnd.uniform(-6, 6), y + h * 0.7, gx, y + h)
        else:
            gy = y + h * t
            ctx.move_to(x, gy)
            ctx.curve_to(x + w * 0.3, gy + rnd.uniform(-4, 4), x + w * 0.7, gy + rnd.uniform(-4, 4), x + w, gy)
        source(ctx, shade(colour, 0.78), 0.45)
        ctx.set_line_width(rnd.uniform(1.0, 2.2))
        ctx.stroke()
    ctx.restore()


def vignette(scene, colour="2A1A24", alpha=0.28):
    ctx = scene.ctx
    w, h = scene.width, scene.height
    ctx.rectangle(0, 0, w, h)
    g = cairo.RadialGradient(w / 2, h / 2, min(w, h) * 0.38, w / 2, h / 2, max(w, h) * 0.75)
    g.add_color_stop_rgba(0, *rgb(colour, 0))
    g.add_color_stop_rgba(1, *rgb(colour, alpha))
    ctx.set_source(g)
    ctx.fill()


# ---------------------------------------------------------------- writers

def _write_bytes(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def _json_text(doc):
    return json.dumps(doc, indent=2, sort_keys=True, ensure_ascii=False) + "\n"


def write_png(scene, path):
    _write_bytes(path, scene.png_bytes())


def puzzle_cuts(length):
    """Three tile edges along a side: whole pixels, the spare ones in the
    outer tiles (1064 -> 355, 354, 355)."""
    inner = length // 3
    outer = (length - inner) // 2
    return [0, outer, outer + inner, length]


def atlas_document(name, width, height):
    """Nine frames, <name>_1 at the top-left, row by row (y from the top)."""
    xs, ys = puzzle_cuts(width), puzzle_cuts(height)
    frames = []
    for row in range(3):
        for col in range(3):
            frames.append({"name": "%s_%d" % (name, row * 3 + col + 1), "x": xs[col], "y": ys[row],
                           "w": xs[col + 1] - xs[col], "h": ys[row + 1] - ys[row]})
    return {"frames": frames, "pixelsPerUnit": 100}


def write_atlas(png_path, name, width, height):
    _write_bytes(png_path + ".atlas", _json_text(atlas_document(name, width, height)).encode())


def _centred(x, y, w, h, picture_w, picture_h):
    # The picture is centred on the canvas at one unit per pixel; y up.
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
            "anchoredPosition": [round(x - picture_w / 2.0, 1), round(picture_h / 2.0 - y, 1)],
            "sizeDelta": [round(float(w), 1), round(float(h), 1)]}


def spot_layout_document(name, spots, picture_w=SIZE, picture_h=SIZE):
    """A layout root stretched over the canvas, carrying QuestionItem, with
    one transparent button per heart as its direct children."""
    children = []
    for i, s in enumerate(spots):
        x, y, side, _ = s.rect()
        children.append({
            "name": "Heart_%d" % (i + 1),
            "rectTransform": _centred(x + side / 2, y + side / 2, side, side, picture_w, picture_h),
            "components": [{"type": "Image", "color": "#F0789066"}, {"type": "Button", "transition": "None"}],
        })
    return {"name": name,
            "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [0, 0]},
            "components": [{"type": "QuestionItem"}],
            "children": children}


def write_spot_layout(path, name, spots, picture_w=SIZE, picture_h=SIZE):
    _write_bytes(path, _json_text(spot_layout_document(name, spots, picture_w, picture_h)).encode())
