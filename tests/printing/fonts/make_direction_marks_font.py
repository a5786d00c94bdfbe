#!/usr/bin/env python3
"""Writes direction_marks.ttf: a tiny TrueType font whose only glyphs are the invisible marks that set a text's
direction (ALM, LRM, RLM, the embeddings and overrides, the isolates), each a visible box with an advance, in a font
much taller than any text font. Loaded by the printing tests, it stands for the fonts some machines install with
glyphs for those marks: if a printed line took them from it, the line would grow. Made here, with the standard
library alone, so that it is free to use and needs nothing installed. Run: python3 make_direction_marks_font.py"""

import os
import struct

FAMILY = "Zivora Test Direction Marks"
MARKS = [0x061C, 0x200E, 0x200F] + list(range(0x202A, 0x202F)) + list(range(0x2066, 0x206A))
UNITS_PER_EM = 1000
ASCENT, DESCENT = 1900, 900  # far beyond any text font's
ADVANCE = 700


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def box_glyph():
    # One closed contour of four on-curve points, from the descent to the ascent.
    xs, ys = [50, 650, 650, 50], [-DESCENT, -DESCENT, ASCENT, ASCENT]
    out = struct.pack(">hhhhh", 1, min(xs), min(ys), max(xs), max(ys))
    out += struct.pack(">HH", 3, 0) + bytes([1, 1, 1, 1])
    previous = 0
    for x in xs:
        out += struct.pack(">h", x - previous)
        previous = x
    previous = 0
    for y in ys:
        out += struct.pack(">h", y - previous)
        previous = y
    return out + b"\0" * (len(out) % 2)


def cmap_table():
    # Format 4: one segment per run of consecutive marks, then the closing segment.
    runs, glyph = [], 1
    for code in MARKS:
        if runs and runs[-1][1] + 1 == code:
            runs[-1][1] = code
        else:
            runs.append([code, code, glyph])
        glyph += 1
    runs.append([0xFFFF, 0xFFFF, None])
    count = len(runs)
    search = 2 ** (count.bit_length() - 1)
    ends = b"".join(struct.pack(">H", end) for _, end, _ in runs)
    starts = b"".join(struct.pack(">H", start) for start, _, _ in runs)
    deltas = b"".join(struct.pack(">H", (first - start) & 0xFFFF if first else 1) for start, _, first in runs)
    offsets = b"\0\0" * count
    body = struct.pack(">HHHH", count * 2, search * 2, count.bit_length() - 1, count * 2 - search * 2)
    body += ends + b"\0\0" + starts + deltas + offsets
    subtable = struct.pack(">HHH", 4, 6 + len(body), 0) + body
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + subtable


def name_table():
    names = {1: FAMILY, 2: "Regular", 3: FAMILY + " Regular", 4: FAMILY, 6: FAMILY.replace(" ", "") + "-Regular"}
    records, strings = b"", b""
    for name_id, text in names.items():
        encoded = text.encode("utf-16-be")
        records += struct.pack(">HHHHHH", 3, 1, 0x409, name_id, len(encoded), len(strings))
        strings += encoded
    return struct.pack(">HHH", 0, len(names), 6 + len(records)) + records + strings


def font():
    glyphs = [b""] + [box_glyph() for _ in MARKS]
    glyf, loca = b"", b""
    for glyph in glyphs:
        loca += struct.pack(">H", len(glyf) // 2)
        glyf += glyph
    loca += struct.pack(">H", len(glyf) // 2)
    count = len(glyphs)
    tables = {
        b"OS/2": struct.pack(">HhHHHhhhhhhhhhhh", 4, ADVANCE, 400, 5, 0, 650, 700, 0, 140, 650, 700, 0, 480, 50, 250, 0)
        + b"\0" * 10 + struct.pack(">IIII", 0, 0, 0, 0) + b"ZVRA"
        + struct.pack(">HHHhhhHHII", 0x40, MARKS[0], MARKS[-1], ASCENT, -DESCENT, 0, ASCENT, DESCENT, 1, 0)
        + struct.pack(">hhHHH", 500, 700, 0, 32, 0),
        b"cmap": cmap_table(),
        b"glyf": glyf,
        b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, UNITS_PER_EM, 0, 0,
                             50, -DESCENT, 650, ASCENT, 0, 8, 2, 0, 0),
        b"hhea": struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, ASCENT, -DESCENT, 0, ADVANCE, 50, 50, 650, 1, 0, 0,
                             0, 0, 0, 0, 0, count),
        b"hmtx": struct.pack(">HH", ADVANCE, 50) * count,
        b"loca": loca,
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, count, 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0),
        b"name": name_table(),
        b"post": struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0),
    }
    tags = sorted(tables)
    search = 2 ** (len(tags).bit_length() - 1)
    header = struct.pack(">IHHHH", 0x00010000, len(tags), search * 16, len(tags).bit_length() - 1,
                         len(tags) * 16 - search * 16)
    offset = len(header) + 16 * len(tags)
    directory, body = b"", b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    whole = header + directory + body
    # The head table's whole-font checksum adjustment, at byte 8 of the table.
    head_offset = offset + sum(len(tables[tag]) + (-len(tables[tag]) % 4) for tag in tags[: tags.index(b"head")])
    adjustment = (0xB1B0AFBA - checksum(whole)) & 0xFFFFFFFF
    return whole[: head_offset + 8] + struct.pack(">I", adjustment) + whole[head_offset + 12 :]


if __name__ == "__main__":
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "direction_marks.ttf")
    with open(path, "wb") as out:
        out.write(font())
