#!/usr/bin/env python3
"""Writes the puzzle panel's template (prefab JSON): the board of nine tiles
laid over the chapter picture (1064 x 1064, centred, like the in-game scene's
ChapterRawImage), a rim around them, the hint button and the end button.
Deterministic; rerun after changing the layout here.

    python3 tools/make-ui-art/make_puzzle_prefab.py [assets-folder]
"""
import json
import os
import sys

from make_popup_prefabs import FONT, STRETCH, obj, rect

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets"))
PUZZLE_ART = "Assets/AutoBundles/Pictures/UI/Puzzle/"
POPUP_ART = "Assets/AutoBundles/Pictures/UI/Popup/"
OUT = os.path.join(ASSETS, "AutoBundles", "Prefab", "GamePlay", "Panel", "InGamePuzzlePanel.prefab")

BOARD_W, BOARD_H = 1064, 1064
# Tiles share the board evenly; the atlas cuts whole pixels (355, 354, 355),
# so a tile's picture is scaled by less than a third of a percent.
TILE_W, TILE_H = round(BOARD_W / 3.0, 3), round(BOARD_H / 3.0, 3)


def sprite(folder, name):
    return {"address": folder + name + ".png", "subAsset": name}


def image(folder, name, sliced=True, raycast=True, color=None, fill_center=True):
    c = {"type": "Image", "sprite": sprite(folder, name), "imageType": "Sliced" if sliced else "Simple"}
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    if not fill_center:
        c["fillCenter"] = False
    return c


def white_text(s, size):
    return [{"type": "Text", "text": s, "font": FONT, "fontSize": size, "color": "#FFFFFFFF",
             "alignment": "MiddleCenter", "raycastTarget": False, "fontStyle": "Bold",
             "horizontalOverflow": "Overflow"},
            {"type": "Outline", "effectColor": "#D6567AFF", "effectDistance": [2, -2]}]


def tile(i):
    col, row = i % 3, i // 3
    pos = ((col - 1) * TILE_W, (1 - row) * TILE_H)
    # Child 0 the soft edge that tells tiles apart, child 1 the highlight while dragged.
    return obj("Tile%d" % i, rect(pos=pos, size=(TILE_W, TILE_H)),
               [{"type": "Image"}, {"type": "UIDragItem"}],
               [obj("Edge", STRETCH, [image(PUZZLE_ART, "puzzle_tile_edge", raycast=False, fill_center=False)]),
                obj("Select", rect((0, 0), (0, 0), (8, 8), anchor_max=(1, 1)),
                    [image(PUZZLE_ART, "puzzle_select", raycast=False, fill_center=False)], active=False)])


def panel():
    # A rim around the board; its middle stays open so that the end view's
    # picture (drawn below the panel) shows through it.
    board_back = obj("Puzzle2", rect(size=(BOARD_W, BOARD_H)),
                     [image(PUZZLE_ART, "puzzle_rim", raycast=False, fill_center=False)], active=False)
    board = obj("Puzzle", rect(size=(BOARD_W, BOARD_H)), [], [tile(i) for i in range(9)], active=False)
    # The hint button's parent's parent is the group the panel shows and hides.
    tips = obj("TipsGroup", rect((1, 0), (-130, 150), (200, 220)), [], [
        obj("TipsHolder", STRETCH, [image(POPUP_ART, "btn_rose", raycast=False)], [
            obj("TipsBtn", rect(pos=(0, 22), size=(132, 132)),
                [image(PUZZLE_ART, "icon_hint", sliced=False), {"type": "Button"}],
                [obj("NumText", rect((0.5, 0), (0, -36), (180, 60)), white_text("-50", 40))])])])
    end = obj("EndBtn", rect((0.5, 0), (0, 200), (440, 140)),
              [image(POPUP_ART, "btn_rose"), {"type": "Button"}],
              [obj("Text", STRETCH, white_text("继续", 56))], active=False)
    root = obj("InGamePuzzlePanel", STRETCH, [
        {"type": "InGamePuzzlePanel"},
        {"type": "UIElementBuilder",
         "gameobjectList": ["#Puzzle", None, "#Puzzle2",
                            "#EndBtn", "#TipsGroup/TipsHolder/TipsBtn"],
         "itemNameList": ["puzzleObj", "chapterRawImageObj", "puzzle2Obj", "endBtn", "tipsBtn"],
         "itemTypeList": ["GameObject", "GameObject", "GameObject", "Button", "Button"],
         "itemAuthorityType": [0, 0, 0, 0, 0]},
    ], [board_back, board, tips, end], active=False)
    return root


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(panel(), f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote " + OUT)


if __name__ == "__main__":
    main()
