#!/usr/bin/env bash
# Writes the short Windows Media Audio clip used by the media player tests: a 1.5 s, 440 Hz sine in ASF / WMA v2.
# Usage: tools/make_test_wma.sh [OUTPUT]   (needs ffmpeg)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/tests/toolkit/fixtures/short.wma}
mkdir -p "$(dirname "$out")"
ffmpeg -hide_banner -loglevel error -y -f lavfi -i "sine=frequency=440:duration=1.5:sample_rate=22050" \
  -ac 1 -c:a wmav2 -b:a 32k -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$out"
