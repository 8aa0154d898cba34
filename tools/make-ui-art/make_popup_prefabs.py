#!/usr/bin/env python3
"""Writes the popup templates (prefab JSON) that use the art kit of
make_ui_art.py. Deterministic; rerun after changing a layout here.

    python3 tools/make-ui-art/make_popup_prefabs.py [assets-folder]
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets"))
ART = "Assets/AutoBundles/Pictures/UI/Popup/"
FONT = {"path": "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", "faceIndex": 2}
PLUM = "#784868FF"
DIM = "#2A101C99"


def sprite(name):
    return {"address": ART + name + ".png", "subAsset": name}


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), anchor_max=None, pivot=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "anchoredPosition": list(pos),
         "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


STRETCH = rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))


def obj(name, rt, components=(), children=(), active=True):
    o = {"name": name, "rectTransform": rt, "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def image(name, sliced=True, color=None, raycast=True):
    c = {"type": "Image", "sprite": sprite(name), "imageType": "Sliced" if sliced else "Simple"}
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(s, size, color=PLUM, align="MiddleCenter", bold=False):
    c = {"type": "Text", "text": s, "font": FONT, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    return c


def label(s, size, color=PLUM, rt=None, bold=False):
    return obj("Text", rt or STRETCH, [text(s, size, color, bold=bold)])


def button(name, picture, caption, pos, size=(320, 116), caption_color="#FFFFFFFF", anchor=(0.5, 0)):
    return obj(name, rect(anchor, pos, size), [image(picture), {"type": "Button"}],
               [label(caption, 44, caption_color, bold=True)])


def heart(name, pos, size, light=False, anchor=(0.5, 1)):
    return obj(name, rect(anchor, pos, (size, size)), [image("heart_light" if light else "heart", False, raycast=False)])


def title_strip(caption, width=440):
    return obj("Title", rect((0.5, 1), (0, 0), (width, 104)), [image("popup_title", raycast=False)],
               [label(caption, 48, "#FFFFFFFF", bold=True)])


def elements(paths, names, types):
    return {"type": "UIElementBuilder", "gameobjectList": ["#" + p for p in paths], "itemNameList": names,
            "itemTypeList": types, "itemAuthorityType": [0] * len(paths)}


def popup(name, controller, element_list, children, dim=True):
    comps = []
    if dim:
        comps.append({"type": "Image", "color": DIM})
    comps += [{"type": controller}, element_list]
    return obj(name, STRETCH, comps, children)


def message_notification():
    item = obj("MessageItem", rect((0.5, 0.5), (0, 0), (780, 112)),
               [image("toast_bg", color="#FFFFFFE6", raycast=False), {"type": "CanvasGroup", "blocksRaycasts": False},
                {"type": "UITweenSequence", "fadeInDuration": 0.25, "startScale": 0.85, "holdDuration": 1.5,
                 "fadeOutDuration": 0.45}],
               [obj("Text", rect((0, 0), (24, 0), (-96, -12), anchor_max=(1, 1)), [text("", 40, "#FFFFFFFF")]),
                heart("Heart", (56, 0), 52, light=True, anchor=(0, 0.5))], active=False)
    grid = obj("Grid", rect((0.5, 0.5), (0, 120), (1000, 900)),
               [{"type": "VerticalLayoutGroup", "spacing": 18, "childAlignment": "MiddleCenter",
                 "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                 "childForceExpandHeight": False}], [item])
    return popup("MessageNotification", "MessageNotification",
                 elements(["Grid/MessageItem", "Grid"], ["messageItemObj", "gridRectTransform"],
                          ["GameObject", "RectTransform"]), [grid], dim=False)


def confirm_notification():
    content = obj("Content", rect((0.5, 0.5), (0, 40), (700, 120)),
                  [text("", 42), {"type": "AutoSetTextSize", "maxWidth": 700, "maxHeight": 900,
                                  "referenceRectArray": ["#Panel"], "referenceSetModeArray": ["OnlyHeight"],
                                  "referenceMinSize": [[860, 560]],
                                  # margins measured around the template's box, not an empty text
                                  "setPreferredSizeAwake": False}])
    panel = obj("Panel", rect((0.5, 0.5), (0, 0), (860, 560)), [image("popup_panel")],
                [title_strip("提示"), heart("HeartLeft", (-300, -24), 56, anchor=(0.5, 1)),
                 heart("HeartRight", (300, -24), 44, light=True, anchor=(0.5, 1)), content,
                 button("Confirm", "btn_rose", "确定", (175, 120)),
                 button("Cancel", "btn_lilac", "取消", (-175, 120), caption_color=PLUM)])
    return popup("ConfirmNotification", "ConfirmNotification",
                 elements(["Panel/Content", "Panel/Confirm", "Panel/Cancel"],
                          ["contentText", "confirmBtn", "cancelBtn"], ["Text", "Button", "Button"]), [panel])


def switch_row(name, caption):
    switch = obj("Switch", rect((1, 0.5), (-130, 0), (200, 100)), [image("switch_on", False), {"type": "Button"}],
                 [obj("Off", STRETCH, [image("switch_off", False, raycast=False)])])
    return obj(name, rect((0.5, 0.5), (0, 0), (680, 132)), [image("popup_inner", raycast=False)],
               [switch, obj("Label", rect((0, 0.5), (100, 0), (320, 100), pivot=(0, 0.5)), [text(caption, 42, align="MiddleLeft")]),
                heart("Heart", (60, 0), 44, light=True, anchor=(0, 0.5))])


def setting_notification():
    grid = obj("ItemGrid", rect((0.5, 0.5), (0, 40), (680, 450)),
               [{"type": "VerticalLayoutGroup", "spacing": 24, "childAlignment": "MiddleCenter",
                 "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                 "childForceExpandHeight": False}],
               [switch_row("Music", "背景音乐"), switch_row("Sound", "音效"), switch_row("Voice", "角色配音")])
    title = title_strip("设置")
    panel = obj("Panel", rect((0.5, 0.5), (0, 0), (860, 860)), [image("popup_panel")],
                [title, grid, button("Confirm", "btn_rose", "返回大厅", (0, 110), size=(380, 116)),
                 obj("Close", rect((1, 1), (-40, -40), (96, 96)), [image("btn_close", False), {"type": "Button"}])])
    return popup("SettingNotification", "SettingNotification",
                 elements(["Panel/Title/Text", "Panel/ItemGrid", "Panel/Confirm", "Panel/Close"],
                          ["titleText", "itemGridRectTransform", "confirmBtn", "closeBtn"],
                          ["Text", "RectTransform", "Button", "Button"]), [panel])


def qq_group_notification():
    digits = [obj("D%d" % i, rect((0.5, 0.5), (0, 0), (52, 84)), [image("num_0", False, raycast=False)])
              for i in range(12)]
    grid = obj("NumGrid", rect((0.5, 0.5), (0, 10), (700, 110)),
               [{"type": "HorizontalLayoutGroup", "spacing": 4, "childAlignment": "MiddleCenter",
                 "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                 "childForceExpandHeight": False, "reverseArrangement": True},
                {"type": "ImageNumEasy", "numList": [sprite("num_%d" % n) for n in range(10)],
                 "imageList": ["#Panel/NumGrid/D%d" % i for i in range(12)]}], digits)
    plate = obj("NumPlate", rect((0.5, 0.5), (0, 10), (720, 150)), [image("popup_inner", raycast=False)])
    panel = obj("Panel", rect((0.5, 0.5), (0, 0), (860, 680)), [image("popup_panel")],
                [title_strip("玩家交流群", 480),
                 obj("Hint", rect((0.5, 1), (0, -170), (720, 100)), [text("欢迎加入官方玩家群，一起交流心得", 38)]),
                 plate, grid,
                 heart("HeartLeft", (-300, -24), 56), heart("HeartRight", (300, -24), 44, light=True),
                 button("Confirm", "btn_rose", "复制群号", (0, 110), size=(380, 116))])
    return popup("AddQQGroupNotification", "AddQQGroupNotification",
                 elements(["Panel/NumGrid", "Panel/Confirm"], ["numGridObj", "confirmBtn"],
                          ["ImageNumEasy", "Button"]), [panel])


def main():
    out = os.path.join(ASSETS, "AutoBundles", "Prefab", "Notification")
    os.makedirs(out, exist_ok=True)
    for doc in (message_notification(), confirm_notification(), setting_notification(), qq_group_notification()):
        with open(os.path.join(out, doc["name"] + ".prefab"), "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")
    print("wrote 4 templates to", out)


if __name__ == "__main__":
    main()
