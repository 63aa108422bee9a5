#!/usr/bin/python3
"""Builds the labels' font: assets/ship/MTCORSVA.TTF and its licence, assets/ship/MTCORSVA.LICENSE.txt.

Usage: /usr/bin/python3 tools/make_font.py
Source: URW's Z003 Medium Italic, a chancery script with Latin, Cyrillic and Greek, from Debian's
fonts-urw-base35 (AGPL-3 with a font exception). Its cubic CFF outlines become quadratic TrueType ones and the
face is renamed to the family the windows ask for, flagged Regular (Qt emboldens it for bold labels).
"""

import os
import sys

from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

SOURCE = "/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf"
COPYRIGHT_FILE = "/usr/share/doc/fonts-urw-base35/copyright"
HERE = os.path.dirname(os.path.abspath(__file__))
OUTPUT = os.path.join(HERE, "..", "assets", "ship", "MTCORSVA.TTF")
LICENCE = os.path.join(HERE, "..", "assets", "ship", "MTCORSVA.LICENSE.txt")

FAMILY = "Monotype Corsiva"
STYLE = "Regular"
POSTSCRIPT = "MonotypeCorsiva"
CHANGE_DATE = "2026-12-22"
MAX_ERROR = 0.8  # font units (1000 per em) that a quadratic curve may stray from the cubic one
# A chancery hand runs narrow: condensed to this width, the windows' longest option fits its row and the
# captain's letter its parchment.
CONDENSE = 0.84

CHANGES = ("Modified %s for the Pirate Tenses game: outlines converted from CFF to TrueType, family renamed "
           "from \"Z003\" to \"%s\", style flags set to Regular, condensed to %d%% width, line spacing set to 1.1 em, PCLT table dropped." % (CHANGE_DATE, FAMILY, round(CONDENSE * 100)))
NOTICE = ("This font is free software: you can redistribute it and/or modify it under the terms of the GNU Affero "
          "General Public License as published by the Free Software Foundation, version 3, with the following "
          "exception: permission is granted to include this font program in a PostScript or PDF file that "
          "consists of a document that contains text to be displayed or printed using this font, regardless of "
          "the conditions or license applying to the document itself.")
DESCRIPTION = ("URW Z003 Medium Italic (fonts-urw-base35), converted to TrueType and renamed so that the game's "
               "labels find it. It is not Monotype's typeface.")


def to_truetype(font):
    """Replaces the CFF outlines by quadratic glyf outlines, as TrueType wants them (clockwise outer contours)."""
    order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = {}
    for name in order:
        pen = TTGlyphPen(glyph_set)
        glyph_set[name].draw(TransformPen(Cu2QuPen(pen, MAX_ERROR, reverse_direction=True), (CONDENSE, 0, 0, 1, 0, 0)))
        glyf.glyphs[name] = pen.glyph()
    font["glyf"] = glyf
    font["loca"] = newTable("loca")
    for tag in ("CFF ", "VORG", "PCLT"):
        if tag in font:
            del font[tag]
    font.sfntVersion = "\x00\x01\x00\x00"
    font["head"].glyphDataFormat = 0
    maxp = font["maxp"]
    maxp.tableVersion = 0x00010000
    for field in ("maxZones",):
        setattr(maxp, field, 1)
    for field in ("maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs", "maxStackElements",
                  "maxSizeOfInstructions", "maxComponentElements"):
        setattr(maxp, field, 0)
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order


def rename(font, copyright_notice):
    version = font["name"].getDebugName(5) or "Version 1.00"
    names = {
        0: copyright_notice + " " + CHANGES,
        1: FAMILY,
        2: STYLE,
        3: "%s %s; derived from URW Z003-MediumItalic; %s" % (FAMILY, STYLE, version),
        4: "%s %s" % (FAMILY, STYLE) if STYLE != "Regular" else FAMILY,
        5: version + "; TrueType conversion " + CHANGE_DATE,
        6: POSTSCRIPT,
        10: DESCRIPTION,
        13: NOTICE,
        14: "https://www.gnu.org/licenses/agpl-3.0.html",
        16: FAMILY,
        17: STYLE,
    }
    table = font["name"]
    table.names = []
    for name_id, text in names.items():
        table.setName(text, name_id, 3, 1, 0x409)
        table.setName(text, name_id, 1, 0, 0)
    os2 = font["OS/2"]
    os2.usWeightClass = 400
    os2.fsSelection = (os2.fsSelection & ~0x0061) | 0x0040  # not italic, not bold, regular
    font["head"].macStyle = 0


def condense_spacing(font):
    """Advances, side bearings and kerning follow the condensed outlines."""
    hmtx = font["hmtx"]
    for name, (advance, lsb) in list(hmtx.metrics.items()):
        hmtx.metrics[name] = (round(advance * CONDENSE), round(lsb * CONDENSE))

    def walk(node, seen):
        if id(node) in seen:
            return
        seen.add(id(node))
        if isinstance(node, list):
            for item in node:
                walk(item, seen)
            return
        if not hasattr(node, "__dict__"):
            return
        for key, value in vars(node).items():
            if key in ("XAdvance", "XPlacement", "XCoordinate") and isinstance(value, int):
                setattr(node, key, round(value * CONDENSE))
            elif not isinstance(value, (int, float, str, bytes)):
                walk(value, seen)

    if "GPOS" in font:
        walk(font["GPOS"].table, set())
    font["OS/2"].recalcAvgCharWidth(font)


def tighten_lines(font):
    """A chancery hand sets close: 1.1 em a line, so the captain's letter fits its parchment."""
    ascent, descent = 820, 280
    hhea, os2 = font["hhea"], font["OS/2"]
    hhea.ascent, hhea.descent, hhea.lineGap = ascent, -descent, 0
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, -descent, 0
    os2.usWinAscent, os2.usWinDescent = ascent, descent
    os2.version = max(os2.version, 4)
    os2.fsType = 0  # installable: the licence's font exception allows embedding
    os2.fsSelection |= 0x0080  # use the typographic metrics above


def licence_text(copyright_notice):
    """The licence file: where the font comes from, what was changed, the exception and the full AGPL-3."""
    with open(COPYRIGHT_FILE, encoding="utf-8") as f:
        lines = f.read().split("\n")
    start = lines.index("License: AGPL-3") + 1
    end = next(i for i in range(start, len(lines)) if lines[i].startswith("License: "))
    agpl = "\n".join("" if line.strip() == "." else line[1:] for line in lines[start:end]).rstrip() + "\n"
    exception_start = lines.index("License: AGPL-3 with Font exception") + 1
    exception = []
    for line in lines[exception_start:]:
        if not line.startswith(" "):
            break
        exception.append("" if line.strip() == "." else line[1:])
    return "\n".join([
        "MTCORSVA.TTF: the font of the game's labels",
        "",
        "Origin: URW Z003 Medium Italic (Z003-MediumItalic.otf) from the Debian package fonts-urw-base35,",
        "upstream https://github.com/ArtifexSoftware/urw-base35-fonts.",
        copyright_notice,
        "Copyright 2015 URW Software; 2013, 2014 (URW)++ Design & Development.",
        "",
        CHANGES,
        "The change is made by tools/make_font.py in the game's sources, which together with the original",
        "Z003-MediumItalic.otf is the corresponding source of this font.",
        "",
        "The family name \"%s\" is only the name under which the game's windows look the face up; the" % FAMILY,
        "outlines are URW's Z003, not Monotype's typeface. Monotype and Corsiva are trademarks of their owners.",
        "",
        "Licence, as stated by the copyright file of fonts-urw-base35 (the file COPYING named there is the",
        "GNU Affero General Public License version 3, whose full text follows):",
        "",
    ] + exception + ["", "=" * 78, ""]) + agpl


def main():
    if not os.path.exists(SOURCE):
        sys.exit("missing %s: apt-get install fonts-urw-base35" % SOURCE)
    font = TTFont(SOURCE, recalcTimestamp=False)
    copyright_notice = font["name"].getDebugName(0)
    to_truetype(font)
    rename(font, copyright_notice)
    condense_spacing(font)
    tighten_lines(font)
    os.makedirs(os.path.dirname(OUTPUT), exist_ok=True)
    font.save(OUTPUT)
    with open(LICENCE, "w", encoding="utf-8") as f:
        f.write(licence_text(copyright_notice))
    check()


def check():
    font = TTFont(OUTPUT)
    assert "glyf" in font and "CFF " not in font
    assert font["name"].getDebugName(1) == FAMILY and font["name"].getDebugName(2) == STYLE
    cmap = font.getBestCmap()
    russian = [chr(c) for c in range(0x410, 0x450)] + ["\u0401", "\u0451"]
    # Besides Russian and ASCII, the story's guillemets and the typographic apostrophe.
    shown = russian + ["\u00ab", "\u00bb", "\u2019"] + [chr(c) for c in range(0x20, 0x7F)]
    missing = [ch for ch in shown if ord(ch) not in cmap]
    assert not missing, missing
    print("%s: %d bytes, %d glyphs" % (os.path.normpath(OUTPUT), os.path.getsize(OUTPUT), len(font.getGlyphOrder())))


if __name__ == "__main__":
    main()
