#!/bin/sh
# Two builds of HEAD in two folders, later and under another umask, locale and time zone, must give one .deb.
# Usage: check_reproducible.sh SOURCE_DIR PACKAGE DEB_VERSION
set -eu
source=$(cd "$1" && pwd -P)
pkg=$2
version=$3
parent=${TMPDIR:-/tmp}
work=
first=
second=
cleanup() {
  for folder in "$work" "$first" "$second"; do
    if [ -n "$folder" ]; then rm -rf -- "$folder"; fi
  done
}
trap cleanup EXIT
# A stopped run still removes its folders: the EXIT trap runs on these exits.
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

if ! head=$(git -C "$source" rev-parse --verify -q HEAD) ||
  [ "$(git -C "$source" rev-parse --show-toplevel)" != "$source" ]; then
  echo "skipped: $source is no git checkout of its own, so it has no HEAD to clone"
  exit 77
fi
echo "building the package twice from clones of HEAD ($head)"
if [ -n "$(git -C "$source" status --porcelain)" ]; then
  echo "note: $source has uncommitted changes; they are not in the clones, which hold HEAD alone"
fi

work=$(mktemp -d "$parent/pirate-tenses-reproducible-XXXXXX")
first=$(mktemp -d "$parent/pirate-tenses-first-XXXXXX")
# Another length of path, so that a path left in a file also moves whatever follows it.
second=$(mktemp -d "$parent/pirate-tenses-second-build-XXXXXXXXXXXX")
jobs=$(nproc 2>/dev/null || echo 2)

. "$(dirname "$0")/checks.sh"

build() { # build CLONE UMASK LOCALE TZ: clones HEAD into CLONE and builds the package in CLONE/build
  log=$work/$(basename "$(dirname "$1")").log
  started=$(date +%s)
  # set -e does not reach into a condition, hence the chain of &&.
  if ! (
    umask "$2" && LC_ALL=$3 && TZ=$4 && export LC_ALL TZ &&
    # The date must come from the commit, not from whoever runs the tests.
    unset SOURCE_DATE_EPOCH &&
    git clone -q --no-local "$source" "$1" &&
    { [ "$(git -C "$1" rev-parse HEAD)" = "$head" ] || { echo "the clone's HEAD is not $head"; false; }; } &&
    cmake -S "$1" -B "$1/build" -DGAME_TESTS=OFF &&
    cmake --build "$1/build" -j "$jobs" --target package
  ) >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "FAILED: building the package in $1 (umask $2, LC_ALL=$3, TZ=$4)"
    exit 1
  fi
  echo "built the package in $1 (umask $2, LC_ALL=$3, TZ=$4) in $(($(date +%s) - started)) s"
}
build "$first/source" 022 C UTC
build "$second/a-clone-with-a-longer-name" 077 C.UTF-8 XYZ-14

deb_of() { # deb_of CLONE: the package that the build in CLONE made
  set -- "$1/build/${pkg}_${version}"_*.deb
  [ -f "$1" ] || { echo "missing: ${pkg}_${version}_<arch>.deb in $(dirname "$1")" >&2; return 1; }
  echo "$1"
}
deb1=$(deb_of "$first/source")
deb2=$(deb_of "$second/a-clone-with-a-longer-name")

unpack() { # unpack DEB FOLDER: the archive's members, and the control and data trees, with their dates
  mkdir -p "$2/members" "$2/control" "$2/data"
  (cd "$2/members" && ar xo "$1")
  tar -xf "$2/members"/control.tar.* -C "$2/control"
  tar -xf "$2/members"/data.tar.* -C "$2/data"
}
unpack "$deb1" "$work/one"
unpack "$deb2" "$work/two"

commit_date=$(git -C "$source" log -1 --format=%ct "$head")
dated_by_commit() { # dated_by_commit FOLDER: every member and file in FOLDER carries the commit's date
  others=$(find "$1/members" "$1/control" "$1/data" -mindepth 1 -exec stat -c '%Y %n' {} + |
    awk -v d="$commit_date" '$1 != d' | sed "s|$1/||")
  [ -z "$others" ] || { echo "$others" | head -n 10 | sed "s/^/  not dated $commit_date: /"; return 1; }
}
check "every member and file of the package is dated by the last commit" dated_by_commit "$work/one"

unmapped() { # unmapped CLONE: no file that the build made for the package names the folder it was built in
  found=0
  for f in "$1/build/game/Game" "$1/build/game/libgame-sound.so"; do
    if grep -q -a -F "$1" "$f"; then echo "  names its build's folder: ${f#"$1"/}"; found=1; fi
  done
  [ "$found" -eq 0 ]
}
check "the first build's Game and sound library name no folder of it" unmapped "$first/source"
check "the second build's Game and sound library name no folder of it" unmapped "$second/a-clone-with-a-longer-name"

same_package() { # same_package: the two .deb files are one; else what differs, from the ar headers to the files
  cmp -s "$deb1" "$deb2" && return 0
  echo "  the packages differ from byte $(cmp "$deb1" "$deb2" | sed -n 's/.* differ: byte \([0-9]*\).*/\1/p') on"
  ar tv "$deb1" >"$work/one.members"
  ar tv "$deb2" >"$work/two.members"
  diff "$work/one.members" "$work/two.members" | sed -n 's/^[<>] /  ar header: &/p' || true
  for member in $(cd "$work/one/members" && ls); do
    cmp -s "$work/one/members/$member" "$work/two/members/$member" || echo "  member differs: $member"
  done
  # Modes, owners, sizes and dates of the files; a few lines tell what kind of difference it is.
  dpkg-deb -c "$deb1" >"$work/one.contents"
  dpkg-deb -c "$deb2" >"$work/two.contents"
  if [ "$(wc -l <"$work/one.contents")" -eq "$(wc -l <"$work/two.contents")" ]; then
    # The same files: each line that differs, beside the same line of the other package.
    awk 'NR == FNR { first[FNR] = $0; next }
      first[FNR] != $0 { print "  listing: < " first[FNR]; print "  listing: > " $0 }' \
      "$work/one.contents" "$work/two.contents" >"$work/listing.diff"
  else
    diff "$work/one.contents" "$work/two.contents" | sed -n 's/^[<>] /  listing: &/p' >"$work/listing.diff" || true
  fi
  head -n 20 "$work/listing.diff"
  if [ "$(wc -l <"$work/listing.diff")" -gt 20 ]; then
    echo "  listing: ... $(($(wc -l <"$work/listing.diff") - 20)) more lines"
  fi
  for tree in control data; do
    LC_ALL=C diff -r -q "$work/one/$tree" "$work/two/$tree" |
      sed "s|^Files $work/one/$tree/\(.*\) and .* differ\$|  $tree: content differs: \1|; s|$work/one/$tree|the first|;
        s|$work/two/$tree|the second|; s|^Only|  $tree: only|" || true
  done
  for f in $(cd "$work/one/data" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); do
    if [ -f "$work/two/data/$f" ] && ! cmp -s "$work/one/data/$f" "$work/two/data/$f" &&
      readelf -n "$work/one/data/$f" 2>/dev/null | grep -q "Build ID"; then
      echo "  build IDs of $f: $(readelf -n "$work/one/data/$f" | sed -n 's/.*Build ID: //p')" \
        "$(readelf -n "$work/two/data/$f" 2>/dev/null | sed -n 's/.*Build ID: //p')"
    fi
  done
  return 1
}
check "the two builds made the same .deb byte for byte" same_package

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
