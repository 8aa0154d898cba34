#!/usr/bin/env python3
"""Plays the puzzle level headless from its intro pages to the end-game
screen, by drag steps on the tiles or by the solve hint.

    puzzle-solve.py VELMORA drag|hint

The shuffle is random, so the run is made twice with the same start: the
first stops at the board and dumps it; the board read off the tiles'
rectangles is solved here (shortest path, breadth first) and the second run
drags those tiles into the hole one by one, or taps the hint, then presses
the end button and expects the end-game scene. Both runs use virtual time
and the same steps up to the board, so they see the same shuffle.
"""
import collections
import os
import re
import subprocess
import sys
import tempfile

LEVEL = "3"  # the puzzle level of the shipped catalogue
PANEL = "InGameCanvas/SafeArea/ChildPanel/InGamePuzzlePanel"
BOARD = PANEL + "/Puzzle"

PREFIX = """set-time 2026-12-18T09:00:00+08:00
wait-for PreGameCanvas/SafeArea/StartBtn 30
expect-scene PreGame
wait 2
tap PreGameCanvas/SafeArea/StartBtn
tap PreGameCanvas/SafeArea/StartBtn
wait 2
tap PreGameCanvas/SafeArea/StartBtn
tap PreGameCanvas/SafeArea/StartBtn
wait-for {board}/Tile1 30
expect-scene InGame
wait 1
""".format(board=BOARD)


def run(velmora, script, work, name):
    path = os.path.join(work, name + ".script")
    with open(path, "w", encoding="utf-8") as f:
        f.write(script)
    out = subprocess.run([velmora, "--headless", "--data-dir", os.path.join(work, name + "-data"),
                          "--screenshots", os.path.join(work, "shots"), "--script", path,
                          "--set", "game.enterLevel=" + LEVEL],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=600)
    print(out.stdout)
    return out.returncode, out.stdout


def board_of(dump):
    """Tile index -> (x, y) centre in canvas units, from `dump` lines."""
    centres = {}
    for line in dump.splitlines():
        m = re.match(r"\s*Tile(\d) .*rect=\(([-\d.]+), ([-\d.]+), ([-\d.]+), ([-\d.]+)\)", line)
        if m:
            x, y, w, h = (float(v) for v in m.groups()[1:])
            centres[int(m.group(1))] = (x + w / 2, y + h / 2)
    if len(centres) != 9:
        raise SystemExit("puzzle-solve: the dump shows %d tiles" % len(centres))
    xs = sorted({round(c[0]) for c in centres.values()})
    ys = sorted({round(c[1]) for c in centres.values()}, reverse=True)  # row 0 at the top
    if len(xs) != 3 or len(ys) != 3:
        raise SystemExit("puzzle-solve: the tiles are not on a 3 x 3 grid: %s" % centres)
    cells = [None] * 9
    for tile, (x, y) in centres.items():
        cells[ys.index(round(y)) * 3 + xs.index(round(x))] = tile
    return cells, xs, ys


def solve(cells):
    """Shortest list of tiles to slide into the hole (tile 0) until solved."""
    start, goal = tuple(cells), tuple(range(9))
    back = {start: None}
    queue = collections.deque([start])
    while queue:
        state = queue.popleft()
        if state == goal:
            moves = []
            while back[state]:
                state, tile = back[state]
                moves.append(tile)
            return moves[::-1]
        hole = state.index(0)
        r, c = divmod(hole, 3)
        for dr, dc in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            nr, nc = r + dr, c + dc
            if 0 <= nr < 3 and 0 <= nc < 3:
                n = nr * 3 + nc
                nxt = list(state)
                nxt[hole], nxt[n] = nxt[n], 0
                nxt = tuple(nxt)
                if nxt not in back:
                    back[nxt] = (state, state[n])
                    queue.append(nxt)
    raise SystemExit("puzzle-solve: the board cannot be solved: %s" % (cells,))


def main():
    velmora, mode = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        code, out = run(velmora, PREFIX + "dump " + BOARD + "\nquit\n", work, "look")
        if code != 0:
            raise SystemExit("puzzle-solve: the first run failed (%d)" % code)
        cells, xs, ys = board_of(out)
        steps = []
        if mode == "drag":
            moves = solve(cells)
            print("puzzle-solve: board %s, %d moves: %s" % (cells, len(moves), moves))
            if not moves:
                raise SystemExit("puzzle-solve: the board was shown solved")
            for tile in moves:
                hole = cells.index(0)
                steps.append("drag %s/Tile%d %d %d" % (BOARD, tile, xs[hole % 3], ys[hole // 3]))
                t = cells.index(tile)
                cells[hole], cells[t] = tile, 0
            steps.append("screenshot puzzle-solved")
        else:
            steps.append("expect-text %s/TipsGroup/TipsHolder/TipsBtn/NumText -50" % PANEL)
            steps.append("tap %s/TipsGroup/TipsHolder/TipsBtn" % PANEL)
            # At most a few hundred recorded moves at 0.3 s each.
            steps.append("wait-for %s/EndBtn 120" % PANEL)
        steps += ["wait-for %s/EndBtn 5" % PANEL, "wait 1", "expect-inactive " + BOARD,
                  "tap %s/EndBtn" % PANEL, "wait-for EndGameCanvas 30", "expect-scene EndGame", "quit"]
        code, out = run(velmora, PREFIX + "\n".join(steps) + "\n", work, "play")
        if code != 0:
            raise SystemExit("puzzle-solve: the %s run failed (%d)" % (mode, code))
        if "expect-scene EndGame" not in out:
            raise SystemExit("puzzle-solve: the run did not reach the end-game scene")
    print("puzzle-solve: %s run reached the end-game scene" % mode)


if __name__ == "__main__":
    main()
