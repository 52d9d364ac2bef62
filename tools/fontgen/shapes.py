"""Drawn shapes for the music fonts: strokes, dots, rings, arrows and a small
stroke lettering. Every function returns a fontforge layer in font units
(y grows upward, the em is 1000 units)."""
import math

import fontforge


def _stroked(points, width, closed=False):
    contour = fontforge.contour()
    contour.moveTo(*points[0])
    for p in points[1:]:
        contour.lineTo(*p)
    contour.closed = closed
    layer = fontforge.layer()
    layer += contour
    layer.stroke("circular", width, "round", "round")
    return layer


def polyline(points, width):
    return _stroked(points, width)


def line(x1, y1, x2, y2, width):
    return _stroked([(x1, y1), (x2, y2)], width)


def polygon(points):
    contour = fontforge.contour()
    contour.moveTo(*points[0])
    for p in points[1:]:
        contour.lineTo(*p)
    contour.closed = True
    layer = fontforge.layer()
    layer += contour
    return layer


def rect(x0, y0, x1, y1):
    return polygon([(x0, y0), (x0, y1), (x1, y1), (x1, y0)])


def arc_points(cx, cy, rx, ry, start_deg, end_deg, steps=24):
    pts = []
    for i in range(steps + 1):
        a = math.radians(start_deg + (end_deg - start_deg) * i / steps)
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


def disc(cx, cy, r):
    return polygon(arc_points(cx, cy, r, r, 0, 360, 48)[:-1])


def ellipse(cx, cy, rx, ry):
    return polygon(arc_points(cx, cy, rx, ry, 0, 360, 48)[:-1])


def ring(cx, cy, r, width):
    return _stroked(arc_points(cx, cy, r, r, 0, 360, 48)[:-1], width, closed=True)


def arc(cx, cy, rx, ry, start_deg, end_deg, width):
    return _stroked(arc_points(cx, cy, rx, ry, start_deg, end_deg), width)


def wave(x0, y0, length, amplitude, periods, width):
    steps = max(8, int(periods * 16))
    pts = [(x0 + length * i / steps,
            y0 + amplitude * math.sin(2 * math.pi * periods * i / steps)) for i in range(steps + 1)]
    return _stroked(pts, width)


def arrow(x1, y1, x2, y2, width, head=None):
    """A shaft from (x1, y1) to (x2, y2) with a filled head at the second end."""
    head = head or width * 3.2
    angle = math.atan2(y2 - y1, x2 - x1)
    back_x, back_y = x2 - head * math.cos(angle), y2 - head * math.sin(angle)
    nx, ny = -math.sin(angle) * head * 0.55, math.cos(angle) * head * 0.55
    layer = line(x1, y1, back_x, back_y, width)
    layer += polygon([(x2, y2), (back_x + nx, back_y + ny), (back_x - nx, back_y - ny)])
    return layer


def curve(points, width, steps=24):
    """A stroked cubic Bezier through four control points."""
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = points
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        pts.append((u ** 3 * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t ** 3 * x3,
                    u ** 3 * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t ** 3 * y3))
    return _stroked(pts, width)


# Stroke lettering on a grid where the x-height is 300 units, capitals and
# ascenders 450, descenders reach -150. Each glyph is (advance, strokes);
# a stroke is a point list, or ("arc", cx, cy, rx, ry, a0, a1).
_O = ("arc", 120, 150, 120, 150, 0, 360)
LETTERS = {
    "a": (270, [("arc", 120, 150, 110, 150, 0, 360), [(230, 300), (230, 0)]]),
    "b": (270, [[(20, 450), (20, 0)], ("arc", 130, 150, 110, 150, 0, 360)]),
    "c": (240, [("arc", 130, 150, 115, 150, 40, 320)]),
    "d": (270, [("arc", 120, 150, 110, 150, 0, 360), [(230, 450), (230, 0)]]),
    "e": (250, [[(15, 150), (235, 150)], ("arc", 125, 150, 110, 150, 0, 320)]),
    "f": (180, [[(60, 0), (60, 340)], ("arc", 130, 340, 70, 90, 0, 180), [(0, 290), (150, 290)]]),
    "g": (270, [("arc", 120, 150, 110, 150, 0, 360), [(230, 300), (230, -40)],
                ("arc", 120, -40, 110, 110, 180, 360)]),
    "h": (260, [[(20, 450), (20, 0)], ("arc", 125, 190, 105, 110, 0, 180), [(230, 190), (230, 0)]]),
    "i": (80, [[(40, 0), (40, 290)], [(40, 400), (40, 410)]]),
    "l": (80, [[(40, 0), (40, 450)]]),
    "m": (380, [[(20, 300), (20, 0)], ("arc", 105, 200, 85, 100, 0, 180), [(190, 200), (190, 0)],
                ("arc", 275, 200, 85, 100, 0, 180), [(360, 200), (360, 0)]]),
    "n": (260, [[(20, 300), (20, 0)], ("arc", 125, 190, 105, 110, 0, 180), [(230, 190), (230, 0)]]),
    "o": (250, [("arc", 125, 150, 110, 150, 0, 360)]),
    "p": (270, [[(20, 300), (20, -150)], ("arc", 130, 150, 110, 150, 0, 360)]),
    "r": (200, [[(20, 300), (20, 0)], ("arc", 120, 200, 100, 100, 30, 180)]),
    "s": (230, [[(200, 260), (150, 300), (70, 300), (20, 250), (40, 180), (190, 120), (210, 50),
                 (160, 0), (70, 0), (20, 40)]]),
    "t": (180, [[(70, 420), (70, 40), (110, 0), (160, 10)], [(0, 300), (160, 300)]]),
    "u": (260, [[(20, 300), (20, 110)], ("arc", 125, 110, 105, 110, 180, 360), [(230, 300), (230, 0)]]),
    "v": (260, [[(0, 300), (130, 0), (260, 300)]]),
    "x": (250, [[(0, 300), (250, 0)], [(0, 0), (250, 300)]]),
    "z": (240, [[(10, 300), (230, 300), (10, 0), (230, 0)]]),
    ".": (80, [[(40, 0), (40, 5)]]),
    "-": (180, [[(20, 170), (160, 170)]]),
    "A": (340, [[(0, 0), (170, 450), (340, 0)], [(60, 150), (280, 150)]]),
    "B": (300, [[(20, 0), (20, 450), (190, 450)], ("arc", 190, 345, 100, 105, -90, 90),
                [(20, 240), (200, 240)], ("arc", 200, 120, 110, 120, -90, 90), [(200, 0), (20, 0)]]),
    "C": (340, [("arc", 200, 225, 190, 225, 40, 320)]),
    "D": (340, [[(20, 0), (20, 450), (140, 450)], ("arc", 140, 225, 180, 225, -90, 90), [(140, 0), (20, 0)]]),
    "F": (260, [[(20, 0), (20, 450), (250, 450)], [(20, 240), (200, 240)]]),
    "H": (300, [[(20, 0), (20, 450)], [(280, 0), (280, 450)], [(20, 225), (280, 225)]]),
    "I": (80, [[(40, 0), (40, 450)]]),
    "K": (300, [[(20, 0), (20, 450)], [(280, 450), (20, 160)], [(110, 250), (290, 0)]]),
    "L": (250, [[(20, 450), (20, 0), (240, 0)]]),
    "M": (400, [[(20, 0), (20, 450), (200, 120), (380, 450), (380, 0)]]),
    "P": (290, [[(20, 0), (20, 450), (170, 450)], ("arc", 170, 335, 110, 115, -90, 90), [(170, 220), (20, 220)]]),
    "S": (300, [[(270, 390), (200, 450), (90, 450), (20, 390), (40, 280), (250, 180), (280, 80),
                 (200, 0), (90, 0), (15, 60)]]),
    "T": (320, [[(0, 450), (320, 450)], [(160, 450), (160, 0)]]),
    "V": (340, [[(0, 450), (170, 0), (340, 450)]]),
    "X": (320, [[(0, 450), (320, 0)], [(0, 0), (320, 450)]]),
}


def text(string, width=45, x=0, y=0, spacing=40):
    """Sets a string in the stroke lettering from (x, y) on the baseline."""
    layer = fontforge.layer()
    pen_x = x
    for ch in string:
        if ch == " ":
            pen_x += 120
            continue
        advance, strokes = LETTERS[ch]
        for s in strokes:
            if isinstance(s, tuple):
                _, cx, cy, rx, ry, a0, a1 = s
                pts = arc_points(pen_x + cx, y + cy, rx, ry, a0, a1, 32)
            else:
                pts = [(pen_x + px, y + py) for px, py in s]
            layer += _stroked(pts, width)
        pen_x += advance + spacing
    return layer
