"""The island's ground: sea, coast, beaches, jungle floor and the lagoon, as a raster under the ink work."""

import numpy as np

from brush import resample, smooth
from canvas import blur, fbm, mix
from fields import contour, distance_from, polygon_mask, soft_threshold
from paper import parchment

W, H = 945, 709

# Coast, clockwise from the north-west; the three roads start on the west shore.
COAST = [
    (150, 100), (200, 88), (250, 96), (300, 104), (345, 96), (385, 112), (410, 140), (440, 150),
    (470, 138), (495, 108), (530, 92), (585, 84), (630, 98), (680, 86), (730, 90), (780, 96),
    (825, 104), (856, 128), (872, 170), (866, 215), (880, 262), (868, 300), (846, 330), (838, 360),
    (852, 392), (876, 420), (880, 470), (862, 520), (830, 562), (792, 590), (768, 566), (740, 546),
    (700, 538), (660, 544), (628, 566), (606, 600), (592, 640), (572, 672), (540, 690), (490, 682),
    (468, 660), (440, 640), (400, 636), (360, 646), (330, 668), (300, 690), (250, 698), (200, 702),
    (160, 698), (128, 684), (112, 650), (118, 610), (140, 590), (176, 572), (196, 548), (192, 516),
    (168, 494), (130, 484), (108, 460), (112, 420), (100, 380), (108, 340), (100, 300), (112, 262),
    (140, 240), (166, 222), (164, 196), (138, 176), (116, 150), (126, 118),
]

# A sand bar with gaps that closes the south-eastern bay into a lagoon.
REEF = [
    [(604, 664), (622, 676), (646, 684), (672, 688)],
    [(690, 688), (716, 684), (742, 676), (764, 664)],
    [(782, 650), (800, 632), (812, 612)],
]

HILL_FIELD = [(480, 500), (640, 500), (650, 530), (600, 590), (520, 640), (470, 600)]


def jagged(points, rng):
    """Roughen a closed outline: every few pixels the shore moves in or out along its normal."""
    pts, s = resample(points, 2.0)
    total = s[-1]
    offset = np.zeros(len(s))
    for wavelength, amplitude in [(70, 5.0), (26, 2.6), (9, 1.1)]:
        n = int(total / wavelength) + 2
        knots = rng.normal(0, amplitude, n)
        knots[-1] = knots[0]  # closes smoothly where the outline meets itself
        offset += np.interp(s, np.linspace(0, total, n), knots)
    d = np.gradient(pts, axis=0)
    length = np.hypot(d[:, 0], d[:, 1]) + 1e-9
    normal = np.stack([d[:, 1], -d[:, 0]], 1) / length[:, None]
    return [tuple(p) for p in pts + normal * offset[:, None]]


class Ground:
    """Masks and distances that the ink work reuses: where the land is, how far from the shore."""

    def __init__(self, rng):
        coast = jagged(smooth(COAST + COAST[:1], passes=2), rng)
        self.coast = coast
        base = polygon_mask(W, H, [coast])
        shaped = blur(base, 1.5)
        self.field = shaped
        self.land = soft_threshold(shaped, 0.5)
        self.sea_distance = distance_from(self.land, 60)       # in the sea: pixels to the shore
        self.land_distance = distance_from(1 - self.land, 60)  # on land: pixels to the shore
        reef_lines = [smooth(r, 2) for r in REEF]
        self.reef = reef_lines
        self.lagoon = self._lagoon_mask()

    def _lagoon_mask(self):
        inner = [p for line in REEF for p in line] + [(800, 580), (740, 530), (660, 530), (596, 610)]
        bay = blur(polygon_mask(W, H, [smooth(inner + inner[:1], 2)]), 4)
        return bay * (1 - self.land)

    def is_land(self, x, y, margin=0):
        xi, yi = int(round(x)), int(round(y))
        if not (0 <= xi < W and 0 <= yi < H):
            return False
        return self.land[yi, xi] > 0.5 and self.land_distance[yi, xi] >= margin


def paint_ground(ground, rng):
    paper = parchment(W, H, rng, tone=0.28, variation=0.12, stain_count=5, stain_strength=0.1,
                      edge_width=30, edge_strength=0.5)
    tone = paper / np.asarray((236, 220, 176), np.float32)  # paper grain as a multiplier near 1
    sd = ground.sea_distance
    ld = ground.land_distance
    # Sea: pale near the shore, deeper further out; the lagoon stays shallow and green-blue.
    sea_t = np.clip(sd / 30.0, 0, 1) ** 0.8
    sea = mix((160, 200, 196), (96, 148, 170), sea_t)
    sea = mix(sea, (150, 206, 196), ground.lagoon * 0.8)
    # Land: a beach band, then jungle floor, with hill country in the south.
    wobble = 6 * fbm(W, H, rng, cells=10, octaves=3)
    beach = np.clip(1 - (ld + wobble - 9) / 6.0, 0, 1)
    lush = fbm(W, H, rng, cells=6, octaves=4)
    floor = mix((150, 170, 92), (100, 140, 70), np.clip(0.5 + 0.6 * lush + ld / 160.0, 0, 1))
    hills = polygon_mask(W, H, [smooth(HILL_FIELD + HILL_FIELD[:1], 3)])
    hills = blur(hills, 22)
    floor = mix(floor, (176, 160, 100), hills * 0.75)
    land = mix(floor, (236, 210, 146), beach)
    rgb = mix(sea, land, ground.land) * tone
    # Ink: the shore line, a fainter second line, and ripples standing off the coast.
    shore = contour(ground.field, 0.5, 1.6)
    rgb = mix(rgb, (46, 32, 22), shore * 0.95)
    for dist, strength, width in [(4.5, 0.5, 1.0), (10, 0.32, 0.9), (17, 0.2, 0.8)]:
        ripple = contour(sd, dist, width) * (1 - ground.land) * (1 - ground.lagoon * 0.7)
        rgb = mix(rgb, (40, 70, 96), ripple * strength)
    return rgb
