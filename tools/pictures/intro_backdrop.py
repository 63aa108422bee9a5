"""intro_background.png: the intro window's backdrop, 1772x2515 with alpha; flat shapes keep the file small."""

import math

from PIL import Image, ImageDraw

W, H = 1772, 2515
SKY = (138, 194, 226, 255)
SKY_DARK = (96, 156, 198, 255)
PAPER = (244, 230, 196, 255)
INK = (52, 34, 20, 255)
RED = (170, 30, 28, 255)


def star(draw, cx, cy, r_out, r_in, points, fill):
    pts = []
    for k in range(points * 2):
        a = -math.pi / 2 + k * math.pi / points
        r = r_out if k % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    draw.polygon(pts, fill=fill)


def intro_backdrop():
    im = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    d.rounded_rectangle([0, 0, W - 1, H - 1], 90, fill=SKY)
    # Bands of sea along the bottom.
    for k, colour in enumerate([SKY_DARK, (70, 130, 176, 255), (52, 106, 152, 255)]):
        top = H - 420 + k * 110
        pts = [(0, H)]
        for i in range(0, W + 1, 8):
            pts.append((i, top + 26 * math.sin(i / 120.0 + k)))
        pts.append((W, H))
        d.polygon(pts, fill=colour)
    d.rounded_rectangle([0, 0, W - 1, H - 1], 90, outline=INK, width=14)
    # The parchment sheet with a double ink border.
    d.rounded_rectangle([170, 170, W - 171, H - 560], 60, fill=PAPER, outline=INK, width=12)
    d.rounded_rectangle([210, 210, W - 211, H - 600], 44, outline=INK, width=5)
    # A compass rose in the middle of the sheet.
    cx, cy = W // 2, (170 + H - 560) // 2
    d.ellipse([cx - 520, cy - 520, cx + 520, cy + 520], outline=INK, width=8)
    d.ellipse([cx - 470, cy - 470, cx + 470, cy + 470], outline=INK, width=4)
    star(d, cx, cy, 500, 90, 8, INK)
    star(d, cx, cy, 330, 60, 8, (212, 188, 140, 255))
    star(d, cx, cy, 500, 110, 4, RED)
    d.ellipse([cx - 40, cy - 40, cx + 40, cy + 40], fill=PAPER, outline=INK, width=6)
    # Stars in the sky corners.
    for x, y, r in [(360, 380, 50), (W - 360, 380, 50), (360, H - 820, 40), (W - 360, H - 820, 40)]:
        star(d, x, y, r, r * 0.4, 5, RED)
    return im
