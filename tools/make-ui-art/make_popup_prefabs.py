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


# ---- album popups


def raw_image(texture=None, color=None, raycast=True):
    c = {"type": "RawImage"}
    if texture:
        c["texture"] = {"address": ART + texture + ".png"}
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    return c


def inset(px):
    return rect((0, 0), (0, 0), (-2 * px, -2 * px), anchor_max=(1, 1))


def icon_button(name, picture, pos, size, anchor=(0.5, 0.5), caption=None):
    children = [obj("Caption", rect((0.5, 0), (0, -34), (260, 56)), [text(caption, 36, bold=True)])] if caption else []
    return obj(name, rect(anchor, pos, (size, size)), [image(picture, False), {"type": "Button"}], children)


def album_total_notification():
    cover = obj("Cover", rect((0.5, 0.5), (0, 12), (196, 196)), [image("photo_frame", raycast=False)],
                [obj("Picture", inset(16), [raw_image(), {"type": "Button"}])])
    cell = obj("Cell", rect((0.5, 0.5), (0, 0), (250, 300)),
               # A cell with a cover takes no taps (its cover does) but keeps its colours.
               [image("album_book", False), {"type": "Button", "colors": {"disabledColor": "#FFFFFFFF"}},
                elements(["Panel/Grid/Cell/Cover", "Panel/Grid/Cell/Cover/Picture", "Panel/Grid/Cell/Cover/Picture"],
                         ["iconTotalObj", "iconRawImage", "iconBtn"], ["GameObject", "RawImage", "Button"])],
               [obj("LockMark", rect((0.5, 0.5), (18, 10), (96, 96)), [image("lock_badge", False, raycast=False)]),
                cover], active=False)
    grid = obj("Grid", rect((0.5, 1), (0, -300), (880, 1100), pivot=(0.5, 1)),
               [{"type": "GridLayoutGroup", "cellSize": [250, 300], "spacing": [56, 48],
                 "constraint": "FixedColumnCount", "constraintCount": 3, "childAlignment": "UpperCenter"},
                {"type": "GridLayoutGroupInit", "itemObj": "#Panel/Grid/Cell"}], [cell])
    progress = obj("Progress", rect((0.5, 1), (0, -186), (380, 92)), [image("popup_inner", raycast=False)],
                   [heart("Heart", (56, 0), 52, anchor=(0, 0.5)),
                    obj("Text", rect((0, 0), (30, 0), (-80, 0), anchor_max=(1, 1)), [text("0/28", 46, bold=True)])])
    panel = obj("Panel", rect((0.5, 0.5), (0, 0), (980, 1560)), [image("popup_panel")],
                [title_strip("我的相册", 480), progress, grid,
                 heart("HeartLeft", (-330, -24), 56), heart("HeartRight", (330, -24), 44, light=True),
                 obj("Hint", rect((0.5, 0), (0, 80), (860, 60)), [text("完成换装关卡，把心动穿搭收进相册吧", 34)]),
                 icon_button("Back", "btn_back", (70, -70), 96, anchor=(0, 1))])
    return popup("AlbumTotalNotification", "AlbumTotalNotification",
                 elements(["Panel/Back", "Panel/Grid", "Panel/Progress/Text"],
                          ["backBtn", "albumGridRectTransform", "progressText"], ["Button", "RectTransform", "Text"]),
                 [panel])


def slot_item(i, x, tilt):
    base = "Panel/Pile/Slot%d/Content" % i
    content = obj("Content", inset(14),
                  [elements([base + "/Picture", base + "/LockMark/Badge"], ["itemIconRawImage", "unlockRawImage"],
                            ["RawImage", "RawImage"])],
                  [obj("Empty", STRETCH, [image("photo_empty", False, raycast=False)]),
                   obj("Picture", STRETCH, [raw_image(), {"type": "Button"}]),
                   obj("LockMark", STRETCH, [{"type": "Image", "color": "#FFF4F6E6", "raycastTarget": False}],
                       [obj("Badge", rect((0.5, 0.5), (0, 0), (120, 120)), [raw_image("lock_badge"), {"type": "Button"}])])])
    r = rect((0.5, 0.5), (x, 0), (236, 236))
    r["localRotation"] = tilt
    return obj("Slot%d" % i, r, [image("photo_frame"), {"type": "CanvasGroup"}], [content])


def album_select_notification():
    lock = obj("Lock", inset(24), [{"type": "Image", "color": "#FFF4F6F0"}],
               [obj("Badge", rect((0.5, 0.5), (0, 80), (220, 220)), [image("lock_badge", False, raycast=False)]),
                obj("Hint", rect((0.5, 0.5), (0, -90), (600, 70)), [text("这一页还锁着哦", 40)]),
                obj("Unlock", rect((0.5, 0.5), (0, -200), (400, 116)), [image("btn_rose"), {"type": "Button"}],
                    [label("看广告解锁", 42, "#FFFFFFFF", bold=True)])])
    view = obj("View", rect((0.5, 0.5), (0, 250), (760, 760)), [image("photo_frame")],
               [obj("Empty", inset(24), [image("photo_empty", False, raycast=False)]),
                obj("Picture", inset(24), [raw_image(raycast=False)]), lock])
    pile = obj("Pile", rect((0.5, 0.5), (0, -520), (900, 280)), [],
               [slot_item(0, -300, 3), slot_item(1, -100, -2), slot_item(2, 100, 2), slot_item(3, 300, -3)])
    panel = obj("Panel", rect((0.5, 0.5), (0, 0), (1000, 1780)), [image("popup_panel")],
                [obj("Title", rect((0.5, 1), (0, 0), (760, 104)), [image("popup_title", raycast=False)],
                     [label("", 44, "#FFFFFFFF", bold=True)]),
                 view, pile,
                 icon_button("Delete", "icon_delete", (-330, 110), 112, anchor=(0.5, 0), caption="删除"),
                 icon_button("Export", "icon_export", (330, 110), 112, anchor=(0.5, 0), caption="保存到手机"),
                 icon_button("Back", "btn_back", (70, -70), 96, anchor=(0, 1))])
    caption = obj("ReplaceCaption", STRETCH, [text("放在这里", 44, "#FFFFFFFF", bold=True)], active=False)
    return popup("AlbumSelectNotification", "AlbumSelectNotification",
                 elements(["Panel/View/Picture", "Panel/Delete", "Panel/Export", "Panel/Back", "Panel/Pile",
                           "Panel/View/Lock", "Panel/View/Lock/Unlock", "Panel/Title/Text"],
                          ["iconRawImage", "deleteBtn", "saveToDeviceAlbumBtn", "backBtn", "albumPosGridRectTransform",
                           "unlockObj", "unlockBtn", "titleText"],
                          ["RawImage", "Button", "Button", "Button", "RectTransform", "GameObject", "Button", "Text"]),
                 [panel, caption])


def album_save_success_notification():
    photo = obj("Photo", rect((0.5, 0.5), (0, 80), (600, 600)), [image("photo_frame")],
                [obj("Empty", inset(22), [image("photo_empty", False, raycast=False)]),
                 obj("Picture", inset(22), [raw_image(raycast=False)])])
    panel = obj("Panel", rect((0.5, 0.5), (0, 0), (860, 1120)), [image("popup_panel")],
                [title_strip("保存成功", 440), heart("HeartLeft", (-300, -24), 56),
                 heart("HeartRight", (300, -24), 44, light=True),
                 obj("Hint", rect((0.5, 1), (0, -150), (760, 60)), [text("这套穿搭已经收进相册啦", 38)]),
                 photo,
                 button("Album", "btn_lilac", "去相册看看", (-190, 110), size=(340, 116), caption_color=PLUM),
                 button("Confirm", "btn_rose", "确定", (190, 110), size=(340, 116)),
                 icon_button("Group", "btn_close", (-40, -40), 96, anchor=(1, 1))])
    return popup("AlbumSaveSuccessNotification", "AlbumSaveSuccessNotification",
                 elements(["Panel/Photo/Picture", "Panel/Album", "Panel/Confirm", "Panel/Group"],
                          ["iconRawImage", "albumBtn", "confirmBtn", "addGroupBtn"],
                          ["RawImage", "Button", "Button", "Button"]), [panel])


# ---- economy popups

ECONOMY = "Assets/AutoBundles/Pictures/UI/Economy/"
LOBBY = "Assets/AutoBundles/Pictures/UI/Lobby/"


def picture(address, sliced=False, color=None, raycast=False):
    name = os.path.splitext(os.path.basename(address))[0]
    c = {"type": "Image", "sprite": {"address": address, "subAsset": name}, "imageType": "Sliced" if sliced else "Simple"}
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    return c


def reward_cell(name, icon):
    # Boxes leave room for the whole line: a line taller than its box is not drawn.
    num = obj("NumText", rect((0.5, 0), (0, -58), (200, 76)), [text("+0", 48, bold=True)])
    love = obj("LoveImage", rect((0.5, 0.5), (0, 30), (120, 120)), [picture(LOBBY + icon + ".png")], [num])
    bg = obj("Bg", STRETCH, [picture(ECONOMY + "reward_cell.png", sliced=True)], [love])
    return obj(name, rect((0.5, 0.5), (0, 0), (230, 260)), [], [bg])


def reward_notification():
    grid = obj("Grid", rect((0.5, 0.5), (0, 80), (640, 260)),
               [{"type": "HorizontalLayoutGroup", "spacing": 60, "childAlignment": "MiddleCenter",
                 "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                 "childForceExpandHeight": False}],
               [reward_cell("Strength", "icon_strength"), reward_cell("IQ", "icon_iq")])
    panel = obj("Panel", rect((0.5, 0.5), (0, 0), (860, 800)), [image("popup_panel")],
                [title_strip("恭喜获得", 440), heart("HeartLeft", (-300, -24), 56),
                 heart("HeartRight", (300, -24), 44, light=True), grid,
                 obj("Content", rect((0.5, 0.5), (0, -120), (760, 80)), [text("", 40)]),
                 button("Confirm", "btn_rose", "好 的", (0, 100), size=(380, 116)),
                 icon_button("AddGroupBtn", "btn_close", (-40, -40), 96, anchor=(1, 1))])
    return popup("RewardNotification", "RewardNotification",
                 elements(["Panel/Grid", "Panel/Confirm", "Panel/Content"], ["gridRect", "btn", "contentText"],
                          ["RectTransform", "Button", "Text"]), [panel])


def sign_cell():
    base = "Panel/Grid/Cell/"
    stamp = obj("SignedObj", rect((0.5, 0.5), (0, 4), (186, 44)), [picture(ECONOMY + "sign_stamp.png")],
                [obj("Check", rect((0, 0.5), (22, 0), (40, 40)), [picture(ECONOMY + "sign_check.png")]),
                 obj("Text", rect((0, 0), (20, 0), (-40, 0), anchor_max=(1, 1)), [text("已领取", 30, "#FFFFFFFF", bold=True)])],
                active=False)
    make_up = obj("CounterSign", rect((0.5, 0), (0, -30), (160, 56)), [],
                  [obj("CounterSignBtn", STRETCH, [image("btn_lilac"), {"type": "Button"}], [label("补签", 28)])],
                  active=False)
    return obj("Cell", rect((0.5, 0.5), (0, 0), (200, 250)),
               [picture(ECONOMY + "sign_cell.png", sliced=True, raycast=True),
                elements([base + "Index", base + "Icon", base + "SignedObj", base + "Num", base + "CounterSign"],
                         ["indexText", "iconImage", "signedObj", "numText", "counterSignObj"],
                         ["Text", "Image", "GameObject", "Text", "GameObject"])],
               [obj("Index", rect((0.5, 1), (0, -32), (160, 52)), [text("01", 36, bold=True)]),
                obj("Icon", rect((0.5, 0.5), (0, 4), (104, 104)), [picture(ECONOMY + "sign_cell.png")]),
                obj("Num", rect((0.5, 0), (0, 36), (160, 60)), [text("0", 38, bold=True)]),
                stamp, make_up], active=False)


def daily_sign_notification():
    grid = obj("Grid", rect((0.5, 1), (0, -160), (872, 524), pivot=(0.5, 1)),
               [{"type": "GridLayoutGroup", "cellSize": [200, 250], "spacing": [24, 24],
                 "constraint": "FixedColumnCount", "constraintCount": 4, "childAlignment": "UpperCenter"},
                {"type": "GridLayoutGroupInit", "itemObj": "#Panel/Grid/Cell"}], [sign_cell()])
    panel = obj("Panel", rect((0.5, 0.5), (0, 0), (960, 1000)), [image("popup_panel")],
                [title_strip("每日签到", 480), heart("HeartLeft", (-330, -24), 56),
                 heart("HeartRight", (330, -24), 44, light=True), grid,
                 obj("Hint", rect((0.5, 0), (0, 250), (860, 56)), [text("每天来签到，七天好礼送不停", 34)]),
                 button("DoubleBtn", "btn_rose", "双倍领取", (0, 120), size=(500, 116)),
                 button("ClaimBtn", "btn_rose", "领 取", (0, 120), size=(380, 116))])
    backdrop = obj("BgBtn", STRETCH, [{"type": "Image", "color": DIM}])
    return popup("DailySignNotification", "DailySignNotification",
                 elements(["Panel/Grid", "Panel/DoubleBtn", "Panel/ClaimBtn", "Panel/ClaimBtn/Text"],
                          ["gridRectTransform", "doubleBtn", "clickBtn", "clickBtnText"],
                          ["RectTransform", "Button", "Button", "Text"]), [backdrop, panel], dim=False)


# ---- gift-code dialog (instantiated by GiftCodeService under the lobby screen)

def rgba(r, g, b, a):
    return "#%02X%02X%02X%02X" % tuple(round(v * 255) for v in (r, g, b, a))


def gift_text(name, s, size, color, pos, box, effects=()):
    c = text(s, size, rgba(*color))
    c["horizontalOverflow"] = "Wrap"
    c["verticalOverflow"] = "Truncate"
    return obj(name, rect((0.5, 0.5), pos, box), [c] + list(effects))


def gift_button(name, caption, pos, tint):
    label = gift_text("Label", caption, 32, (1, 1, 1, 1), (0, 0), (240, 88))
    label["rectTransform"] = STRETCH
    return obj(name, rect((0.5, 0.5), pos, (240, 88)),
               [{"type": "Image", "color": rgba(*tint), "imageType": "Sliced"}, {"type": "Button"}], [label])


def gift_code_modal():
    # Colours and sizes are the dialog's own; the pictures come from the
    # built-in resources at run time (plain colours without them).
    title = gift_text("Title", "兑换礼包码", 46, (1, 0.992, 0.949, 1), (0, 118), (620, 70),
                      [{"type": "Outline", "effectColor": rgba(0.42, 0.35, 0.2, 0.85), "effectDistance": [2.2, -2.2]}])
    placeholder = gift_text("Placeholder", "4位字母或数字", 30, (0.72, 0.76, 0.85, 1), (0, 0), (440, 66))
    value = gift_text("Text", "", 30, (1, 0.973, 0.894, 1), (0, 0), (440, 66))
    field = obj("CodeInput", rect((0.5, 0.5), (0, 37), (480, 76)),
                [{"type": "Image", "color": rgba(0.09, 0.14, 0.26, 0.78)},
                 {"type": "Outline", "effectColor": rgba(0.93, 0.81, 0.59, 0.9), "effectDistance": [2, -2]},
                 {"type": "InputField", "targetGraphic": "#Panel/CodeInput", "characterLimit": 4,
                  "contentType": "Alphanumeric", "lineType": "SingleLine",
                  "textComponent": "#Panel/CodeInput/Text", "placeholder": "#Panel/CodeInput/Placeholder"}],
                [placeholder, value])
    status = gift_text("Status", "", 27, (1, 0.78, 0.72, 1), (0, -23), (610, 60))
    panel = obj("Panel", rect((0.5, 0.5), (0, 0), (720, 464)), [{"type": "Image", "color": rgba(0.96, 0.95, 0.91, 1),
                                                                 "imageType": "Sliced"}],
                [title, field, status, gift_button("RedeemButton", "兑换", (-128, -125), (1, 1, 1, 1)),
                 gift_button("CancelButton", "取消", (128, -125), (0.82, 0.82, 0.82, 1))])
    return obj("GiftCodeModal", STRETCH,
               [{"type": "Image", "color": rgba(0.04, 0.04, 0.04, 0.72)},
                elements(["Panel", "Panel/Title", "Panel/CodeInput", "Panel/Status", "Panel/RedeemButton",
                          "Panel/CancelButton"],
                         ["panelImage", "titleText", "codeInput", "statusText", "redeemButton", "cancelButton"],
                         ["Image", "Text", "InputField", "Text", "Button", "Button"])],
               [panel], active=False)


def main():
    out = os.path.join(ASSETS, "AutoBundles", "Prefab", "Notification")
    os.makedirs(out, exist_ok=True)
    docs = [(d["name"], d) for d in (message_notification(), confirm_notification(), setting_notification(),
                                      qq_group_notification(), album_select_notification(),
                                      album_save_success_notification(),
                                      reward_notification(), daily_sign_notification(), gift_code_modal())]
    # The grid's address keeps the spelling its callers use.
    docs.append(("AlbumTotalNotificaiton", album_total_notification()))
    for file_name, doc in docs:
        with open(os.path.join(out, file_name + ".prefab"), "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")
    print("wrote %d templates to %s" % (len(docs), out))


if __name__ == "__main__":
    main()
