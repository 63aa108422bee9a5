"""Shared raster helpers: seeded noise, colour mixing, supersampled layers and deterministic saving."""

import math
import os
import zlib

import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT_DIR_OTF = "/usr/share/fonts/opentype/urw-base35"
FONT_DIR_TTF = "/usr/share/fonts/truetype/dejavu"

# Palette of the whole picture set, so every file shares one look.
INK = (52, 34, 20)
INK_SOFT = (92, 64, 40)
PAPER_LIGHT = (244, 231, 196)
PAPER = (233, 214, 167)
PAPER_DARK = (196, 160, 104)
SEA_DEEP = (54, 110, 150)
SEA = (92, 152, 181)
SEA_SHALLOW = (150, 198, 200)
SAND = (232, 205, 140)
JUNGLE_LIGHT = (128, 160, 78)
JUNGLE = (78, 122, 56)
JUNGLE_DARK = (44, 84, 40)
RED_INK = (170, 30, 28)
COPPER = (184, 115, 51)


def rng_for(name):
    """A generator seeded from a picture's name, so each picture is stable on its own."""
    return np.random.default_rng(zlib.crc32(name.encode("utf-8")))


def font(name, size):
    for folder in (FONT_DIR_OTF, FONT_DIR_TTF):
        path = os.path.join(folder, name)
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    raise FileNotFoundError(name)


def smooth_noise(w, h, rng, cells_x, cells_y=None):
    """Value noise in 0..1: a coarse random grid enlarged with bicubic interpolation."""
    cells_y = cells_y or max(2, round(cells_x * h / w))
    grid = rng.random((cells_y + 3, cells_x + 3)).astype(np.float32)
    big = Image.fromarray(grid, "F").resize(
        (w * (cells_x + 3) // cells_x, h * (cells_y + 3) // cells_y), Image.BICUBIC)
    ox = (big.width - w) // 2
    oy = (big.height - h) // 2
    return np.asarray(big, dtype=np.float32)[oy:oy + h, ox:ox + w]


def fbm(w, h, rng, cells=4, octaves=5, persistence=0.5, stretch=1.0):
    """Fractal noise in roughly -1..1; stretch > 1 makes features taller than wide."""
    total = np.zeros((h, w), np.float32)
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        cx = max(2, int(cells * 2 ** o))
        cy = max(2, int(cells * 2 ** o * h / w / stretch))
        total += amp * (smooth_noise(w, h, rng, cx, cy) - 0.5) * 2
        norm += amp
        amp *= persistence
    return total / norm


def _box(a, r, axis):
    pad = [(0, 0)] * a.ndim
    pad[axis] = (r + 1, r)
    c = np.cumsum(np.pad(a, pad, mode="edge"), axis=axis, dtype=np.float64)
    n = a.shape[axis]
    hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
    lo = np.take(c, np.arange(0, n), axis=axis)
    return ((hi - lo) / (2 * r + 1)).astype(np.float32)


def blur(a, radius):
    """Near-Gaussian blur of a float array (three box passes per axis)."""
    if radius <= 0:
        return a.astype(np.float32)
    r = max(1, int(round(radius * 0.58)))
    out = a.astype(np.float32)
    for _ in range(3):
        out = _box(_box(out, r, 0), r, 1)
    return out


def mix(a, b, t):
    """Blend colour arrays (or tuples) a and b by t (array in 0..1 or scalar)."""
    a = np.asarray(a, np.float32)
    b = np.asarray(b, np.float32)
    t = np.asarray(t, np.float32)
    if t.ndim == 2:
        t = t[..., None]
    return a + (b - a) * t


def fill(w, h, colour):
    return np.broadcast_to(np.asarray(colour, np.float32), (h, w, 3)).copy()


def to_image(rgb, alpha=None):
    rgb = np.clip(rgb, 0, 255).astype(np.uint8)
    if alpha is None:
        return Image.fromarray(rgb, "RGB")
    a = np.clip(alpha * 255 if alpha.max() <= 1.0 else alpha, 0, 255).astype(np.uint8)
    return Image.fromarray(np.dstack([rgb, a]), "RGBA")


def from_image(im):
    return np.asarray(im.convert("RGB"), np.float32)


class Layer:
    """A supersampled RGBA drawing surface, composited onto a float RGB array at final size.

    Opaque shapes are drawn straight in; translucent ones are drawn as a mask first and blended over what is
    already there, so a shape is never darker where its own parts overlap.
    """

    def __init__(self, w, h, scale=4, reduce_filter=Image.LANCZOS):
        self.scale = scale
        self.w, self.h = w, h
        self.reduce_filter = reduce_filter
        self.image = Image.new("RGBA", (w * scale, h * scale), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    def pts(self, points):
        return [(x * self.scale, y * self.scale) for x, y in points]

    def box(self, x0, y0, x1, y1):
        return [x0 * self.scale, y0 * self.scale, x1 * self.scale, y1 * self.scale]

    def _paint(self, bbox, colour, painter):
        colour = tuple(int(c) for c in colour)
        if len(colour) == 3 or colour[3] >= 255:
            painter(self.draw, 0, 0, colour[:3] + (255,))
            return
        x0 = max(0, int(math.floor(bbox[0])) - 2)
        y0 = max(0, int(math.floor(bbox[1])) - 2)
        x1 = min(self.image.width, int(math.ceil(bbox[2])) + 2)
        y1 = min(self.image.height, int(math.ceil(bbox[3])) + 2)
        if x1 <= x0 or y1 <= y0 or colour[3] <= 0:
            return
        mask = Image.new("L", (x1 - x0, y1 - y0), 0)
        painter(ImageDraw.Draw(mask), -x0, -y0, 255)
        tile = Image.new("RGBA", mask.size, colour[:3] + (0,))
        tile.putalpha(mask.point(lambda v: v * colour[3] // 255))
        self.image.alpha_composite(tile, (x0, y0))

    @staticmethod
    def _bounds(points, pad):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        return (min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)

    def polyline(self, points, colour, width, closed=False):
        p = self.pts(points)
        if closed:
            p = p + p[:1]
        r = width * self.scale / 2
        w = max(1, round(width * self.scale))

        def painter(d, dx, dy, fill):
            q = [(x + dx, y + dy) for x, y in p]
            if len(q) > 1:
                d.line(q, fill=fill, width=w, joint="curve")
            for x, y in (q[0], q[-1]):
                d.ellipse([x - r, y - r, x + r, y + r], fill=fill)

        self._paint(self._bounds(p, r + 1), colour, painter)

    def polygon(self, points, fill_colour=None, outline=None, width=1.0):
        p = self.pts(points)
        if fill_colour is not None:
            self._paint(self._bounds(p, 1), fill_colour,
                        lambda d, dx, dy, fill: d.polygon([(x + dx, y + dy) for x, y in p], fill=fill))
        if outline is not None:
            self.polyline(points, outline, width, closed=True)

    def ellipse(self, x0, y0, x1, y1, fill_colour=None, outline=None, width=1.0):
        b = self.box(x0, y0, x1, y1)
        if fill_colour is not None:
            self._paint(b, fill_colour, lambda d, dx, dy, fill: d.ellipse(
                [b[0] + dx, b[1] + dy, b[2] + dx, b[3] + dy], fill=fill))
        if outline is not None:
            w = max(1, round(width * self.scale))
            self._paint(b, outline, lambda d, dx, dy, fill: d.ellipse(
                [b[0] + dx, b[1] + dy, b[2] + dx, b[3] + dy], outline=fill, width=w))

    def text(self, xy, string, fnt_name, size, colour, anchor="mm"):
        f = font(fnt_name, round(size * self.scale))
        at = (xy[0] * self.scale, xy[1] * self.scale)
        bbox = self.draw.textbbox(at, string, font=f, anchor=anchor)
        self._paint(bbox, colour, lambda d, dx, dy, fill: d.text(
            (at[0] + dx, at[1] + dy), string, font=f, fill=fill, anchor=anchor))

    def reduced(self):
        return self.image.resize((self.w, self.h), self.reduce_filter)

    def composite_onto(self, rgb):
        small = np.asarray(self.reduced(), np.float32)
        a = small[..., 3:4] / 255.0
        return rgb * (1 - a) + small[..., :3] * a


def save_jpeg(im, path, progressive=False, quality=90):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    im.convert("RGB").save(path, "JPEG", quality=quality, subsampling=2, optimize=True,
                           progressive=progressive)


def save_png(im, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    im.save(path, "PNG", optimize=True)
