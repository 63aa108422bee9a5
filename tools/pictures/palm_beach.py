"""Palm.jpg: a palm beach behind the road choice, with calm sand where the prompt, buttons and Go sit."""

import math

import numpy as np

from brush import stroke_outline
from canvas import INK, Layer, fbm, mix, rng_for, to_image
from paper import edge_distance, smoothstep

W, H = 378, 503
HORIZON = 168
SHORE = 262


def bezier(p0, p1, p2, t):
    return ((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
            (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1])


def shore_line(x, rng_phase=0.0):
    return SHORE + 7 * np.sin(x / 38.0 + rng_phase) + 4 * np.sin(x / 13.0 + 1.7)


def background(rng):
    y, x = np.mgrid[0:H, 0:W].astype(np.float32)
    rgb = np.zeros((H, W, 3), np.float32)
    sky_t = np.clip(y / HORIZON, 0, 1)
    sky = mix((118, 176, 214), (226, 236, 226), sky_t ** 1.3)
    sea_t = np.clip((y - HORIZON) / (SHORE - HORIZON), 0, 1)
    sea = mix((58, 120, 160), (120, 190, 196), sea_t ** 0.8)
    shore = shore_line(x)
    sand_t = np.clip((y - shore) / (H - SHORE), 0, 1)
    grain = fbm(W, H, rng, cells=6, octaves=5)
    sand = mix((214, 184, 124), (242, 226, 186), np.clip(0.55 + 0.5 * sand_t + 0.08 * grain, 0, 1))
    # The right half of the beach, under the prompt and buttons, is kept especially pale and even.
    calm = smoothstep(150, 230, x) * smoothstep(shore + 10, shore + 45, y)
    sand = mix(sand, (245, 233, 198), calm * 0.6)
    wet = np.exp(-((y - shore - 6) / 7.0) ** 2)
    sand = mix(sand, (184, 160, 112), wet * 0.5)
    rgb[:] = sky
    rgb = np.where((y >= HORIZON)[..., None], sea, rgb)
    rgb = np.where((y >= shore)[..., None], sand, rgb)
    # Sun glow.
    glow = np.exp(-(((x - 300) ** 2 + (y - 62) ** 2) / (2 * 40.0 ** 2)))
    rgb = mix(rgb, (255, 244, 200), glow * 0.55 * (y < HORIZON))
    return rgb


def draw_clouds(layer, rng):
    for cx, cy, s in [(60, 52, 1.0), (212, 30, 0.8), (330, 128, 0.7), (170, 110, 0.55)]:
        bumps = [(-22, 2, 12), (-8, -6, 15), (10, -4, 13), (24, 3, 10), (0, 4, 12)]
        for bx, by, r in bumps:
            r *= s
            layer.ellipse(cx + bx * s - r - 0.8, cy + by * s - r - 0.8, cx + bx * s + r + 0.8,
                          cy + by * s + r + 0.8, fill_colour=INK + (150,))
        for bx, by, r in bumps:
            r *= s
            layer.ellipse(cx + bx * s - r, cy + by * s - r, cx + bx * s + r, cy + by * s + r,
                          fill_colour=(250, 250, 244, 255))


def draw_sun(layer):
    cx, cy, r = 300, 62, 17
    for k in range(16):
        a = k * math.pi / 8 + 0.1
        r0, r1 = r + 5, r + (15 if k % 2 == 0 else 10)
        layer.polyline([(cx + r0 * math.cos(a), cy + r0 * math.sin(a)),
                        (cx + r1 * math.cos(a), cy + r1 * math.sin(a))], (196, 140, 40, 230), 1.6)
    layer.ellipse(cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1, fill_colour=INK + (200,))
    layer.ellipse(cx - r, cy - r, cx + r, cy + r, fill_colour=(252, 214, 110, 255))


def draw_sea_marks(layer, rng):
    layer.polyline([(0, HORIZON), (W, HORIZON)], INK + (170,), 1.0)
    for _ in range(46):
        x = rng.random() * W
        yy = HORIZON + 8 + rng.random() * (SHORE - HORIZON - 22)
        size = 3 + 4 * (yy - HORIZON) / (SHORE - HORIZON)
        layer.polyline([(x - size, yy), (x - size / 2, yy - size * 0.45), (x, yy),
                        (x + size / 2, yy - size * 0.45), (x + size, yy)], (30, 64, 96, 170), 0.9)
    # Foam along the water's edge.
    xs = np.arange(-4, W + 5, 3.0)
    line = [(float(x), float(shore_line(x)) - 1) for x in xs]
    layer.polyline(line, (255, 255, 255, 235), 3.2)
    layer.polyline([(x, y + 2.2) for x, y in line], INK + (120,), 0.8)
    # A ship far out on the horizon.
    sx, sy = 236, HORIZON - 1
    layer.polygon([(sx - 11, sy - 4), (sx + 11, sy - 4), (sx + 7, sy), (sx - 8, sy)],
                  fill_colour=INK + (230,))
    layer.polyline([(sx - 1, sy - 4), (sx - 1, sy - 22)], INK + (230,), 0.9)
    layer.polygon([(sx - 1, sy - 21), (sx + 8, sy - 8), (sx - 1, sy - 7)], fill_colour=(250, 246, 232, 255),
                  outline=INK + (230,), width=0.7)
    layer.polygon([(sx - 2, sy - 18), (sx - 9, sy - 8), (sx - 2, sy - 7)], fill_colour=(250, 246, 232, 255),
                  outline=INK + (230,), width=0.7)


def draw_islet(layer):
    hump = [(292 + i, HORIZON - 9 * math.sin(math.pi * i / 64) ** 0.7) for i in range(0, 65, 4)]
    layer.polygon(hump + [(356, HORIZON + 1), (292, HORIZON + 1)], fill_colour=(96, 140, 88, 255),
                  outline=INK + (210,), width=0.9)
    x0, y0 = 318, HORIZON - 8
    layer.polyline([(x0, y0), (x0 + 2, y0 - 12)], INK + (230,), 1.2)
    for a in (-2.6, -2.0, -1.2, -0.5):
        layer.polyline([(x0 + 2, y0 - 12), (x0 + 2 + 7 * math.cos(a), y0 - 12 + 7 * math.sin(a) + 3)],
                       (40, 80, 36, 255), 1.4)


def draw_boat(layer):
    # A rowing boat pulled up on the sand, bow towards the sea.
    hull = [(96, 286), (186, 280), (198, 270), (178, 296), (112, 300)]
    layer.polygon(hull, fill_colour=(128, 84, 46, 255), outline=INK + (255,), width=1.3)
    layer.polygon([(98, 286), (186, 280), (196, 272), (104, 281)], fill_colour=(176, 128, 78, 255),
                  outline=INK + (255,), width=1.0)
    for x in (124, 150):
        layer.polyline([(x, 283), (x + 2, 297)], INK + (200,), 0.9)
    layer.polyline([(132, 276), (176, 262)], (150, 104, 58, 255), 2.4)  # an oar across the gunwale
    layer.polyline([(132, 276), (176, 262)], INK + (160,), 0.6)


def draw_beach_things(layer, rng):
    # A starfish and a few shells, all on the left, away from the text.
    cx, cy, r = 52, 452, 16
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5 + 0.2
        rr = r if k % 2 == 0 else r * 0.42
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    layer.polygon(pts, fill_colour=(222, 112, 64, 255), outline=INK + (230,), width=1.1)
    for k in range(5):
        a = -math.pi / 2 + k * 2 * math.pi / 5 + 0.2
        layer.ellipse(cx + r * 0.5 * math.cos(a) - 0.9, cy + r * 0.5 * math.sin(a) - 0.9,
                      cx + r * 0.5 * math.cos(a) + 0.9, cy + r * 0.5 * math.sin(a) + 0.9,
                      fill_colour=(250, 210, 170, 255))
    for sx, sy, rot in [(122, 488, 0.3), (152, 312, -0.4), (24, 330, 0.8)]:
        fan = [(sx, sy)]
        for k in range(9):
            a = rot - math.pi / 2 - 1.0 + k * 0.25
            fan.append((sx + 8 * math.cos(a), sy + 8 * math.sin(a) + 4))
        layer.polygon(fan, fill_colour=(246, 224, 208, 255), outline=INK + (220,), width=0.9)
        for k in range(1, 8, 2):
            a = rot - math.pi / 2 - 1.0 + k * 0.25
            layer.polyline([(sx, sy), (sx + 7 * math.cos(a), sy + 7 * math.sin(a) + 4)], INK + (150,), 0.6)
    # Sand ripples, faint, on the left half only.
    for _ in range(24):
        x = rng.random() * 150
        yy = SHORE + 40 + rng.random() * (H - SHORE - 60)
        layer.polyline([(x, yy), (x + 6, yy - 1.5), (x + 12, yy)], (150, 118, 70, 120), 0.8)


def draw_palm(layer, rng, base, crown, lean, scale=1.0, fronds=8):
    # Trunk: a bowed band with ring marks, thinner towards the crown.
    ctrl = ((base[0] + crown[0]) / 2 + lean, (base[1] + crown[1]) / 2)
    left, right, rings = [], [], []
    steps = 40
    for i in range(steps + 1):
        t = i / steps
        x, y = bezier(base, ctrl, crown, t)
        x2, y2 = bezier(base, ctrl, crown, min(1, t + 0.01))
        dx, dy = x2 - x, y2 - y
        n = math.hypot(dx, dy) or 1
        nx, ny = -dy / n, dx / n
        half = (12 - 6 * t) * scale
        left.append((x + nx * half, y + ny * half))
        right.append((x - nx * half, y - ny * half))
        if i % 3 == 1:
            rings.append(((x + nx * half, y + ny * half), (x - nx * half, y - ny * half + 2.5 * scale)))
    layer.polygon(left + right[::-1], fill_colour=(150, 108, 62, 255), outline=INK + (255,), width=1.3)
    shade = [(a[0] * 0.45 + b[0] * 0.55, a[1] * 0.45 + b[1] * 0.55) for a, b in zip(left, right)]
    layer.polygon(shade + right[::-1], fill_colour=(118, 80, 44, 255))
    for a, b in rings:
        layer.polyline([a, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + 2 * scale), b], INK + (200,), 0.9)
    layer.polygon(left + right[::-1], outline=INK + (255,), width=1.3)
    # Fronds: curved spines with leaflets swept towards the tip.
    cx, cy = crown
    for k in range(fronds):
        a = -math.pi / 2 + (k - (fronds - 1) / 2) * (2.9 / (fronds - 1)) + rng.normal(0, 0.06)
        length = (88 + rng.random() * 26) * scale
        droop = (36 + 22 * abs(math.cos(a))) * scale
        tip = (cx + length * math.cos(a), cy + length * math.sin(a) * 0.55 + droop)
        mid = (cx + length * 0.55 * math.cos(a), cy + length * 0.55 * math.sin(a) * 0.9 - 12 * scale)
        spine = [bezier(crown, mid, tip, i / 30) for i in range(31)]
        colour = (62, 118, 52) if k % 2 else (84, 140, 60)
        for i in range(2, 30):
            t = i / 30
            x, y = spine[i]
            x2, y2 = spine[i + 1]
            dx, dy = x2 - x, y2 - y
            n = math.hypot(dx, dy) or 1
            ux, uy = dx / n, dy / n
            nx, ny = -uy, ux
            leaf = (20 * math.sin(math.pi * (0.15 + 0.85 * t)) + 4) * scale
            for side in (-1, 1):
                ex = x + (nx * side * 0.8 + ux * 0.55) * leaf
                ey = y + (ny * side * 0.8 + uy * 0.55) * leaf + 0.25 * leaf
                layer.polygon(stroke_outline((x, y), (ex, ey), 3.4 * scale, 0.9 * side, taper=0.6,
                                             extra=0.7), fill_colour=(30, 62, 30, 255))
                layer.polygon(stroke_outline((x, y), (ex, ey), 3.4 * scale, 0.9 * side, taper=0.6),
                              fill_colour=colour + (255,))
        layer.polyline(spine, (40, 70, 30, 255), 1.6 * scale)
    for ox, oy in [(-5, 6), (4, 7), (-1, 11)]:
        r = 5 * scale
        layer.ellipse(cx + ox * scale - r, cy + oy * scale - r, cx + ox * scale + r, cy + oy * scale + r,
                      fill_colour=(98, 64, 30, 255), outline=INK + (255,), width=1.0)


def palm_beach():
    rng = rng_for("Palm.jpg")
    rgb = background(rng)
    layer = Layer(W, H, scale=4)
    draw_sun(layer)
    draw_clouds(layer, rng)
    draw_sea_marks(layer, rng)
    draw_islet(layer)
    draw_beach_things(layer, rng)
    draw_boat(layer)
    draw_palm(layer, rng, (16, 510), (70, 128), 60, scale=0.75, fronds=7)
    draw_palm(layer, rng, (96, 512), (150, 92), 78, scale=1.0, fronds=9)
    rgb = layer.composite_onto(rgb)
    # A shared paper wash and a darkened rim tie the picture to the map's parchment style.
    paper = fbm(W, H, rng, cells=5, octaves=5)
    rgb = rgb * (1 + 0.035 * paper[..., None])
    rim = 1 - smoothstep(0, 22, edge_distance(W, H) + 6 * fbm(W, H, rng, cells=8, octaves=2))
    rgb = mix(rgb, (120, 84, 44), rim * 0.45)
    return to_image(rgb)
