"""The hover crosses: a bold painted X filling each marker's rectangle, transparent around it."""

from PIL import Image

from brush import stroke_outline
from canvas import INK, RED_INK, Layer
from map_geometry import markers


def cross(width, height, tag):
    layer = Layer(width, height, scale=8, reduce_filter=Image.BOX)  # BOX: no ringing into the clear corners
    size = min(width, height)
    thick = max(7.0, size * 0.24)
    bend = size * 0.05 * (1 if tag % 2 else -1)
    cap = thick / 2 * 0.7 + 1.6  # radius of a stroke's rounded end, outline included
    m = cap * 0.71 + 1.5  # keeps each end's outline clear of the picture's corners
    strokes = [((m, m), (width - m, height - m), bend),
               ((width - m, m), (m, height - m), -bend * 0.8)]
    for p0, p1, b in strokes:
        layer.polygon(stroke_outline(p0, p1, thick, b, taper=0.3, extra=1.6), fill_colour=INK + (255,))
    for p0, p1, b in strokes:
        layer.polygon(stroke_outline(p0, p1, thick, b, taper=0.3), fill_colour=RED_INK + (255,))
    # A light streak along each stroke gives the paint some body.
    for p0, p1, b in strokes:
        q0 = (p0[0] * 0.8 + p1[0] * 0.2, p0[1] * 0.8 + p1[1] * 0.2 - thick * 0.18)
        q1 = (p0[0] * 0.35 + p1[0] * 0.65, p0[1] * 0.35 + p1[1] * 0.65 - thick * 0.18)
        layer.polygon(stroke_outline(q0, q1, thick * 0.22, b * 0.5), fill_colour=(226, 92, 74, 150))
    return layer.reduced()


def all_crosses():
    """File name and picture of every marker's cross, named after the marker's picture number."""
    return [(f"cross{m.tag}.png", cross(m.width, m.height, m.tag)) for m in markers()]
