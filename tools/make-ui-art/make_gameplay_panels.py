#!/usr/bin/env python3
"""Writes the templates of the level screen's question and story panels
(prefab JSON), built from the popup art kit of make_ui_art.py. Deterministic;
rerun after changing a layout here.

    python3 tools/make-ui-art/make_gameplay_panels.py [assets-folder]
"""
import json
import os
import sys

from make_popup_prefabs import (ASSETS, PLUM, STRETCH, elements, heart, image, label, obj, rect, text)

CLEAR = "#FFFFFF00"


def question_panel():
    # Taps that miss every spot land here; it lies under everything else.
    wrong = obj("WrongBtn", STRETCH, [{"type": "Image", "color": CLEAR}, {"type": "Button", "transition": "None"}],
                active=False)
    box = obj("QuestionObj", rect((0.5, 0), (-110, 130), (820, 180)), [image("popup_panel", raycast=False)],
              [heart("Heart", (56, 0), 56, anchor=(0, 0.5)),
               obj("QuestionText", rect((0, 0), (45, 0), (-130, -30), anchor_max=(1, 1)),
                   [text("", 40, align="MiddleLeft")])], active=False)
    tips = obj("TipsBtn", rect((1, 0), (-120, 130), (180, 180)), [image("btn_rose"), {"type": "Button"}],
               [heart("Icon", (0, 26), 76, light=True, anchor=(0.5, 0.5)),
                obj("Label", rect((0.5, 0.5), (0, -42), (170, 56)), [text("提示", 40, "#FFFFFFFF", bold=True)]),
                obj("Badge", rect((1, 1), (-50, -2), (104, 60)), [image("popup_title", raycast=False)]),
                # The price, written by the panel ("-" and the IQ it costs).
                obj("NumText", rect((1, 1), (-50, -2), (104, 60)), [text("-30", 36, "#FFFFFFFF", bold=True)])])
    return obj("InGameQuestionPanel", STRETCH,
               [{"type": "InGameQuestionPanel"},
                elements(["QuestionObj/QuestionText", "QuestionObj", "TipsBtn", "WrongBtn"],
                         ["questionText", "questionObj", "tipsBtn", "wrongBtn"],
                         ["Text", "GameObject", "Button", "Button"])],
               [wrong, box, tips], active=False)


def story_panel():
    # The whole panel takes the "next" tap; the box itself lets taps through.
    nxt = obj("NextBtn", STRETCH, [{"type": "Image", "color": CLEAR}, {"type": "Button", "transition": "None"}])
    name_tag = obj("NameTag", rect((0, 1), (210, 0), (320, 96)), [image("popup_title", raycast=False)],
                   [obj("NameText", STRETCH, [text("", 44, "#FFFFFFFF", bold=True)])])
    box = obj("StroyMode", rect((0.5, 0), (0, 300), (980, 420)),
              [image("popup_panel", raycast=False), {"type": "CanvasGroup", "blocksRaycasts": False}],
              [name_tag,
               obj("MessageText", rect((0, 0), (0, -10), (-110, -150), anchor_max=(1, 1)),
                   [text("", 44, PLUM, align="UpperLeft")]),
               heart("More", (-64, 56), 44, light=True, anchor=(1, 0))], active=False)
    return obj("InGameStroyPanel", STRETCH,
               [{"type": "InGameStroyPanel"},
                elements(["StroyMode", "StroyMode/NameTag/NameText", "StroyMode/MessageText", "NextBtn"],
                         ["stroyModeObj", "nameText", "messageText", "nextBtn"],
                         ["CanvasGroup", "Text", "Text", "Button"])],
               [nxt, box], active=False)


def main():
    out = os.path.join(ASSETS, "AutoBundles", "Prefab", "GamePlay", "Panel")
    os.makedirs(out, exist_ok=True)
    for doc in (question_panel(), story_panel()):
        with open(os.path.join(out, doc["name"] + ".prefab"), "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
            f.write("\n")
    print("wrote 2 templates to", out)


if __name__ == "__main__":
    main()
