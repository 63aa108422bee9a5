"""Raster fields for the map: masks from polygons, distances to a coast, and anti-aliased contour lines."""

import numpy as np
from PIL import Image, ImageDraw

from canvas import blur


def polygon_mask(w, h, polygons, scale=4):
    """Coverage (0..1) of filled polygons, supersampled."""
    im = Image.new("L", (w * scale, h * scale), 0)
    d = ImageDraw.Draw(im)
    for poly in polygons:
        d.polygon([(x * scale, y * scale) for x, y in poly], fill=255)
    return np.asarray(im.resize((w, h), Image.BOX), np.float32) / 255.0


def distance_from(mask, limit):
    """Approximate distance in pixels from the pixels where mask is set, up to limit."""
    inside = mask > 0.5
    dist = np.where(inside, 0.0, float(limit)).astype(np.float32)
    grown = inside.copy()
    for step in range(1, limit):
        g = grown.copy()
        g[1:] |= grown[:-1]
        g[:-1] |= grown[1:]
        g[:, 1:] |= grown[:, :-1]
        g[:, :-1] |= grown[:, 1:]
        if step % 2 == 0:  # alternate square and cross steps for an octagonal, nearly round, growth
            g[1:, 1:] |= grown[:-1, :-1]
            g[:-1, :-1] |= grown[1:, 1:]
            g[1:, :-1] |= grown[:-1, 1:]
            g[:-1, 1:] |= grown[1:, :-1]
        dist[g & ~grown] = step
        grown = g
    return blur(dist, 1.2)


def contour(field, level, width):
    """Anti-aliased line strength (0..1) along field == level, about width pixels wide."""
    gy, gx = np.gradient(field)
    grad = np.sqrt(gx * gx + gy * gy) + 1e-6
    d = np.abs(field - level) / grad
    return np.clip(width / 2 + 0.5 - d, 0, 1)


def soft_threshold(field, level=0.5):
    """Coverage of field > level with a one-pixel anti-aliased edge."""
    gy, gx = np.gradient(field)
    grad = np.sqrt(gx * gx + gy * gy) + 1e-6
    return np.clip((field - level) / grad + 0.5, 0, 1)


def trail_mask(w, h, trails, width, scale=2):
    """Coverage of polylines drawn width pixels wide."""
    im = Image.new("L", (w * scale, h * scale), 0)
    d = ImageDraw.Draw(im)
    r = width * scale / 2
    for line in trails:
        pts = [(x * scale, y * scale) for x, y in line]
        if len(pts) > 1:
            d.line(pts, fill=255, width=round(width * scale), joint="curve")
        for x, y in pts[:1] + pts[-1:]:
            d.ellipse([x - r, y - r, x + r, y + r], fill=255)
    return np.asarray(im.resize((w, h), Image.BOX), np.float32) / 255.0
