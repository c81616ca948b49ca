#!/usr/bin/env bash
# Renders the music and effects with make_sounds and encodes them into assets/audio/ as MP3.
# A by-hand step (needs `lame`); the MP3 files are committed.
#   tools/make_sounds.sh [build-folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
command -v lame >/dev/null || { echo "make_sounds.sh: needs lame (apt-get install lame)" >&2; exit 1; }

cmake --build "$build" --target make_sounds -j3 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/make_sounds" "$work"

encode() {   # name folder bitrate
  lame --silent --noreplaygain -m m -b "$3" -q 2 "$work/$1.wav" "$root/assets/audio/$2/$1.mp3"
  lame --silent --decode "$root/assets/audio/$2/$1.mp3" "$work/$1.decoded.wav"
}
for name in zemarill_menu zemarill_focus zemarill_tension zemarill_reto; do encode "$name" music 96; done
for name in sfx_unir sfx_despegar sfx_eliminar sfx_abrir_cofre; do encode "$name" sfx 96; done

echo "Decoded from the MP3 files:"
"$build/tools/make_sounds" --measure "$work"/*.decoded.wav
du -ch "$root"/assets/audio/music/*.mp3 "$root"/assets/audio/sfx/*.mp3 | tail -1
