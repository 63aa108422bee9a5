#!/usr/bin/python3
"""Draws the desktop icon: a treasure map on parchment, a dashed trail to a red X, in the map pictures' ink style.

Writes packaging/icons/hicolor/<N>x<N>/apps/<id>.png for every usual size and scalable/apps/<id>.svg.
Each size draws from the same scene; small sizes leave out the parts that would only blur.
Usage: tools/make_icon.py [OUTPUT_ROOT]   (default: packaging/icons/hicolor beside this script's project)
"""

import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw

APP_ID = "io.github.piratetenses.PirateTenses"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

# The ink and paper tones of the map pictures, so the icon sits beside the game's own drawing.
INK = (52, 34, 20)
PAPER = (238, 220, 172)
PAPER_EDGE = (196, 150, 86)
LAND = (203, 184, 118)
LAND_SHADE = (176, 156, 92)
TRAIL = (122, 46, 18)
CROSS = (186, 36, 28)
SEA_INK = (120, 96, 66)


def detail(size):
    """How much of the scene a size can carry: 0 tiny, 1 small, 2 full."""
    return 0 if size <= 24 else 1 if size <= 48 else 2


def sheet_outline(level):
    """The parchment sheet: nearly square, with a gently ragged edge (none on tiny sizes, where it would blur)."""
    m = 0.035 if level == 0 else 0.06
    pts = []
    steps = 24
    corners = [(m, m), (1 - m, m), (1 - m, 1 - m), (m, 1 - m)]
    for side in range(4):
        (x0, y0), (x1, y1) = corners[side], corners[(side + 1) % 4]
        nx, ny = (y1 - y0), -(x1 - x0)
        length = math.hypot(nx, ny)
        nx, ny = nx / length, ny / length
        for i in range(steps):
            t = i / steps
            rag = 0.0 if level == 0 else 0.008 * math.sin(t * math.pi * 5 + side * 1.7) + 0.005 * math.sin(
                t * math.pi * 11 + side * 0.9)
            rag *= math.sin(t * math.pi)  # the corners stay where they are
            pts.append((x0 + (x1 - x0) * t + nx * rag, y0 + (y1 - y0) * t + ny * rag))
    return pts


def island_outline():
    cx, cy, r = 0.47, 0.54, 0.30
    pts = []
    for i in range(72):
        a = 2 * math.pi * i / 72
        k = 1 + 0.13 * math.sin(3 * a + 0.6) + 0.07 * math.sin(5 * a + 1.9) + 0.04 * math.sin(9 * a + 0.3)
        pts.append((cx + r * k * math.cos(a), cy + 0.86 * r * k * math.sin(a)))
    return pts


def bezier(p0, p1, p2, p3, n):
    out = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        out.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return out


X_CENTRE = (0.62, 0.44)


def trail_dashes(level):
    """Dashes of the trail from the shore to the X, as short polylines spaced evenly along its length."""
    path = bezier((0.25, 0.76), (0.34, 0.56), (0.50, 0.74), (X_CENTRE[0] - 0.06, X_CENTRE[1] + 0.07), 240)
    run = [0.0]
    for (x0, y0), (x1, y1) in zip(path, path[1:]):
        run.append(run[-1] + math.hypot(x1 - x0, y1 - y0))

    def at(fraction):
        return next(i for i, r in enumerate(run) if r >= fraction * run[-1] - 1e-12)

    count = 3 if level == 0 else 4 if level == 1 else 7
    share = 0.15 if level == 0 else 0.3  # the round caps lengthen each dash
    return [path[at(d / count):at((d + share) / count) + 1] for d in range(count)]


def cross_strokes(level):
    h = 0.13 if level == 0 else 0.105
    cx, cy = X_CENTRE
    return [[(cx - h, cy - h), (cx + h, cy + h)], [(cx + h, cy - h), (cx - h, cy + h)]]


def compass(level):
    """A small compass star in the upper left sea: four long and four short points."""
    cx, cy, r = 0.2, 0.2, 0.11
    pts = []
    for i in range(16):
        a = -math.pi / 2 + i * math.pi / 8
        rr = r if i % 4 == 0 else r * 0.55 if i % 4 == 2 else r * 0.2
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def waves():
    """Little wave marks in the sea, each a shallow arc."""
    marks = []
    for cx, cy in ((0.80, 0.20), (0.86, 0.78), (0.16, 0.90), (0.90, 0.52)):
        marks.append([(cx - 0.05 + 0.1 * i / 12, cy - 0.018 * math.sin(math.pi * i / 12)) for i in range(13)])
    return marks


def scene(level):
    """The icon as a list of shapes in unit coordinates, back to front; widths are in output pixels at 256."""
    s = []
    s.append(("sheet", sheet_outline(level)))
    if level >= 2:
        for w in waves():
            s.append(("line", w, SEA_INK, 4.0))
        s.append(("poly", compass(level), SEA_INK, INK, 2.5))
    s.append(("poly", island_outline(), LAND, INK if level > 0 else None, 5.0 if level == 2 else 7.0))
    for dash in trail_dashes(level):
        s.append(("line", dash, TRAIL, 9.0 if level == 2 else 14.0 if level == 1 else 22.0))
    ink_w, red_w = (30.0, 17.0) if level == 2 else (38.0, 22.0) if level == 1 else (54.0, 30.0)
    for stroke in cross_strokes(level):
        s.append(("line", stroke, INK, ink_w))
    for stroke in cross_strokes(level):
        s.append(("line", stroke, CROSS, red_w))
    s.append(("frame", sheet_outline(level), INK, 6.0 if level == 2 else 9.0 if level == 1 else 16.0))
    return s


def render_png(size):
    """Draws the scene supersampled and scales it down, which anti-aliases every edge."""
    k = max(4, 1024 // size)
    big = size * k
    level = detail(size)

    def px(pts):
        return [(x * big, y * big) for x, y in pts]

    def line(target, pts, colour, width):
        w = max(k, width * big / 256.0)  # never thinner than one output pixel
        p = px(pts)
        target.line(p, fill=colour, width=int(round(w)), joint="curve")
        r = w / 2
        for x, y in (p[0], p[-1]):
            target.ellipse((x - r, y - r, x + r, y + r), fill=colour)

    img = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    clip = Image.new("L", (big, big), 0)
    for shape in scene(level):
        kind = shape[0]
        if kind == "sheet":
            ImageDraw.Draw(clip).polygon(px(shape[1]), fill=255)
            # Parchment darkens toward its edges: a radial gradient from PAPER to PAPER_EDGE.
            grad = Image.radial_gradient("L").resize((big, big), Image.BICUBIC)
            grad = grad.point(lambda v: max(0, min(255, int((v - 110) * 2.2))))
            paper = Image.composite(Image.new("RGBA", (big, big), PAPER_EDGE + (255,)),
                                    Image.new("RGBA", (big, big), PAPER + (255,)), grad)
            img.paste(paper, (0, 0), clip)
        elif kind == "poly":
            _, pts, fill, outline, width = shape
            draw.polygon(px(pts), fill=fill + (255,))
            if outline is not None:
                line(draw, pts + pts[:1], outline + (255,), width)
        elif kind == "line":
            _, pts, colour, width = shape
            line(draw, pts, colour + (255,), width)
        elif kind == "frame":
            _, pts, colour, width = shape
            line(draw, pts + pts[:1], colour + (255,), width)
            line(ImageDraw.Draw(clip), pts + pts[:1], 255, width)
    # Nothing spills past the sheet and its inked edge.
    img.putalpha(ImageChops.multiply(img.getchannel("A"), clip))
    return img.resize((size, size), Image.LANCZOS)


def hex_colour(c):
    return "#%02x%02x%02x" % c


def svg_points(pts):
    return " ".join("%.2f,%.2f" % (x * 256, y * 256) for x, y in pts)


def render_svg():
    """The full-detail scene as a 256 by 256 SVG, for the scalable icon."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
           '  <defs>',
           '    <radialGradient id="paper" cx="50%" cy="50%" r="70%">',
           '      <stop offset="0.45" stop-color="%s"/>' % hex_colour(PAPER),
           '      <stop offset="1" stop-color="%s"/>' % hex_colour(PAPER_EDGE),
           '    </radialGradient>',
           '  </defs>']
    round_ends = 'stroke-linecap="round" stroke-linejoin="round" fill="none"'
    for shape in scene(2):
        kind = shape[0]
        if kind == "sheet":
            out.append('  <polygon points="%s" fill="url(#paper)"/>' % svg_points(shape[1]))
        elif kind == "poly":
            _, pts, fill, outline, width = shape
            stroke = ' stroke="%s" stroke-width="%.1f" stroke-linejoin="round"' % (hex_colour(outline), width) \
                if outline is not None else ""
            out.append('  <polygon points="%s" fill="%s"%s/>' % (svg_points(pts), hex_colour(fill), stroke))
        elif kind == "line":
            _, pts, colour, width = shape
            out.append('  <polyline points="%s" stroke="%s" stroke-width="%.1f" %s/>'
                       % (svg_points(pts), hex_colour(colour), width, round_ends))
        elif kind == "frame":
            _, pts, colour, width = shape
            out.append('  <polygon points="%s" stroke="%s" stroke-width="%.1f" stroke-linejoin="round" fill="none"/>'
                       % (svg_points(pts), hex_colour(colour), width))
    out.append('</svg>')
    return "\n".join(out) + "\n"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "icons", "hicolor")
    for size in SIZES:
        folder = os.path.join(root, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        render_png(size).save(os.path.join(folder, APP_ID + ".png"), optimize=False)
    folder = os.path.join(root, "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, APP_ID + ".svg"), "w", encoding="utf-8") as f:
        f.write(render_svg())


if __name__ == "__main__":
    main()
