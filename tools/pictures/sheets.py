"""The two text backgrounds: the story/question parchment and the message window's torn sheet."""

import numpy as np
from PIL import Image

from canvas import PAPER_DARK, blur, mix, rng_for, to_image
from paper import edge_distance, parchment, ragged_alpha, scorch, smoothstep

WOOD_DARK = (58, 36, 22)
WOOD = (96, 62, 36)


def story_parchment():
    """Fon.jpg: shown at 380x504 behind the story and at 394x330 behind a question."""
    w, h = 380, 504
    rng = rng_for("Fon.jpg")
    d = edge_distance(w, h)
    calm = smoothstep(20, 60, d)
    rgb = parchment(w, h, rng, light=(246, 235, 205), dark=PAPER_DARK, tone=0.16, variation=0.07,
                    stain_count=7, stain_strength=0.16, calm=calm * 0.85, edge_width=26,
                    edge_strength=0.55)
    return to_image(rgb)


def message_parchment():
    """parchment.jpg: 811x1164, but only ever shown squeezed into 446x148, so it is drawn in that shape."""
    sw, sh = 892, 296  # twice the shown size: the texture is designed as the player sees it
    rng = rng_for("parchment.jpg")
    d = edge_distance(sw, sh)
    calm = smoothstep(28, 90, d)
    paper = parchment(sw, sh, rng, light=(245, 232, 198), dark=PAPER_DARK, tone=0.18,
                      variation=0.08, stain_count=14, stain_strength=0.32, calm=calm * 0.92,
                      edge_width=34, edge_strength=0.35)
    alpha = ragged_alpha(sw, sh, rng, depth_x=26, depth_y=22)
    burn = scorch(alpha, 7)
    paper = mix(paper, (120, 74, 34), burn * 0.75)
    y, x = np.mgrid[0:sh, 0:sw].astype(np.float32)
    grain = np.sin(y * 0.9 + np.sin(x * 0.013) * 6) * 0.5 + 0.5
    back = mix(WOOD_DARK, WOOD, 0.35 + 0.3 * grain)
    shadow = blur(np.roll(np.roll(alpha, 4, axis=0), 4, axis=1), 5)
    back = back * (1 - 0.55 * shadow[..., None])
    rgb = mix(back, paper, alpha)
    shown = to_image(rgb)
    return shown.resize((811, 1164), Image.BICUBIC)
