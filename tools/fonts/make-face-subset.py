#!/usr/bin/env python3
"""Makes the app's own Simplified Chinese face from a Noto Sans CJK collection.

    make-face-subset.py COLLECTION FONT_NUMBER FAMILY OUTPUT

The collection's faces share one outline table for Japanese, Korean and both Chinese scripts: about
19 MB, of which a screen touches pages all over. The subset keeps the Simplified Chinese face's
glyphs for what the app writes: ASCII and Latin-1, general and CJK punctuation, full-width forms and
GB 2312's symbols and its 3755 first-level hanzi (the common ones; the rarer second level comes from
the fallback like any other character), with the face's outlines, hinting, metrics
and layout tables untouched but for the rules of other languages, so that text renders exactly as with
the whole collection. Glyphs keep the collection's order. It is renamed
FAMILY, so that it never stands in for the system's face of the same name, which stays the fallback
for characters outside the subset.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


OTHER_LANGUAGES = {"JAN", "KOR", "ZHT", "ZHH"}


def gb2312_characters():
    """GB 2312's symbol rows and its first level of hanzi (rows 16 to 55)."""
    characters = set()
    for row in list(range(0xA1, 0xAA)) + list(range(0xB0, 0xD8)):
        for cell in range(0xA1, 0xFF):
            try:
                characters.add(bytes([row, cell]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return characters


def kept_code_points():
    ranges = [
        (0x20, 0x7E),  # ASCII
        (0xA0, 0xFF),  # Latin-1
        (0x2000, 0x206F),  # general punctuation
        (0x3000, 0x303F),  # CJK symbols and punctuation
        (0xFF00, 0xFFEF),  # half- and full-width forms
    ]
    points = {p for low, high in ranges for p in range(low, high + 1)}
    points |= {ord(c) for c in gb2312_characters()}
    return sorted(points)


def keep_simplified_chinese_forms(font):
    """Drops the layout rules for Japanese, Korean and Traditional Chinese text: an app written in
    Simplified Chinese draws Simplified Chinese forms whatever the machine's language, and the other
    languages' forms would double the face's glyphs."""
    for tag in ("GSUB", "GPOS"):
        if tag not in font:
            continue
        for script in font[tag].table.ScriptList.ScriptRecord:
            records = script.Script.LangSysRecord
            script.Script.LangSysRecord = [r for r in records if r.LangSysTag.strip() not in OTHER_LANGUAGES]
            script.Script.LangSysCount = len(script.Script.LangSysRecord)


def rename(font, family):
    style = font["name"].getDebugName(2) or "Regular"
    postscript = (family + "-" + style).replace(" ", "")
    names = font["name"]
    names.names = [n for n in names.names if n.nameID not in (1, 3, 4, 6, 16, 17)]
    for platform in ((3, 1, 0x409), (1, 0, 0)):
        for name_id, value in ((1, family), (3, postscript), (4, family + " " + style), (6, postscript)):
            names.setName(value, name_id, *platform)
    cff = font["CFF "].cff
    cff.fontNames = [postscript]


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    collection, font_number, family, output = argv[1:]
    unicodes = ",".join("%04X" % p for p in kept_code_points())
    options = subset.Options()
    options.font_number = int(font_number)
    # Rendering stays the face's own: hinting, the .notdef outline, every name and every layout
    # feature that text shaping may ask for.
    options.hinting = True
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.layout_features = ["*"]
    options.prune_unicode_ranges = False
    font = subset.load_font(collection, options)
    keep_simplified_chinese_forms(font)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(unicodes))
    subsetter.subset(font)
    rename(font, family)
    font.save(output)


if __name__ == "__main__":
    main(sys.argv)
