"""沐川, the dress-up character, standing in a neutral pose on the 1064 x
1064 chapter picture: slim, about six heads tall, large eyes. She wears a
plain cream slip so that every clothing item fits over her."""
import math

import cairo

from draw import curve, ellipse, line, poly, rgb, shade, shape, soft_shadow, stroke

SKIN = rgb("#FCE0D2")
SKIN_SHADE = rgb("#F2C3B2")
OUTLINE = rgb("#8A5A6E")
EYE = rgb("#5A3448")
BLUSH = rgb("#F59AAE")
SLIP = rgb("#FFF6EE")
BASE_HAIR = rgb("#5B3A35")

# Body landmarks (picture pixels, y down).
CX = 532
HEAD = (532, 250, 62, 72)  # centre x, centre y, radius x, radius y
SHOULDER_Y = 352
WAIST_Y = 540
HIP_Y = 604
ANKLE_Y = 962


def arm(ctx, side):
    s = -1 if side == "left" else 1
    pts = [(CX + s * 70, 356), (CX + s * 92, 372), (CX + s * 104, 470), (CX + s * 114, 580),
           (CX + s * 100, 584), (CX + s * 84, 476), (CX + s * 66, 392)]
    shape(ctx, poly(pts, smooth=True), SKIN, OUTLINE, 3.5)
    # The hand.
    shape(ctx, ellipse(CX + s * 108, 596, 16, 21), SKIN, OUTLINE, 3)


def leg(ctx, side):
    s = -1 if side == "left" else 1
    pts = [(CX + s * 6, 596), (CX + s * 62, 600), (CX + s * 50, 760), (CX + s * 40, ANKLE_Y),
           (CX + s * 18, ANKLE_Y), (CX + s * 12, 780)]
    shape(ctx, poly(pts, smooth=True), SKIN, OUTLINE, 3.5)
    # Bare foot.
    shape(ctx, ellipse(CX + s * 32, 976, 22, 13), SKIN, OUTLINE, 3)


def face(ctx):
    cx, cy, rx, ry = HEAD
    # Ears, then the face.
    shape(ctx, ellipse(cx - rx + 2, cy + 6, 11, 16), SKIN, OUTLINE, 3)
    shape(ctx, ellipse(cx + rx - 2, cy + 6, 11, 16), SKIN, OUTLINE, 3)
    shape(ctx, poly([(cx - rx, cy - 30), (cx - rx + 4, cy + 24), (cx - 26, cy + ry - 4), (cx, cy + ry + 2),
                     (cx + 26, cy + ry - 4), (cx + rx - 4, cy + 24), (cx + rx, cy - 30), (cx, cy - ry)],
                    smooth=True), SKIN, OUTLINE, 3.5)
    for s in (-1, 1):
        ex, ey = cx + s * 25, cy + 10
        shape(ctx, ellipse(ex, ey, 13, 17), EYE)
        ctx.set_source_rgb(*rgb("#8C5A74"))
        ctx.arc(ex, ey + 5, 8, 0, 2 * math.pi)
        ctx.fill()
        ctx.set_source_rgb(1, 1, 1)
        ctx.arc(ex - 4 * s, ey - 6, 5, 0, 2 * math.pi)
        ctx.fill()
        ctx.arc(ex + 4 * s, ey + 6, 2.4, 0, 2 * math.pi)
        ctx.fill()
        stroke(ctx, curve([(ex - 15, ey - 16), (ex, ey - 22), (ex + 15, ey - 16)]), EYE, 3.5)
        # Soft brows: the inner end a little higher.
        stroke(ctx, curve([(ex + s * 13, ey - 31), (ex + s * 2, ey - 37), (ex - s * 11, ey - 38)]), shade(BASE_HAIR, 1.2), 3)
        ctx.save()
        ctx.translate(cx + s * 38, cy + 34)
        ctx.scale(1, 0.55)
        g = cairo.RadialGradient(0, 0, 0, 0, 0, 15)
        g.add_color_stop_rgba(0, *BLUSH, 0.7)
        g.add_color_stop_rgba(1, *BLUSH, 0)
        ctx.set_source(g)
        ctx.arc(0, 0, 15, 0, 2 * math.pi)
        ctx.fill()
        ctx.restore()
    stroke(ctx, curve([(cx - 3, cy + 30), (cx, cy + 33)]), SKIN_SHADE, 3)
    stroke(ctx, curve([(cx - 11, cy + 47), (cx, cy + 53), (cx + 11, cy + 47)]), rgb("#C65A78"), 3.5)


def base_hair(ctx):
    """Short hair tied back, so that every hairstyle of the wardrobe fits over it."""
    cx, cy, rx, ry = HEAD
    shape(ctx, poly([(cx - rx - 6, cy + 2), (cx - rx - 2, cy - 46), (cx - 30, cy - ry - 14), (cx + 30, cy - ry - 14),
                     (cx + rx + 2, cy - 46), (cx + rx + 6, cy + 2), (cx + rx - 8, cy - 22), (cx + 10, cy - 40),
                     (cx - 20, cy - 30), (cx - rx + 8, cy - 20)], smooth=True),
          BASE_HAIR, shade(BASE_HAIR, 0.7), 3.5)
    stroke(ctx, curve([(cx - 20, cy - ry - 2), (cx + 6, cy - ry - 8), (cx + 34, cy - ry + 2)]),
           shade(BASE_HAIR, 1.5), 4, 0.6)


def long_hair(ctx, colour):
    """Long hair to below the shoulders (the wardrobe level's own hair)."""
    cx, cy, rx, ry = HEAD
    back = poly([(cx - rx - 12, cy - 20), (cx - rx - 22, cy + 90), (cx - rx - 8, cy + 150), (cx - 30, cy + 130),
                 (cx + 30, cy + 130), (cx + rx + 8, cy + 150), (cx + rx + 22, cy + 90), (cx + rx + 12, cy - 20),
                 (cx, cy - ry - 20)], smooth=True)
    shape(ctx, back, colour, shade(colour, 0.7), 3.5)


def long_hair_front(ctx, colour):
    cx, cy, rx, ry = HEAD
    shape(ctx, poly([(cx - rx - 8, cy + 40), (cx - rx - 4, cy - 44), (cx - 30, cy - ry - 14), (cx + 34, cy - ry - 12),
                     (cx + rx + 4, cy - 44), (cx + rx + 8, cy + 40), (cx + rx - 10, cy - 16), (cx + 22, cy - 36),
                     (cx - 8, cy - 22), (cx - rx + 10, cy - 8)], smooth=True), colour, shade(colour, 0.7), 3.5)
    stroke(ctx, curve([(cx - 24, cy - ry - 2), (cx + 4, cy - ry - 8), (cx + 32, cy - ry)]), shade(colour, 1.5), 4, 0.6)


def slip(ctx):
    """The plain cream slip dress under every outfit."""
    pts = [(CX - 52, SHOULDER_Y + 18), (CX - 60, WAIST_Y - 40), (CX - 52, WAIST_Y), (CX - 66, HIP_Y + 40),
           (CX - 70, 690), (CX + 70, 690), (CX + 66, HIP_Y + 40), (CX + 52, WAIST_Y), (CX + 60, WAIST_Y - 40),
           (CX + 52, SHOULDER_Y + 18), (CX, SHOULDER_Y + 40)]
    shape(ctx, poly(pts, smooth=True), SLIP, OUTLINE, 3.5)
    for s in (-1, 1):
        stroke(ctx, line([(CX + s * 46, SHOULDER_Y + 22), (CX + s * 56, SHOULDER_Y - 2)]), OUTLINE, 3)
    stroke(ctx, curve([(CX - 40, 660), (CX, 668), (CX + 40, 660)]), shade(SLIP, 0.85), 3)


def figure(ctx, hair="short", hair_colour=BASE_HAIR):
    soft_shadow(ctx, CX, 990, 130, 22, 0.3)
    if hair == "long":
        long_hair(ctx, hair_colour)
    # Neck and shoulders.
    shape(ctx, poly([(CX - 18, 300), (CX - 20, SHOULDER_Y), (CX + 20, SHOULDER_Y), (CX + 18, 300)]), SKIN, OUTLINE, 3)
    shape(ctx, poly([(CX - 74, SHOULDER_Y + 24), (CX - 60, SHOULDER_Y - 2), (CX, SHOULDER_Y - 8),
                     (CX + 60, SHOULDER_Y - 2), (CX + 74, SHOULDER_Y + 24), (CX, SHOULDER_Y + 30)], smooth=True),
          SKIN, OUTLINE, 3)
    for side in ("left", "right"):
        leg(ctx, side)
    for side in ("left", "right"):
        arm(ctx, side)
    slip(ctx)
    face(ctx)
    if hair == "long":
        long_hair_front(ctx, hair_colour)
    else:
        base_hair(ctx)
