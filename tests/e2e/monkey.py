#!/usr/bin/env python3
"""Random-input ("monkey") runs of the real program, headless.

From a seed, writes a script of random steps (taps anywhere on the canvas and
on the known buttons, drags, waits, frame runs, clock jumps across midnights
and years, typed text, dumps, screenshots), prepares a data folder (fresh, or
holding a damaged save), runs the program under a time limit and judges the
run. The script holds no expectations, so a run is bad only when the program
crashes, hangs, prints a sanitizer report, exits other than 0, or logs an
error line that is not a known, handled condition.

A tap, drag or type aimed at an object the game is not showing at that moment
is refused by the runner and stops the script; such a step is replaced by one
frame and the run repeated, so the rest of the script still runs.

    monkey.py VELMORA SEEDS [--steps N] [--jobs N] [--timeout S] [--keep DIR]
                           [--print-script SEED]

SEEDS is a list like "1-200" or "3,17,40-45". Exits 0 when every run was
good, 1 otherwise (each bad run is reported with its reason and, with --keep,
its script, data folder and output are kept).
"""
import argparse
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

SCRIPT_DIR = os.path.dirname(os.path.abspath(__file__))
UNREADABLE_SAVE = os.path.join(SCRIPT_DIR, "fixtures", "unreadable-save")
SAVE_NAME = "SaveData.local-v1.es3"

CANVAS_W, CANVAS_H = 1080, 1920

# Centres of the buttons the scenes show, in the canvas units of the topmost
# canvas: the scene loop's "next" button, the lobby's start, left and right
# buttons, the loading screen's retry, the save recovery panel (a 540 x 960
# canvas): retry, quit, reset, and the level screens' start (where the
# lobby's is), continue and settings buttons.
BUTTON_POINTS = [(540, 672), (540, 270), (80, 1115), (1000, 1115), (540, 84), (270, 380), (270, 305), (270, 205),
                 (540, 295), (112, 1810)]

# Objects worth a tap or a drag by name (present in some scene or state).
OBJECT_PATHS = [
    "LobbyCanvas/SafeArea/StartBtn", "LobbyCanvas/SafeArea/ScrollView", "LobbyCanvas/SafeArea/LeftBtn",
    "LobbyCanvas/SafeArea/RightBtn", "PreGameCanvas/SafeArea/StartBtn", "InGameCanvas/SafeArea/TopBar/SettingBtn",
    "EndGameCanvas/SafeArea/NormalBtn",
    "LocalSaveRecovery/Retry", "LocalSaveRecovery/Quit", "LocalSaveRecovery/Reset",
    "LoadingCanvas/LoadingNotification/LoadingProgressPanel/Retry",
    "LoadingCanvas/UpdateNotification/ConfirmBtn", "LobbyCanvas/SafeArea/TitleText", "MasterCanvas/Notification",
]

TEXTS = ["", " ", "   ", "a", "0", "大厅", "开始关卡", "你好，世界！", "存档暂时无法读取", "emoji 😀🎉",
         "混合 mixed 文字 123", "\"quoted\"", "#not a comment", "tab\there", "'; DROP TABLE x; --",
         "%s%n%x", "../../etc/passwd", "\u200b", "\ufeff", "𠀀𪚥"]

OFFSETS = ["Z", "+08:00", "+00:00", "-05:00", "+05:45", "+14:00", "-12:00", "+23:59", "-23:59", "+09:30"]

# Error lines that are known, handled conditions: the recovery panel's font is
# not shipped, so it is drawn with the built-in one; a store gate set to throw
# reports its failure and quits.
EXPECTED_ERRORS = [
    re.compile(r'^\[error\] Asset load failed: No asset at address '
               r'"Assets/AutoBundles/Font/SourceHanSerifCN-SemiBold-7\.otf"$'),
]
EXPECTED_ERRORS_WITH_SETTING = {
    "platform.storeGate=throw-begin": re.compile(r"^\[error\] ZORV_QNTA STARTUP_BRIDGE_FAILED \S+$"),
    "platform.storeGate=throw-state": re.compile(r"^\[error\] ZORV_QNTA STARTUP_STATE_FAILED \S+$"),
}

SANITIZER_MARKS = ["ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "SUMMARY: AddressSanitizer", "SUMMARY: UndefinedBehaviorSanitizer", "WARNING: ThreadSanitizer"]

# Settings a run may get: the store gate's answers and the fake ads' answers.
SETTING_CHOICES = [
    [], [], [], [], [], [],
    ["platform.storeGate=pending"], ["platform.storeGate=stopped"],
    ["platform.storeGate=throw-begin"], ["platform.storeGate=throw-state"],
    ["ads.fake.result=failed"], ["ads.fake.delay=0"], ["display.notchInset=80"],
    ["display.screenWidth=720", "display.screenHeight=1280"], ["display.screenWidth=1440", "display.screenHeight=2560"],
]

DATA_MODES = ["fresh", "fresh", "fresh", "unreadable", "garbage", "empty", "truncated", "bitflip",
              "bad-backup", "only-backup", "directory", "seeded-ok"]


def iso_time(rng):
    roll = rng.random()
    if roll < 0.5:  # around a local midnight
        year = rng.choice([2024, 2025, 2026, 2027, 2028])
        month = rng.randint(1, 12)
        day = rng.choice([1, 28, 29, 30, 31]) if rng.random() < 0.5 else rng.randint(1, 28)
        if month == 2 and day > 28:
            day = 29 if year % 4 == 0 else 28
        elif month in (4, 6, 9, 11) and day == 31:
            day = 30
        hour, minute, second = rng.choice([(23, 59, rng.randint(0, 59)), (0, 0, rng.randint(0, 59)),
                                           (23, 59, 59), (0, 0, 0)])
    elif roll < 0.85:
        year, month, day = rng.randint(2000, 2037), rng.randint(1, 12), rng.randint(1, 28)
        hour, minute, second = rng.randint(0, 23), rng.randint(0, 59), rng.randint(0, 59)
    else:  # the ends of the save's int32 seconds (1901-12-13 to 2038-01-19 UTC) and a leap second
        year, month, day, hour, minute, second = rng.choice([
            (1970, 1, 1, 0, 0, 0), (1969, 12, 31, 23, 59, 59), (1902, 1, 1, 0, 0, 0),
            (2038, 1, 18, 3, 0, 0), (2016, 12, 31, 23, 59, 60), (2037, 12, 31, 23, 59, 59)])
    frac = rng.choice(["", "", ".5", ".999", ".0001"])
    return "%04d-%02d-%02dT%02d:%02d:%02d%s%s" % (year, month, day, hour, minute, second, frac, rng.choice(OFFSETS))


def random_text(rng):
    if rng.random() < 0.6:
        return rng.choice(TEXTS)
    pool = "abcXYZ019 ，。！？你好世界游戏关卡存档😀\u00e9\u0301"
    return "".join(rng.choice(pool) for _ in range(rng.randint(1, rng.choice([5, 40, 400]))))


def point(rng):
    if rng.random() < 0.08:  # off the canvas or on its very edge
        return rng.choice([-1, 0, CANVAS_W, CANVAS_W + 500, -10000]), rng.choice([-1, 0, CANVAS_H, 99999])
    return round(rng.uniform(0, CANVAS_W), 1), round(rng.uniform(0, CANVAS_H), 1)


def generate(seed, steps):
    """The script's lines for a seed (first line a comment naming the seed)."""
    rng = random.Random(seed)
    lines = ["# monkey seed %d" % seed]
    if rng.random() < 0.5:
        lines.append("set-time " + iso_time(rng))
    # No scene has a text field yet, so typing is always refused (and costs a
    # repeated run): it stays rare, enough to check that it is refused cleanly.
    kinds = {"tap-at": 30, "button": 20, "wait": 12, "frames": 10, "set-time": 8, "tap": 1, "drag": 1,
             "type": 0.3, "dump": 3, "screenshot": 1}
    names, weights = list(kinds), list(kinds.values())
    for _ in range(steps):
        kind = rng.choices(names, weights)[0]
        if kind == "tap-at":
            x, y = point(rng)
            lines.append("tap-at %s %s" % (x, y))
        elif kind == "button":
            x, y = rng.choice(BUTTON_POINTS)
            lines.append("tap-at %d %d" % (x + rng.randint(-20, 20), y + rng.randint(-20, 20)))
        elif kind == "wait":
            long_wait = rng.random() < 0.03  # ten minutes now and then
            lines.append("wait %s" % (600 if long_wait else rng.choice(
                [0, 0.01, 0.1, 0.25, 0.5, 1, 2, 5, round(rng.uniform(0, 3), 3), 30, 61])))
        elif kind == "frames":
            lines.append("frames %d" % rng.choice([0, 1, 1, 2, 3, 5, 10, 60]))
        elif kind == "set-time":
            lines.append("set-time " + iso_time(rng))
        elif kind == "tap":
            lines.append("tap " + rng.choice(OBJECT_PATHS))
        elif kind == "drag":
            x, y = point(rng)
            lines.append("drag %s %s %s" % (rng.choice(OBJECT_PATHS), x, y))
        elif kind == "type":
            lines.append(("type " + random_text(rng)).rstrip())
        elif kind == "dump":
            lines.append(rng.choice(["dump", "dump " + rng.choice(OBJECT_PATHS)]))
        else:
            lines.append("screenshot shot%d" % len(lines))
    lines.append("wait 1")
    lines.append("quit")
    return lines


def make_valid_save(velmora, work):
    """A save written by a real first start (for the damaged-save modes)."""
    folder = os.path.join(work, "valid-save")
    if os.path.exists(os.path.join(folder, SAVE_NAME)):
        return folder
    script = os.path.join(work, "boot.script")
    with open(script, "w") as f:
        f.write("wait 3\ntap-at 540 672\nwait 3\nquit\n")
    subprocess.run([velmora, "--headless", "--data-dir", folder, "--script", script],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120, check=True)
    return folder


def prepare_data(rng, mode, data, valid):
    os.makedirs(data)
    main, bak = os.path.join(data, SAVE_NAME), os.path.join(data, SAVE_NAME + ".bak")
    def valid_bytes(name):
        path = os.path.join(valid, name)
        return open(path, "rb").read() if os.path.exists(path) else open(os.path.join(valid, SAVE_NAME), "rb").read()
    if mode == "unreadable":
        shutil.copy(os.path.join(UNREADABLE_SAVE, SAVE_NAME), main)
    elif mode == "garbage":
        open(main, "wb").write(rng.randbytes(rng.choice([1, 15, 16, 17, 32, 48, 1000])))
    elif mode == "empty":
        open(main, "wb").close()
    elif mode == "truncated":
        b = valid_bytes(SAVE_NAME)
        open(main, "wb").write(b[:rng.randint(0, len(b) - 1)])
    elif mode == "bitflip":
        b = bytearray(valid_bytes(SAVE_NAME))
        for _ in range(rng.randint(1, 4)):
            b[rng.randrange(len(b))] ^= 1 << rng.randrange(8)
        open(main, "wb").write(bytes(b))
    elif mode == "bad-backup":
        open(main, "wb").write(valid_bytes(SAVE_NAME))
        open(bak, "wb").write(rng.randbytes(40))
    elif mode == "only-backup":
        open(bak, "wb").write(valid_bytes(SAVE_NAME + ".bak"))
    elif mode == "directory":
        os.makedirs(main)
    elif mode == "seeded-ok":
        for name in os.listdir(valid):
            shutil.copy(os.path.join(valid, name), data)


def judge(code, out, timed_out, settings):
    """The reason a run is bad, or None."""
    expected = EXPECTED_ERRORS + [EXPECTED_ERRORS_WITH_SETTING[s] for s in settings if s in EXPECTED_ERRORS_WITH_SETTING]
    for mark in SANITIZER_MARKS:
        if mark in out:
            return "sanitizer report (%s)" % mark
    if timed_out:
        return "hang (time limit)"
    if code < 0:
        return "killed by signal %d" % -code
    for line in out.splitlines():
        if line.startswith("[error]") and not any(p.match(line) for p in expected):
            return "unexpected error line: " + line
    if code != 0:
        return "exit code %d" % code
    return None


REFUSED_ACTION = re.compile(r"^  failed: (.* is (missing|inactive)|nothing to tap on .*|tap on .* reached .*|"
                            r"nothing that takes typed text is selected|.* is not a UI object|"
                            r"no event system to .*)$")


def refused_action_line(out, lines):
    """The script line of a tap/drag/type the runner refused, if that is how the run ended."""
    steps = re.findall(r"^step (\d+): ", out, re.M)
    tail = out.rstrip("\n").splitlines()
    if not steps or not tail or not REFUSED_ACTION.match(tail[-1]):
        return None
    line = int(steps[-1])
    verb = lines[line - 1].split(" ", 1)[0]
    return line if verb in ("tap", "tap-at", "drag", "type") else None


def run_seed(velmora, seed, steps, timeout, keep, valid):
    rng = random.Random(seed * 7919 + 1)
    mode = DATA_MODES[rng.randrange(len(DATA_MODES))]
    settings = SETTING_CHOICES[rng.randrange(len(SETTING_CHOICES))]
    lines = generate(seed, steps)
    work = tempfile.mkdtemp(prefix="monkey-%d-" % seed)
    started = time.monotonic()
    try:
        seed_data = os.path.join(work, "seed-data")
        prepare_data(rng, mode, seed_data, valid)
        repairs = 0
        while True:
            script = os.path.join(work, "monkey.script")
            with open(script, "w", encoding="utf-8") as f:
                f.write("\n".join(lines) + "\n")
            data = os.path.join(work, "data")
            shutil.rmtree(data, ignore_errors=True)
            shutil.copytree(seed_data, data)
            cmd = [velmora, "--headless", "--data-dir", data, "--screenshots", os.path.join(work, "shots"),
                   "--script", script]
            for s in settings:
                cmd += ["--set", s]
            timed_out = False
            try:
                p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
                code, out = p.returncode, p.stdout.decode("utf-8", "replace")
            except subprocess.TimeoutExpired as e:
                timed_out, code = True, -9
                out = (e.stdout or b"").decode("utf-8", "replace")
            if not timed_out and code == 1:
                line = refused_action_line(out, lines)
                if line is not None and repairs < 200:
                    lines[line - 1] = "frames 1"
                    repairs += 1
                    continue
            reason = judge(code, out, timed_out, settings)
            desc = "seed %d (data %s, settings %s, %d refused actions skipped, %.1f s)" % (
                seed, mode, " ".join(settings) or "default", repairs, time.monotonic() - started)
            if reason and keep:
                dest = os.path.join(keep, "seed-%d" % seed)
                shutil.rmtree(dest, ignore_errors=True)
                shutil.copytree(work, dest, symlinks=True)
                with open(os.path.join(dest, "out.txt"), "w") as f:
                    f.write(" ".join(cmd) + "\n" + out)
            return seed, desc, reason, out
    finally:
        shutil.rmtree(work, ignore_errors=True)


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-", 1)
            seeds.extend(range(int(a), int(b) + 1))
        elif part:
            seeds.append(int(part))
    return seeds


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("velmora", nargs="?")
    ap.add_argument("seeds", nargs="?", default="1-5")
    ap.add_argument("--steps", type=int, default=300)
    ap.add_argument("--jobs", type=int, default=1)
    ap.add_argument("--timeout", type=float, default=120)
    ap.add_argument("--keep")
    ap.add_argument("--print-script", type=int, metavar="SEED")
    args = ap.parse_args()
    if args.print_script is not None:
        print("\n".join(generate(args.print_script, args.steps)))
        return 0
    if not args.velmora:
        ap.error("the program to run is missing")
    velmora = os.path.abspath(args.velmora)
    work = tempfile.mkdtemp(prefix="monkey-")
    try:
        valid = make_valid_save(velmora, work)
        bad = 0
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            futures = [pool.submit(run_seed, velmora, s, args.steps, args.timeout, args.keep, valid)
                       for s in parse_seeds(args.seeds)]
            for fut in futures:
                seed, desc, reason, out = fut.result()
                if reason:
                    bad += 1
                    print("BAD  %s: %s" % (desc, reason))
                    if not args.keep:
                        print("\n".join(out.splitlines()[-40:]))
                else:
                    print("ok   %s" % desc)
                sys.stdout.flush()
        good = len(futures) - bad
        print("monkey: %d passed, %d failed" % (good, bad))
        return 1 if bad else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
