#!/usr/bin/env python3
"""The park date (level 2) played headless from the lobby to its end-game
screen, with the save seeded at level 2: the intro pages, the question's
hearts, the character dressed category by category by `drag` steps onto
her slots, the outfit kept in the album, the speech spots, the dialogue.
Afterwards the data folder must hold exactly one picture under
"CreatePicture/", named for album 0, whose MD5 is the one the album in the
save stores for it.

    dress-from-lobby.py VELMORA LEVEL_SEED VELMORA_SAVE [--keep DIR]

The steps are written from the level's records, so they follow its content.
"""
import base64
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
CATALOGUE = "Assets/AutoBundles/Config/GamePlayData/TotalGameData.asset"
LEVEL = 1  # 0-based: the second level, the park date

LOBBY = "LobbyCanvas/SafeArea"
PRE = "PreGameCanvas/SafeArea"
IN = "InGameCanvas/SafeArea/ChildPanel"
DRESS = IN + "/InGameDressPanel"
POPUPS = "MasterCanvas/Notification"
END = "EndGameCanvas/SafeArea"
TYPING = 15.0  # characters a second


def read(address):
    with open(os.path.join(ASSETS, address[len("Assets/"):]), encoding="utf-8") as f:
        return json.load(f)


def spots_of(layout_address):
    layout = read(layout_address)
    return "InGameCanvas/" + layout["name"], [c["name"] for c in layout.get("children", []) if c.get("active", True)]


def pre_game(s, pre):
    s += ["wait-for %s/StartBtn 30" % PRE, "expect-scene PreGame"]
    for page in pre["levelInfoDataArray"]:
        s += ["wait %.2f" % (1 + len(page["content"]) / TYPING + 0.3),
              "expect-text %s/PagePanel/MessageText %s" % (PRE, page["content"]), "tap %s/StartBtn" % PRE]


def question(s, record):
    for q in record["questionDataArray"]:
        root, spots = spots_of(q["questionPosition"])
        s += ["wait-for %s/%s 30" % (root, spots[0]), "wait %.2f" % (len(q["question"]) / TYPING + 0.3)]
        for spot in spots:
            s += ["tap %s/%s" % (root, spot), "wait 0.3"]
        s += ["wait-until-gone %s 5" % root]


def dress(s, record):
    slots = read(record["positionAsset"])["children"]
    s += ["wait-for %s/DressObj/Layer1 30" % DRESS, "wait 0.5",
          "expect-text InGameCanvas/SafeArea/ContentBar/ContentText %s" % record["contentText"],
          "expect-inactive %s/DressObj/ButtonGroup/Buttons/SureBtn" % DRESS]
    for i, category in enumerate(record["dressDataArray"]):
        x, y = slots[i]["rectTransform"]["anchoredPosition"]
        item = (i + 1) % len(category["itemDataArray"])
        s += ["tap %s/DressObj/Layer1/ScrollView/Viewport/Content/*/Button#%d" % (DRESS, i),
              "wait-for %s/DressObj/Layer2 5" % DRESS, "wait 0.3",
              "expect-text InGameCanvas/SafeArea/ContentBar/ContentText %s" % category["tipsText"],
              # The slot's centre on the 1080 x 1920 canvas (the layout is centred on it).
              "drag %s/DressObj/Layer2/ScrollView/Viewport/Content/*/Cell/Icon#%d %d %d"
              % (DRESS, item, round(540 + x), round(960 + y)),
              "wait-for %s/DressObj/Layer1 5" % DRESS, "wait 0.5",
              "expect-active %s/CenterRect/%d" % (DRESS, i)]
    s += ["wait-for %s/DressObj/ButtonGroup/Buttons/SureBtn 5" % DRESS,
          "tap %s/DressObj/ButtonGroup/Buttons/SureBtn" % DRESS,
          "wait-for %s/AlbumSaveSuccessNotification/Panel/Confirm 10" % POPUPS,
          "screenshot dress-kept",
          "tap %s/AlbumSaveSuccessNotification/Panel/Confirm" % POPUPS]
    root, spots = spots_of(record["soundPositionAsset"])
    for k, spot in enumerate(spots):
        line = record["soundDataArray"][k]["speakStr"]
        bubble = "SpeakItem" if len(line) < 12 else "SpeakItemLong"
        s += ["wait-for %s/%s 10" % (root, spot), "tap %s/%s" % (root, spot),
              "wait %.2f" % (0.3 + len(line) / TYPING + 0.3),
              "expect-text %s/SpeakLayer/%s/SpeakText %s" % (DRESS, bubble, line)]
    s += ["wait-until-gone %s 15" % root]


def story(s, record):
    s += ["wait-for %s/InGameStroyPanel/StroyMode 30" % IN]
    for speech in record["speakDataArray"]:
        for line in speech["speakTextArray"]:
            s += ["wait %.2f" % (0.5 + len(line) / TYPING + 0.3),
                  "expect-text %s/InGameStroyPanel/StroyMode/MessageText %s" % (IN, line),
                  "tap %s/InGameStroyPanel/NextBtn" % IN]


def build(level):
    s = ["set-time 2026-12-18T09:00:00+08:00", "wait-for %s/StartBtn 30" % LOBBY, "expect-scene Lobby", "wait 1",
         "tap %s/StartBtn" % LOBBY]
    pre_game(s, read(level["preGameData"]))
    s += ["wait-for InGameCanvas 30", "expect-scene InGame"]
    for record in read(level["inGameData"])["baseGamePlayDataArray"]:
        kind = record["kind"]
        if kind == "QuestionGamePlayData":
            question(s, record)
        elif kind == "DressGamePlayData":
            dress(s, record)
        elif kind == "StroyGamePlayData":
            story(s, record)
        else:
            raise SystemExit("dress-from-lobby: no steps for a %s record" % kind)
    end = read(level["endGameData"])
    s += ["wait-for %s/NormalBtn 30" % END, "expect-scene EndGame",
          "expect-text %s/Ribbon/ContentText1 %s" % (END, end["text"]), "quit"]
    return s


def album_bytes(save):
    value = save.get("AllAlbumData", {}).get("value")
    if isinstance(value, str):
        return base64.b64decode(value)
    if isinstance(value, list):
        return bytes(value)
    raise SystemExit("dress-from-lobby: the save has no album (%r)" % (value,))


def main():
    if len(sys.argv) < 4:
        raise SystemExit("usage: dress-from-lobby.py VELMORA LEVEL_SEED VELMORA_SAVE [--keep DIR]")
    velmora, level_seed, velmora_save = sys.argv[1:4]
    keep = sys.argv[5] if len(sys.argv) > 5 and sys.argv[4] == "--keep" else None
    level = read(CATALOGUE)["oneGameDataArray"][LEVEL]
    with tempfile.TemporaryDirectory() as work:
        work = keep or work
        os.makedirs(work, exist_ok=True)
        data = os.path.join(work, "data")
        shutil.rmtree(data, ignore_errors=True)
        if subprocess.run([level_seed, data, str(LEVEL)]).returncode != 0:
            raise SystemExit("dress-from-lobby: seeding the save failed")
        script = os.path.join(work, "dress.script")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(build(level)) + "\n")
        out = subprocess.run([velmora, "--headless", "--data-dir", data, "--screenshots", os.path.join(work, "shots"),
                              "--script", script], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                             timeout=280)
        print(out.stdout)
        if out.returncode != 0:
            raise SystemExit("dress-from-lobby: the run failed (exit %d); script %s" % (out.returncode, script))
        folder = os.path.join(data, "CreatePicture")
        pictures = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
        if len(pictures) != 1 or not re.fullmatch(r"0_[0-9a-f]{32}\.PNG", pictures[0]):
            raise SystemExit("dress-from-lobby: expected one outfit picture of album 0, found %s" % pictures)
        with open(os.path.join(folder, pictures[0]), "rb") as f:
            png = f.read()
        if not png.startswith(b"\x89PNG\r\n\x1a\n"):
            raise SystemExit("dress-from-lobby: %s is no PNG" % pictures[0])
        digest = hashlib.md5(png).hexdigest()
        dump = subprocess.run([velmora_save, "dump", os.path.join(data, "SaveData.local-v1.es3")],
                              stdout=subprocess.PIPE, text=True)
        if dump.returncode != 0:
            raise SystemExit("dress-from-lobby: the save cannot be dumped (%d)" % dump.returncode)
        album = album_bytes(json.loads(dump.stdout))
        path = ("CreatePicture/" + pictures[0]).encode()
        if path not in album or digest.encode() not in album:
            raise SystemExit("dress-from-lobby: the album does not store %s with MD5 %s" % (path.decode(), digest))
        print("dress-from-lobby: %s kept, MD5 %s as the album stores it" % (pictures[0], digest))


if __name__ == "__main__":
    main()
