#!/usr/bin/env bash
# A sanitized tree never carries _FORTIFY_SOURCE, whatever its build type: the fuzz tree (configured with clang as
# scripts/fuzz does) and the game's tree with GAME_SANITIZE, both RelWithDebInfo. Configures only; builds nothing.
# Usage: check_flags.sh SOURCE_ROOT
set -euo pipefail
root=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/game-flags-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
status=0
check() {
  local name=$1
  shift
  if ! cmake "$@" -B "$scratch/$name" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
      >"$scratch/$name.log" 2>&1; then
    echo "FAIL $name: cmake did not configure"; tail -20 "$scratch/$name.log"; status=1; return
  fi
  if grep -q -- '-D_FORTIFY_SOURCE' "$scratch/$name/compile_commands.json"; then
    echo "FAIL $name: a sanitized compile carries _FORTIFY_SOURCE"
    grep -o -- '"command": "[^"]*-D_FORTIFY_SOURCE[^"]*"' "$scratch/$name/compile_commands.json" | head -3
    status=1
  elif ! grep -q -- '-fsanitize=address' "$scratch/$name/compile_commands.json"; then
    echo "FAIL $name: no compile is sanitized"; status=1
  else
    echo "ok   $name: sanitized, not fortified"
  fi
}
if command -v clang >/dev/null && command -v clang++ >/dev/null; then
  check fuzz -S "$root/tests/fuzz" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
else
  echo "skip fuzz: clang is not installed"
fi
check sanitized -S "$root" -DGAME_SANITIZE=ON -DGAME_TESTS=OFF
exit $status
