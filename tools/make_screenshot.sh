#!/bin/sh
# Makes packaging/screenshot.png for the AppStream metainfo: the built game in a private X server, its story and road
# choice clicked through to the island map of road 2, and the map window cut out of the screen.
# Usage: tools/make_screenshot.sh [BUILD_DIR [SCALE [OUT.png]]]
#   BUILD_DIR defaults to build/; SCALE 2 shows the game as on a high-density screen (QT_SCALE_FACTOR=2 on a
#   2048 x 1536 screen); OUT defaults to packaging/screenshot.png. Needs Debian's xvfb, x11-utils, xdotool, imagemagick.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
scale=${2:-1}
out=${3:-$here/packaging/screenshot.png}
[ -x "$build/game/Game" ] || { echo "no game in $build/game: build it first" >&2; exit 1; }
for tool in Xvfb xdpyinfo xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done

# The screen and the windows' places on it, as the game computes them in its own (unscaled) pixels.
width=1024 height=768
intro_x=$(((width - 389) / 2)) intro_y=$(((height - 512) / 2 - 70))
map_x=$(((width - 945) / 2)) map_y=2

for n in $(seq 90 140); do [ -e /tmp/.X$n-lock ] || { display=:$n; break; }; done
scratch=$(mktemp -d)
Xvfb "$display" -screen 0 "$((width * scale))x$((height * scale))x24" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
game_pid=
finish() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# A private home and runtime folder, so the platform's caches do not land in the user's.
mkdir -m 700 "$scratch/home" "$scratch/runtime"
(cd "$build/game" && HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/runtime QT_SCALE_FACTOR=$scale exec ./Game) >"$scratch/game.log" 2>&1 &
game_pid=$!
sleep 3

# Points inside the intro window: the Go button (both panels have it in one place) and road 2's radio button.
click() {
  xdotool mousemove "$(((intro_x + $1) * scale))" "$(((intro_y + $2) * scale))"
  sleep 0.5
  xdotool click 1
  sleep 1
}
click 335 485 # the story's Go
click 286 374 # road 2
click 335 485 # the road's Go: the map comes on screen
sleep 1
xdotool mousemove "$((width * scale - 1))" "$((height * scale - 1))"
sleep 1

kill -0 "$game_pid" 2>/dev/null || { echo "the game ended early:" >&2; cat "$scratch/game.log" >&2; exit 1; }
import -window root -crop "$((945 * scale))x$((709 * scale))+$((map_x * scale))+$((map_y * scale))" +repage -strip -define png:exclude-chunks=date,time "$out"
echo "$out"
