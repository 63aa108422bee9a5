#!/usr/bin/python3
"""Writes the fuzzers' seed corpora: the game's own pictures, and small crops of them in every encoding the loader
meets (baseline, progressive, grey, CMYK; palette, grey, alpha, 16-bit PNG)."""
import io
import pathlib
import shutil
import sys

from PIL import Image

root = pathlib.Path(__file__).resolve().parents[2]
out = pathlib.Path(sys.argv[1])
pictures = sorted(root.glob("assets/ship/*.jpg")) + sorted(root.glob("assets/ship/cross/*.png")) + \
    sorted(p for p in root.glob("assets/stored/*") if p.suffix in (".jpg", ".png"))

for kind in ("jpeg", "png"):
    (out / kind).mkdir(parents=True, exist_ok=True)
for p in pictures:
    shutil.copy(p, out / ("jpeg" if p.suffix == ".jpg" else "png") / p.name)


def save(picture, kind, name, **options):
    data = io.BytesIO()
    picture.save(data, "JPEG" if kind == "jpeg" else "PNG", **options)
    (out / kind / name).write_bytes(data.getvalue())


source = Image.open(root / "assets/ship/map.jpg").convert("RGB").crop((300, 200, 348, 232))
save(source, "jpeg", "small-baseline.jpg", quality=75)
save(source, "jpeg", "small-progressive.jpg", quality=75, progressive=True)
save(source, "jpeg", "small-444.jpg", quality=90, subsampling=0)
save(source, "jpeg", "small-optimized.jpg", quality=50, optimize=True)
save(source.convert("L"), "jpeg", "small-grey.jpg")
save(source.convert("L"), "jpeg", "small-grey-progressive.jpg", progressive=True)
save(source.convert("CMYK"), "jpeg", "small-cmyk.jpg")

cross = Image.open(root / "assets/ship/cross/cross1.png").convert("RGBA").resize((24, 24))
save(cross, "png", "small-rgba.png")
save(cross.convert("RGB"), "png", "small-rgb.png")
save(cross.convert("L"), "png", "small-grey.png")
save(cross.convert("LA"), "png", "small-grey-alpha.png")
save(cross.convert("P"), "png", "small-palette.png")
save(cross.convert("P"), "png", "small-palette-transparent.png", transparency=0)
save(cross.convert("1"), "png", "small-1bit.png")
save(cross.convert("I").point(lambda v: v * 200), "png", "small-16bit.png")
save(cross.convert("RGB"), "png", "small-rgb-transparent.png", transparency=(0, 0, 0))
