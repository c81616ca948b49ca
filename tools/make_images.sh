#!/usr/bin/env bash
# Draws the pictures with make_images into assets/images/ and contact sheets of them, at the
# sizes the screens draw them, into a folder to look at. A by-hand step; the pictures are committed.
#   tools/make_images.sh [build-folder] [sheet-folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
sheets=${2:-$build/image-sheets}

cmake --build "$build" --target make_images --parallel 2 >/dev/null
export QT_QPA_PLATFORM=offscreen
"$build/tools/make_images" "$root"
"$build/tools/make_images" --sheet "$root" "$sheets"
du -ch "$root"/assets/images/*.png "$root"/assets/images/*.ico | tail -1
echo "Contact sheets in $sheets"
