#!/usr/bin/env python3
"""Writes the chapter pictures drawn with the scene kit, their puzzle atlases
and spot layouts under <assets>/AutoBundles. Rerunnable: the same sources give
the same bytes. Usage: make_scenes.py [--assets DIR] [--only NAME ...] [--list]
(default: the repository's assets folder)."""
import argparse
import importlib
import multiprocessing
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import artkit  # noqa: E402
from catalogue import SCENES  # noqa: E402


def render(entry, hearts=True):
    scene = artkit.Scene(hearts=hearts)
    importlib.import_module(entry.module).draw(scene)
    missing = set(entry.layouts) - set(scene.spots)
    if missing:
        raise RuntimeError("%s: the scene paints no hearts for %s" % (entry.name, ", ".join(sorted(missing))))
    return scene


def write(entry, bundles):
    scene = render(entry)
    png = os.path.join(bundles, entry.picture)
    artkit.write_png(scene, png)
    if entry.puzzle:
        artkit.write_atlas(png, entry.name, scene.width, scene.height)
    for key, prefab in sorted(entry.layouts.items()):
        artkit.write_spot_layout(os.path.join(bundles, entry.layout_path(prefab)), prefab.rpartition("/")[2],
                                 scene.spots[key], scene.width, scene.height)
    return png


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(HERE, "..", "..", "assets"))
    parser.add_argument("--only", nargs="*", default=None)
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1),
                        help="pictures drawn at once (each is drawn alone, so the bytes do not depend on it)")
    args = parser.parse_args(argv)
    if args.list:
        for e in SCENES:
            print(e.picture)
        return 0
    known = {e.name for e in SCENES}
    unknown = set(args.only or []) - known
    if unknown:
        print("make_scenes: unknown scene(s) %s (known: %s)" % (", ".join(sorted(unknown)), ", ".join(sorted(known))),
              file=sys.stderr)
        return 2
    bundles = os.path.join(os.path.abspath(args.assets), "AutoBundles")
    chosen = [e for e in SCENES if args.only is None or e.name in args.only]
    jobs = [(e, bundles) for e in chosen]
    if args.jobs > 1 and len(jobs) > 1:
        with multiprocessing.Pool(min(args.jobs, len(jobs))) as pool:
            written = pool.starmap(write, jobs)
    else:
        written = [write(*j) for j in jobs]
    for png in written:
        print("make_scenes: wrote " + os.path.relpath(png, bundles))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
