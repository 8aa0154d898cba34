#!/usr/bin/env python3
"""Writes the template of the level screen's dress panel (prefab JSON),
built from the popup art kit of make_ui_art.py. Deterministic; rerun after
changing the layout here.

    python3 tools/make-ui-art/make_dress_panel.py [assets-folder]

Layout on the 1080 x 1920 canvas: the placed pictures cover the chapter
picture (1064 x 1064, centred); the dressing area (stretched over the panel,
hidden in the speech phase) holds the slot layout, the category list and the
item list (one strip at the bottom) and the container of the sure and back
buttons, which the panel moves up on tall screens; the speech bubbles are
placed by the panel.
"""
import json
import os

from make_popup_prefabs import (ASSETS, PLUM, STRETCH, elements, heart, image, obj, rect, text)

CLEAR = "#FFFFFF00"
PICTURE = rect((0.5, 0.5), (0, 0), (1064, 1064))
STRIP_Y = 40
STRIP_H = 250
CELL = 200


def list_view(name, cell_children, controller_path):
    """A horizontal scroll list at the bottom: Viewport/Content/Item (the
    template entry ScrollRectInit copies)."""
    item = obj("Item", rect((0, 0.5), (0, 0), (CELL, CELL)), [], cell_children)
    content = obj("Content", rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
                  [{"type": "HorizontalLayoutGroup", "spacing": 24, "childAlignment": "MiddleCenter",
                    "padding": {"left": 24, "right": 24, "top": 0, "bottom": 0}, "childControlWidth": False, "childControlHeight": False,
                    "childForceExpandWidth": False, "childForceExpandHeight": False}], [item])
    viewport = obj("Viewport", STRETCH, [{"type": "RectMask2D"}], [content])
    scroll = obj("ScrollView", rect((0, 0), (0, 0), (-40, -40), anchor_max=(1, 1)),
                 [{"type": "Image", "color": CLEAR},
                  {"type": "ScrollRect", "content": "#" + controller_path + "/ScrollView/Viewport/Content",
                   "viewport": "#" + controller_path + "/ScrollView/Viewport", "horizontal": True,
                   "vertical": False, "movementType": "Clamped"},
                  {"type": "ScrollRectInit", "scrollRect": "#" + controller_path + "/ScrollView",
                   "itemObj": "#" + controller_path + "/ScrollView/Viewport/Content/Item"}], [viewport])
    return obj(name, rect((0.5, 0), (0, STRIP_Y), (1020, STRIP_H), pivot=(0.5, 0)),
               [image("popup_panel", raycast=True)], [scroll], active=False)


def category_entry():
    # Entry -> Button -> Icon: the panel fills the icon and connects the button.
    return [obj("Button", STRETCH, [image("popup_inner"), {"type": "Button"}],
                [obj("Icon", rect((0.5, 0.5), (0, 0), (150, 150)),
                     [{"type": "Image", "preserveAspect": True, "raycastTarget": False}])])]


def item_entry():
    # Entry -> Cell -> Icon: the icon is dragged out of its cell onto the character.
    return [obj("Cell", STRETCH, [image("popup_inner", raycast=False)],
                [obj("Icon", rect((0.5, 0.5), (0, 0), (170, 170)),
                     [{"type": "Image", "preserveAspect": True}, {"type": "UIDragItem"}])])]


def bubble(name, width, height, long_text, folder="SpeakLayer/"):
    speak = [text("", 40, PLUM, align="MiddleLeft" if long_text else "MiddleCenter")]
    if long_text:
        speak.append({"type": "AutoSetTextSize", "isExtenWidthFirst": True, "maxWidth": 560, "maxHeight": 420,
                      "referenceRectArray": ["#" + folder + name], "referenceSetModeArray": ["WidthHeight"],
                      "referenceMinSize": [[width, height]], "setPreferredSizeAwake": False})
    speaking = obj("SpeakingImage", rect((0, 0.5), (-6, 8), (84, 84)),
                   [image("heart", sliced=False, raycast=False),
                    {"type": "TweenSequenceComponent", "loops": -1, "playOnEnable": True,
                     "steps": [{"kind": "scale", "target": "", "from": 1.0, "to": 1.18, "duration": 0.22,
                                "ease": "OutQuad"},
                               {"kind": "scale", "target": "", "from": 1.18, "to": 1.0, "at": 0.22,
                                "duration": 0.22, "ease": "InQuad"}]}])
    return obj(name, rect((0.5, 0.5), (0, 0), (width, height), pivot=(0.5, 0)),
               [image("popup_panel", raycast=False), {"type": "UITipsShow"}],
               [speaking,
                obj("SpeakText", rect((0.5, 0.5), (24, 0), (width - 130, height - 40)), speak)], active=False)


def dress_panel():
    wrong = obj("WrongBtn", STRETCH, [{"type": "Image", "color": CLEAR}, {"type": "Button", "transition": "None"}],
                active=False)
    top = obj("DressTop", rect((0, 1), (30, -300), (400, 96), pivot=(0, 1)),
              [image("popup_title", raycast=False)],
              [heart("HeartL", (40, 0), 48, light=True, anchor=(0, 0.5)),
               obj("Caption", STRETCH, [text("沐川的衣橱", 44, "#FFFFFFFF", bold=True)]),
               heart("HeartR", (-40, 0), 48, light=True, anchor=(1, 0.5))], active=False)
    center = obj("CenterRect", PICTURE, [])
    layer1 = list_view("Layer1", category_entry(), "DressObj/Layer1")
    layer2 = list_view("Layer2", item_entry(), "DressObj/Layer2")
    # The panel moves ButtonGroup (stretched) up on screens taller than 1080 x 1920.
    buttons = obj("ButtonGroup", STRETCH, [], [
        obj("Buttons", rect((0.5, 0), (0, STRIP_Y + STRIP_H + 110), (1020, 130), pivot=(0.5, 0)), [], [
            obj("SureBtn", rect((0.5, 0.5), (0, 0), (340, 124)), [image("btn_rose"), {"type": "Button"}],
                [obj("Text", STRETCH, [text("就穿这套", 46, "#FFFFFFFF", bold=True)])], active=False),
            obj("BackBtn", rect((0, 0.5), (110, 0), (200, 110)), [image("btn_lilac"), {"type": "Button"}],
                [obj("Text", STRETCH, [text("返回", 42, PLUM, bold=True)])]),
        ])])
    # The dressing area: the slot layout goes in here, centred like the picture.
    dress = obj("DressObj", STRETCH, [], [layer1, layer2, buttons], active=False)
    speak_child = obj("SpeakChild", rect((0, 0), (40, 150), (300, 96), pivot=(0, 0)),
                      [image("popup_title", raycast=False)],
                      [obj("Name", STRETCH, [text("沐川", 44, "#FFFFFFFF", bold=True)])], active=False)
    tips = obj("TipsBtn", rect((1, 0), (-120, STRIP_Y + STRIP_H + 175), (180, 180)),
               [image("btn_rose"), {"type": "Button"}],
               [heart("Icon", (0, 26), 76, light=True, anchor=(0.5, 0.5)),
                obj("Label", rect((0.5, 0.5), (0, -42), (170, 56)), [text("提示", 40, "#FFFFFFFF", bold=True)]),
                obj("Badge", rect((1, 1), (-50, -2), (104, 60)), [image("popup_title", raycast=False)]),
                # The price, written by the panel ("-" and the IQ it costs).
                obj("NumText", rect((1, 1), (-50, -2), (104, 60)), [text("-30", 36, "#FFFFFFFF", bold=True)])],
               active=False)
    # Shown while an item is dragged; the dragged icon is moved into it.
    click_image = obj("ClickImage", STRETCH, [], active=False)
    short = bubble("SpeakItem", 460, 150, False)
    long_ = bubble("SpeakItemLong", 640, 200, True)
    # The bubbles and the catcher of missed taps; the panel draws the catcher
    # last in here, under the hint button.
    speak_layer = obj("SpeakLayer", STRETCH, [], [short, long_, wrong])
    paths = ["DressObj/Layer1", "DressObj/Layer2", "DressObj/ButtonGroup/Buttons/SureBtn",
             "DressObj/ButtonGroup/Buttons/BackBtn", "DressObj/Layer1/ScrollView", "DressObj/Layer2/ScrollView", "DressObj", "ClickImage", "CenterRect", None, "SpeakLayer/SpeakItem",
             "SpeakLayer/SpeakItemLong", "SpeakChild", "TipsBtn", "TipsBtn/NumText", "SpeakLayer/WrongBtn", "DressTop"]
    names = ["layer1Obj", "layer2Obj", "sureBtn", "backBtn", "layer1ScrollRect", "layer2ScrollRect", "dressObj",
             "clickImageObj", "centerRect", "contentText", "speakItemObj", "speakItemLongObj", "speakChildObj",
             "tipsBtn", "tipsNumText", "wrongBtn", "dressTopObj"]
    types = ["GameObject", "GameObject", "Button", "Button", "ScrollRect", "ScrollRect", "GameObject", "GameObject",
             "RectTransform", "Text", "GameObject", "GameObject", "GameObject", "Button", "Text", "Button",
             "GameObject"]
    element_list = elements([p for p in paths if p], names, types)
    # The instruction line is the canvas's (entry 9 stays empty).
    element_list["gameobjectList"] = [("#" + p) if p else None for p in paths]
    return obj("InGameDressPanel", STRETCH, [{"type": "InGameDressPanel"}, element_list],
               [top, center, dress, speak_child, speak_layer, tips, click_image],
               active=False)


def main():
    out = os.path.join(ASSETS, "AutoBundles", "Prefab", "GamePlay", "Panel")
    os.makedirs(out, exist_ok=True)
    doc = dress_panel()
    with open(os.path.join(out, doc["name"] + ".prefab"), "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", doc["name"] + ".prefab to", out)


if __name__ == "__main__":
    main()
