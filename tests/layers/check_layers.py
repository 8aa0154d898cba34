#!/usr/bin/env python3
"""Checks that the game's libraries follow the written order of layers.

The order is the table in src/README.md between the lines "<!-- layers -->"
and "<!-- /layers -->": one row per library with its rank and folder. A
library may include and link only libraries of a lower rank; the engine
(src/platform) includes no game header. Every folder under src/ with a
CMakeLists.txt must have a row.

    check_layers.py [SOURCE_ROOT]      check a tree (default: this repository)
    check_layers.py --self-test        show that a wrong include is caught
"""
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
MODULE = re.compile(r'velmora_module\(\s*(\w+)(.*?)\)', re.S)
ROW = re.compile(r'^\|\s*(\d+)\s*\|\s*`(\w+)`\s*\|\s*`src/([\w/]+)`\s*\|')


def read_layers(root):
    readme = os.path.join(root, 'src', 'README.md')
    with open(readme, encoding='utf-8') as f:
        text = f.read()
    m = re.search(r'<!-- layers -->(.*?)<!-- /layers -->', text, re.S)
    if not m:
        raise SystemExit(f'{readme}: no layer table between <!-- layers --> and <!-- /layers -->')
    layers = {}
    for line in m.group(1).splitlines():
        r = ROW.match(line)
        if r:
            layers[r.group(3).rstrip('/')] = (int(r.group(1)), r.group(2))
    return layers


def library_folders(root):
    """Folder (relative to src/) of every game library, deepest first."""
    found = []
    src = os.path.join(root, 'src')
    for dirpath, _, files in os.walk(src):
        rel = os.path.relpath(dirpath, src)
        if rel.startswith('platform') or rel == '.':
            continue
        if 'CMakeLists.txt' in files:
            found.append(rel.replace(os.sep, '/'))
    return sorted(found, key=lambda d: -d.count('/'))


def owner(folders, rel_path):
    for d in folders:
        if rel_path == d or rel_path.startswith(d + '/'):
            return d
    return None


def check(root):
    problems = []
    layers = read_layers(root)
    folders = library_folders(root)
    for d in folders:
        if d not in layers:
            problems.append(f'src/{d}: a library with no row in the layer table of src/README.md')
    names = {lib: d for d, (_, lib) in layers.items()}
    src = os.path.join(root, 'src')
    for dirpath, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src).replace(os.sep, '/')
            with open(path, encoding='utf-8', errors='replace') as f:
                text = f.read()
            engine_file = rel.startswith('platform/')
            mine = None if engine_file else owner(folders, os.path.dirname(rel))
            for inc in INCLUDE.findall(text):
                if inc.startswith('engine/') or not os.path.exists(os.path.join(src, inc)):
                    continue  # engine headers, and system or same-folder names
                target = owner(folders, os.path.dirname(inc))
                if engine_file:
                    problems.append(f'src/{rel}: the engine includes the game header "{inc}"')
                    continue
                if mine is None or target is None or target == mine:
                    continue  # the program (src/*.cpp) may include every library
                if mine not in layers or target not in layers:
                    continue  # reported above
                if layers[target][0] >= layers[mine][0]:
                    problems.append(
                        f'src/{rel}: includes "{inc}" of {layers[target][1]} (layer {layers[target][0]}), '
                        f'not below its own library {layers[mine][1]} (layer {layers[mine][0]})')
    for d in folders:
        if d not in layers:
            continue
        cmake = os.path.join(src, d, 'CMakeLists.txt')
        with open(cmake, encoding='utf-8') as f:
            for lib, args in MODULE.findall(f.read()):
                for dep in re.findall(r'\bgame_\w+', args):
                    if dep not in names:
                        problems.append(f'src/{d}/CMakeLists.txt: {lib} links {dep}, which has no row in the layer table')
                    elif layers[names[dep]][0] >= layers[d][0]:
                        problems.append(f'src/{d}/CMakeLists.txt: {lib} (layer {layers[d][0]}) links {dep} '
                                        f'(layer {layers[names[dep]][0]}), which is not below it')
    return problems


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def self_test():
    """A tree with one include upwards, one engine include of the game and
    one link upwards must fail with each of them named; the same tree
    without them must pass."""
    with tempfile.TemporaryDirectory() as root:
        write(f'{root}/src/README.md', '<!-- layers -->\n| 10 | `game_core` | `src/core` |\n'
                                        '| 60 | `game_ui` | `src/ui` |\n<!-- /layers -->\n')
        write(f'{root}/src/core/CMakeLists.txt', 'velmora_module(game_core LAYER game DEPS engine_core)\n')
        write(f'{root}/src/ui/CMakeLists.txt', 'velmora_module(game_ui LAYER game DEPS game_core)\n')
        write(f'{root}/src/core/Utils.h', '#pragma once\n')
        write(f'{root}/src/ui/Popup.h', '#pragma once\n#include "core/Utils.h"\n')
        write(f'{root}/src/platform/engine/core/Object.h', '#pragma once\n')
        if check(root):
            print('self-test: a correct tree was refused:', check(root))
            return 1
        write(f'{root}/src/core/Utils.cpp', '#include "core/Utils.h"\n#include "ui/Popup.h"\n')
        write(f'{root}/src/platform/engine/core/Object.cpp', '#include "ui/Popup.h"\n')
        write(f'{root}/src/core/CMakeLists.txt', 'velmora_module(game_core LAYER game DEPS game_ui)\n')
        problems = check(root)
        expected = ['src/core/Utils.cpp: includes "ui/Popup.h"',
                    'src/platform/engine/core/Object.cpp: the engine includes the game header "ui/Popup.h"',
                    'src/core/CMakeLists.txt: game_core (layer 10) links game_ui']
        missing = [e for e in expected if not any(p.startswith(e) for p in problems)]
        for p in problems:
            print('caught:', p)
        if missing or len(problems) != len(expected):
            print('self-test: expected exactly these problems:', expected)
            return 1
    print('self-test: wrong includes and links are caught')
    return 0


def main(argv):
    if argv[1:] == ['--self-test']:
        return self_test()
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f'{len(problems)} layer problem(s); the order is the table in src/README.md')
        return 1
    print('layers: every include and link goes downwards')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
