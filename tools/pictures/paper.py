"""Parchment textures: an even sheet for text, stains, darkened and ragged edges."""

import numpy as np

from canvas import PAPER_DARK, PAPER_LIGHT, blur, fbm, mix, smooth_noise


def edge_distance(w, h):
    """Distance of every pixel to the nearest border, in pixels."""
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    return np.minimum(np.minimum(x, w - 1 - x), np.minimum(y, h - 1 - y))


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0, 1)
    return t * t * (3 - 2 * t)


def stains(w, h, rng, count, calm=None, strength=0.22, stretch=1.0):
    """Tea-coloured blots with darker rims; calm is a 0..1 map where they fade away."""
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    warp = fbm(w, h, rng, cells=5, octaves=3)
    total = np.zeros((h, w), np.float32)
    for _ in range(count):
        cx, cy = rng.random() * w, rng.random() * h
        r = (0.06 + 0.14 * rng.random()) * min(w, h * stretch)
        d = np.sqrt(((x - cx) / r) ** 2 + ((y - cy) / (r / stretch)) ** 2) + 0.35 * warp
        inside = 1 - smoothstep(0.8, 1.0, d)
        rim = np.exp(-((d - 0.95) / 0.07) ** 2)
        total += (0.35 * inside + 0.65 * rim) * (0.5 + 0.5 * rng.random())
    if calm is not None:
        total *= 1 - calm
    return np.clip(total, 0, 1.3) * strength


def parchment(w, h, rng, light=PAPER_LIGHT, dark=PAPER_DARK, tone=0.22, variation=0.10,
              stain_count=5, stain_strength=0.2, calm=None, edge_width=40, edge_strength=0.45,
              stretch=1.0):
    """A sheet of old paper; tone 0 is all light, 1 all dark."""
    broad = fbm(w, h, rng, cells=3, octaves=5, stretch=stretch)
    fibre = fbm(w, h, rng, cells=40, octaves=2, stretch=stretch * 4)
    speck = smooth_noise(w, h, rng, max(2, w // 3), max(2, h // 3))
    t = tone + variation * broad + 0.03 * fibre + 0.05 * np.clip(speck - 0.8, 0, 1) * 5
    t = t + stains(w, h, rng, stain_count, calm, stain_strength, stretch)
    if edge_width > 0:
        e = edge_distance(w, h) + edge_width * 0.35 * fbm(w, h, rng, cells=8, octaves=3)
        t = t + edge_strength * (1 - smoothstep(0, edge_width, e)) ** 1.5
    return mix(light, dark, np.clip(t, 0, 1.2))


def ragged_alpha(w, h, rng, depth_x, depth_y, softness=1.2):
    """Coverage of a sheet whose torn border bites up to depth_x / depth_y pixels inwards."""
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    dx = np.minimum(x, w - 1 - x) / depth_x
    dy = np.minimum(y, h - 1 - y) / depth_y
    d = np.minimum(dx, dy)
    tear = fbm(w, h, rng, cells=14, octaves=4, persistence=0.6)
    nibble = fbm(w, h, rng, cells=60, octaves=2)
    edge = d - 0.55 - 0.4 * tear - 0.12 * nibble
    scale = softness / max(1.0, min(depth_x, depth_y))
    return np.clip(edge / scale * 0.5 + 0.5, 0, 1)


def scorch(alpha, width):
    """A darkening band just inside a torn border, wider where the sheet was burnt."""
    inner = blur(alpha, width)
    return np.clip((1 - inner) * 1.6, 0, 1)
