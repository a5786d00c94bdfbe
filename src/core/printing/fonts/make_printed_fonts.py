#!/usr/bin/python3
"""Writes the faces the program prints with: DejaVu Sans and DejaVu Sans Mono, regular and bold, renamed
"Zivora Print Sans" and "Zivora Print Mono" so that no font the machine has installed under the same name (another
version of DejaVu, or none at all) can ever be drawn in their place. Only the names change; the glyphs, metrics and
layout tables are those of the source files, so the printed pictures keep the measures they had when the system's
DejaVu was used. The DejaVu licence (LICENSE.txt beside this script) allows modified copies under a name without
"Bitstream" or "Vera". Needs python3-fonttools. Run: make_printed_fonts.py [folder of DejaVu's .ttf files]"""

import os
import sys

from fontTools.ttLib import TTFont

SOURCE = "/usr/share/fonts/truetype/dejavu"
FACES = {
    "DejaVuSans.ttf": "ZivoraPrintSans.ttf",
    "DejaVuSans-Bold.ttf": "ZivoraPrintSans-Bold.ttf",
    "DejaVuSansMono.ttf": "ZivoraPrintMono.ttf",
    "DejaVuSansMono-Bold.ttf": "ZivoraPrintMono-Bold.ttf",
}
# Longest first: "DejaVu Sans" is the start of "DejaVu Sans Mono".
RENAMES = [
    ("DejaVu Sans Mono", "Zivora Print Mono"),
    ("DejaVuSansMono", "ZivoraPrintMono"),
    ("DejaVu Sans", "Zivora Print Sans"),
    ("DejaVuSans", "ZivoraPrintSans"),
]
# Family, unique id, full name, PostScript name, typographic family. The copyright, licence, designer and version
# records stay as they are.
NAME_IDS = {1, 3, 4, 6, 16}


def renamed(text):
    for old, new in RENAMES:
        text = text.replace(old, new)
    return text


def make(source, target):
    # The source's timestamps and bounding boxes are kept, so that the same source gives the same bytes.
    font = TTFont(source, recalcBBoxes=False, recalcTimestamp=False)
    for record in font["name"].names:
        if record.nameID in NAME_IDS:
            record.string = renamed(record.toUnicode())
            if "DejaVu" in record.toUnicode():
                raise SystemExit("%s: name %d keeps DejaVu's name" % (source, record.nameID))
    font.save(target)


if __name__ == "__main__":
    source = sys.argv[1] if len(sys.argv) > 1 else SOURCE
    here = os.path.dirname(os.path.abspath(__file__))
    for name, made in FACES.items():
        make(os.path.join(source, name), os.path.join(here, made))
