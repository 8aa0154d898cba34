"""Shared drawing kit of the UI art tools, over pycairo.

Every tool under tools/make-ui-art and tools/startup-art draws through these
helpers: a Picture (an ARGB cairo surface with its context), rounded panels,
gradients, soft shadows, outlines, hearts, stars, text set from the shipped
font's outlines, and PNG writing with the sprite side file. Drawing has no
randomness and cairo's PNG writer stores no time, so a rerun writes
identical bytes.
"""
import json
import math
import os

import cairo
import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
BUNDLES = os.path.join(REPO, "assets", "AutoBundles")
FONT_FILE = os.path.join(BUNDLES, "Font", "SourceHanSerifCN-SemiBold-7.otf")

# The soft romance palette (docs: art direction).
ROSE = (240, 120, 150)
ROSE_DARK = (214, 86, 122)
ROSE_LIGHT = (255, 196, 210)
CREAM = (255, 248, 246)
BLUSH = (255, 232, 238)
LILAC = (236, 226, 250)
PLUM = (120, 72, 104)
GREY = (196, 190, 196)
GREY_DARK = (150, 142, 150)
WHITE = (255, 255, 255)
GOLD = (240, 184, 74)
GOLD_DARK = (204, 140, 40)
GOLD_LIGHT = (255, 226, 140)


def rgba(colour, alpha=1.0):
    """(r, g, b) in 0..255 (or (r, g, b, a) with a in 0..1) to cairo's 0..1 floats."""
    if len(colour) == 4:
        alpha *= colour[3]
    return colour[0] / 255.0, colour[1] / 255.0, colour[2] / 255.0, alpha


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def darker(colour, amount=0.2):
    return mix(colour, (0, 0, 0), amount)


def lighter(colour, amount=0.3):
    return mix(colour, WHITE, amount)


class Picture:
    """A transparent w x h ARGB surface and its cairo context."""

    def __init__(self, w, h, opaque=False):
        self.w, self.h = int(w), int(h)
        fmt = cairo.FORMAT_RGB24 if opaque else cairo.FORMAT_ARGB32
        self.surface = cairo.ImageSurface(fmt, self.w, self.h)
        self.cr = cairo.Context(self.surface)
        self.cr.set_antialias(cairo.ANTIALIAS_GOOD)

    def save_png(self, path):
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        self.surface.flush()
        self.surface.write_to_png(path)

    def pixel(self, x, y):
        """Straight (r, g, b, a) in 0..255 at (x, y): for the tools' own checks."""
        self.surface.flush()
        data = self.surface.get_data()
        off = y * self.surface.get_stride() + x * 4
        b, g, r, a = data[off], data[off + 1], data[off + 2], data[off + 3]
        if self.surface.get_format() == cairo.FORMAT_RGB24:
            a = 255
        if a == 0:
            return 0, 0, 0, 0
        return tuple(min(255, round(c * 255 / a)) for c in (r, g, b)) + (a,)


# ---- paths


def rounded_rect_path(cr, x0, y0, x1, y1, r):
    r = max(0.0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
    cr.new_sub_path()
    cr.arc(x1 - r, y0 + r, r, -math.pi / 2, 0)
    cr.arc(x1 - r, y1 - r, r, 0, math.pi / 2)
    cr.arc(x0 + r, y1 - r, r, math.pi / 2, math.pi)
    cr.arc(x0 + r, y0 + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def circle_path(cr, cx, cy, r):
    cr.new_sub_path()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.close_path()


def ellipse_path(cr, cx, cy, rx, ry, angle=0.0):
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(angle)
    cr.scale(rx, ry)
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.close_path()
    cr.restore()


def polygon_path(cr, points):
    cr.move_to(*points[0])
    for p in points[1:]:
        cr.line_to(*p)
    cr.close_path()


def heart_path(cr, cx, cy, size):
    """A heart `size` wide centred on (cx, cy), point down, two round lobes."""
    s = size / 2.0
    cr.move_to(cx, cy + s * 0.95)
    cr.curve_to(cx - s * 0.35, cy + s * 0.62, cx - s * 1.0, cy + s * 0.22, cx - s * 1.0, cy - s * 0.3)
    cr.curve_to(cx - s * 1.0, cy - s * 0.78, cx - s * 0.58, cy - s * 1.0, cx - s * 0.5, cy - s * 1.0)
    cr.curve_to(cx - s * 0.2, cy - s * 1.0, cx - s * 0.04, cy - s * 0.82, cx, cy - s * 0.58)
    cr.curve_to(cx + s * 0.04, cy - s * 0.82, cx + s * 0.2, cy - s * 1.0, cx + s * 0.5, cy - s * 1.0)
    cr.curve_to(cx + s * 0.58, cy - s * 1.0, cx + s * 1.0, cy - s * 0.78, cx + s * 1.0, cy - s * 0.3)
    cr.curve_to(cx + s * 1.0, cy + s * 0.22, cx + s * 0.35, cy + s * 0.62, cx, cy + s * 0.95)
    cr.close_path()


def star_path(cr, cx, cy, outer, inner=None, points=5, angle=-math.pi / 2, rounding=0.0):
    """A star; `rounding` (0..1) softens the tips with curves."""
    inner = outer * 0.45 if inner is None else inner
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = angle + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    if rounding <= 0:
        polygon_path(cr, pts)
        return
    n = len(pts)
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
    cr.move_to(*mids[-1])
    for i in range(n):
        px, py = pts[i]
        ax, ay = mids[i - 1]
        bx, by = mids[i]
        k = rounding if i % 2 == 0 else rounding * 0.5
        c1 = (px + (ax - px) * (1 - k), py + (ay - py) * (1 - k))
        c2 = (px + (bx - px) * (1 - k), py + (by - py) * (1 - k))
        cr.line_to(*c1)
        cr.curve_to(px, py, px, py, *c2)
        cr.line_to(bx, by)
    cr.close_path()


# ---- paint


def vertical_gradient(y0, y1, stops):
    """stops: [(offset 0..1, colour), ...] from y0 to y1."""
    g = cairo.LinearGradient(0, y0, 0, y1)
    for off, colour in stops:
        g.add_color_stop_rgba(off, *rgba(colour))
    return g


def radial_gradient(cx, cy, r, stops):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    for off, colour in stops:
        g.add_color_stop_rgba(off, *rgba(colour))
    return g


def fill(cr, source, alpha=1.0, preserve=False):
    """Fills the current path with a colour tuple or a cairo pattern."""
    if isinstance(source, cairo.Pattern):
        cr.set_source(source)
        if alpha < 1.0:
            cr.save()
            cr.clip_preserve()
            cr.paint_with_alpha(alpha)
            cr.restore()
            if not preserve:
                cr.new_path()
            return
    else:
        cr.set_source_rgba(*rgba(source, alpha))
    if preserve:
        cr.fill_preserve()
    else:
        cr.fill()


def stroke(cr, colour, width, alpha=1.0, preserve=False, cap=cairo.LINE_CAP_ROUND, join=cairo.LINE_JOIN_ROUND):
    cr.set_source_rgba(*rgba(colour, alpha))
    cr.set_line_width(width)
    cr.set_line_cap(cap)
    cr.set_line_join(join)
    if preserve:
        cr.stroke_preserve()
    else:
        cr.stroke()


def line(cr, x0, y0, x1, y1, colour, width, alpha=1.0):
    cr.move_to(x0, y0)
    cr.line_to(x1, y1)
    stroke(cr, colour, width, alpha)


def _box_blur(a, radius, axis):
    """One pass of a box blur of width 2 * radius + 1 along `axis` (zeros beyond the edge)."""
    pad = [(0, 0), (0, 0)]
    pad[axis] = (radius + 1, radius)
    c = np.cumsum(np.pad(a, pad), axis=axis, dtype=np.float64)
    n = a.shape[axis]
    hi = np.take(c, np.arange(2 * radius + 1, 2 * radius + 1 + n), axis=axis)
    lo = np.take(c, np.arange(0, n), axis=axis)
    return (hi - lo) / (2 * radius + 1)


def soft_shadow(pic, path_fn, colour=PLUM, alpha=0.22, blur=6.0, dx=0.0, dy=3.0):
    """A blurred copy of the shape `path_fn(cr)` draws, offset by (dx, dy): the shape's
    coverage blurred by three box passes (close to a Gaussian of about `blur` / 2)."""
    mask = cairo.ImageSurface(cairo.FORMAT_ARGB32, pic.w, pic.h)
    mcr = cairo.Context(mask)
    mcr.translate(dx, dy)
    path_fn(mcr)
    mcr.set_source_rgba(0, 0, 0, 1)
    mcr.fill()
    mask.flush()
    stride = mask.get_stride() // 4
    cover = np.frombuffer(mask.get_data(), np.uint8).reshape(pic.h, stride, 4)[:, :pic.w, 3] / 255.0
    radius = max(1, int(round(blur / 2)))
    for axis in (0, 1):
        for _ in range(3):
            cover = _box_blur(cover, radius, axis)
    a = np.clip(cover * alpha, 0.0, 1.0)
    pixels = np.empty((pic.h, pic.w, 4), np.uint8)
    for channel, value in zip((2, 1, 0), colour[:3]):
        pixels[:, :, channel] = np.round(a * value).astype(np.uint8)
    pixels[:, :, 3] = np.round(a * 255).astype(np.uint8)
    layer = cairo.ImageSurface.create_for_data(bytearray(pixels.tobytes()), cairo.FORMAT_ARGB32, pic.w, pic.h,
                                               pic.w * 4)
    pic.cr.save()
    pic.cr.new_path()
    pic.cr.set_source_surface(layer, 0, 0)
    pic.cr.paint()
    pic.cr.restore()


def gloss(cr, x0, y0, x1, y1, r, alpha=0.35):
    """A light band across the top of a shape: the highlight of a glossy surface."""
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgba(0, 1, 1, 1, alpha)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    rounded_rect_path(cr, x0, y0, x1, y1, r)
    cr.set_source(g)
    cr.fill()


def panel(pic, x0, y0, x1, y1, r, top, bottom, edge=None, edge_width=0.0, shadow=0.0, shadow_alpha=0.18,
          shine=False):
    """A rounded panel: soft shadow, outline ring of `edge`, vertical gradient body, optional top shine."""
    cr = pic.cr
    if shadow:
        soft_shadow(pic, lambda c: rounded_rect_path(c, x0 + shadow * 0.3, y0 + shadow * 0.3,
                                                     x1 - shadow * 0.3, y1 - shadow * 0.3, r),
                    alpha=shadow_alpha, blur=shadow * 0.7, dy=shadow * 0.6)
    if edge is not None and edge_width > 0:
        rounded_rect_path(cr, x0, y0, x1, y1, r)
        fill(cr, edge)
        x0, y0, x1, y1, r = x0 + edge_width, y0 + edge_width, x1 - edge_width, y1 - edge_width, max(0.0, r - edge_width)
    rounded_rect_path(cr, x0, y0, x1, y1, r)
    fill(cr, vertical_gradient(y0, y1, [(0.0, top), (1.0, bottom)]))
    if shine:
        gloss(cr, x0 + r * 0.5, y0 + 2, x1 - r * 0.5, y0 + (y1 - y0) * 0.45, r * 0.7)
    return x0, y0, x1, y1


def heart(pic, cx, cy, size, colour, outline=None, outline_width=0.0, highlight=True):
    """A filled heart with an optional darker outline and one white highlight."""
    cr = pic.cr
    heart_path(cr, cx, cy, size)
    if isinstance(colour, cairo.Pattern):
        fill(cr, colour, preserve=True)
    else:
        fill(cr, vertical_gradient(cy - size / 2, cy + size / 2, [(0.0, lighter(colour, 0.25)), (1.0, colour)]),
             preserve=True)
    if outline is not None and outline_width > 0:
        stroke(cr, outline, outline_width)
    cr.new_path()
    if highlight:
        ellipse_path(cr, cx - size * 0.24, cy - size * 0.2, size * 0.11, size * 0.075, -0.6)
        fill(cr, WHITE, 0.7)


def round_badge(pic, cx, cy, r, top, bottom, rim=WHITE, rim_width=3.0, shadow=True):
    cr = pic.cr
    if shadow:
        soft_shadow(pic, lambda c: circle_path(c, cx, cy, r), alpha=0.22, blur=r * 0.12, dy=r * 0.06)
    if rim is not None:
        circle_path(cr, cx, cy, r)
        fill(cr, rim)
    circle_path(cr, cx, cy, r - rim_width)
    fill(cr, vertical_gradient(cy - r, cy + r, [(0.0, top), (1.0, bottom)]))


def padlock(pic, cx, cy, size, body_top=ROSE_LIGHT, body_bottom=ROSE, shackle=GREY_DARK):
    """A small padlock `size` tall: a round shackle over a rounded body with a heart keyhole."""
    cr = pic.cr
    w, h = size * 0.62, size * 0.46
    x0, y0 = cx - w / 2, cy - h * 0.15
    r = size * 0.2
    cr.arc(cx, y0 + 1, r, math.pi, 2 * math.pi)
    cr.line_to(cx + r, y0 + h * 0.4)
    cr.move_to(cx - r, y0 + 1)
    cr.line_to(cx - r, y0 + h * 0.4)
    stroke(cr, shackle, size * 0.11, cap=cairo.LINE_CAP_BUTT)
    rounded_rect_path(cr, x0, y0, x0 + w, y0 + h, size * 0.08)
    fill(cr, vertical_gradient(y0, y0 + h, [(0.0, body_top), (1.0, body_bottom)]), preserve=True)
    stroke(cr, darker(body_bottom, 0.12), max(1.0, size * 0.025))
    heart_path(cr, cx, y0 + h * 0.5, size * 0.2)
    fill(cr, WHITE)


def glyph_strokes(pic, segments, scale, colour, width, ox=0.0, oy=0.0):
    """Line segments [(ax, ay, bx, by), ...] in 0..1 units of `scale`, drawn with round caps."""
    cr = pic.cr
    for ax, ay, bx, by in segments:
        cr.move_to(ox + ax * scale, oy + ay * scale)
        cr.line_to(ox + bx * scale, oy + by * scale)
    stroke(cr, colour, width)


# ---- text from the shipped font's outlines


class _CairoPen:
    """A fontTools pen that replays glyph outlines into a cairo path (font units, y up)."""

    def __init__(self, glyph_set, cr, x, y, scale):
        from fontTools.pens.basePen import BasePen

        outer = self

        class Pen(BasePen):
            def _moveTo(self, p):
                cr.move_to(*outer.map(p))

            def _lineTo(self, p):
                cr.line_to(*outer.map(p))

            def _curveToOne(self, p1, p2, p3):
                cr.curve_to(*outer.map(p1), *outer.map(p2), *outer.map(p3))

            def _closePath(self):
                cr.close_path()

        self.x, self.y, self.scale = x, y, scale
        self.pen = Pen(glyph_set)

    def map(self, p):
        return self.x + p[0] * self.scale, self.y - p[1] * self.scale


class Font:
    """The game's serif face read with fontTools; text becomes cairo paths."""

    _cache = {}

    def __init__(self, path=FONT_FILE):
        from fontTools.ttLib import TTFont

        self.font = TTFont(path)
        self.cmap = self.font.getBestCmap()
        self.glyphs = self.font.getGlyphSet()
        self.units = self.font["head"].unitsPerEm
        self.hmtx = self.font["hmtx"]
        hhea = self.font["hhea"]
        self.ascent, self.descent = hhea.ascent, hhea.descent

    @classmethod
    def shipped(cls):
        if FONT_FILE not in cls._cache:
            cls._cache[FONT_FILE] = cls(FONT_FILE)
        return cls._cache[FONT_FILE]

    def glyph_name(self, ch):
        name = self.cmap.get(ord(ch))
        if name is None:
            raise ValueError("the font has no glyph for %r (U+%04X)" % (ch, ord(ch)))
        return name

    def advance(self, text, size, spacing=0.0):
        total = 0.0
        for i, ch in enumerate(text):
            total += self.hmtx[self.glyph_name(ch)][0] * size / self.units
            if i + 1 < len(text):
                total += spacing
        return total

    def ink_box(self, text, size):
        """(top, bottom) of the ink relative to the baseline, in pixels, y down."""
        from fontTools.pens.boundsPen import BoundsPen

        top, bottom = 0.0, 0.0
        for ch in text:
            pen = BoundsPen(self.glyphs)
            self.glyphs[self.glyph_name(ch)].draw(pen)
            if pen.bounds:
                _, y0, _, y1 = pen.bounds
                top = min(top, -y1 * size / self.units)
                bottom = max(bottom, -y0 * size / self.units)
        return top, bottom

    def text_path(self, cr, text, x, baseline, size, spacing=0.0):
        """Appends the outlines of `text` starting at pen (x, baseline) to cr's path."""
        scale = size / self.units
        pen_x = x
        for ch in text:
            name = self.glyph_name(ch)
            drawer = _CairoPen(self.glyphs, cr, pen_x, baseline, scale)
            self.glyphs[name].draw(drawer.pen)
            pen_x += self.hmtx[name][0] * scale + spacing
        return pen_x


def text(pic, string, x, baseline, size, colour, outline=None, outline_width=0.0, shadow=None, spacing=0.0,
         font=None):
    """Sets `string` with its pen starting at (x, baseline): optional soft shadow, an outline
    stroked under the fill (so the letters keep their full weight), then the fill."""
    font = font or Font.shipped()
    cr = pic.cr
    cr.set_fill_rule(cairo.FILL_RULE_WINDING)
    if shadow is not None:
        cr.save()
        cr.translate(0, max(1.5, size * 0.05))
        font.text_path(cr, string, x, baseline, size, spacing)
        stroke(cr, shadow[0], outline_width * 2 + size * 0.04, shadow[1])
        cr.restore()
    if outline is not None and outline_width > 0:
        font.text_path(cr, string, x, baseline, size, spacing)
        stroke(cr, outline, outline_width * 2)
    font.text_path(cr, string, x, baseline, size, spacing)
    fill(cr, colour)


def text_centred(pic, string, cx, cy, size, colour, **kw):
    """`string` centred on (cx, cy) by its advance and ink height."""
    font = kw.get("font") or Font.shipped()
    width = font.advance(string, size, kw.get("spacing", 0.0))
    top, bottom = font.ink_box(string, size)
    baseline = cy - (top + bottom) / 2
    text(pic, string, cx - width / 2, baseline, size, colour, **kw)


# ---- output


def write_sprite(path, pic, border=None, frames=None, pixels_per_unit=100):
    """Writes the PNG and its `.atlas` side file: one whole-picture frame named after
    the file (with a nine-slice border if given), or the given frame records."""
    pic.save_png(path)
    if frames is None:
        name = os.path.splitext(os.path.basename(path))[0]
        record = {"name": name, "x": 0, "y": 0, "w": pic.w, "h": pic.h}
        if border:
            record["border"] = list(border)
        frames = [record]
    with open(path + ".atlas", "w", encoding="utf-8") as f:
        json.dump({"pixelsPerUnit": pixels_per_unit, "frames": frames}, f, indent=1)
        f.write("\n")


# ---- the kit's common pieces


def frame(name, w, h, r, fill_top, fill_bottom, edge, edge_width, shadow=0, border=None, shine=False):
    """A sliced rounded frame: (name, picture, nine-slice border). The shadow sits inside
    the picture's `shadow` margin; the border defaults to the corner plus that margin and
    always leaves a centre."""
    pic = Picture(w, h)
    inset = shadow
    panel(pic, inset, inset, w - inset, h - inset, r, fill_top, fill_bottom, edge, edge_width,
          shadow=shadow, shadow_alpha=0.2, shine=shine)
    b = border if border is not None else r + inset + 2
    b = min(b, (w - 2) // 2, (h - 2) // 2)
    return name, pic, [b, b, b, b]


def write(out, name, pic, border):
    """Writes `name`.png and its side file into the folder `out`."""
    write_sprite(os.path.join(out, name + ".png"), pic, border)


def write_all(out, items):
    os.makedirs(out, exist_ok=True)
    for name, pic, border in items:
        write(out, name, pic, border)
    return len(items)
