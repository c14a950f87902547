#!/usr/bin/env python3
"""Every character of every string table and tutorial script is in the fonts
the browser game downloads, which are cut down to the game's characters: a
character missing there would be drawn as an empty box on the phone only.

    python3 tests/web/font_subset_test.py FONT.ttf... [--data DATA_FOLDER]
"""
import argparse
import pathlib
import sys
import unicodedata

from fontTools.ttLib import TTFont


def text_files(data):
    return sorted((data / "strings").glob("*.txt")) + sorted((data / "tutorial").glob("*.txt"))


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("fonts", nargs="+", type=pathlib.Path)
    parser.add_argument("--data", type=pathlib.Path, default=root / "data")
    args = parser.parse_args()

    files = text_files(args.data)
    if not files:
        print(f"FAIL no string tables under {args.data}")
        return 1
    missing = 0
    for font_path in args.fonts:
        cmap = TTFont(font_path).getBestCmap()
        for file in files:
            # Line ends and tabs are layout, not glyphs.
            chars = {c for c in file.read_text(encoding="utf-8") if unicodedata.category(c) != "Cc"}
            absent = sorted(c for c in chars if ord(c) not in cmap)
            for c in absent:
                print(f"FAIL {font_path.name} lacks U+{ord(c):04X} {unicodedata.name(c, '?')} used in {file.name}")
            missing += len(absent)
    checked = ", ".join(f.name for f in files)
    print(("ok   " if not missing else "FAIL ") + f"every character of {checked} is in the page's fonts")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
