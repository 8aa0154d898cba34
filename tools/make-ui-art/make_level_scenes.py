#!/usr/bin/env python3
"""Writes the three level scenes (pre-game, in-game, end-game) as scene JSON,
laid out on the 1080 x 1920 reference canvas with the pictures of
make_level_art.py and the popup kit. Deterministic; rerun after changing a
layout here.

    python3 tools/make-ui-art/make_level_scenes.py [assets-folder]

Every screen keeps its controls inside a safe-area panel (PaddingItem), so a
notch or a taller screen (1080 x 2400) moves them in, not off. The chapter
picture of the in-game scene is square (1064 x 1064, one canvas unit per
picture pixel) and centred: the spot layouts of the gameplay records are
placed on the same centre.
"""
import json
import os
import sys

from make_popup_prefabs import FONT, PLUM, STRETCH, obj, rect

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets"))
LEVEL_ART = "Assets/AutoBundles/Pictures/UI/Level/"
POPUP_ART = "Assets/AutoBundles/Pictures/UI/Popup/"
ROSE_DARK = "#D6567AFF"
CREAM = "#FFF8F6FF"


def sprite(name, art=LEVEL_ART):
    return {"address": art + name + ".png", "subAsset": name}


def image(name, sliced=True, color=None, raycast=True, art=LEVEL_ART):
    c = {"type": "Image", "sprite": sprite(name, art), "imageType": "Sliced" if sliced else "Simple"}
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(s, size, color=PLUM, align="MiddleCenter", bold=False, best_fit_min=None, line_spacing=None):
    c = {"type": "Text", "text": s, "font": FONT, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    if best_fit_min:
        c["resizeTextForBestFit"] = True
        c["resizeTextMinSize"] = best_fit_min
        c["resizeTextMaxSize"] = size
    if line_spacing:
        c["lineSpacing"] = line_spacing
    return c


def button(name, rt, picture, label=None, label_size=48, sliced=True, active=True, art=LEVEL_ART):
    children = []
    if label is not None:
        children.append(obj("Label", STRETCH, [text(label, label_size, "#FFFFFFFF", bold=True),
                                               {"type": "Outline", "effectColor": "#B04A6AFF",
                                                "effectDistance": [2, -2]}]))
    return obj(name, rt, [image(picture, sliced, art=art), {"type": "Button"}], children, active)


def canvas_root(name, controller, elements, children):
    return {
        "name": name,
        "ui": True,
        "components": [
            {"type": "Canvas", "sortingOrder": 10},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
             "matchWidthOrHeight": 0},
            {"type": "GraphicRaycaster"},
            {"type": "UIElementBuilder", "gameobjectList": ["#" + name + "/" + p for p in elements]},
            {"type": controller},
        ],
        "children": children,
    }


# The gameplay panels' templates, in the order question, story, dress, puzzle.
PANELS = "Assets/AutoBundles/Prefab/GamePlay/Panel/"


def in_game():
    safe = obj("SafeArea", STRETCH, [{"type": "PaddingItem"}], [
        # Panels go under ChildPanel (nested template instances); it covers
        # the safe area and has no graphic, so it catches no taps itself.
        obj("ChildPanel", STRETCH, children=[
            {"prefab": PANELS + "InGameQuestionPanel.prefab"},
            {"prefab": PANELS + "InGameStroyPanel.prefab"},
            {"prefab": PANELS + "InGameDressPanel.prefab"},
            {"prefab": PANELS + "InGamePuzzlePanel.prefab"},
        ]),
        obj("TopBar", rect((0, 1), (0, -24), (-48, 156), anchor_max=(1, 1), pivot=(0.5, 1)),
            [image("title_bar", raycast=False)], [
                obj("TitleText", rect((0.5, 0.5), (0, 4), (640, 110)), [text("", 64, bold=True, best_fit_min=44)]),
                button("SettingBtn", rect((0, 0.5), (88, 0), (120, 120)), "btn_setting", sliced=False),
                button("AddStrengthBtn", rect((1, 0.5), (-80, 0), (96, 96)), "btn_add_strength", sliced=False,
                       active=False),
            ]),
        obj("ContentBar", rect((0.5, 1), (0, -196), (880, 88), pivot=(0.5, 1)),
            [image("content_bar", raycast=False, color="#FFFFFFE6")], [
                obj("ContentText", rect((0, 0), (0, 0), (-48, 0), anchor_max=(1, 1)),
                    [text("", 40, color="#78486800", best_fit_min=32)]),
            ]),
    ])
    picture_rect = rect((0.5, 0.5), (0, 0), (1064, 1064))
    children = [
        obj("Background", STRETCH, [image("level_bg", sliced=False, raycast=False)]),
        obj("ChapterRawImage", picture_rect,
            [{"type": "RawImage", "raycastTarget": False},
             {"type": "UIShineEffect", "effectFactor": 0, "width": 0.3, "rotation": 20, "brightness": 0.55}]),
        obj("ChapterRawImageTranslation", picture_rect,
            [{"type": "RawImage", "raycastTarget": False},
             {"type": "UITransitionEffect", "effectFactor": 0, "mode": "Wipe", "softness": 0.25, "angle": 0,
              "passRayOnHidden": True}], active=False),
        safe,
    ]
    elements = ["SafeArea/TopBar/TitleText", "SafeArea/ContentBar/ContentText", "SafeArea/TopBar/SettingBtn",
                "SafeArea/ChildPanel", "ChapterRawImage", "SafeArea/TopBar/AddStrengthBtn",
                "ChapterRawImageTranslation"]
    return {"roots": [canvas_root("InGameCanvas", "InGameCanvas", elements, children)]}


def digit_image(name):
    return obj(name, rect((0.5, 0.5), (0, 0), (72, 116)),
               [{"type": "Image", "sprite": sprite("num_0", POPUP_ART), "imageType": "Simple", "raycastTarget": False,
                 "preserveAspect": True}])


def pre_game():
    number = obj("NumImage", rect((0.5, 0.5), (0, -6), (160, 116)), [
        {"type": "HorizontalLayoutGroup", "childAlignment": "MiddleCenter", "spacing": 2,
         "childForceExpandWidth": False, "childForceExpandHeight": False,
         "childControlWidth": False, "childControlHeight": False},
        # Units first: the tens digit is the left child.
        {"type": "ImageNumEasy", "numList": [sprite("num_%d" % n, POPUP_ART) for n in range(10)],
         "imageList": [{"ref": "PreGameCanvas/SafeArea/ChapterBadge/NumImage/Units", "component": "Image"},
                       {"ref": "PreGameCanvas/SafeArea/ChapterBadge/NumImage/Tens", "component": "Image"}]},
    ], [digit_image("Tens"), digit_image("Units")])
    badge = obj("ChapterBadge", rect((0.5, 1), (0, -120), (330, 330), pivot=(0.5, 1)),
                [image("chapter_badge", sliced=False, raycast=False)], [
                    obj("Di", rect((0.5, 0.5), (-118, -4), (70, 80)), [text("第", 48, ROSE_DARK, bold=True)]),
                    obj("Zhang", rect((0.5, 0.5), (118, -4), (70, 80)), [text("章", 48, ROSE_DARK, bold=True)]),
                    number,
                ])
    page = obj("PagePanel", rect((0.5, 0.5), (0, -60), (940, 900)), [image("page_paper", raycast=False)], [
        obj("TitleText", rect((0.5, 1), (0, -70), (800, 110), pivot=(0.5, 1)),
            [text("", 72, bold=True, best_fit_min=48)]),
        obj("Divider", rect((0.5, 1), (0, -196), (600, 40), pivot=(0.5, 1)),
            [image("divider", sliced=False, raycast=False)]),
        obj("MessageText", rect((0, 0), (0, -40), (-140, -360), anchor_max=(1, 1)),
            [text("", 46, align="UpperLeft", line_spacing=1.35, best_fit_min=36)]),
    ])
    safe = obj("SafeArea", STRETCH, [{"type": "PaddingItem"}], [
        badge,
        page,
        button("StartBtn", rect((0.5, 0), (0, 200), (520, 140), pivot=(0.5, 0)), "btn_rose", "继续", 52,
               art=POPUP_ART),
    ])
    children = [obj("Background", STRETCH, [image("pregame_bg", sliced=False, raycast=False)]), safe]
    elements = ["SafeArea/ChapterBadge/NumImage", "SafeArea/PagePanel/TitleText", "SafeArea/PagePanel/MessageText",
                "SafeArea/StartBtn"]
    return {"roots": [canvas_root("PreGameCanvas", "PreGameCanvas", elements, children)]}


def end_game():
    sparkles = [obj("Sparkle%d" % i, rect((0.5, 1), pos, (size, size)),
                    [image(name, sliced=False, raycast=False)])
                for i, (pos, size, name) in enumerate([((-380, -190), 64, "sparkle_gold"), ((400, -160), 48, "sparkle_rose"),
                                                       ((-300, -560), 40, "sparkle_rose"), ((350, -600), 56, "sparkle_gold"),
                                                       ((0, -120), 44, "sparkle_gold")])]
    safe = obj("SafeArea", STRETCH, [{"type": "PaddingItem"}], sparkles + [
        obj("Ribbon", rect((0.5, 1), (0, -260), (900, 220), pivot=(0.5, 1)), [image("ribbon", raycast=False)], [
            obj("ContentText1", rect((0, 0), (0, 30), (-300, -70), anchor_max=(1, 1)),
                [text("", 68, "#FFFFFFFF", bold=True, best_fit_min=44),
                 {"type": "Outline", "effectColor": "#B04A6AFF", "effectDistance": [2, -2]}]),
        ]),
        obj("TextPanel", rect((0.5, 0.5), (0, 60), (900, 560)), [image("page_paper", raycast=False)], [
            obj("Divider", rect((0.5, 1), (0, -60), (560, 40), pivot=(0.5, 1)),
                [image("divider", sliced=False, raycast=False)]),
            obj("ContentText2", rect((0, 0), (0, -20), (-140, -200), anchor_max=(1, 1)),
                [text("", 48, line_spacing=1.35, best_fit_min=36)]),
        ]),
        # A reward grid and a second button, kept hidden by the controller.
        obj("RewardGrid", rect((0.5, 0.5), (0, -330), (760, 160))),
        button("Btn", rect((0.5, 0), (0, 420), (520, 140), pivot=(0.5, 0)), "btn_lilac", "领 取", 52, art=POPUP_ART),
        obj("NormalBtn", rect((0.5, 0), (0, 220), (560, 150), pivot=(0.5, 0)),
            [image("btn_rose", art=POPUP_ART), {"type": "Button"}, {"type": "CanvasGroup"}], [
                obj("Label", STRETCH, [text("继 续", 56, "#FFFFFFFF", bold=True),
                                       {"type": "Outline", "effectColor": "#B04A6AFF", "effectDistance": [2, -2]}]),
            ]),
    ])
    children = [obj("Background", STRETCH, [image("endgame_bg", sliced=False, raycast=False)]), safe]
    elements = ["SafeArea/RewardGrid", "SafeArea/Ribbon/ContentText1", "SafeArea/TextPanel/ContentText2",
                "SafeArea/Btn", "SafeArea/NormalBtn"]
    return {"roots": [canvas_root("EndGameCanvas", "EndGameCanvas", elements, children)]}


def write_scene(name, scene):
    path = os.path.join(ASSETS, "AutoBundles", "Scenes", name + ".unity")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")
    return path


def main():
    written = [write_scene("PreGame", pre_game()), write_scene("InGame", in_game()),
               write_scene("EndGame", end_game())]
    print("wrote " + ", ".join(os.path.relpath(p, ASSETS) for p in written))


if __name__ == "__main__":
    main()
