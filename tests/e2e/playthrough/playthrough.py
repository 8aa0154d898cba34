#!/usr/bin/env python3
"""Plays the whole shipped game headless, from an empty data folder to the
lobby's "恭喜你已全部通关", through the real screens, on virtual time.

    playthrough.py VELMORA VELMORA_SAVE [--keep DIR] [--docs DIR]
    playthrough.py --write-script FILE [--levels N]

The second form only writes the steps, for other runs (the frame statistics
run): with --levels N the first N levels are played, then the next level's
in-game screen goes back to the lobby through its settings popup, and the
album shows the kept outfits; no screenshots are taken.

The step script is written from the level catalogue (every level in order:
its intro pages, each gameplay record by kind, its closing texts) and the
spot layouts it names, so it follows the content as levels are added. On the
way it claims the first sign-in reward, pays one question hint with IQ and
the later ones by the fake advert, runs out of Strength once and refills it
with the lobby's advert button. Afterwards the save must hold CurLevel = the
number of levels. The first record of each panel kind is photographed; the
shots (and their copies under docs/, kept there by --docs) are checked by
check_shots.py for showing their level's picture.
"""
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "..", "assets"))
CATALOGUE = "Assets/AutoBundles/Config/GamePlayData/TotalGameData.asset"
LOBBY_DATA = "Assets/AutoBundles/Config/LobbyData/LobbyData.asset"
ALBUMS = "Assets/AutoBundles/Config/NotificationData/Album/AlbumTotalData.asset"

# Resources of a fresh save and the economy's prices (ResourceEconomyPolicy).
START_STRENGTH, START_IQ = 100, 100
LEVEL_COST, FREE_LEVELS = 20, (5, 8)
SIGN_IN_STRENGTH = 20
STRENGTH_ADVERT = 20
QUESTION_HINT, PUZZLE_HINT = 30, 50

LOBBY = "LobbyCanvas/SafeArea"
PRE = "PreGameCanvas/SafeArea"
IN = "InGameCanvas/SafeArea/ChildPanel"
STORY = IN + "/InGameStroyPanel"
QUESTION = IN + "/InGameQuestionPanel"
PUZZLE = IN + "/InGamePuzzlePanel"
END = "EndGameCanvas/SafeArea"
POPUPS = "MasterCanvas/Notification"
TOAST = POPUPS + "/MessageNotification/**/Text"
CONFIRM_PANEL = POPUPS + "/ConfirmNotification/Panel"
CONFIRM = CONFIRM_PANEL + "/Confirm"
REWARD_OK = POPUPS + "/RewardNotification/Panel/Confirm"

# Typing runs at 15 characters a second; a page starts typing after 1 s, a
# new speaker's box fades in over 0.5 s.
TYPING = 15.0


def path_of(address):
    return os.path.join(ASSETS, address[len("Assets/"):])


def read(address):
    with open(path_of(address), encoding="utf-8") as f:
        return json.load(f)


def album_slots():
    albums = read(ALBUMS)
    return albums["totalAlbumNum"] * albums["oneAlbumPictureNum"]


def typed(text):
    return "%.2f" % (len(text) / TYPING + 0.3)


class Script:
    def __init__(self, shots=True):
        self.lines = []
        self.take_shots = shots
        self.strength, self.iq = START_STRENGTH, START_IQ
        self.advert_hints = 0
        self.iq_hints = 0
        self.album_pictures = 0
        self.shots = []  # (kind, screenshot name, chapter picture address)

    def shot(self, kind, record):
        """A screenshot the first time a panel kind is played."""
        if not self.take_shots or any(k == kind for k, _, _ in self.shots):
            return
        name = "playthrough-" + kind
        self.add("screenshot " + name)
        self.shots.append((kind, name, record["chapterImage"]))

    def add(self, *steps):
        self.lines.extend(steps)

    def comment(self, text):
        self.lines.append("# " + text)

    # --- hints: paid with IQ while it lasts, then by the fake advert ---
    def hint(self, button, price):
        self.add("tap " + button)
        if self.iq >= price:
            self.iq -= price
            self.iq_hints += 1
        else:
            self.advert_hints += 1
            self.add("wait-for %s 5" % CONFIRM,
                     "expect-text %s/Content 当前剩余%d，是否观看广告直接获得本次提示" % (CONFIRM_PANEL, self.iq),
                     "tap " + CONFIRM)

    # --- the three scenes of a level ---
    def pre_game(self, pre):
        self.add("wait-for %s/StartBtn 30" % PRE, "expect-scene PreGame")
        for page in pre["levelInfoDataArray"]:
            self.add("expect-text %s/PagePanel/TitleText %s" % (PRE, page["title"]),
                     "wait %.2f" % (1 + len(page["content"]) / TYPING + 0.3),
                     "expect-text %s/PagePanel/MessageText %s" % (PRE, page["content"]),
                     "tap %s/StartBtn" % PRE)

    def story(self, record, state):
        self.add("wait-for %s/StroyMode 30" % STORY)
        for speech in record["speakDataArray"]:
            name = speech["nameText"]
            for line in speech["speakTextArray"]:
                fade = 0.5 if name != state.get("speaker") else 0
                state["speaker"] = name
                self.add("wait %.2f" % (fade + len(line) / TYPING + 0.3),
                         "expect-text %s/StroyMode/NameTag/NameText %s" % (STORY, name),
                         "expect-text %s/StroyMode/MessageText %s" % (STORY, line))
                self.shot("story", record)
                self.add("tap %s/NextBtn" % STORY)

    def question(self, record, first_hint):
        for q in record["questionDataArray"]:
            layout = read(q["questionPosition"])
            root = "InGameCanvas/" + layout["name"]
            spots = [c["name"] for c in layout.get("children", []) if c.get("active", True)]
            self.add("wait-for %s/%s 10" % (root, spots[0]), "wait " + typed(q["question"]),
                     "expect-text %s/QuestionObj/QuestionText %s" % (QUESTION, q["question"]),
                     "expect-count %s/* %d" % (root, len(spots)))
            if first_hint:
                # The hint flies to the first spot not found yet.
                self.hint(QUESTION + "/TipsBtn", QUESTION_HINT)
                self.add("wait 0.5", "expect-active MasterCanvas/TipsEffect", "wait 2")
                first_hint = False
            for k, spot in enumerate(spots):
                self.add("tap %s/%s" % (root, spot), "wait 0.3")
                if k == 0:
                    self.shot("question", record)
            # The last find masks input for a second before the next question.
            self.add("wait-until-gone %s 5" % root)
        return first_hint

    def puzzle(self, record):
        self.add("wait-for %s/Puzzle/Tile1 30" % PUZZLE, "wait 1",
                 "expect-text %s/TipsGroup/TipsHolder/TipsBtn/NumText -%d" % (PUZZLE, PUZZLE_HINT))
        self.shot("puzzle", record)
        self.hint(PUZZLE + "/TipsGroup/TipsHolder/TipsBtn", PUZZLE_HINT)
        # The solve replays the shuffle backwards at 0.3 s a move.
        self.add("wait-for %s/EndBtn 180" % PUZZLE, "wait 1", "expect-inactive %s/Puzzle" % PUZZLE,
                 "tap %s/EndBtn" % PUZZLE)

    def dress(self, record):
        panel = IN + "/InGameDressPanel"
        slots = read(record["positionAsset"])
        self.add("wait-for %s/DressObj/Layer1 10" % panel)
        for i, category in enumerate(record["dressDataArray"]):
            # The slot's centre on the 1080 x 1920 canvas (the layout is centred on it).
            x, y = slots["children"][i]["rectTransform"].get("anchoredPosition", [0, 0])
            item = i % len(category["itemDataArray"])
            # The lists' entries are copies of a hidden template entry: the i-th shown one.
            self.add("tap %s/DressObj/Layer1/ScrollView/Viewport/Content/*/Button#%d" % (panel, i),
                     "wait-for %s/DressObj/Layer2 5" % panel, "wait 0.3",
                     "expect-text InGameCanvas/SafeArea/ContentBar/ContentText %s" % category["tipsText"],
                     "drag %s/DressObj/Layer2/ScrollView/Viewport/Content/*/Cell/Icon#%d %d %d"
                     % (panel, item, round(540 + x), round(960 + y)),
                     "wait-for %s/DressObj/Layer1 5" % panel, "wait 0.5",
                     "expect-active %s/CenterRect/%d" % (panel, i))
            if i == 1:
                self.shot("dress", record)
        # Dressed: keep the outfit in the album, then the speech spots.
        self.add("wait-for %s/DressObj/ButtonGroup/Buttons/SureBtn 5" % panel,
                 "tap %s/DressObj/ButtonGroup/Buttons/SureBtn" % panel,
                 "wait-for %s/AlbumSaveSuccessNotification/Panel/Confirm 10" % POPUPS,
                 "tap %s/AlbumSaveSuccessNotification/Panel/Confirm" % POPUPS)
        self.album_pictures += 1
        layout = read(record["soundPositionAsset"])
        root = "InGameCanvas/" + layout["name"]
        spots = [c["name"] for c in layout.get("children", []) if c.get("active", True)]
        for k, spot in enumerate(spots):
            speech = record["soundDataArray"][k]["speakStr"]
            self.add("wait-for %s/%s 10" % (root, spot), "tap %s/%s" % (root, spot),
                     "wait %.2f" % (0.3 + len(speech) / TYPING + 0.3),
                     "expect-text %s/**/%s/SpeakText %s" % (panel, "SpeakItem" if len(speech) < 12 else "SpeakItemLong",
                                                            speech))
        # The last bubble stays while its voice plays (3.5 s without one).
        self.add("wait-until-gone %s 15" % root)

    def end_game(self, end):
        self.add("wait-for %s/NormalBtn 30" % END, "expect-scene EndGame",
                 "expect-text %s/Ribbon/ContentText1 %s" % (END, end["text"]),
                 "expect-text %s/TextPanel/ContentText2 %s" % (END, end["text2"]),
                 "tap %s/NormalBtn" % END)

    def leave_for_lobby(self, pre):
        """Into the next level, then back to the lobby by the settings popup."""
        self.comment("Back to the lobby from the next level's first screen.")
        self.pre_game(pre)
        self.add("wait-for %s 30" % IN, "expect-scene InGame", "wait 1",
                 "tap InGameCanvas/SafeArea/TopBar/SettingBtn",
                 "wait-for %s/SettingNotification/Panel/Confirm 5" % POPUPS,
                 "tap %s/SettingNotification/Panel/Confirm" % POPUPS,
                 "wait-for %s/StartBtn 30" % LOBBY, "expect-scene Lobby")

    # --- the lobby ---
    def lobby_start(self, title):
        self.add("wait-for %s/StartBtn 30" % LOBBY, "expect-scene Lobby", "wait 1",
                 "expect-text %s/TitleText %s" % (LOBBY, title), "tap %s/StartBtn" % LOBBY)

    def strength_text(self):
        return "%d/100" % self.strength


def build(levels, lobby, played=None, shots=True):
    """The steps of a run through `played` levels (all of them by default)."""
    played = len(levels) if played is None else played
    s = Script(shots)
    s.add("set-time 2026-12-18T09:00:00+08:00", "wait-for %s/StartBtn 30" % LOBBY, "expect-scene Lobby", "wait 1",
          "expect-text %s/ResourcePanel/StrengthText %s" % (LOBBY, s.strength_text()))
    s.comment("The first day's sign-in reward: 20 Strength.")
    s.add("tap %s/SignBtn" % LOBBY, "wait-for %s/DailySignNotification/Panel/ClaimBtn 5" % POPUPS,
          "expect-text %s/DailySignNotification/Panel/ClaimBtn/Text 领 取" % POPUPS,
          "tap %s/DailySignNotification/Panel/ClaimBtn" % POPUPS, "wait-for %s 5" % REWARD_OK,
          "expect-text %s/RewardNotification/**/NumText +%d" % (POPUPS, SIGN_IN_STRENGTH), "tap " + REWARD_OK,
          "wait-until-gone %s 5" % REWARD_OK, "expect-inactive %s/SignBtn/DailySignRedDot" % LOBBY,
          # Claimed for today: the same button now closes the calendar.
          "expect-text %s/DailySignNotification/Panel/ClaimBtn/Text 关 闭" % POPUPS,
          "tap %s/DailySignNotification/Panel/ClaimBtn" % POPUPS,
          "wait-until-gone %s/DailySignNotification/Panel 5" % POPUPS)
    s.strength += SIGN_IN_STRENGTH
    # The balance text follows once a second.
    s.add("wait 1.1", "expect-text %s/ResourcePanel/StrengthText %s" % (LOBBY, s.strength_text()))
    s.strength -= LEVEL_COST
    s.lobby_start(lobby["dataArray"][0]["titleStr"])
    first_hint = True
    ran_out = False
    for i, level in enumerate(levels):
        s.comment("Level %d: %s" % (i + 1, lobby["dataArray"][i]["titleStr"]))
        s.pre_game(level["pre"])
        s.add("wait-for %s 30" % IN, "expect-scene InGame")
        state = {}
        for record in level["in"]["baseGamePlayDataArray"]:
            kind = record["kind"]
            s.add("wait-for InGameCanvas/SafeArea/TopBar/TitleText[text=%s] 10" % record["titleText"])
            if kind == "StroyGamePlayData":
                s.story(record, state)
            elif kind == "QuestionGamePlayData":
                first_hint = s.question(record, first_hint)
            elif kind == "PuzzleGamePlayData":
                s.puzzle(record)
            elif kind == "DressGamePlayData":
                s.dress(record)
            else:
                raise SystemExit("playthrough: level %d: no steps for a %s record" % (i + 1, kind))
        s.end_game(level["end"])
        nxt = i + 1
        if nxt == len(levels):
            break
        if nxt == played:
            s.leave_for_lobby(levels[nxt]["pre"])
            break
        cost = 0 if nxt in FREE_LEVELS else LEVEL_COST
        if s.strength >= cost:
            s.strength -= cost
            continue
        # Out of Strength: back in the lobby with the notice, refilled by the advert button.
        if ran_out:
            raise SystemExit("playthrough: Strength ran out twice")
        ran_out = True
        s.comment("Out of Strength: the lobby's advert button refills it.")
        s.add("wait-for %s/StartBtn 30" % LOBBY, "expect-scene Lobby",
              "wait-for %s[text=体力不足] 5" % TOAST)
        need = sum(0 if k in FREE_LEVELS else LEVEL_COST for k in range(nxt, len(levels)))
        while s.strength < need:
            s.add("tap %s/StrengthPlayBtn" % LOBBY, "wait-for %s 5" % CONFIRM,
                  "expect-text %s/Content 是否观看广告获得%d体力" % (CONFIRM_PANEL, STRENGTH_ADVERT),
                  "tap " + CONFIRM, "wait-for %s 10" % REWARD_OK,
                  "expect-text %s/RewardNotification/**/NumText +%d" % (POPUPS, STRENGTH_ADVERT),
                  # The popup masks taps while it opens.
                  "wait-until-gone MasterCanvas/ClickMaskEffect 5", "tap " + REWARD_OK, "wait-until-gone %s 5" % REWARD_OK)
            s.strength += STRENGTH_ADVERT
        s.strength -= cost
        s.lobby_start(lobby["dataArray"][nxt]["titleStr"])
    if played == len(levels):
        s.comment("Every level played: the lobby's final notice.")
        s.add("wait-for %s/StartBtn 30" % LOBBY, "expect-scene Lobby", "wait-for %s[text=恭喜你已全部通关] 5" % TOAST)
    if s.album_pictures:
        s.comment("The album: the kept outfits counted, the first one saved to the phone's gallery.")
        total = POPUPS + "/AlbumTotalNotification/Panel"
        select = POPUPS + "/AlbumSelectNotification/Panel"
        s.add("wait 4", "tap %s/AlbumBtn" % LOBBY, "wait-for %s/Grid 10" % total, "wait 0.5",
              "expect-text %s/Progress/Text %d/%d" % (total, s.album_pictures, album_slots()),
              "tap %s/Grid/Cell/Cover/Picture#0" % total, "wait-for %s/Export 10" % select, "wait 0.5",
              "tap %s/Export" % select, "wait 2", "expect-log ANDROID_GALLERY_SAVE_OK file=")
    s.add("quit")
    if played < len(levels):
        return s
    # The levels' prices exceed a fresh player's Strength and the sign-in
    # reward once the catalogue holds more than six paid levels.
    paid = sum(0 if k in FREE_LEVELS else LEVEL_COST for k in range(len(levels)))
    if not ran_out and paid > START_STRENGTH + SIGN_IN_STRENGTH:
        raise SystemExit("playthrough: Strength never ran out (%d left)" % s.strength)
    if s.iq_hints == 0 or s.advert_hints == 0:
        raise SystemExit("playthrough: hints paid with IQ %d, by advert %d" % (s.iq_hints, s.advert_hints))
    return s


def check_album(data, save, kept):
    """Each kept outfit is a picture file beside the save that the stored
    album names; one of them was exported to the gallery."""
    if not kept:
        return
    folder = os.path.join(data, "CreatePicture")
    files = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
    if len(files) != kept:
        raise SystemExit("playthrough: %d outfits kept, %d pictures in %s" % (kept, len(files), folder))
    stored = base64.b64decode(save.get("AllAlbumData", {}).get("value", ""))
    for name in files:
        if name.encode() not in stored:
            raise SystemExit("playthrough: the stored album does not name %s" % name)
    gallery = os.path.join(data, "Gallery", "DCIM", "Zorv")
    exported = sorted(os.listdir(gallery)) if os.path.isdir(gallery) else []
    if len(exported) != 1:
        raise SystemExit("playthrough: %d pictures in the gallery %s, expected 1" % (len(exported), gallery))
    with open(os.path.join(gallery, exported[0]), "rb") as f:
        if f.read(8) != b"\x89PNG\r\n\x1a\n":
            raise SystemExit("playthrough: the exported %s is no PNG" % exported[0])


def python_with(modules):
    """$PYTHON, this interpreter or the system's: the first that can import `modules`."""
    for candidate in filter(None, (os.environ.get("PYTHON"), sys.executable, "/usr/bin/python3")):
        probe = subprocess.run([candidate, "-c", "import " + ", ".join(modules)], capture_output=True)
        if probe.returncode == 0:
            return candidate
    return None


def check_shots(shots, docs):
    """Runs check_shots.py over the run's shots and their copies in docs/."""
    manifest = [{"kind": kind, "shot": shot, "picture": path_of(picture)} for kind, shot, picture in shots]
    manifest += [dict(e, shot=os.path.join(docs, os.path.basename(e["shot"]))) for e in manifest]
    python = python_with(["cairo", "numpy"])
    if python is None:
        print("playthrough: screenshots not checked, no python3 with pycairo and numpy (bash scripts/setup.sh)")
        return
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(manifest, f)
    try:
        result = subprocess.run([python, os.path.join(HERE, "check_shots.py"), f.name], stdout=subprocess.PIPE,
                                text=True)
    finally:
        os.unlink(f.name)
    print(result.stdout.strip())
    if result.returncode != 0:
        raise SystemExit("playthrough: the screenshots do not show what they should")


def write_script(options):
    levels = [{"pre": read(one["preGameData"]), "in": read(one["inGameData"]), "end": read(one["endGameData"])}
              for one in read(CATALOGUE)["oneGameDataArray"]]
    played = int(options.get("--levels", len(levels)))
    if not 1 <= played <= len(levels):
        raise SystemExit("playthrough: --levels must be 1 to %d" % len(levels))
    script = build(levels, read(LOBBY_DATA), played, shots=False)
    with open(options["--write-script"], "w", encoding="utf-8") as f:
        f.write("\n".join(script.lines) + "\n")


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "--write-script":
        return write_script(dict(zip(sys.argv[1::2], sys.argv[2::2])))
    if len(sys.argv) < 3:
        raise SystemExit("usage: playthrough.py VELMORA VELMORA_SAVE [--keep DIR] [--docs DIR]")
    velmora, velmora_save = sys.argv[1], sys.argv[2]
    options = dict(zip(sys.argv[3::2], sys.argv[4::2]))
    keep = options.get("--keep")
    write_docs = options.get("--docs")
    levels = [{"pre": read(one["preGameData"]), "in": read(one["inGameData"]), "end": read(one["endGameData"])}
              for one in read(CATALOGUE)["oneGameDataArray"]]
    lobby = read(LOBBY_DATA)
    script = build(levels, lobby)
    with tempfile.TemporaryDirectory() as work:
        work = keep or work
        os.makedirs(work, exist_ok=True)
        path = os.path.join(work, "playthrough.script")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(script.lines) + "\n")
        data = os.path.join(work, "data")
        shutil.rmtree(data, ignore_errors=True)  # always from an empty data folder
        out = subprocess.run([velmora, "--headless", "--data-dir", data, "--screenshots", os.path.join(work, "shots"),
                              "--script", path], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace",
                             timeout=600)
        print(out.stdout)
        if out.returncode != 0:
            raise SystemExit("playthrough: the run failed (exit %d); script %s" % (out.returncode, path))
        dump = subprocess.run([velmora_save, "dump", os.path.join(data, "SaveData.local-v1.es3")],
                              stdout=subprocess.PIPE, text=True)
        if dump.returncode != 0:
            raise SystemExit("playthrough: the save cannot be dumped (%d)" % dump.returncode)
        save = json.loads(dump.stdout)
        cur = save.get("CurLevel", {}).get("value")
        if cur != len(levels):
            raise SystemExit("playthrough: CurLevel is %s, expected %d" % (cur, len(levels)))
        check_album(data, save, script.album_pictures)
        shots = [(kind, os.path.join(work, "shots", name + ".png"), picture) for kind, name, picture in script.shots]
        kinds = {"story", "question", "puzzle", "dress"}
        if {k for k, _, _ in shots} != kinds:
            raise SystemExit("playthrough: shots of %s, expected every panel kind" % sorted(k for k, _, _ in shots))
        if write_docs:
            for _, shot, _ in shots:
                shutil.copy(shot, os.path.join(write_docs, os.path.basename(shot)))
        docs = os.path.normpath(os.path.join(HERE, "..", "..", "..", "docs"))
        check_shots(shots, docs)
        print("playthrough: %d levels played, CurLevel %d, hints by IQ %d and by advert %d"
              % (len(levels), cur, script.iq_hints, script.advert_hints))


if __name__ == "__main__":
    main()
