"""The Go button: a riveted copper plate with the word Go engraved, in pressed, normal and hover looks."""

import numpy as np
from PIL import Image

from canvas import INK, Layer, fbm, mix, rng_for, to_image

W, H = 75, 25
LOOKS = {
    # name: (copper dark, copper light, brightness, pressed)
    "pressed": ((96, 50, 22), (160, 92, 48), 0.86, True),
    "normal": ((120, 64, 28), (206, 128, 70), 1.0, False),
    "hover": ((150, 84, 38), (246, 170, 104), 1.08, False),
}


def plate(look):
    dark, light, bright, pressed = LOOKS[look]
    rng = rng_for("Go plate")  # the same brushing in every look, so the button does not flicker
    y, x = np.mgrid[0:H, 0:W].astype(np.float32)
    brushed = fbm(W, H, rng, cells=2, octaves=3, stretch=0.08)
    v = y / (H - 1)
    shade = 0.75 - 0.55 * np.abs(v - 0.35) * 1.6 if not pressed else 0.35 + 0.4 * v
    if not pressed:
        shade = shade + 0.3 * np.exp(-((v - 0.3) / 0.1) ** 2)  # a metallic sheen across the top
    t = np.clip(shade + 0.12 * brushed, 0, 1.15)
    rgb = mix(dark, light, t) * bright
    # Bevel: a lit top-left rim and a shaded bottom-right rim (swapped when pressed).
    lit = ((x < 2) | (y < 2)).astype(np.float32)
    shaded = ((x > W - 3) | (y > H - 3)).astype(np.float32)
    if pressed:
        lit, shaded = shaded, lit
    rgb = mix(rgb, (255, 214, 170), lit * 0.45)
    rgb = mix(rgb, (60, 28, 10), shaded * 0.5)
    image = to_image(rgb)

    layer = Layer(W, H, scale=8)
    layer.polygon([(0, 0), (W, 0), (W, H), (0, H)], outline=INK + (255,), width=1.2)
    for cx in (6.5, W - 6.5):
        layer.ellipse(cx - 2.4, H / 2 - 2.4, cx + 2.4, H / 2 + 2.4, fill_colour=(70, 36, 16, 255))
        layer.ellipse(cx - 1.7, H / 2 - 2.1, cx + 1.3, H / 2 + 0.9,
                      fill_colour=(250, 200, 150, 200 if not pressed else 120))
    off = 0.8 if pressed else 0.0
    cx, cy = W / 2 + off, H / 2 + 0.4 + off
    layer.text((cx + 0.9, cy + 0.9), "Go", "C059-BdIta.otf", 17, (255, 220, 180, 170))
    layer.text((cx, cy), "Go", "C059-BdIta.otf", 17, (46, 20, 6, 255))
    image = Image.alpha_composite(image.convert("RGBA"), layer.reduced())
    return image.convert("RGB")
