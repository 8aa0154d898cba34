#!/usr/bin/env python3
"""Checks of the chapter pictures drawn by tools/make-art.

    check_scenes.py layouts REPO      every spot of every layout lies inside its
                                      picture, is a tap target of at least 96
                                      units, and no two spots touch
    check_scenes.py regenerate REPO   make_scenes.py run into a temporary folder
                                      writes the committed bytes again
    check_scenes.py hearts REPO       a heart is painted at every spot: the
                                      picture drawn without hearts differs
                                      inside each spot and nowhere else
    check_scenes.py self-test         the three checks catch broken copies

The last three need pycairo; without it they exit with 77 (skipped).
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

SKIP = 77
MIN_SPOT = 96.0


def tool_dir(repo):
    return os.path.join(repo, "tools", "make-art")


def catalogue(repo):
    sys.path.insert(0, tool_dir(repo))
    import catalogue as c
    return c.SCENES


def chosen(repo, names):
    return [e for e in catalogue(repo) if names is None or e.name in names]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError("not a PNG")
    return struct.unpack(">II", head[16:24])


def spot_rects(prefab_path, picture_w, picture_h):
    """The spots of a layout as (name, left, top, width, height) in picture
    pixels (the picture is centred on the canvas at one unit per pixel)."""
    with open(prefab_path, encoding="utf-8") as f:
        doc = json.load(f)
    out = []
    if not any(c.get("type") == "QuestionItem" for c in doc.get("components", [])):
        raise ValueError("root carries no QuestionItem")
    for child in doc.get("children", []):
        rt = child["rectTransform"]
        if rt.get("anchorMin") != [0.5, 0.5] or rt.get("anchorMax") != [0.5, 0.5]:
            raise ValueError("%s is not anchored at the centre" % child["name"])
        (px, py), (w, h) = rt["anchoredPosition"], rt["sizeDelta"]
        cx, cy = picture_w / 2.0 + px, picture_h / 2.0 - py
        out.append((child["name"], cx - w / 2.0, cy - h / 2.0, w, h))
    return out


def check_layouts(repo, names=None):
    bundles = os.path.join(repo, "assets", "AutoBundles")
    problems = []
    checked = 0
    for e in chosen(repo, names):
        png = os.path.join(bundles, e.picture)
        if not os.path.exists(png):
            problems.append("%s: missing" % e.picture)
            continue
        w, h = png_size(png)
        for prefab in sorted(e.layouts.values()):
            path = os.path.join(bundles, e.layout_path(prefab))
            try:
                spots = spot_rects(path, w, h)
            except (OSError, ValueError, KeyError) as err:
                problems.append("%s: %s" % (e.layout_path(prefab), err))
                continue
            if not spots:
                problems.append("%s: no spots" % e.layout_path(prefab))
            for name, x, y, sw, sh in spots:
                checked += 1
                if x < 0 or y < 0 or x + sw > w or y + sh > h:
                    problems.append("%s %s: (%.0f, %.0f, %.0f x %.0f) leaves the %d x %d picture %s"
                                    % (e.layout_path(prefab), name, x, y, sw, sh, w, h, e.picture))
                if sw < MIN_SPOT or sh < MIN_SPOT:
                    problems.append("%s %s: %.0f x %.0f is below the %d unit tap target"
                                    % (e.layout_path(prefab), name, sw, sh, MIN_SPOT))
            for i, a in enumerate(spots):
                for b in spots[i + 1:]:
                    if a[1] < b[1] + b[3] and b[1] < a[1] + a[3] and a[2] < b[2] + b[4] and b[2] < a[2] + a[4]:
                        problems.append("%s: %s and %s overlap" % (e.layout_path(prefab), a[0], b[0]))
    for p in problems:
        print("layouts: " + p)
    print("layouts: %d spots checked, %d problems" % (checked, len(problems)))
    return 1 if problems else 0


def have_cairo():
    try:
        import cairo  # noqa: F401
        import numpy  # noqa: F401
        return True
    except ImportError:
        print("pycairo or numpy is missing (bash scripts/setup.sh --content-tools): skipped")
        return False


def generated_files(entry):
    files = [entry.picture]
    if entry.puzzle:
        files.append(entry.picture + ".atlas")
    files += [entry.layout_path(p) for p in sorted(entry.layouts.values())]
    return files


def check_regenerate(repo, names=None):
    if not have_cairo():
        return SKIP
    out = tempfile.mkdtemp(prefix="scenes-")
    try:
        only = ["--only"] + list(names) if names is not None else []
        subprocess.run([sys.executable, os.path.join(tool_dir(repo), "make_scenes.py"), "--assets", out] + only,
                       check=True, stdout=subprocess.DEVNULL)
        problems = 0
        for e in chosen(repo, names):
            for rel in generated_files(e):
                committed = os.path.join(repo, "assets", "AutoBundles", rel)
                made = os.path.join(out, "AutoBundles", rel)
                if not os.path.exists(made):
                    print("regenerate: %s was not written" % rel)
                    problems += 1
                elif not os.path.exists(committed):
                    print("regenerate: %s is not committed (run tools/make-art/make_scenes.py)" % rel)
                    problems += 1
                elif open(made, "rb").read() != open(committed, "rb").read():
                    print("regenerate: %s differs from a fresh run (run tools/make-art/make_scenes.py)" % rel)
                    problems += 1
        print("regenerate: %d problems" % problems)
        return 1 if problems else 0
    finally:
        shutil.rmtree(out, ignore_errors=True)


# A heart's colour may sit close to its surroundings, but it is there: inside
# the box of the heart at least this share of pixels differ by more than
# NOTICE in some channel. Outside every spot, at most LEAK (soft light edges).
NOTICE, SHARE, LEAK = 6, 0.12, 24


def heart_problems(repo, name):
    """What is wrong with the hearts of one picture, as messages."""
    import cairo
    import numpy as np
    sys.path.insert(0, tool_dir(repo))
    import make_scenes
    e = next(x for x in catalogue(repo) if x.name == name)
    problems = []
    surface = cairo.ImageSurface.create_from_png(os.path.join(repo, "assets", "AutoBundles", e.picture))
    bare = make_scenes.render(e, hearts=False)
    w, h = surface.get_width(), surface.get_height()
    if (w, h) != (bare.width, bare.height):
        return ["%s is %d x %d, the scene draws %d x %d" % (e.picture, w, h, bare.width, bare.height)]
    surface.flush()
    shipped = np.ndarray((h, surface.get_stride() // 4, 4), np.uint8, surface.get_data())[:, :w, 2::-1]
    diff = np.abs(shipped.astype(np.int16) - bare.pixels().astype(np.int16)).max(axis=2)
    outside = np.ones((h, w), bool)
    for key, prefab in sorted(e.layouts.items()):
        for i, s in enumerate(bare.spots[key]):
            x, y, side, _ = s.rect()
            x0, y0, x1, y1 = (int(max(0, v)) for v in (x, y, x + side, y + side))
            outside[y0:y1, x0:x1] = False
            hx0, hx1 = int(s.x - s.size * 0.4), int(s.x + s.size * 0.4)
            hy0, hy1 = int(s.y - s.size * 0.3), int(s.y + s.size * 0.3)
            share = float((diff[hy0:hy1, hx0:hx1] > NOTICE).mean())
            if share < SHARE:
                problems.append("%s Heart_%d at (%.0f, %.0f): only %.0f%% of its box is painted"
                                % (prefab, i + 1, s.x, s.y, share * 100))
    leak = int(diff[outside].max()) if outside.any() else 0
    if leak > LEAK:
        ys, xs = np.nonzero(outside & (diff > LEAK))
        problems.append("%s changes by %d outside every spot, e.g. at (%d, %d): a heart without a spot?"
                        % (e.picture, leak, xs[0], ys[0]))
    return problems


def check_hearts(repo, names=None):
    if not have_cairo():
        return SKIP
    import multiprocessing
    names = [e.name for e in chosen(repo, names) if e.layouts]
    with multiprocessing.Pool(min(4, max(1, len(names)))) as pool:
        found = pool.starmap(heart_problems, [(repo, n) for n in names])
    problems = [p for group in found for p in group]
    for p in problems:
        print("hearts: " + p)
    print("hearts: %d pictures, %d problems" % (len(names), len(problems)))
    return 1 if problems else 0


def self_test():
    """Broken copies of the repository's scene files, each caught."""
    if not have_cairo():
        return SKIP
    repo = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
    entry = next(e for e in catalogue(repo) if e.layouts)
    prefab_rel = entry.layout_path(sorted(entry.layouts.values())[0])
    failures = 0
    with tempfile.TemporaryDirectory(prefix="scenes-self-") as tmp:
        def fresh_copy():
            copy = os.path.join(tmp, "repo")
            shutil.rmtree(copy, ignore_errors=True)
            shutil.copytree(os.path.join(repo, "tools", "make-art"), os.path.join(copy, "tools", "make-art"),
                            ignore=shutil.ignore_patterns("__pycache__"))
            for e in catalogue(repo):
                for rel in generated_files(e):
                    src = os.path.join(repo, "assets", "AutoBundles", rel)
                    dst = os.path.join(copy, "assets", "AutoBundles", rel)
                    os.makedirs(os.path.dirname(dst), exist_ok=True)
                    shutil.copy(src, dst)
            return copy

        def edit_layout(copy, change):
            path = os.path.join(copy, "assets", "AutoBundles", prefab_rel)
            doc = json.load(open(path, encoding="utf-8"))
            change(doc)
            with open(path, "w", encoding="utf-8") as f:
                json.dump(doc, f, indent=2, sort_keys=True)

        def moved_out(doc):
            doc["children"][0]["rectTransform"]["anchoredPosition"] = [entry_w / 2.0, 0.0]

        def too_small(doc):
            doc["children"][0]["rectTransform"]["sizeDelta"] = [60.0, 60.0]

        def on_top(doc):
            doc["children"][1]["rectTransform"]["anchoredPosition"] = list(
                doc["children"][0]["rectTransform"]["anchoredPosition"])

        def extra_heart(copy):
            import cairo
            sys.path.insert(0, tool_dir(repo))
            import artkit
            path = os.path.join(copy, "assets", "AutoBundles", entry.picture)
            surface = cairo.ImageSurface.create_from_png(path)
            ctx = cairo.Context(surface)
            artkit.heart_path(ctx, 40, 1024, 60)
            ctx.set_source_rgb(0.94, 0.47, 0.59)
            ctx.fill()
            surface.write_to_png(path)

        entry_w = png_size(os.path.join(repo, "assets", "AutoBundles", entry.picture))[0]
        cases = [("a spot pushed off the picture's edge", "layouts", lambda c: edit_layout(c, moved_out)),
                 ("a spot below the tap target", "layouts", lambda c: edit_layout(c, too_small)),
                 ("two spots on top of each other", "layouts", lambda c: edit_layout(c, on_top)),
                 ("a layout edited by hand", "regenerate", lambda c: edit_layout(c, too_small)),
                 ("a picture with its hearts painted over", "hearts", None),
                 ("a heart painted where no spot is", "hearts", extra_heart)]
        for label, check, breakage in cases:
            copy = fresh_copy()
            if breakage:
                breakage(copy)
            else:
                # Commit the heartless drawing as the picture.
                sys.path.insert(0, tool_dir(repo))
                import make_scenes
                bare = make_scenes.render(entry, hearts=False)
                bare.surface.write_to_png(os.path.join(copy, "assets", "AutoBundles", entry.picture))
            print("self-test: %s ->" % label)
            check_of = {"layouts": check_layouts, "regenerate": check_regenerate, "hearts": check_hearts}
            result = check_of[check](copy, [entry.name])
            if result != 1:
                print("self-test: NOT caught: " + label)
                failures += 1
        copy = fresh_copy()
        for check in (check_layouts, check_regenerate, check_hearts):
            if check(copy, [entry.name]) != 0:
                print("self-test: an unbroken copy fails " + check.__name__)
                failures += 1
    print("self-test: %d failures" % failures)
    return 1 if failures else 0


def main(argv):
    if len(argv) == 1 and argv[0] == "self-test":
        return self_test()
    checks = {"layouts": check_layouts, "regenerate": check_regenerate, "hearts": check_hearts}
    if len(argv) != 2 or argv[0] not in checks:
        print(__doc__, file=sys.stderr)
        return 2
    return checks[argv[0]](os.path.abspath(argv[1]))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
