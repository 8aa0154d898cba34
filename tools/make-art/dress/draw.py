"""Drawing helpers of the dress content: soft gradients, outlined shapes,
colour shades. Coordinates are picture pixels, y down (cairo's)."""
import math

import cairo


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def shade(colour, k):
    """Darker (k < 1) or lighter (k > 1, towards white) version of a colour."""
    if k <= 1:
        return tuple(c * k for c in colour)
    t = k - 1
    return tuple(c + (1 - c) * t for c in colour)


def vgrad(y0, y1, top, bottom, alpha=1.0):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgba(0, *top, alpha)
    g.add_color_stop_rgba(1, *bottom, alpha)
    return g


def shape(ctx, path, fill, outline=None, width=4.0, y0=None, y1=None):
    """Fills the path (a function drawing it on ctx) with a colour or a
    vertical gradient from fill lighter at the top, then outlines it."""
    ctx.new_path()
    path(ctx)
    x0_, top, x1_, bottom = ctx.fill_extents()
    a = y0 if y0 is not None else top
    b = y1 if y1 is not None else bottom
    if isinstance(fill, tuple) and len(fill) == 2 and isinstance(fill[0], tuple):
        ctx.set_source(vgrad(a, b, fill[0], fill[1]))
    else:
        ctx.set_source(vgrad(a, b, shade(fill, 1.12), shade(fill, 0.92)))
    ctx.fill_preserve()
    if outline is not None:
        ctx.set_source_rgb(*outline)
        ctx.set_line_width(width)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
    else:
        ctx.new_path()


def stroke(ctx, path, colour, width, alpha=1.0):
    ctx.new_path()
    path(ctx)
    ctx.set_source_rgba(*colour, alpha)
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def ellipse(cx, cy, rx, ry):
    def p(ctx):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(rx, ry)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
    return p


def rounded(x, y, w, h, r):
    def p(ctx):
        ctx.new_sub_path()
        ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
        ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
        ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
        ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
        ctx.close_path()
    return p


def poly(points, smooth=False):
    """A closed outline through the points; smooth: Catmull-Rom curves."""
    def p(ctx):
        if not smooth:
            ctx.move_to(*points[0])
            for q in points[1:]:
                ctx.line_to(*q)
            ctx.close_path()
            return
        n = len(points)
        ctx.move_to(*points[0])
        for i in range(n):
            p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
            c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
            c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
            ctx.curve_to(*c1, *c2, *p2)
        ctx.close_path()
    return p


def line(points):
    def p(ctx):
        ctx.move_to(*points[0])
        for q in points[1:]:
            ctx.line_to(*q)
    return p


def curve(points):
    """An open smooth line through the points."""
    def p(ctx):
        ctx.move_to(*points[0])
        for i in range(len(points) - 1):
            p0 = points[max(i - 1, 0)]
            p1, p2 = points[i], points[i + 1]
            p3 = points[min(i + 2, len(points) - 1)]
            c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
            c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
            ctx.curve_to(*c1, *c2, *p2)
    return p


def heart(cx, cy, size):
    def p(ctx):
        s = size / 2
        ctx.move_to(cx, cy + s * 0.9)
        ctx.curve_to(cx - s * 1.3, cy - s * 0.1, cx - s * 0.7, cy - s * 1.2, cx, cy - s * 0.45)
        ctx.curve_to(cx + s * 0.7, cy - s * 1.2, cx + s * 1.3, cy - s * 0.1, cx, cy + s * 0.9)
        ctx.close_path()
    return p


def soft_shadow(ctx, cx, cy, rx, ry, alpha=0.25):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, rx)
    g.add_color_stop_rgba(0, 0.25, 0.12, 0.2, alpha)
    g.add_color_stop_rgba(1, 0.25, 0.12, 0.2, 0)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1, ry / rx)
    ctx.translate(-cx, -cy)
    ctx.set_source(g)
    ctx.arc(cx, cy, rx, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def dots(ctx, region, colour, spacing, radius, alpha=0.8):
    """Polka dots clipped to a region (a path function)."""
    ctx.save()
    ctx.new_path()
    region(ctx)
    ctx.clip()
    x0, y0, x1, y1 = ctx.clip_extents()
    ctx.set_source_rgba(*colour, alpha)
    row = 0
    y = y0
    while y < y1 + spacing:
        x = x0 + (spacing / 2 if row % 2 else 0)
        while x < x1 + spacing:
            ctx.arc(x, y, radius, 0, 2 * math.pi)
            ctx.fill()
            x += spacing
        y += spacing * 0.87
        row += 1
    ctx.restore()


def stripes(ctx, region, colour, spacing, width, horizontal=True, alpha=0.9):
    ctx.save()
    ctx.new_path()
    region(ctx)
    ctx.clip()
    x0, y0, x1, y1 = ctx.clip_extents()
    ctx.set_source_rgba(*colour, alpha)
    if horizontal:
        y = y0
        while y < y1:
            ctx.rectangle(x0, y, x1 - x0, width)
            y += spacing
    else:
        x = x0
        while x < x1:
            ctx.rectangle(x, y0, width, y1 - y0)
            x += spacing
    ctx.fill()
    ctx.restore()
