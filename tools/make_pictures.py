#!/usr/bin/python3
# Draws every still picture of the game. Rerun from the project folder: /usr/bin/python3 tools/make_pictures.py
# Optional: --preview DIR also writes mock-ups of each picture at the size a window shows it.
"""Writes the pictures beside the program (assets/ship) and the pictures stored with the windows (assets/stored).

Everything is drawn here from code: shapes, noise and lettering in the Debian fonts-urw-base35 faces.
Each picture seeds its own random generator from its file name, so every run writes the same bytes.
The island map takes the markers and route legs, and the crosses their sizes, from tools/map_data.json, the file
tools/make_routes.py writes the game's tables from.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(HERE, "pictures"), HERE]

import crosses  # noqa: E402
import emblems  # noqa: E402
import intro_backdrop  # noqa: E402
import island  # noqa: E402
import palm_beach  # noqa: E402
import plates  # noqa: E402
import sheets  # noqa: E402
from canvas import save_jpeg, save_png  # noqa: E402

ROOT = os.path.dirname(HERE)
SHIP = os.path.join(ROOT, "assets", "ship")
STORED = os.path.join(ROOT, "assets", "stored")


def pictures():
    """(path, picture, kind) of every file, kind being 'jpeg', 'progressive' or 'png'."""
    out = [
        (os.path.join(SHIP, "map.jpg"), island.island_map(), "jpeg"),
        (os.path.join(SHIP, "Palm.jpg"), palm_beach.palm_beach(), "progressive"),
        (os.path.join(SHIP, "Fon.jpg"), sheets.story_parchment(), "jpeg"),
        (os.path.join(SHIP, "Go1.jpg"), plates.plate("pressed"), "jpeg"),
        (os.path.join(SHIP, "Go2.jpg"), plates.plate("normal"), "jpeg"),
        (os.path.join(SHIP, "Go3.jpg"), plates.plate("hover"), "jpeg"),
        (os.path.join(STORED, "parchment.jpg"), sheets.message_parchment(), "progressive"),
        (os.path.join(STORED, "skull.jpg"), emblems.skull_and_crossbones(), "jpeg"),
        (os.path.join(STORED, "intro_background.png"), intro_backdrop.intro_backdrop(), "png"),
        (os.path.join(STORED, "seal.png"), emblems.seal(), "png"),
        (os.path.join(STORED, "go.jpg"), plates.plate("normal"), "jpeg"),
    ]
    for name, picture in crosses.all_crosses():
        out.append((os.path.join(SHIP, "cross", name), picture, "png"))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", metavar="DIR", help="also write mock-ups at the shown sizes into DIR")
    args = parser.parse_args()
    made = pictures()
    for path, picture, kind in made:
        if kind == "png":
            save_png(picture, path)
        else:
            save_jpeg(picture, path, progressive=kind == "progressive")
        print(os.path.relpath(path, ROOT), f"{picture.width}x{picture.height}", kind)
    if args.preview:
        import preview
        for path in preview.write_previews(args.preview, SHIP, STORED):
            print(path)


if __name__ == "__main__":
    main()
