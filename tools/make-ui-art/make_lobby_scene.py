#!/usr/bin/env python3
"""Writes the lobby scene (Assets/AutoBundles/Scenes/Lobby.unity) with its
"LevelItem" carousel template, using the pictures of make_lobby_art.py.
Deterministic; rerun after changing a layout here.

    python3 tools/make-ui-art/make_lobby_scene.py [assets-folder]

The canvas is 1080 x 1920 matched on width: taller screens get a taller
canvas, so the top bar hangs from the top edge, the start button group is
anchored to the middle and the whole screen sits in the safe area.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_popup_prefabs import FONT, PLUM, STRETCH, obj, rect  # noqa: E402

ASSETS = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets"))
LOBBY_ART = "Assets/AutoBundles/Pictures/UI/Lobby/"
WHITE = "#FFFFFFFF"
ROSE_DARK = "#D6567AFF"
OUTLINE = "#B8466AFF"
GREY_TEXT = "#857A85FF"

# The carousel: three items wide; the neighbours peek in from the screen edges.
ITEM_W, ITEM_H = 540, 860
VIEW_W = 3 * ITEM_W


def sprite(name):
    return {"address": LOBBY_ART + name + ".png", "subAsset": name}


def image(name, sliced=False, raycast=False, preserve=False, color=None):
    c = {"type": "Image", "sprite": sprite(name), "imageType": "Sliced" if sliced else "Simple"}
    if not raycast:
        c["raycastTarget"] = False
    if preserve:
        c["preserveAspect"] = True
    if color:
        c["color"] = color
    return c


def text(s, size, color=PLUM, align="MiddleCenter", bold=False):
    c = {"type": "Text", "text": s, "font": FONT, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    return c


def outline(color=OUTLINE):
    return {"type": "Outline", "effectColor": color, "effectDistance": [2, -2]}


def button(name, rt, picture, children=(), sliced=False, active=True):
    return obj(name, rt, [image(picture, sliced=sliced, raycast=True), {"type": "Button"}],
               children, active=active)


def level_item():
    card = obj("Card", rect((0.5, 0.5), (0, 0), (500, 700)), [image("lobby_card", sliced=True)])
    # Chapter pictures are square (1064 x 1064).
    photo = obj("Photo", rect((0.5, 0.5), (0, 90), (452, 452)), [image("lobby_photo", sliced=True)],
                [obj("Chapter", rect((0.5, 0.5), (0, 0), (428, 428)), [{"type": "Image", "preserveAspect": True,
                                                                        "raycastTarget": False}])])
    title = obj("Title", rect((0.5, 0.5), (0, -250), (460, 120)), [{"type": "Image", "raycastTarget": False}])
    level = obj("Level", STRETCH, [], [card, photo, title])
    lock = obj("Lock", STRETCH, [], [
        obj("Card", rect((0.5, 0.5), (0, 0), (500, 700)), [image("lobby_lock_card", sliced=True)]),
        obj("Padlock", rect((0.5, 0.5), (0, 70), (180, 180)), [image("lobby_padlock", preserve=True)]),
        obj("Text", rect((0.5, 0.5), (0, -110), (420, 80)), [text("通关上一关卡解锁", 36, GREY_TEXT)]),
    ], active=False)
    scale = obj("Scale", STRETCH, [], [level, lock])
    # Paths in a scene start at the root object; copies of the template refer to their own parts.
    item = "LobbyCanvas/SafeArea/ScrollView/Viewport/Content/LevelItem/"
    parts = ["Scale/Level", "Scale/Lock", "Scale/Level/Photo/Chapter", "Scale/Level/Title"]
    elements = {"type": "UIElementBuilder", "gameobjectList": [{"ref": item + p} for p in parts],
                "itemNameList": ["levelObj", "unlockObj", "chapterImage", "titleImage"],
                "itemTypeList": ["GameObject", "GameObject", "Image", "Image"], "itemAuthorityType": [0, 0, 0, 0]}
    return obj("LevelItem", rect((0, 0.5), (ITEM_W / 2, 0), (ITEM_W, ITEM_H)), [elements], [scale])


def carousel():
    content = obj("Content", rect((0, 0), (0, 0), (VIEW_W, 0), anchor_max=(0, 1), pivot=(0, 0.5)), [], [level_item()])
    viewport = obj("Viewport", STRETCH, [], [content])
    return obj("ScrollView", rect((0.5, 0.5), (0, 155), (VIEW_W, ITEM_H)),
               [{"type": "Image", "color": "#FFFFFF00"},
                {"type": "ScrollRect", "content": {"ref": "LobbyCanvas/SafeArea/ScrollView/Viewport/Content"},
                 "viewport": {"ref": "LobbyCanvas/SafeArea/ScrollView/Viewport"}, "horizontal": True, "vertical": False,
                 "movementType": "Unrestricted", "inertia": True, "decelerationRate": 0.01},
                {"type": "SnapCarousel"}], [viewport])


def resource_bar():
    # The Strength row on top; the hidden full-balance marker marks the row below.
    panel = obj("ResourcePanel", rect((0, 1), (30, -30), (480, 170), pivot=(0, 1)), [image("lobby_bar", sliced=True)], [
        obj("StrengthIcon", rect((0, 1), (56, -46), (64, 64)), [image("icon_strength", preserve=True)]),
        obj("StrengthText", rect((0, 1), (180, -46), (180, 64)), [text("", 40, PLUM, bold=True)]),
        obj("StrengthFull", rect((0, 1), (180, -124), (180, 64)), [text("已满", 36, ROSE_DARK)], active=False),
    ])
    # The advert buttons close each row: the resource's icon with a play mark and the amount.
    def advert(name, icon, y):
        return button(name, rect((0, 1), (370, y), (68, 68)), icon, [
            obj("AddNum", rect((1, 0.5), (44, 0), (84, 60)), [text("", 36, ROSE_DARK, bold=True)]),
            obj("AdIcon", rect((1, 1), (-4, -4), (34, 34)), [image("lobby_video", preserve=True)]),
        ])
    return [panel, advert("StrengthPlayBtn", "icon_strength", -76), advert("IQPlayBtn", "icon_iq", -154)]


def top_row():
    # Settings, sign-in and album at equal steps; the gift-code button joins
    # them to the right, the chat-group button is hidden.
    step, y, size = 130, -76, (110, 110)

    def labelled(name, x, picture, caption):
        return button(name, rect((1, 1), (x, y), size), picture,
                      [obj("Text", rect((0.5, 0), (0, -20), (140, 56)), [text(caption, 32, PLUM, bold=True)])])
    return [
        labelled("GroupBtn", -75, "lobby_btn_group", "群聊"),
        labelled("SettingBtn", -75 - 3 * step, "lobby_btn_setting", "设置"),
        labelled("SignBtn", -75 - 2 * step, "lobby_btn_sign", "签到"),
        labelled("AlbumBtn", -75 - step, "lobby_btn_album", "相册"),
    ]


def level_controls():
    arrows = [button("LeftBtn", rect((0, 0.5), (80, 155), (120, 120)), "lobby_arrow_left"),
              button("RightBtn", rect((1, 0.5), (-80, 155), (120, 120)), "lobby_arrow_right")]
    title = obj("TitleText", rect((0.5, 0.5), (0, -385), (900, 96)), [text("", 64, PLUM, bold=True)])
    badge = obj("CostBadge", rect((0.5, 0.5), (0, -490), (260, 88)), [image("lobby_cost_badge", sliced=True)], [
        obj("CostIcon", rect((0.5, 0.5), (-58, 0), (60, 60)), [image("icon_strength", preserve=True)]),
        obj("CostText", rect((0.5, 0.5), (30, 0), (150, 70)), [text("", 44, ROSE_DARK, bold=True)]),
    ])
    start = button("StartBtn", rect((0.5, 0.5), (0, -690), (520, 160)), "lobby_start_btn",
                   [obj("Text", STRETCH, [text("开始", 68, WHITE, bold=True), outline()])], sliced=True)
    hurry = button("HurryUpBtn", rect((0.5, 0.5), (0, -690), (520, 160)), "lobby_start_btn",
                   [obj("Text", STRETCH, [text("加速", 68, WHITE, bold=True), outline()])], sliced=True, active=False)
    return arrows + [title, badge, start, hurry]


def lobby_scene():
    base = "#SafeArea/"
    paths = ["ScrollView", "StartBtn", "HurryUpBtn", "LeftBtn", "RightBtn", "CostBadge/CostIcon", "CostBadge/CostText",
             "SignBtn", "ResourcePanel/StrengthText", "ResourcePanel/StrengthFull", "StrengthPlayBtn", "IQPlayBtn",
             "StrengthPlayBtn/AddNum", "IQPlayBtn/AddNum", "StrengthPlayBtn/AdIcon", "IQPlayBtn/AdIcon", "SettingBtn",
             "GroupBtn", "AlbumBtn", "TitleText"]
    names = ["scrollRect", "startBtn", "hurryUpBtn", "leftButtonBtn", "rightButtonBtn", "costImage", "costNumText",
             "signBtn", "strengthText", "strengthFullTextObj", "strengthPlayBtn", "iqPlayBtn", "strengthAddNumText",
             "iqAddNumText", "strengthImageObj", "iqImageObj", "settingBtn", "addGroupBtn", "albumBtn", "titleText"]
    types = ["ScrollRect", "Button", "Button", "Button", "Button", "Image", "Text", "Button", "Text", "GameObject", "Button",
             "Button", "Text", "Text", "GameObject", "GameObject", "Button", "Button", "Button", "Text"]
    elements = {"type": "UIElementBuilder", "gameobjectList": [{"ref": "LobbyCanvas/" + base[1:] + p} for p in paths],
                "itemNameList": names, "itemTypeList": types, "itemAuthorityType": [0] * len(paths)}
    safe = obj("SafeArea", STRETCH, [{"type": "PaddingItem"}],
               [carousel()] + resource_bar() + top_row() + level_controls())
    # Nine slices at a quarter of the picture's scale: the 270 x 480 picture covers 1080 x 1920.
    background = obj("Background", STRETCH, [dict(image("lobby_bg", sliced=True), pixelsPerUnitMultiplier=0.25)])
    root = {"name": "LobbyCanvas", "ui": True,
            "components": [{"type": "Canvas", "sortingOrder": 10},
                           {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                            "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0},
                           {"type": "GraphicRaycaster"}, elements, {"type": "LobbyCanvas"}],
            "children": [background, safe]}
    return {"roots": [mark_ui(root)]}


def mark_ui(o):
    o["ui"] = True
    for child in o.get("children", []):
        mark_ui(child)
    return o


def main():
    path = os.path.join(ASSETS, "AutoBundles", "Scenes", "Lobby.unity")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(lobby_scene(), f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote " + path)


if __name__ == "__main__":
    main()
