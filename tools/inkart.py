"""Ink-and-wash sprite drawing: supersampled parts with wobbly ink outlines, shading, and GIF palette reduction."""

import math
import os
import zlib

import numpy as np
from PIL import Image, ImageDraw

# The ink and paper tones of the map pictures, so the sprites sit in the same drawing.
INK = (52, 34, 20)
PAPER = (233, 214, 167)


def darker(colour, f=0.72, warm=8):
    r, g, b = colour
    return (int(r * f + warm), int(g * f + warm * 0.4), int(b * f))


def lighter(colour, f=0.35):
    return tuple(int(c + (255 - c) * f) for c in colour)


def _noise_phases(key):
    rng = np.random.default_rng(zlib.crc32(key.encode("utf-8")))
    return rng.random(6) * 2 * math.pi


def wobble(points, key, amount, closed=True, spacing=1.2):
    """Resamples a polyline and pushes it sideways by smooth noise: a hand's unsteady line, the same for one key."""
    if amount <= 0 or len(points) < 2:
        return [tuple(p) for p in points]
    p = np.asarray(points, np.float64)
    if closed:
        p = np.vstack([p, p[:1]])
    seg = np.hypot(*(p[1:] - p[:-1]).T)
    cum = np.concatenate([[0.0], np.cumsum(seg)])
    total = cum[-1]
    if total <= 0:
        return [tuple(q) for q in points]
    s = np.linspace(0, total, max(8, int(total / spacing)) + 1)
    x = np.interp(s, cum, p[:, 0])
    y = np.interp(s, cum, p[:, 1])
    dx, dy = np.gradient(x), np.gradient(y)
    n = np.hypot(dx, dy) + 1e-9
    ph = _noise_phases(key)
    u = s / 9.0
    off = amount * (0.6 * np.sin(u + ph[0]) + 0.3 * np.sin(2.3 * u + ph[1]) + 0.2 * np.sin(5.1 * u + ph[2]))
    x = x - dy / n * off
    y = y + dx / n * off
    pts = list(zip(x, y))
    return pts[:-1] if closed else pts


def capsule(p0, p1, r0, r1, steps=8):
    """Outline of a tapered limb from p0 (radius r0) to p1 (radius r1) with round ends."""
    (x0, y0), (x1, y1) = p0, p1
    a = math.atan2(y1 - y0, x1 - x0)
    pts = []
    for i in range(steps + 1):
        t = a + math.pi / 2 + math.pi * i / steps
        pts.append((x0 + r0 * math.cos(t), y0 + r0 * math.sin(t)))
    for i in range(steps + 1):
        t = a - math.pi / 2 + math.pi * i / steps
        pts.append((x1 + r1 * math.cos(t), y1 + r1 * math.sin(t)))
    return pts


def ellipse(cx, cy, rx, ry, angle=0.0, steps=28):
    ca, sa = math.cos(angle), math.sin(angle)
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return pts


class InkCanvas:
    """A transparent sprite drawn at `scale` times its size, part over part, then reduced to whole pixels."""

    def __init__(self, width, height, scale=4, light=(1.0, -1.0), zoom=1.0, origin=(0.0, 0.0)):
        self.width, self.height, self.scale = width, height, scale
        self.zoom, self.origin = zoom, origin
        self.rgb = np.zeros((height * scale, width * scale, 3), np.float32)
        self.cover = np.zeros((height * scale, width * scale), np.float32)
        lx, ly = light
        n = math.hypot(lx, ly)
        self.light = (lx / n, ly / n)

    def _place(self, points):
        k, (ox, oy) = self.zoom, self.origin
        s = self.scale
        return [((ox + (x - ox) * k) * s, (oy + (y - oy) * k) * s) for x, y in points]

    def _mask(self, draw_fn):
        img = Image.new("L", (self.width * self.scale, self.height * self.scale), 0)
        draw_fn(ImageDraw.Draw(img), self.scale)
        return np.asarray(img, np.float32) / 255.0

    def _paint(self, mask, colour):
        c = np.asarray(colour, np.float32) / 255.0
        m = mask[..., None]
        self.rgb = self.rgb * (1 - m) + c * m
        self.cover = np.maximum(self.cover, mask)

    def _shift(self, mask, dx, dy):
        s = self.scale
        ox, oy = int(round(dx * s)), int(round(dy * s))
        out = np.zeros_like(mask)
        h, w = mask.shape
        ys = slice(max(0, oy), min(h, h + oy))
        yd = slice(max(0, -oy), min(h, h - oy))
        xs = slice(max(0, ox), min(w, w + ox))
        xd = slice(max(0, -ox), min(w, w - ox))
        out[yd, xd] = mask[ys, xs]
        return out

    def part(self, points, fill, ink=1.0, key=None, wob=0.35, shade=2.2, shine=0.0, shade_colour=None,
             ink_colour=INK):
        """A filled shape with an ink rim of `ink` pixels, shadowed on the side away from the light."""
        s = self.scale
        pts = wobble(points, key, wob) if key is not None else [tuple(p) for p in points]
        sp = self._place(pts)
        if ink > 0:
            r = ink * s

            def rim(d, _s):
                d.polygon(sp, fill=255)
                d.line(sp + sp[:1], fill=255, width=int(round(2 * r)), joint="curve")
                for x, y in sp[::3]:
                    d.ellipse((x - r, y - r, x + r, y + r), fill=255)
            self._paint(self._mask(rim), ink_colour)
        body = self._mask(lambda d, _s: d.polygon(sp, fill=255))
        self._paint(body, fill)
        lx, ly = self.light
        if shade > 0:
            away = self._shift(body, -lx * shade, -ly * shade)
            self._paint(body * (1 - away), shade_colour or darker(fill))
        if shine > 0:
            toward = self._shift(body, lx * shine, ly * shine)
            self._paint(body * (1 - toward), lighter(fill))
        return pts

    def stroke(self, points, width, colour=INK, key=None, wob=0.25):
        """An ink line without rim: creases, stitches, hair, sparkles."""
        s = self.scale
        pts = wobble(points, key, wob, closed=False) if key is not None else [tuple(p) for p in points]
        sp = self._place(pts)
        r = width * s / 2

        def draw(d, _s):
            d.line(sp, fill=255, width=max(1, int(round(width * s))), joint="curve")
            for x, y in (sp[0], sp[-1]):
                d.ellipse((x - r, y - r, x + r, y + r), fill=255)
        self._paint(self._mask(draw), colour)

    def dot(self, x, y, r, colour):
        (cx, cy), = self._place([(x, y)])
        rr = r * self.zoom * self.scale
        self._paint(self._mask(lambda d, _s: d.ellipse((cx - rr, cy - rr, cx + rr, cy + rr), fill=255)), colour)

    def pixels(self):
        """Whole pixels: colour of the covered part of each pixel, and whether at least half of it is covered."""
        s = self.scale
        h, w = self.height, self.width
        cov = self.cover.reshape(h, s, w, s).mean(axis=(1, 3))
        pre = (self.rgb * self.cover[..., None]).reshape(h, s, w, s, 3).sum(axis=(1, 3))
        weight = self.cover.reshape(h, s, w, s).sum(axis=(1, 3))[..., None]
        colour = np.where(weight > 0, pre / np.maximum(weight, 1e-6), 0)
        return np.clip(colour * 255 + 0.5, 0, 255).astype(np.uint8), cov >= 0.5


def build_palette(images, transparent_index, size=256):
    """One colour table for all frames: size-1 colours from the opaque pixels, the transparent slot kept free."""
    opaque = np.concatenate([rgb[mask] for rgb, mask in images])
    strip = Image.fromarray(opaque.reshape(1, -1, 3), "RGB")
    quant = strip.quantize(colors=size - 1, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = np.asarray(quant.getpalette()[:3 * (size - 1)], np.int32).reshape(-1, 3)
    if len(pal) < size - 1:
        pal = np.vstack([pal, np.zeros((size - 1 - len(pal), 3), np.int32)])
    colours = [tuple(int(v) for v in c) for c in pal]
    colours.insert(transparent_index, PAPER)
    return colours


def to_indices(rgb, mask, palette, transparent_index):
    """Nearest table colour of every opaque pixel; transparent pixels get the transparent index."""
    pal = np.asarray(palette, np.int32)
    usable = np.ones(len(pal), bool)
    usable[transparent_index] = False
    px = rgb.reshape(-1, 3).astype(np.int32)
    d = ((px[:, None, :] - pal[None, :, :]) ** 2).sum(axis=2)
    d[:, ~usable] = 1 << 30
    idx = d.argmin(axis=1)
    idx[~mask.reshape(-1)] = transparent_index
    return idx.astype(np.uint8)


def preview(rgb, mask, background=PAPER, zoom=4):
    """The sprite on paper, enlarged, for looking at it."""
    bg = np.empty_like(rgb)
    bg[:] = background
    out = np.where(mask[..., None], rgb, bg)
    img = Image.fromarray(out, "RGB")
    return img.resize((img.width * zoom, img.height * zoom), Image.NEAREST)


def save_animation(output, data, images, preview_stem, argv):
    """Writes the GIF; with --preview DIR also each frame enlarged on paper, as PREVIEW_STEM<n>.png."""
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, "wb") as f:
        f.write(data)
    if "--preview" in argv:
        folder = argv[argv.index("--preview") + 1]
        os.makedirs(folder, exist_ok=True)
        for n, (rgb, mask) in enumerate(images, 1):
            preview(rgb, mask).save(os.path.join(folder, "%s%d.png" % (preview_stem, n)))
    print("%s: %d bytes" % (os.path.normpath(output), len(data)))
