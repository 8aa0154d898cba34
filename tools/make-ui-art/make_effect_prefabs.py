#!/usr/bin/env python3
"""Writes the effect templates (prefab JSON) that use the pictures of
make_effect_art.py. Deterministic; rerun after changing a layout here.

    python3 tools/make-ui-art/make_effect_prefabs.py [assets-folder]
"""
import json
import math
import os
import sys

from make_popup_prefabs import STRETCH, elements, obj, rect

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets"))
ART = "Assets/AutoBundles/Pictures/UI/Effect/"
POPUP_ART = "Assets/AutoBundles/Pictures/UI/Popup/"


def picture(name, color=None, folder=ART, **extra):
    c = {"type": "Image", "sprite": {"address": folder + name + ".png", "subAsset": name}, "imageType": "Simple",
         "raycastTarget": False}
    if color:
        c["color"] = color
    c.update(extra)
    return c


def item(life_time, destroy=False):
    return {"type": "UIEffectItem", "lifeTime": life_time, "isDestroyOnFinish": destroy}


def sequence(steps, loops=1, play_on_enable=False):
    return {"type": "TweenSequenceComponent", "loops": loops, "playOnEnable": play_on_enable, "steps": steps}


def step(kind, target, duration, at=0, ease="OutQuad", **values):
    s = {"kind": kind, "target": target, "at": at, "duration": duration, "ease": ease}
    s.update(values)
    return s


def fill_badge(name, disc, icon, life_time, controller, extra_children=(), extra_paths=()):
    icon_obj = obj("Icon", rect((0.5, 0.5), (0, 0), (168, 168)),
                   [picture(icon, imageType="Filled", fillMethod="Horizontal", fillOrigin=0)])
    bg = obj("Bg", rect((0.5, 0.5), (0, 0), (230, 230)),
             [picture(disc, imageType="Filled", fillMethod="Radial360", fillOrigin=2, fillClockwise=True)], [icon_obj])
    paths = ["Bg", "Bg/Icon"] + list(extra_paths)
    return obj(name, rect((0.5, 0.5), (0, 0), (320, 320)),
               [item(life_time), {"type": controller},
                elements(paths, ["bgImage", "iconImage", "starGroup"][:len(paths)],
                         ["Image", "Image", "GameObject"][:len(paths)])],
               [bg] + list(extra_children))


def right_effect():
    spots = [(-140, 110, 56), (146, 92, 44), (-126, -120, 38), (136, -130, 50), (0, 166, 34)]
    stars = obj("Stars", rect((0.5, 0.5), (0, 0), (320, 320)), [],
                [obj("Star%d" % i, rect((0.5, 0.5), (x, y), (s, s)),
                     [picture("effect_star", "#FFCB66FF" if i % 2 == 0 else "#F58CAAFF")])
                 for i, (x, y, s) in enumerate(spots)])
    return fill_badge("RightEffect", "effect_disc_rose", "effect_tick", 1.0, "RightUIEffect", [stars], ["Stars"])


def wrong_effect():
    return fill_badge("WrongEffect", "effect_disc_mauve", "effect_cross", 0.8, "WrongUIEffect")


def click_mask_effect():
    # Invisible but hit by taps: everything under it is blocked.
    return obj("ClickMaskEffect", STRETCH, [item(5.0), {"type": "Image", "color": "#00000000"}])


def tips_effect():
    glow = obj("Glow", rect((0.5, 0.5), (0, 0), (170, 170)), [picture("effect_glow", "#FFE3A0CC")])
    marker = obj("Marker", rect((0.5, 0.5), (0, 0), (112, 112)), [picture("effect_hint")])
    pulse = sequence([step("scale", "Glow", 0.35, ease="InOutSine", **{"from": 0.85, "to": 1.15}),
                      step("scale", "Marker", 0.35, ease="OutBack", **{"from": 0.9, "to": 1.05})], loops=-1)
    return obj("TipsEffect", rect((0.5, 0.5), (0, 0), (170, 170)),
               [item(5.0), pulse, {"type": "TweenSequenceEffectItem"}], [glow, marker])


def particles(count, radius, size, pictures, duration=0.55, start=0.0, spin=0.0):
    """Objects flying outward from the centre and fading, each restarting when switched on."""
    out = []
    for i in range(count):
        a = 2 * math.pi * i / count + spin
        end = [round(math.cos(a) * radius, 1), round(math.sin(a) * radius, 1)]
        name, color = pictures[i % len(pictures)]
        folder = POPUP_ART if name.startswith("heart") else ART
        anim = sequence([step("move", "", duration, at=start, ease="OutCubic", fromVector=[0, 0], toVector=end),
                         step("scale", "", duration, at=start, ease="OutBack", **{"from": 0.4, "to": 1.0}),
                         step("fade", "", duration * 0.6, at=start + duration * 0.5, ease="InQuad",
                              **{"from": 1.0, "to": 0.0})], play_on_enable=True)
        out.append(obj("P%d" % i, rect((0.5, 0.5), (0, 0), (size, size)), [picture(name, color, folder), anim],
                       active=False))
    return out


def burst(name, size, life_time, ring_color, glow_color, parts, ring_scale=1.6, destroy=False):
    glow = obj("Glow", rect((0.5, 0.5), (0, 0), (size * 0.6, size * 0.6)), [picture("effect_glow", glow_color)])
    ring = obj("Ring", rect((0.5, 0.5), (0, 0), (size * 0.5, size * 0.5)), [picture("effect_ring", ring_color)])
    anim = sequence([step("scale", "Ring", 0.5, ease="OutCubic", **{"from": 0.3, "to": ring_scale}),
                     step("fade", "Ring", 0.4, at=0.2, ease="InQuad", **{"from": 1.0, "to": 0.0}),
                     step("scale", "Glow", 0.35, ease="OutQuad", **{"from": 0.5, "to": 1.3}),
                     step("fade", "Glow", 0.4, at=0.25, ease="InQuad", **{"from": 1.0, "to": 0.0})])
    for i, part in enumerate(parts):  # unique names: the references go by path
        part["name"] = "P%d" % i
    holder = obj("Particles", rect((0.5, 0.5), (0, 0), (size, size)), [], parts)
    refs = ["#Particles/" + p["name"] for p in parts]
    return obj(name, rect((0.5, 0.5), (0, 0), (size, size)),
               [item(life_time, destroy), anim, {"type": "TweenSequenceEffectItem"},
                {"type": "ParticleUIEffect", "particleObjArray": refs}], [glow, ring, holder])


def tips_explode_effect():
    return burst("TipsExplodeEffect", 300, 0.8, "#FFE3A0FF", "#FFFFFFDD",
                 particles(8, 150, 40, [("effect_star", "#FFCB66FF"), ("effect_star", "#F58CAAFF")]))


def dress_show_effect():
    return burst("DressShowEffect", 640, 1.5, "#FFC4D2FF", "#FFF4F6CC",
                 particles(12, 300, 64, [("heart", None), ("effect_star", "#FFCB66FF"), ("heart_light", None)],
                           duration=0.9, start=0.05) +
                 particles(8, 170, 40, [("effect_star", "#F58CAAFF")], duration=0.7, start=0.15, spin=0.4),
                 ring_scale=1.9)


def puzzle_show_effect():
    return burst("PuzzleShowEffect", 720, 1.5, "#FFE3A0FF", "#FFFFFFCC",
                 particles(14, 340, 52, [("effect_star", "#FFCB66FF"), ("effect_star", "#F58CAAFF")], duration=0.9) +
                 particles(7, 200, 56, [("heart_light", None)], duration=0.8, start=0.1, spin=0.45),
                 ring_scale=2.0)


def screen_shot_effect():
    # The camera flash: a white surface over the whole screen (the first child, which ScreenShotEffect
    # fades in and out); held until hidden, made anew for every shot.
    flash = obj("Flash", STRETCH, [picture("effect_white", "#FFFFFF00")])
    return obj("ScreenShotEffect", STRETCH, [item(0.5, destroy=True), {"type": "ScreenShotEffect"}], [flash])


def main():
    out = os.path.join(ASSETS, "AutoBundles", "Prefab", "Effect")
    os.makedirs(out, exist_ok=True)
    docs = (click_mask_effect(), right_effect(), wrong_effect(), tips_effect(), tips_explode_effect(),
            dress_show_effect(), puzzle_show_effect(), screen_shot_effect())
    for doc in docs:
        with open(os.path.join(out, doc["name"] + ".prefab"), "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")
    print("wrote %d templates to %s" % (len(docs), out))


if __name__ == "__main__":
    main()
