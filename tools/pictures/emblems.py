"""Skull emblems: the death message's skull and crossbones, and the wax seal with skull and sabres."""

import math

import numpy as np
from PIL import Image, ImageDraw

from canvas import blur, fbm, mix, rng_for, to_image


def draw_skull(draw, cx, cy, size, bone, hole):
    """A skull of the given height centred on (cx, cy), in plain ImageDraw coordinates."""
    u = size / 34.0
    draw.ellipse([cx - 15 * u, cy - 17 * u, cx + 15 * u, cy + 9 * u], fill=bone)  # cranium
    draw.rounded_rectangle([cx - 9.5 * u, cy + 2 * u, cx + 9.5 * u, cy + 16 * u], 4 * u, fill=bone)
    draw.ellipse([cx - 16 * u, cy - 4 * u, cx - 6 * u, cy + 7 * u], fill=bone)  # cheekbones
    draw.ellipse([cx + 6 * u, cy - 4 * u, cx + 16 * u, cy + 7 * u], fill=bone)
    draw.ellipse([cx - 11.5 * u, cy - 5 * u, cx - 2.5 * u, cy + 4 * u], fill=hole)  # eyes
    draw.ellipse([cx + 2.5 * u, cy - 5 * u, cx + 11.5 * u, cy + 4 * u], fill=hole)
    draw.polygon([(cx, cy + 4 * u), (cx - 2.6 * u, cy + 9 * u), (cx + 2.6 * u, cy + 9 * u)],
                 fill=hole)  # nose
    for k in range(-3, 4):  # gaps between the teeth
        x = cx + k * 2.6 * u
        draw.line([(x, cy + 11 * u), (x, cy + 16 * u)], fill=hole, width=max(1, round(0.9 * u)))
    draw.line([(cx - 8 * u, cy + 13.2 * u), (cx + 8 * u, cy + 13.2 * u)], fill=hole,
              width=max(1, round(0.8 * u)))


def draw_bone(draw, p0, p1, thick, colour):
    (x0, y0), (x1, y1) = p0, p1
    draw.line([p0, p1], fill=colour, width=round(thick))
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = -(y1 - y0) / length, (x1 - x0) / length
    r = thick * 0.78
    for (x, y) in (p0, p1):
        for side in (-1, 1):
            ex, ey = x + nx * side * thick * 0.55, y + ny * side * thick * 0.55
            draw.ellipse([ex - r, ey - r, ex + r, ey + r], fill=colour)


def draw_sabre(draw, hilt, tip, bow, width, colour):
    """A curved blade from the guard at hilt to the point at tip, with grip and pommel behind."""
    (x0, y0), (x1, y1) = hilt, tip
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = -uy, ux
    back, edge = [], []
    for i in range(25):
        t = i / 24
        b = bow * math.sin(math.pi * t * 0.9)
        px, py = x0 + dx * t + nx * b, y0 + dy * t + ny * b
        half = width / 2 * (1 - t ** 3)
        back.append((px + nx * half, py + ny * half))
        edge.append((px - nx * half * 0.8, py - ny * half * 0.8))
    draw.polygon(back + edge[::-1], fill=colour)
    g = width * 1.5
    draw.line([(x0 + nx * g, y0 + ny * g), (x0 - nx * g, y0 - ny * g)], fill=colour,
              width=round(width * 0.75))
    gx, gy = x0 - ux * width * 1.9, y0 - uy * width * 1.9
    draw.line([(x0, y0), (gx, gy)], fill=colour, width=round(width * 0.8))
    r = width * 0.55
    draw.ellipse([gx - r, gy - r, gx + r, gy + r], fill=colour)


def skull_and_crossbones():
    """skull.jpg: 68x68, white on black."""
    s = 8
    n = 68 * s
    im = Image.new("L", (n, n), 0)
    d = ImageDraw.Draw(im)
    white = 255
    m = 12 * s
    draw_bone(d, (m, m + 4 * s), (n - m, n - m + 2 * s), 6 * s, white)
    draw_bone(d, (n - m, m + 4 * s), (m, n - m + 2 * s), 6 * s, white)
    # A black gap around the skull separates it from the bones.
    draw_skull(d, n / 2, n / 2 - 1 * s, 38 * s, 0, 0)
    d2 = ImageDraw.Draw(im)
    draw_skull(d2, n / 2, n / 2 - 1 * s, 34 * s, white, 0)
    cover = np.asarray(im.resize((68, 68), Image.LANCZOS), np.float32) / 255.0
    rng = rng_for("skull.jpg")
    wear = 0.9 + 0.1 * fbm(68, 68, rng, cells=6, octaves=3)
    y, x = np.mgrid[0:68, 0:68].astype(np.float32)
    shade = 1 - 0.12 * np.clip((x + y) / 136.0 - 0.3, 0, 1)
    rgb = mix((10, 9, 8), (244, 240, 228), cover * wear * shade)
    return to_image(rgb)


def seal():
    """seal.png: 66x65 with alpha, a red wax seal pressed with a skull over crossed sabres."""
    w, h, s = 66, 65, 6
    W, H = w * s, h * s
    rng = rng_for("seal.png")
    y, x = np.mgrid[0:H, 0:W].astype(np.float32)
    cx, cy = W / 2, H / 2
    ang = np.arctan2(y - cy, x - cx)
    r = np.hypot(x - cx, y - cy)
    wobble = sum(a * np.sin(k * ang + p) for k, a, p in
                 [(3, 0.025, 1.0), (5, 0.02, 2.0), (7, 0.015, 0.3), (11, 0.012, 4.0), (17, 0.01, 1.3)])
    radius = (min(w, h) / 2 - 1.2) * s * (0.955 + wobble)
    blob = np.clip((radius - r) / (1.0 * s), 0, 1)
    # Height: a domed puddle of wax, a pressed ring, and the stamped emblem.
    dome = np.clip(1 - (r / radius) ** 4, 0, 1)
    ring_r = 23.5 * s
    ring = np.exp(-((r - ring_r) / (1.3 * s)) ** 2)
    emblem = Image.new("L", (W, H), 0)
    d = ImageDraw.Draw(emblem)
    for sign in (-1, 1):  # two curved sabres, crossed behind the skull
        draw_sabre(d, (cx - sign * 13 * s, cy + 14 * s), (cx + sign * 15 * s, cy - 15 * s),
                   sign * 4.5 * s, 4.4 * s, 255)
    draw_skull(d, cx, cy - 0.5 * s, 23 * s, 0, 0)
    draw_skull(d, cx, cy - 0.5 * s, 20 * s, 255, 0)
    em = np.asarray(emblem, np.float32) / 255.0
    height = 1.0 * dome - 0.35 * ring + 0.7 * blur(em, 0.7 * s)
    height = blur(height, 0.8 * s) + 0.015 * fbm(W, H, rng, cells=10, octaves=3)
    gy, gx = np.gradient(height * 30)
    nz = 1.0 / np.sqrt(gx ** 2 + gy ** 2 + 1)
    light = np.array([-0.55, -0.6, 0.58])
    lam = np.clip((-gx * light[0] - gy * light[1] + light[2]) * nz, 0, 1)
    base = mix((92, 8, 10), (196, 30, 26), np.clip(lam * 1.25, 0, 1))
    gloss = np.clip(lam - 0.82, 0, 1) * 4
    rgb = mix(base, (255, 200, 180), gloss * 0.55)
    rgb = mix(rgb, (110, 10, 12), blur(em, 0.5 * s) * 0.35)  # the stamped design sits a shade darker
    rgb = mix(rgb, (60, 4, 6), 1 - np.clip(blob * 3, 0, 1))
    image = to_image(rgb, blob)
    return image.resize((w, h), Image.BOX)
