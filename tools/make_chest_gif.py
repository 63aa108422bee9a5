#!/usr/bin/python3
"""Draws the treasure chest of the winning message: assets/stored/chest.gif, the lid opening on a heap of gold.

Usage: /usr/bin/python3 tools/make_chest_gif.py [--preview DIR]
The chest is a small 3-D model (box, barrel lid on a hinge, coins) seen from above and to the right and drawn in
ink; the coins' places come from a seeded generator, so every run writes the same file.
"""

import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gifwriter  # noqa: E402
from inkart import save_animation, INK, InkCanvas, build_palette, darker, ellipse, lighter, preview, to_indices  # noqa: E402

WIDTH, HEIGHT = 115, 113
TRANSPARENT = 40
OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "stored", "chest.gif")

WOOD = (150, 94, 50)
WOOD_LID = (164, 104, 56)
WOOD_INSIDE = (92, 56, 32)
IRON = (84, 80, 92)
BRASS = (214, 164, 62)
GOLD = (244, 196, 78)
GOLD_INK = (128, 82, 22)
GOLD_DARK = (196, 140, 44)
RUBY = (196, 36, 48)
EMERALD = (40, 150, 96)
PEARL = (246, 240, 226)
SPARK = (255, 250, 214)

# The model, in units: the box spans x -40..40, y 0..38 (up), z -24..24 (towards the viewer).
HX, HY, HZ = 40.0, 38.0, 24.0
WALL = 3.0
LID_RISE = 16.0
BAND_X = 25.0
BAND_HALF = 3.2
YAW, TILT = math.radians(-24), math.radians(27)
LIGHT = np.array([-0.45, 0.8, 0.55])
LIGHT = LIGHT / np.linalg.norm(LIGHT)

# Frames: lid angle in degrees, how much the gold shines, delay, disposal.
FRAMES = [
    (0.0, 0, 10, gifwriter.DISPOSE_BACKGROUND),
    (42.0, 1, 10, gifwriter.DISPOSE_BACKGROUND),
    (104.0, 2, 44, gifwriter.DISPOSE_NONE),
]


def view(p):
    """World point to camera space: turned so the right side and the top face the viewer."""
    x, y, z = p
    ca, sa = math.cos(YAW), math.sin(YAW)
    x, z = x * ca + z * sa, -x * sa + z * ca
    cb, sb = math.cos(TILT), math.sin(TILT)
    y, z = y * cb - z * sb, y * sb + z * cb
    return np.array([x, y, z])


class Projection:
    def __init__(self, scale, ox, oy):
        self.scale, self.ox, self.oy = scale, ox, oy

    def __call__(self, points):
        out = []
        for p in points:
            v = view(p)
            out.append((self.ox + v[0] * self.scale, self.oy - v[1] * self.scale))
        return out


def facing(normal):
    return view(normal)[2] > 1e-6


def lit(colour, normal, ambient=0.58):
    n = np.asarray(normal, float)
    n = n / np.linalg.norm(n)
    k = ambient + (1 - ambient) * max(0.0, float(n @ LIGHT))
    return tuple(int(min(255, c * k * 1.08)) for c in colour)


def lid_section(steps=10):
    """The lid's cross-section (z, height above the rim) from front to back along its arch."""
    out = []
    for i in range(steps + 1):
        t = math.pi * i / steps
        out.append((HZ * math.cos(t), LID_RISE * math.sin(t)))
    return out


def lid_point(x, z, h, angle):
    """A point of the lid, given closed, turned up about the hinge at the back of the rim."""
    dz, dy = z + HZ, h
    a = math.radians(angle)
    ny = dy * math.cos(a) + dz * math.sin(a)
    nz = -dy * math.sin(a) + dz * math.cos(a)
    return (x, HY + ny, nz - HZ)


def lid_normal(nz, nh, angle):
    a = math.radians(angle)
    return (0.0, nh * math.cos(a) + nz * math.sin(a), -nh * math.sin(a) + nz * math.cos(a))


def quad_on(origin, u, v, s0, s1, t0, t1):
    o, u, v = (np.asarray(a, float) for a in (origin, u, v))
    return [tuple(o + u * s + v * t) for s, t in ((s0, t0), (s1, t0), (s1, t1), (s0, t1))]


def draw_lid(c, proj, angle, shine):
    section = lid_section()
    # Normals of the arch strips, from the middle of each strip.
    strips = []
    for i in range(len(section) - 1):
        (z0, h0), (z1, h1) = section[i], section[i + 1]
        tz, th = z1 - z0, h1 - h0
        nz, nh = th, -tz
        if nh < 0:
            nz, nh = -nz, -nh
        strips.append((i, lid_normal(nz, nh, angle)))
    visible = [i for i, n in strips if facing(n)]
    underside_n = lid_normal(0.0, -1.0, angle)
    end_n = (1.0, 0.0, 0.0)
    # The underside is the inside of the lid, lit by the gold when it shines.
    if facing(underside_n):
        inside = lit(WOOD_INSIDE, underside_n, 0.8)
        if shine:
            inside = tuple(int(a * 0.55 + b * 0.45) for a, b in zip(inside, (236, 176, 80)))
        pts = [lid_point(x, z, 0.0, angle) for x, z in ((-HX, HZ), (HX, HZ), (HX, -HZ), (-HX, -HZ))]
        c.part(proj(pts), inside, key="lid_under", shade=0)
        rim = [lid_point(x, z, 0.0, angle) for x, z in ((-HX + WALL, HZ - WALL), (HX - WALL, HZ - WALL),
                                                         (HX - WALL, -HZ + WALL), (-HX + WALL, -HZ + WALL))]
        c.part(proj(rim), darker(inside, 0.86, 0), key="lid_hollow", ink=0.6, shade=0)
    if visible:
        lo, hi = min(visible), max(visible) + 1
        outline = [lid_point(-HX, z, h, angle) for z, h in section[lo:hi + 1]]
        outline += [lid_point(HX, z, h, angle) for z, h in reversed(section[lo:hi + 1])]
        c.part(proj(outline), lit(WOOD_LID, strips[lo][1]), key="lid_top", shade=0)
        for i in visible:
            (z0, h0), (z1, h1) = section[i], section[i + 1]
            pts = [lid_point(-HX, z0, h0, angle), lid_point(HX, z0, h0, angle), lid_point(HX, z1, h1, angle),
                   lid_point(-HX, z1, h1, angle)]
            c.part(proj(pts), lit(WOOD_LID, strips[i][1]), ink=0, shade=0)
        for k, t in enumerate((0.33, 0.66)):
            line = [lid_point(x, *interp_section(section, t), angle) for x in np.linspace(-HX + 3, HX - 3, 9)]
            c.stroke(proj(line), 0.5, colour=darker(WOOD_LID, 0.7, 0), key="lidgrain%d" % k, wob=0.3)
        for bx in (-BAND_X, BAND_X):
            band = [lid_point(bx - BAND_HALF, z, h + 0.4, angle) for z, h in section[lo:hi + 1]]
            band += [lid_point(bx + BAND_HALF, z, h + 0.4, angle) for z, h in reversed(section[lo:hi + 1])]
            c.part(proj(band), lit(IRON, strips[(lo + hi) // 2][1]), key="lidband%d" % bx, ink=0.7, shade=0)
            for z, h in section[lo:hi + 1:3]:
                c.dot(*proj([lid_point(bx, z, h + 0.6, angle)])[0], 0.55, BRASS)
    if facing(end_n):
        cap = [lid_point(HX, z, h, angle) for z, h in section]
        c.part(proj(cap), lit(WOOD, end_n), key="lid_end", shade=0)
        trim = [lid_point(HX + 0.2, z * 0.82, h * 0.82, angle) for z, h in section]
        c.stroke(proj(trim), 0.5, colour=darker(WOOD, 0.62, 0), key="lid_end_arc", wob=0.2)
    # The hasp hangs from the front edge of the lid over the lock.
    front = [lid_point(x, HZ + 0.5, h, angle) for x, h in ((-4.5, 5.0), (4.5, 5.0), (4.5, -8.0), (-4.5, -8.0))]
    hasp_n = lid_normal(1.0, 0.0, angle)
    if facing(hasp_n):
        c.part(proj(front), lit(BRASS, hasp_n, 0.7), key="hasp", ink=0.8, shade=0)
        c.dot(*proj([lid_point(0.0, HZ + 0.8, -5.0, angle)])[0], 1.0, darker(BRASS, 0.5, 0))


def interp_section(section, t):
    zs = [z for z, _ in section]
    hs = [h for _, h in section]
    idx = t * (len(section) - 1)
    i = int(idx)
    f = idx - i
    j = min(i + 1, len(section) - 1)
    return zs[i] * (1 - f) + zs[j] * f, hs[i] * (1 - f) + hs[j] * f + 0.2


def draw_inside(c, proj, coins):
    ix, iz = HX - WALL, HZ - WALL
    back = [(-ix, WALL, -iz), (ix, WALL, -iz), (ix, HY, -iz), (-ix, HY, -iz)]
    c.part(proj(back), lit(WOOD_INSIDE, (0, 0, 1)), key="in_back", ink=0.7, shade=0)
    left = [(-ix, WALL, iz), (-ix, WALL, -iz), (-ix, HY, -iz), (-ix, HY, iz)]
    c.part(proj(left), lit(WOOD_INSIDE, (1, 0, 0)), key="in_left", ink=0.7, shade=0)
    # The heap: a mound of gold under the coins, so no gap shows between them.
    mound = []
    for k in range(24):
        a = 2 * math.pi * k / 24
        x, z = ix * 0.98 * math.cos(a), iz * 0.98 * math.sin(a)
        mound.append((x, heap_height(x, z) - 1.0, z))
    rim_pts = [(-ix, HY - 2, -iz), (ix, HY - 2, -iz), (ix, HY - 2, iz), (-ix, HY - 2, iz)]
    hull_src = proj(mound + rim_pts + [(x, heap_height(x, z), z) for x, z, *_ in coins])
    c.part(convex_hull(hull_src), GOLD_DARK, key="mound", ink=0.8, ink_colour=GOLD_INK, shade=0)
    for x, z, r, tilt, kind in sorted(coins, key=lambda q: view((q[0], heap_height(q[0], q[1]), q[1]))[2]):
        y = heap_height(x, z)
        if kind == "coin":
            ring = [(x + r * math.cos(a), y + tilt * r * math.sin(a) * 0.3, z + r * math.sin(a))
                    for a in np.linspace(0, 2 * math.pi, 16, endpoint=False)]
            c.part(proj(ring), GOLD, key=None, ink=0.55, ink_colour=GOLD_INK, shade=0.8,
                   shade_colour=GOLD_DARK)
            cx, cy = proj([(x - r * 0.3, y + 0.3, z - r * 0.2)])[0]
            c.dot(cx, cy, r * 0.18, lighter(GOLD, 0.6))
        else:
            colour = {"ruby": RUBY, "emerald": EMERALD, "pearl": PEARL}[kind]
            (cx, cy), = proj([(x, y + r * 0.5, z)])
            sc = proj.scale
            if kind == "pearl":
                c.part(ellipse(cx, cy, r * sc, r * sc, steps=14), colour, key=None, ink=0.5, shade=0.8)
            else:
                gem = [(cx, cy - r * sc * 1.1), (cx + r * sc, cy - r * sc * 0.2), (cx + r * sc * 0.6, cy + r * sc),
                       (cx - r * sc * 0.6, cy + r * sc), (cx - r * sc, cy - r * sc * 0.2)]
                c.part(gem, colour, key=None, ink=0.55, shade=1.0)
            c.dot(cx - r * sc * 0.3, cy - r * sc * 0.35, max(0.35, r * sc * 0.22), (255, 255, 255))


def heap_height(x, z):
    """Height of the gold: a round mound that rises above the rim in the middle."""
    d = (x / (HX - WALL)) ** 2 + (z / (HZ - WALL)) ** 2
    return HY - 5.0 + 21.0 * max(0.0, 1 - d) ** 0.75


def convex_hull(points):
    pts = sorted(set(points))
    if len(pts) < 3:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def draw_body(c, proj):
    front = [(-HX, 0, HZ), (HX, 0, HZ), (HX, HY, HZ), (-HX, HY, HZ)]
    side = [(HX, 0, HZ), (HX, 0, -HZ), (HX, HY, -HZ), (HX, HY, HZ)]
    fn, sn = (0, 0, 1), (1, 0, 0)
    c.part(proj(side), lit(WOOD, sn), key="side", shade=0)
    c.part(proj(front), lit(WOOD, fn), key="front", shade=0)
    # Planks and grain.
    for k, y in enumerate((HY / 3, 2 * HY / 3)):
        c.stroke(proj([(-HX + 0.5, y, HZ), (HX - 0.5, y, HZ)]), 0.7, key="plank%d" % k, wob=0.3)
        c.stroke(proj([(HX, y, HZ - 0.5), (HX, y, -HZ + 0.5)]), 0.7, key="splank%d" % k, wob=0.3)
    grain = darker(WOOD, 0.72, 0)
    for k, (y, x0, x1) in enumerate(((5.5, -36, -8), (8.5, 4, 34), (18.5, -30, 10), (23, 12, 36), (30.5, -36, -12),
                                     (33.5, 14, 30))):
        c.stroke(proj([(x, y + 0.6 * math.sin(x * 0.3 + k), HZ) for x in np.linspace(x0, x1, 8)]), 0.45,
                 colour=grain, key="grain%d" % k, wob=0.2)
    # Iron bands with brass rivets, round the front and the side.
    for bx in (-BAND_X, BAND_X):
        band = quad_on((bx - BAND_HALF, 0, HZ + 0.3), (1, 0, 0), (0, 1, 0), 0, 2 * BAND_HALF, 0, HY)
        c.part(proj(band), lit(IRON, fn), key="band%d" % bx, ink=0.7, shade=0)
        for y in (4.0, HY / 2, HY - 4):
            c.dot(*proj([(bx, y, HZ + 0.4)])[0], 0.6, BRASS)
    for bz in (-BAND_X * 0.55, BAND_X * 0.55):
        band = quad_on((HX + 0.3, 0, bz - BAND_HALF), (0, 0, 1), (0, 1, 0), 0, 2 * BAND_HALF, 0, HY)
        c.part(proj(band), lit(IRON, sn), key="sband%d" % bz, ink=0.7, shade=0)
    # Corner guards and a handle on the side.
    for y0, y1 in ((0, 7), (HY - 7, HY)):
        guard = [(HX - 6, y0, HZ + 0.4), (HX + 0.4, y0, HZ + 0.4), (HX + 0.4, y0, HZ - 6), (HX + 0.4, y1, HZ - 6),
                 (HX + 0.4, y1, HZ + 0.4), (HX - 6, y1, HZ + 0.4)]
        c.part(proj(guard), lit(BRASS, (0.6, 0, 0.8), 0.7), key="guard%d" % y0, ink=0.7, shade=0)
    handle = [(HX + 0.5, HY * 0.62 + 4.5 * math.sin(a), 4.5 * math.cos(a)) for a in np.linspace(0, math.pi, 12)]
    c.stroke(proj(handle), 1.6, colour=INK, key="handle_ink", wob=0)
    c.stroke(proj(handle), 0.8, colour=IRON, key="handle", wob=0)
    # The lock plate with its keyhole.
    plate = [(-6.5, HY - 15, HZ + 0.5), (6.5, HY - 15, HZ + 0.5), (6.5, HY - 2, HZ + 0.5), (-6.5, HY - 2, HZ + 0.5)]
    c.part(proj(plate), lit(BRASS, fn, 0.75), key="plate", ink=0.8, shade=0)
    (kx, ky), = proj([(0, HY - 9, HZ + 0.6)])
    c.part(ellipse(kx, ky - 0.6, 1.2, 1.2, steps=10), INK, ink=0, shade=0)
    c.part([(kx - 0.8, ky), (kx + 0.8, ky), (kx + 1.2, ky + 2.6), (kx - 1.2, ky + 2.6)], INK, ink=0, shade=0)


def draw_rim(c, proj):
    n = (0, 1, 0)
    front_rim = [(-HX, HY, HZ), (HX, HY, HZ), (HX - WALL, HY, HZ - WALL), (-HX + WALL, HY, HZ - WALL)]
    right_rim = [(HX, HY, HZ), (HX, HY, -HZ), (HX - WALL, HY, -HZ + WALL), (HX - WALL, HY, HZ - WALL)]
    c.part(proj(right_rim), lit(WOOD_LID, n), key="rim_r", ink=0.7, shade=0)
    c.part(proj(front_rim), lit(WOOD_LID, n), key="rim_f", ink=0.7, shade=0)


def sparkle(c, x, y, r, key):
    star = []
    for k in range(8):
        a = math.pi * k / 4 - math.pi / 2
        rr = r if k % 2 == 0 else r * 0.28
        star.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    c.part(star, SPARK, key=key, ink=0.55, ink_colour=GOLD_INK, shade=0, wob=0)


def make_coins():
    rng = np.random.default_rng(20240611)
    coins = []
    ix, iz = HX - WALL - 4, HZ - WALL - 4
    for _ in range(100):
        x, z = rng.uniform(-ix, ix), rng.uniform(-iz, iz)
        coins.append((x, z, rng.uniform(3.4, 4.4), rng.uniform(-1, 1), "coin"))
    for kind, x, z in (("ruby", -12, 4), ("emerald", 14, -2), ("pearl", 2, 9), ("pearl", 5, 10),
                       ("pearl", 8, 10.5), ("ruby", 22, 8)):
        coins.append((x, z, 2.4 if kind != "pearl" else 1.3, 0.0, kind))
    return coins


def fit():
    """Scale and place the model so every frame, sparkles included, fits the picture."""
    pts = []
    for angle, *_ in FRAMES:
        for x in (-HX, HX):
            for z, h in lid_section():
                pts.append(view(lid_point(x, z, h, angle)))
            for z in (-HZ, HZ):
                pts.append(view((x, 0, z)))
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    margin_x, margin_top, margin_bottom = 4.0, 10.0, 2.5
    scale = min((WIDTH - 2 * margin_x) / (max(xs) - min(xs)),
                (HEIGHT - margin_top - margin_bottom) / (max(ys) - min(ys)))
    ox = WIDTH / 2 - scale * (max(xs) + min(xs)) / 2
    oy = HEIGHT - margin_bottom + scale * min(ys)
    return Projection(scale, ox, oy)


def draw_frame(proj, angle, shine, coins):
    c = InkCanvas(WIDTH, HEIGHT, scale=4, light=(-0.6, -1.0))
    draw_lid(c, proj, angle, shine)
    if angle > 0:
        draw_inside(c, proj, coins)
    if angle > 0:
        draw_rim(c, proj)
    draw_body(c, proj)
    if shine:
        (gx, gy), = proj([(0, heap_height(0, 0) + 2, 0)])
        if shine > 1:
            for k, a in enumerate(np.linspace(-150, -30, 7)):
                r0, r1 = 17, 25 + 3 * (k % 2)
                ra = math.radians(a)
                c.stroke([(gx + r0 * math.cos(ra), gy + r0 * math.sin(ra)),
                          (gx + r1 * math.cos(ra), gy + r1 * math.sin(ra))], 1.1, colour=GOLD_DARK,
                         key="ray%d" % k, wob=0)
            for k, (dx, dy, r) in enumerate(((-20, -8, 5.5), (17, -14, 6.5), (-2, -19, 4.5), (30, -2, 3.8),
                                             (-33, -1, 3.6))):
                sparkle(c, gx + dx, gy + dy, r, "spark%d" % k)
        else:
            sparkle(c, gx + 8, gy - 6, 3.4, "glint0")
            sparkle(c, gx - 12, gy - 3, 2.6, "glint1")
    return c.pixels()


def build():
    proj = fit()
    coins = make_coins()
    images = [draw_frame(proj, angle, shine, coins) for angle, shine, _, _ in FRAMES]
    for rgb, mask in images:
        ys, xs = np.nonzero(mask)
        assert xs.min() > 0 and xs.max() < WIDTH - 1 and ys.min() > 0 and ys.max() < HEIGHT - 1, "chest leaves frame"
    palette = build_palette(images, TRANSPARENT)
    frames = []
    for (rgb, mask), (_, _, delay, disposal) in zip(images, FRAMES):
        frames.append(gifwriter.Frame(to_indices(rgb, mask, palette, TRANSPARENT), WIDTH, HEIGHT, 0, 0, delay,
                                      disposal))
    # The last frame adds nothing: one transparent pixel that keeps the open chest a moment longer.
    frames.append(gifwriter.Frame([TRANSPARENT], 1, 1, 0, 0, 10, gifwriter.DISPOSE_BACKGROUND))
    return images, gifwriter.encode_gif(WIDTH, HEIGHT, palette, frames, TRANSPARENT, loop_count=0)


def check(data):
    gifwriter.check_frame_table(data, WIDTH, HEIGHT, [
        (0, 0, WIDTH, HEIGHT, 10, 2, TRANSPARENT, False), (0, 0, WIDTH, HEIGHT, 10, 2, TRANSPARENT, False),
        (0, 0, WIDTH, HEIGHT, 44, 1, TRANSPARENT, False), (0, 0, 1, 1, 10, 2, TRANSPARENT, False)])


def main():
    images, data = build()
    check(data)
    save_animation(OUTPUT, data, images, "chest", sys.argv)


if __name__ == "__main__":
    main()
