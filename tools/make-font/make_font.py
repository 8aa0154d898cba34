#!/usr/bin/python3
"""Makes the game's font: the Simplified Chinese face of Noto Serif CJK
SemiBold (Debian package fonts-noto-cjk-extra), cut down with fontTools'
subsetter (python3-fonttools) to

  * every character of the game's texts: the non-ASCII characters of the text
    files under assets/ and src/ (the same files the glyph-coverage test
    reads, see text_characters below),
  * printable ASCII, CJK and full-width punctuation, general punctuation,
  * the 3755 characters of GB2312 level 1 (the common hanzi), so that new
    texts seldom need a new font,

and renamed inside as the SIL Open Font License asks of a modified font. It
writes assets/AutoBundles/Font/SourceHanSerifCN-SemiBold-7.otf and the
licence beside it (OFL.txt, with the source face's copyright notice).

    bash tools/make-font/make-font.sh      # from anywhere in the repository
"""
import argparse
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

SOURCE = "/usr/share/fonts/opentype/noto/NotoSerifCJK-SemiBold.ttc"
SOURCE_FACE = "Noto Serif CJK SC SemiBold"
FONT = "assets/AutoBundles/Font/SourceHanSerifCN-SemiBold-7.otf"
LICENCE = "assets/AutoBundles/Font/OFL.txt"
DEBIAN_COPYRIGHT = "/usr/share/doc/fonts-noto-cjk-extra/copyright"

FAMILY = "Velmora Serif"
STYLE = "SemiBold"
POSTSCRIPT = "VelmoraSerif-SemiBold"

# Text files whose characters are the game's texts (shared with the test).
TEXT_ROOTS = ("assets", "src")
TEXT_EXTENSIONS = (".prefab", ".unity", ".asset", ".json", ".cpp", ".h", ".txt")


def text_characters(repo):
    """Every non-ASCII character of the text files, with a file it occurs in."""
    found = {}
    for root in TEXT_ROOTS:
        for folder, dirs, files in os.walk(os.path.join(repo, root)):
            dirs.sort()
            if os.path.relpath(folder, repo) == os.path.dirname(FONT):
                continue  # the font and its licence
            for name in sorted(files):
                if not name.lower().endswith(TEXT_EXTENSIONS):
                    continue
                path = os.path.join(folder, name)
                try:
                    with open(path, encoding="utf-8") as f:
                        text = f.read()
                except UnicodeDecodeError:
                    continue
                for ch in text:
                    if ord(ch) > 0x7E and not ch.isspace():
                        found.setdefault(ch, os.path.relpath(path, repo))
    return found


def common_characters():
    chars = {chr(c) for c in range(0x20, 0x7F)}          # printable ASCII
    chars |= {chr(c) for c in range(0x3000, 0x3040)}     # CJK symbols and punctuation
    chars |= {chr(c) for c in range(0xFF01, 0xFF5F)}     # full-width forms
    chars |= {chr(c) for c in range(0x2010, 0x2028)}     # dashes, quotes, ellipsis
    chars |= set("·×÷°±←↑→↓√∞≈≠≤≥①②③④⑤⑥⑦⑧⑨⑩■□▲△●○◆◇★☆♪♥")
    for hi in range(0xB0, 0xD8):                          # GB2312 level 1: rows 16 to 55
        for lo in range(0xA1, 0xFF):
            if hi == 0xD7 and lo > 0xF9:
                break
            chars.add(bytes([hi, lo]).decode("gb2312"))
    return chars


def source_face():
    collection = TTCollection(SOURCE, lazy=False)
    for font in collection.fonts:
        if font["name"].getDebugName(4) == SOURCE_FACE:
            return font
    sys.exit(f"make_font: no face '{SOURCE_FACE}' in {SOURCE}")


def rename(font):
    name = font["name"]
    old_full = name.getDebugName(4)
    for record in list(name.names):
        # The source's scheme: a family of its own per weight (style Regular),
        # the typographic family and weight in 16 and 17.
        if record.nameID == 1:
            record.string = f"{FAMILY} {STYLE}"
        elif record.nameID == 16:
            record.string = FAMILY
        elif record.nameID == 17:
            record.string = STYLE
        elif record.nameID == 3:
            record.string = f"{POSTSCRIPT};subset of {old_full}"
        elif record.nameID == 4:
            record.string = f"{FAMILY} {STYLE}"
        elif record.nameID == 6:
            record.string = POSTSCRIPT
        elif record.nameID in (18, 20, 21, 22):
            name.removeNames(nameID=record.nameID)
    cff = font["CFF "].cff
    old_ps = cff.fontNames[0]
    cff.fontNames[0] = POSTSCRIPT
    top = cff[POSTSCRIPT]
    top.FullName = f"{FAMILY} {STYLE}"
    top.FamilyName = FAMILY
    if hasattr(top, "FDArray"):
        for fd in top.FDArray:
            if hasattr(fd, "FontName"):
                fd.FontName = fd.FontName.replace(old_ps, POSTSCRIPT)


def licence_text(font):
    notice = font["name"].getDebugName(0)
    # The licence paragraph of Debian's copyright file: the indented lines
    # after "License: SIL-1.1", "." standing for an empty line.
    lines, inside = [], False
    with open(DEBIAN_COPYRIGHT, encoding="utf-8") as f:
        for line in f:
            if line.strip() == "License: SIL-1.1":
                inside = True
                continue
            if inside and line.startswith(" "):
                text = line[1:].rstrip("\n")
                lines.append("" if text == "." else text)
            elif inside:
                if lines:
                    break
                inside = False
    body = "\n".join(lines).strip("\n")
    return (f"{FAMILY} {STYLE} is a subset of {SOURCE_FACE} (Noto CJK, Debian package\n"
            f"fonts-noto-cjk-extra), renamed as a Modified Version.\n\n"
            f"{notice}\n\nThis Font Software is licensed under the SIL Open Font License, Version 1.1.\n\n"
            f"{body}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--repo", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    args = parser.parse_args()
    repo = os.path.abspath(args.repo)

    texts = text_characters(repo)
    wanted = common_characters() | set(texts)
    font = source_face()
    cmap = font.getBestCmap()
    lacking = sorted(ch for ch in texts if ord(ch) not in cmap)
    if lacking:
        for ch in lacking:
            print(f"make_font: {SOURCE_FACE} has no glyph for {ch!r} (U+{ord(ch):04X}, in {texts[ch]})",
                  file=sys.stderr)
        sys.exit(1)

    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    # The engine draws glyph by glyph (no shaping, no vertical text): the
    # layout and vertical tables would only weigh.
    options.layout_features = []
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "BASE", "vhea", "vmtx", "VORG"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(ch) for ch in wanted if ord(ch) in cmap))
    subsetter.subset(font)
    rename(font)

    out = os.path.join(repo, FONT)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    # The same sources give the same bytes: the source's dates, not today's.
    font.recalcTimestamp = False
    font.save(out)
    with open(os.path.join(repo, LICENCE), "w", encoding="utf-8") as f:
        f.write(licence_text(font))
    print(f"make_font: {FONT}: {len(font.getBestCmap())} characters, {os.path.getsize(out)} bytes "
          f"({len(texts)} from the game's texts)")


if __name__ == "__main__":
    main()
