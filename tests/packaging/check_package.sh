#!/bin/sh
# Installs and packages the game from a build folder and checks what a user gets: the installed tree, the launcher,
# the Debian package's files and dependencies, and lintian's verdict.
# Usage: check_package.sh BUILD_DIR PACKAGE APP_ID DEB_VERSION
set -eu
build=$(cd "$1" && pwd -P)
pkg=$2
app=$3
version=$4
work=$(mktemp -d)
work=$(cd "$work" && pwd -P)
game_pid=
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/checks.sh"
same_text() { [ "$1" = "$2" ] || { printf '  expected: %s\n  got:      %s\n' "$2" "$1"; return 1; }; }
files_of() { (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort); }

# 1. cmake --install into a fresh prefix: the game folder is build/game/ file for file, the launcher beside it.
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
installed=$prefix/lib/$pkg
check "installed game folder holds exactly the files of build/game" \
  same_text "$(files_of "$installed")" "$(files_of "$build/game")"
identical_files() {
  for f in $(files_of "$build/game"); do cmp -s "$build/game/$f" "$installed/$f" || { echo "  differs: $f"; return 1; }; done
}
check "installed files are the built ones" identical_files
check "installed Game is executable" test -x "$installed/Game"
check "launcher is installed as bin/$pkg" test -x "$prefix/bin/$pkg"
check "launcher is a POSIX sh script" sh -n "$prefix/bin/$pkg"

# 2. The launcher against a stand-in Game that reports its folder, arguments and window system.
stub=$work/stub
mkdir -p "$stub/bin" "$stub/lib/$pkg" "$work/links" "$work/elsewhere"
cp "$prefix/bin/$pkg" "$stub/bin/$pkg"
cat >"$stub/lib/$pkg/Game" <<'EOF'
#!/bin/sh
echo "$(pwd -P) $# ${QT_QPA_PLATFORM-unset}"
EOF
chmod +x "$stub/lib/$pkg/Game"
ln -s "../stub/bin/$pkg" "$work/links/$pkg"
launch() { # launch WAYLAND_DISPLAY DISPLAY QT_QPA_PLATFORM ('-' leaves a variable unset): prints the stand-in's report
  (
    cd "$work/elsewhere"
    unset WAYLAND_DISPLAY DISPLAY QT_QPA_PLATFORM
    [ "$1" = - ] || { WAYLAND_DISPLAY=$1; export WAYLAND_DISPLAY; }
    [ "$2" = - ] || { DISPLAY=$2; export DISPLAY; }
    [ "$3" = - ] || { QT_QPA_PLATFORM=$3; export QT_QPA_PLATFORM; }
    "$work/links/$pkg" --an-argument another </dev/null
  )
}
# WAYLAND_DISPLAY, DISPLAY, QT_QPA_PLATFORM given -> QT_QPA_PLATFORM that the game sees
while read -r wayland x11 given expected; do
  check "launcher with WAYLAND_DISPLAY=$wayland DISPLAY=$x11 QT_QPA_PLATFORM=$given runs in the game folder, \
without arguments, platform $expected" same_text "$(launch "$wayland" "$x11" "$given")" "$stub/lib/$pkg 0 $expected"
done <<'EOF'
wayland-0 :7 - xcb
wayland-0 :7 wayland xcb
wayland-0 - - unset
wayland-0 - wayland wayland
- :7 - unset
- :7 offscreen offscreen
- - - unset
EOF

# 3. The real game from the installed prefix, started from another folder: it runs in its own folder.
(
  cd "$work/elsewhere"
  unset WAYLAND_DISPLAY DISPLAY
  HOME=$work/elsewhere QT_QPA_PLATFORM=offscreen exec "$prefix/bin/$pkg" >"$work/game.log" 2>&1
) &
game_pid=$!
tries=0
while [ "$(readlink "/proc/$game_pid/exe" 2>/dev/null || true)" != "$installed/Game" ] && [ $tries -lt 100 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
check "the launcher replaces itself by the installed Game" same_text "$(readlink "/proc/$game_pid/exe" || true)" \
  "$installed/Game"
check "the game's working directory is its own folder" same_text "$(readlink "/proc/$game_pid/cwd" || true)" "$installed"
check "the game is started as ./Game with no arguments" \
  same_text "$(tr '\0' ' ' <"/proc/$game_pid/cmdline" 2>/dev/null || true)" "./Game "
sleep 1
check "the game keeps running" kill -0 "$game_pid"
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=

# 4. The Debian package.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  exit 1
}
set -- "$work/deb"/"${pkg}_${version}"_*.deb
deb=$1
check "cpack made ${pkg}_${version}_<arch>.deb" test -f "$deb"
check "package name" same_text "$(dpkg-deb -f "$deb" Package)" "$pkg"
check "package version" same_text "$(dpkg-deb -f "$deb" Version)" "$version"

dpkg-deb -c "$deb" | awk '{print $1, $6}' >"$work/contents"
packaged_game=$(awk -v d="./usr/lib/$pkg/" 'index($2, d) == 1 && substr($2, length($2)) != "/" \
  {print substr($2, length(d) + 1)}' "$work/contents" | LC_ALL=C sort)
check "package's game folder holds exactly the files of build/game" same_text "$packaged_game" "$(files_of "$build/game")"
has_file() { grep -q " \\./$1\$" "$work/contents" || { echo "  missing: /$1"; return 1; }; }
check "package has an executable Game" grep -q "^-rwxr-xr-x \\./usr/lib/$pkg/Game\$" "$work/contents"
check "package has the executable launcher" grep -q "^-rwxr-xr-x \\./usr/bin/$pkg\$" "$work/contents"
check "package has the desktop entry" has_file "usr/share/applications/$app.desktop"
check "package has the AppStream metainfo" has_file "usr/share/metainfo/$app.metainfo.xml"
for size in 16 22 24 32 48 64 128 256; do
  check "package has the ${size} px icon" has_file "usr/share/icons/hicolor/${size}x${size}/apps/$app.png"
done
check "package has the scalable icon" has_file "usr/share/icons/hicolor/scalable/apps/$app.svg"
check "package has the copyright file" has_file "usr/share/doc/$pkg/copyright"
check "package has the Debian changelog" has_file "usr/share/doc/$pkg/changelog.Debian.gz"
check "package has the manual page" has_file "usr/share/man/man6/$pkg.6.gz"

root=$work/root
dpkg-deb -x "$deb" "$root"
if command -v file >/dev/null; then
  check "packaged Game is stripped" sh -c 'file -b "$1" | grep -q ", stripped"' sh "$root/usr/lib/$pkg/Game"
  check "packaged sound library is stripped" sh -c 'file -b "$1" | grep -q ", stripped"' sh \
    "$root/usr/lib/$pkg/libgame-sound.so"
fi
check "copyright names MIT for the game" grep -q "^License: MIT\$" "$root/usr/share/doc/$pkg/copyright"
check "copyright carries the font's licence text" \
  grep -q "^ *GNU AFFERO GENERAL PUBLIC LICENSE" "$root/usr/share/doc/$pkg/copyright"
check "changelog's latest entry is this version" \
  sh -c 'gzip -dc "$1" | head -n 1 | grep -q "^$2 ($3) "' sh "$root/usr/share/doc/$pkg/changelog.Debian.gz" "$pkg" "$version"
for png in "$root"/usr/share/icons/hicolor/*x*/apps/"$app".png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  if command -v identify >/dev/null; then
    check "the $size icon is $size pixels" same_text "$(identify -format '%wx%h' "$png")" "$size"
  fi
done

depends=$(dpkg-deb -f "$deb" Depends)
depends_on() { echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$1"; }
for need in libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 qt6-qpa-plugins libjpeg62-turbo libpng16-16 \
  zlib1g libavformat59 libavcodec59 libswresample4 libavutil57 qt6-wayland; do
  check "depends on $need" depends_on "$need"
done
# The music plays through FFmpeg and the sound server, never through GStreamer's plugins.
for unwanted in gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-libav; do
  check "does not depend on $unwanted" sh -c '! echo "$1" | tr "," "\n" | sed "s/^ *//; s/ .*//" | grep -qx "$2"' sh \
    "$depends" "$unwanted"
done
# The plugins that Qt loads for this game: whichever package ships them here must be pulled in too.
plugins=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)/qt6/plugins
for plugin in platforms/libqxcb.so platforms/libqwayland-generic.so multimedia/libffmpegmediaplugin.so \
  imageformats/libqgif.so; do
  owner=$(dpkg -S "$plugins/$plugin" 2>/dev/null | cut -d: -f1 | head -n 1)
  check "depends on ${owner:-the package of $plugin}, which ships $plugin" depends_on "${owner:-?}"
done

if command -v lintian >/dev/null; then
  check "lintian reports no errors" lintian --fail-on error --tag-display-limit 0 "$deb"
fi
if command -v desktop-file-validate >/dev/null; then
  check "desktop entry validates" desktop-file-validate "$root/usr/share/applications/$app.desktop"
fi
if command -v appstreamcli >/dev/null; then
  check "metainfo validates" appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml"
fi

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
