#!/usr/bin/env bash
# Rebuilds the game's animations, music and font from their generators and writes them into assets/:
#   assets/stored/pirate.gif, assets/stored/chest.gif, assets/ship/Fon_music.wma,
#   assets/ship/MTCORSVA.TTF and assets/ship/MTCORSVA.LICENSE.txt.
# Usage: tools/make_media.sh
# Needs Debian's python3-pil, python3-numpy, python3-fonttools, ffmpeg and fonts-urw-base35. Every generator is
# seeded, so a rerun with the same package versions writes the same bytes (the music depends on ffmpeg's encoder).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
py=/usr/bin/python3
"$py" "$here/make_pirate_gif.py"
"$py" "$here/make_chest_gif.py"
"$py" "$here/make_music.py"
"$py" "$here/make_font.py"
