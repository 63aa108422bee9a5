"""Small ink drawings for the map: trees, palms, hills, rocks, the hut, ships, skull rock and compass."""

import math

from brush import stroke_outline
from canvas import INK

INK_A = INK + (255,)


def tree(layer, x, y, r, rng):
    """A broadleaf crown of three or four puffs seen from the side, with its shadow side darker."""
    shades = [(86, 134, 62), (70, 120, 54), (98, 146, 68), (62, 108, 50)]
    base = shades[int(rng.integers(len(shades)))]
    puffs = [(0, 0, r), (-0.55 * r, 0.25 * r, 0.72 * r), (0.55 * r, 0.22 * r, 0.7 * r),
             (0.05 * r, -0.45 * r, 0.7 * r)]
    layer.ellipse(x - 0.9 * r, y + 0.55 * r, x + 1.2 * r, y + 1.15 * r, fill_colour=(40, 52, 24, 70))
    for px, py, pr in puffs:
        layer.ellipse(x + px - pr - 0.9, y + py - pr - 0.9, x + px + pr + 0.9, y + py + pr + 0.9,
                      fill_colour=INK_A)
    for px, py, pr in puffs:
        layer.ellipse(x + px - pr, y + py - pr, x + px + pr, y + py + pr, fill_colour=base + (255,))
    dark = tuple(max(0, c - 26) for c in base) + (255,)
    layer.ellipse(x + 0.05 * r, y + 0.05 * r, x + 1.05 * r, y + 0.9 * r, fill_colour=dark)
    light = tuple(min(255, c + 34) for c in base) + (220,)
    layer.ellipse(x - 0.55 * r, y - 0.75 * r, x - 0.05 * r, y - 0.25 * r, fill_colour=light)


def palm(layer, x, y, h, lean):
    """A small palm: a bowed trunk from (x, y) and five fronds at its crown."""
    top = (x + lean, y - h)
    mid = (x + lean * 0.25, y - h * 0.5)
    layer.polyline([(x, y), mid, top], INK_A, 2.2)
    layer.polyline([(x, y), mid, top], (146, 104, 58, 255), 1.1)
    for a in (-2.7, -2.1, -1.55, -1.0, -0.4):
        tx = top[0] + math.cos(a) * h * 0.55
        ty = top[1] + math.sin(a) * h * 0.32 + h * 0.18
        poly = stroke_outline(top, (tx, ty), h * 0.2, bend=-h * 0.08 * (1 if tx > top[0] else -1),
                              taper=0.7, extra=0.6)
        layer.polygon(poly, fill_colour=INK_A)
        poly = stroke_outline(top, (tx, ty), h * 0.2, bend=-h * 0.08 * (1 if tx > top[0] else -1),
                              taper=0.7)
        layer.polygon(poly, fill_colour=(84, 138, 58, 255))


def hill(layer, x, y, w, h):
    """A rounded hill as on old charts: lit left flank, hatched right flank, ink outline; (x, y) is its foot."""
    top = []
    for k in range(25):
        t = k / 24
        bump = (0.55 * math.sin(math.pi * t) + 0.45 * (1 - abs(2 * t - 1)) ** 1.1) * (1 - 0.12 * t)
        top.append((x - w / 2 + w * t, y - h * bump))
    peak_i = max(range(len(top)), key=lambda i: -top[i][1])
    layer.polygon(top + [(x + w / 2, y)], fill_colour=(200, 176, 116, 255))
    shade = top[peak_i:] + [(x + w / 2, y), (top[peak_i][0] + w * 0.02, y)]
    layer.polygon(shade, fill_colour=(160, 132, 82, 255))
    for k in range(1, 7):  # hatching on the shaded flank
        i = peak_i + round((len(top) - 1 - peak_i) * k / 7)
        sx, sy = top[i]
        layer.polyline([(sx - 1, sy + 1.5), (sx - w * 0.12, sy + (y - sy) * 0.75)], INK + (160,), 0.8)
    layer.polyline(top, INK_A, 1.4)
    layer.polyline([(x - w / 2 - 3, y + 0.5), (x + w / 2 + 3, y + 0.5)], INK + (140,), 0.9)


def grass(layer, x, y):
    for dx, lean in ((-2.2, -1.6), (0, 0), (2.2, 1.6)):
        layer.polyline([(x + dx, y), (x + dx + lean, y - 3.6)], (52, 84, 34, 200), 0.8)


def rock(layer, x, y, r):
    pts = [(x - r, y), (x - r * 0.7, y - r * 0.6), (x - r * 0.1, y - r * 0.8), (x + r * 0.6, y - r * 0.55),
           (x + r, y), (x + r * 0.3, y + r * 0.3), (x - r * 0.5, y + r * 0.3)]
    layer.polygon(pts, fill_colour=(150, 140, 124, 255), outline=INK_A, width=1.0)
    layer.polyline([(x - r * 0.1, y - r * 0.8), (x + r * 0.15, y + r * 0.25)], INK + (150,), 0.7)


def hut(layer, x, y, s=1.0):
    """A thatched hut with its door to the south; (x, y) is the middle of its floor."""
    w, h = 24 * s, 12 * s
    layer.polygon([(x - w / 2, y), (x - w / 2, y - h), (x + w / 2, y - h), (x + w / 2, y)],
                  fill_colour=(168, 118, 66, 255), outline=INK_A, width=1.1)
    for k in range(1, 6):
        xx = x - w / 2 + k * w / 6
        layer.polyline([(xx, y - h), (xx, y)], INK + (110,), 0.6)
    layer.polygon([(x - 3 * s, y), (x - 3 * s, y - 8 * s), (x + 3 * s, y - 8 * s), (x + 3 * s, y)],
                  fill_colour=(60, 38, 22, 255))
    roof = [(x - w / 2 - 4 * s, y - h + 1), (x, y - h - 13 * s), (x + w / 2 + 4 * s, y - h + 1)]
    layer.polygon(roof, fill_colour=(212, 176, 96, 255), outline=INK_A, width=1.2)
    for k in range(1, 7):
        t = k / 7
        layer.polyline([(x, y - h - 13 * s), (roof[0][0] + (roof[2][0] - roof[0][0]) * t, y - h + 1)],
                       (140, 104, 44, 200), 0.6)
    # A thread of smoke from the roof's peak.
    smoke = [(x + 2 * s, y - h - 14 * s), (x + 5 * s, y - h - 19 * s), (x + 2 * s, y - h - 24 * s),
             (x + 6 * s, y - h - 30 * s)]
    layer.polyline(smoke, (110, 100, 90, 150), 1.0)


def ship(layer, x, y, s=1.0, list_deg=0.0):
    """A three-masted ship seen broadside; (x, y) is the middle of its waterline."""
    a = math.radians(list_deg)

    def r(px, py):
        return (x + px * math.cos(a) - py * math.sin(a), y + px * math.sin(a) + py * math.cos(a))

    hull = [r(-34 * s, -10 * s), r(30 * s, -10 * s), r(38 * s, -16 * s), r(28 * s, 2 * s), r(-26 * s, 2 * s),
            r(-36 * s, -14 * s)]
    for mx, mh in [(-16, 38), (4, 46), (22, 34)]:
        layer.polyline([r(mx * s, -10 * s), r(mx * s, -(10 + mh) * s)], INK_A, 1.3)
        for k, (w0, w1, y0, y1) in enumerate([(8, 10, 14, 26), (7, 8, 28, 38)]):
            if 10 + y1 > 10 + mh:
                continue
            sail = [r((mx - w0) * s, -(10 + y1) * s), r((mx + w0) * s, -(10 + y1) * s),
                    r((mx + w1) * s, -(10 + y0) * s), r((mx - w1) * s, -(10 + y0) * s)]
            layer.polygon(sail, fill_colour=(246, 238, 214, 255), outline=INK_A, width=0.9)
        layer.polygon([r(mx * s, -(10 + mh) * s), r((mx + 7) * s, -(10 + mh - 2) * s),
                       r(mx * s, -(10 + mh - 4) * s)], fill_colour=(20, 16, 14, 255))
    layer.polyline([r(30 * s, -12 * s), r(50 * s, -22 * s)], INK_A, 1.1)  # bowsprit
    layer.polygon(hull, fill_colour=(112, 72, 40, 255), outline=INK_A, width=1.3)
    layer.polyline([r(-33 * s, -6 * s), r(32 * s, -6 * s)], (214, 176, 100, 255), 1.0)
    for k in range(5):
        px = (-20 + k * 10) * s
        layer.ellipse(*r(px - 1.2 * s, -4.2 * s), *r(px + 1.2 * s, -1.8 * s), fill_colour=(30, 20, 12, 255))


def wreck(layer, x, y, s=1.0):
    """A broken hull on its side, ribs showing, a snapped mast."""
    hull = [(x - 20 * s, y - 2 * s), (x + 16 * s, y - 8 * s), (x + 22 * s, y - 2 * s), (x + 10 * s, y + 5 * s),
            (x - 16 * s, y + 6 * s)]
    layer.polygon(hull, fill_colour=(104, 70, 42, 255), outline=INK_A, width=1.2)
    for k in range(5):
        xx = x - 12 * s + k * 6 * s
        layer.polyline([(xx, y + 3 * s), (xx + 2 * s, y - 10 * s - (k % 2) * 3 * s)], INK_A, 1.2)
    layer.polyline([(x + 2 * s, y - 3 * s), (x + 14 * s, y - 22 * s)], INK_A, 1.8)
    layer.polyline([(x + 14 * s, y - 22 * s), (x + 11 * s, y - 25 * s)], INK_A, 1.2)
    layer.polygon([(x + 10 * s, y - 16 * s), (x + 18 * s, y - 13 * s), (x + 12 * s, y - 10 * s)],
                  fill_colour=(236, 226, 200, 255), outline=INK_A, width=0.7)


def skull_rock(layer, x, y, s=1.0):
    """A grey crag with a skull's eyes and nose, standing in the surf; (x, y) is its waterline centre."""
    dome = []
    for k in range(19):
        a = math.pi + k * math.pi / 18
        rr = 1 + 0.06 * math.sin(k * 2.3)
        dome.append((x + math.cos(a) * 19 * s * rr, y - 8 * s + math.sin(a) * 20 * s * rr))
    body = dome + [(x + 17 * s, y), (x + 10 * s, y + 3 * s), (x - 10 * s, y + 3 * s), (x - 17 * s, y)]
    layer.polygon(body, fill_colour=(196, 190, 176, 255), outline=INK_A, width=1.4)
    layer.polygon([(x + 4 * s, y - 26 * s), (x + 17 * s, y - 12 * s), (x + 15 * s, y), (x + 8 * s, y + 2 * s),
                   (x + 10 * s, y - 12 * s)], fill_colour=(156, 150, 138, 255))
    for ex in (-7.5, 7.5):
        layer.ellipse(x + (ex - 5) * s, y - 18 * s, x + (ex + 5) * s, y - 8 * s, fill_colour=(28, 22, 20, 255))
    layer.polygon([(x, y - 6 * s), (x - 3 * s, y - 1 * s), (x + 3 * s, y - 1 * s)], fill_colour=(28, 22, 20, 255))
    for k in range(-2, 3):
        layer.polyline([(x + k * 3.2 * s, y + 0.5 * s), (x + k * 3.2 * s, y + 3 * s)], INK_A, 0.8)
    layer.polyline([(x - 24 * s, y + 4 * s), (x - 14 * s, y + 2 * s), (x - 6 * s, y + 5 * s),
                    (x + 8 * s, y + 4 * s), (x + 24 * s, y + 3 * s)], (255, 255, 255, 210), 1.6)


def compass(layer, x, y, r):
    """A compass rose: eight points, a ring, and N at the top."""
    layer.ellipse(x - r, y - r, x + r, y + r, fill_colour=(244, 232, 198, 150), outline=INK_A, width=1.2)
    layer.ellipse(x - r * 0.82, y - r * 0.82, x + r * 0.82, y + r * 0.82, outline=INK + (180,), width=0.7)
    for k in range(8):
        a = -math.pi / 2 + k * math.pi / 4
        length = r * (0.95 if k % 2 == 0 else 0.62)
        half = r * (0.16 if k % 2 == 0 else 0.12)
        tip = (x + math.cos(a) * length, y + math.sin(a) * length)
        lft = (x + math.cos(a - math.pi / 2) * half, y + math.sin(a - math.pi / 2) * half)
        rgt = (x + math.cos(a + math.pi / 2) * half, y + math.sin(a + math.pi / 2) * half)
        dark = (150, 34, 30, 255) if k == 0 else INK_A
        layer.polygon([tip, lft, (x, y)], fill_colour=dark)
        layer.polygon([tip, rgt, (x, y)], fill_colour=(250, 244, 226, 255))
        layer.polyline([tip, lft, (x, y), rgt, tip], INK_A, 0.8)
    layer.ellipse(x - 2, y - 2, x + 2, y + 2, fill_colour=INK_A)
    layer.text((x, y - r - 8), "N", "C059-Bold.otf", 13, INK_A)


def chest(layer, cx, cy, w):
    """A treasure chest, lid closed, gold bands and lock."""
    h = w * 0.62
    x0, y0 = cx - w / 2, cy - h / 2
    layer.polygon([(x0, y0 + h * 0.4), (x0 + w, y0 + h * 0.4), (x0 + w, y0 + h), (x0, y0 + h)],
                  fill_colour=(130, 78, 38, 255), outline=INK_A, width=1.1)
    lid = [(x0, y0 + h * 0.4)]
    for k in range(9):
        a = math.pi + k * math.pi / 8
        lid.append((cx + math.cos(a) * w / 2, y0 + h * 0.4 + math.sin(a) * h * 0.45))
    layer.polygon(lid, fill_colour=(156, 98, 48, 255), outline=INK_A, width=1.1)
    for bx in (x0 + w * 0.2, x0 + w * 0.8):
        layer.polyline([(bx, y0 + h * 0.02), (bx, y0 + h)], (236, 186, 56, 255), 1.6)
    layer.polygon([(cx - w * 0.09, y0 + h * 0.3), (cx + w * 0.09, y0 + h * 0.3), (cx + w * 0.09, y0 + h * 0.58),
                   (cx - w * 0.09, y0 + h * 0.58)], fill_colour=(236, 186, 56, 255), outline=INK_A, width=0.7)
