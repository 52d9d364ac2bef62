"""Builds the music fonts Lorfontw1, Lorfontw2 and Lorfontw3.

Run with fontforge's own interpreter:
  fontforge -lang=py -script make_fonts.py EMMENTALER.otf FONTGEN_DIR OUT_DIR

glyphmap.csv (next to this script) says, for every character code of every
font, which shapes make the glyph (its recipe) and how its ink sits in the
text box. The drawing code centres a glyph's text box (advance x line
height) on the point where the symbol belongs, and the baseline runs through
the box centre, so the placements are:
  center  the ink's middle on the box centre;
  origin  centred across, the source glyph's own vertical reference (a note
          head's middle, an accidental's pitch) kept on the baseline;
  left    ink from the box's left edge, reference kept (clefs, bracket hooks);
  right   ink up to the box's right edge, centred vertically (brace halves);
  stem    the recipe's x = 0 (a stem's edge) on the box centre, y kept;
  fit     as center, shrunk to fit a palette icon when larger.
The advance is the given number of units, the ink width ("ink"), or the ink
width plus a margin on each side when left empty.

A recipe joins items with " + ":
  emm:NAME        an Emmentaler glyph, scaled to this font's staff space
  brace:upper     the upper or lower half of an Emmentaler brace
  text:STRING     the stroke lettering of shapes.py
  draw:FUNC(n,..) a drawing from DRAWINGS below
each optionally followed by *S or *SX:SY (scale) and @DX:DY (shift, units).
"""
import csv
import os
import re
import sys

import fontforge
import psMat

# The build must not leave compiled files in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shapes  # noqa: E402

EM = 1000
# Lorfontw1 holds stems and flags that reach almost five staff spaces from the
# head point at the box centre, and some figures (the printed clef, segno,
# tempo note and brace halves) are placed by their top edge where the screen
# centres them: a 2.9 em line serves both. The palette fonts hold compact
# symbols that must fit a small toolbar icon.
HALF_LINE = {1: 1450, 2: 500, 3: 500}
# One staff space is two slots of 60 twips, 0.3 em at the 20 pt music size;
# the source outlines have a staff space of 0.25 em.
SOURCE_SCALE = {1: 1.2, 2: 1.0, 3: 1.0}
PALETTE_FIT = 760
# A brace spanning two staves 1920 twips apart is set at 24 pt, so each half
# is two em high.
BRACE_HALF = 2000
DEFAULT_MARGIN = 40
# Every character is also reachable at U+F000 + code, as symbol fonts are.
# Qt draws nothing for a soft hyphen, so code 173 lives there only and
# callers that find the code point missing use the alias.
PUA_BASE = 0xF000
HIDDEN_CODE_POINTS = {0xAD}

COPYRIGHT = ("Copyright (c) 1996-2017 The LilyPond authors (Emmentaler outlines, "
             "Reserved Font Names \"Emmentaler\" and \"Feta\"); additional shapes by the "
             "Lor developers. Licensed under the SIL Open Font License, Version 1.1.")


class Sources:
    def __init__(self, emmentaler_path):
        self.emm = fontforge.open(emmentaler_path)
        brace_path = os.path.join(os.path.dirname(emmentaler_path), "emmentaler-brace.otf")
        self.brace = fontforge.open(brace_path)

    def emm_layer(self, name):
        if name not in self.emm:
            raise SystemExit("glyph %s is missing from %s" % (name, self.emm.path))
        return self.emm[name].foreground

    def brace_half(self, which, height):
        """Upper or lower half of the brace glyph closest to twice `height`."""
        best = None
        for g in self.brace.glyphs():
            if not g.glyphname.startswith("brace"):
                continue
            xmin, ymin, xmax, ymax = g.boundingBox()
            diff = abs((ymax - ymin) - 2 * height)
            if best is None or diff < best[0]:
                best = (diff, g)
        layer = best[1].foreground
        xmin, ymin, xmax, ymax = layer.boundingBox()
        if which == "upper":
            clip = shapes.rect(xmin - 10, 0, xmax + 10, ymax + 10)
        else:
            clip = shapes.rect(xmin - 10, ymin - 10, xmax + 10, 0)
        layer += clip
        scratch = fontforge.font().createChar(-1, "half")
        scratch.foreground = layer
        scratch.intersect()
        half = scratch.foreground
        xmin, ymin, xmax, ymax = half.boundingBox()
        half.transform(psMat.scale(height / (ymax - ymin)))
        return half


def _pairs(numbers):
    return list(zip(numbers[0::2], numbers[1::2]))


# Drawings a recipe may call, with their arguments as plain numbers: point
# lists are flattened (x1, y1, x2, y2, ...), a stroke width comes last.
DRAWINGS = {
    "line": shapes.line,
    "rect": shapes.rect,
    "disc": shapes.disc,
    "ellipse": shapes.ellipse,
    "ring": shapes.ring,
    "arc": shapes.arc,
    "wave": shapes.wave,
    "arrow": shapes.arrow,
    "polygon": lambda *n: shapes.polygon(_pairs(n)),
    "polyline": lambda *n: shapes.polyline(_pairs(n[:-1]), n[-1]),
    "curve": lambda *n: shapes.curve(_pairs(n[:8]), n[8]),
}

ITEM = re.compile(r"^(?P<kind>emm|draw|text|brace):(?P<body>.+?)"
                  r"(?:\*(?P<sx>-?[\d.]+)(?::(?P<sy>-?[\d.]+))?)?"
                  r"(?:@(?P<dx>-?[\d.]+):(?P<dy>-?[\d.]+))?$")


def build_item(sources, font_no, item):
    m = ITEM.match(item.strip())
    if not m:
        raise SystemExit("cannot read recipe item %r" % item)
    kind, body = m.group("kind"), m.group("body")
    if kind == "emm":
        layer = sources.emm_layer(body)
        base = SOURCE_SCALE[font_no]
        layer.transform(psMat.scale(base))
    elif kind == "brace":
        layer = sources.brace_half(body, BRACE_HALF)
    elif kind == "text":
        layer = shapes.text(body)
    else:
        call = re.match(r"^(\w+)\((.*)\)$", body)
        if not call or call.group(1) not in DRAWINGS:
            raise SystemExit("cannot read drawing %r" % body)
        args = [float(a) for a in call.group(2).split(",")]
        layer = DRAWINGS[call.group(1)](*args)
    if m.group("sx"):
        sx = float(m.group("sx"))
        sy = float(m.group("sy")) if m.group("sy") else sx
        layer.transform(psMat.scale(sx, sy))
    if m.group("dx"):
        layer.transform(psMat.translate(float(m.group("dx")), float(m.group("dy"))))
    return layer


def place(glyph, font_no, placement, advance_spec):
    xmin, ymin, xmax, ymax = glyph.boundingBox()
    if placement == "fit":
        size = max(xmax - xmin, ymax - ymin)
        if size > PALETTE_FIT:
            glyph.transform(psMat.scale(PALETTE_FIT / size))
            xmin, ymin, xmax, ymax = glyph.boundingBox()
    ink_w = xmax - xmin
    if advance_spec == "ink":
        advance = ink_w
    elif advance_spec:
        advance = float(advance_spec)
    else:
        advance = ink_w + 2 * DEFAULT_MARGIN
    if placement in ("center", "fit"):
        dx, dy = advance / 2 - (xmin + xmax) / 2, -(ymin + ymax) / 2
    elif placement == "origin":
        dx, dy = advance / 2 - (xmin + xmax) / 2, 0
    elif placement == "left":
        dx, dy = -xmin, 0
    elif placement == "right":
        dx, dy = advance - xmax, -(ymin + ymax) / 2
    elif placement == "stem":
        dx, dy = advance / 2, 0
    else:
        raise SystemExit("unknown placement %r" % placement)
    glyph.transform(psMat.translate(dx, dy))
    glyph.width = int(round(advance))
    ymin, ymax = glyph.boundingBox()[1], glyph.boundingBox()[3]
    if max(ymax, -ymin) > HALF_LINE[font_no]:
        raise SystemExit("glyph %d of Lorfontw%d leaves its text box" % (glyph.encoding, font_no))


def new_font(font_no):
    name = "Lorfontw%d" % font_no
    font = fontforge.font()
    font.encoding = "UnicodeFull"
    font.em = EM
    half = HALF_LINE[font_no]
    font.fontname = font.familyname = font.fullname = name
    font.weight = "Regular"
    font.version = "1.0"
    font.copyright = COPYRIGHT
    font.os2_vendor = "LOR "
    # The em stays 1000 units; only the line metrics that Qt and the system
    # read for the text box are set, with the baseline at the box centre.
    for attr in ("os2_winascent", "os2_typoascent", "hhea_ascent"):
        setattr(font, attr, half)
    for attr in ("os2_windescent", "os2_typodescent", "hhea_descent"):
        setattr(font, attr, half if attr == "os2_windescent" else -half)
    for attr in ("os2_winascent_add", "os2_windescent_add", "os2_typoascent_add",
                 "os2_typodescent_add", "hhea_ascent_add", "hhea_descent_add"):
        setattr(font, attr, False)
    font.os2_typolinegap = 0
    font.hhea_linegap = 0
    font.appendSFNTName("English (US)", "License",
                        "This Font Software is licensed under the SIL Open Font License, Version 1.1.")
    font.appendSFNTName("English (US)", "License URL", "https://openfontlicense.org")
    space = font.createChar(32, "space")
    space.width = EM // 4
    return font


def new_glyph(font, code):
    if code in HIDDEN_CODE_POINTS:
        return font.createChar(PUA_BASE + code, "c%03d" % code)
    glyph = font.createChar(code, "c%03d" % code)
    glyph.altuni = ((PUA_BASE + code, -1, 0),)
    return glyph


def read_map(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def main():
    emmentaler, fontgen_dir, out_dir = sys.argv[1:4]
    sources = Sources(emmentaler)
    fonts = {n: new_font(n) for n in (1, 2, 3)}
    seen = set()
    for row in read_map(os.path.join(fontgen_dir, "glyphmap.csv")):
        font_no, code = int(row["font"]), int(row["code"])
        if (font_no, code) in seen or not 33 <= code <= 254:
            raise SystemExit("bad or repeated code %d in Lorfontw%d" % (code, font_no))
        seen.add((font_no, code))
        glyph = new_glyph(fonts[font_no], code)
        layer = fontforge.layer()
        for item in row["recipe"].split(" + "):
            layer += build_item(sources, font_no, item)
        glyph.foreground = layer
        glyph.removeOverlap()
        glyph.correctDirection()
        place(glyph, font_no, row["placement"], row["advance"])
        glyph.round()
    # Codes without a symbol get an empty glyph, so that the system never
    # substitutes a letter from another font for them.
    for font_no, font in fonts.items():
        for code in range(33, 255):
            if (font_no, code) not in seen:
                new_glyph(font, code).width = EM // 4
    for font_no, font in fonts.items():
        out = os.path.join(out_dir, "Lorfontw%d.ttf" % font_no)
        tmp = os.path.join(out_dir, "Lorfontw%d.tmp.ttf" % font_no)
        font.generate(tmp, flags=("opentype", "omit-instructions"))
        os.replace(tmp, out)


def run_quietly():
    """FontForge reports harmless outline repairs on stderr by the hundred;
    they go to fontgen.log in the output folder, and the log is shown only
    when the build fails."""
    log_path = os.path.join(sys.argv[3], "fontgen.log")
    saved = os.dup(2)
    with open(log_path, "w") as log:
        os.dup2(log.fileno(), 2)
        try:
            main()
        except BaseException:
            os.dup2(saved, 2)
            with open(log_path) as f:
                sys.stderr.write(f.read())
            raise
        finally:
            os.dup2(saved, 2)


if __name__ == "__main__":
    run_quietly()
