#!/usr/bin/env bash
# Makes the icon and the example picture again from our own drawing.
# Usage: resources/make-resources.sh [BUILD_DIR]   (needs quotara-cli built and ImageMagick)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
cli=$build/cli/quotara-cli
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The example picture: the density graph for 10 and 10 degrees of freedom at F = 1.5, scaled
# from the 425 x 289 picture area to 373 x 253.
"$cli" render density 10 10 1.5 -o "$tmp/density.png"
convert "$tmp/density.png" -filter Lanczos -resize '373x253!' -strip -quality 92 \
    "$here/example-density.jpg"

# The icon: a white diagonal cross parting blue (top), red (right), green (bottom) and yellow
# (left) triangles, in the colours of a 16-colour palette.
convert -size 32x32 xc:white +antialias \
    -fill '#0000FF' -draw 'polygon 0,0 31,0 15.5,15.5' \
    -fill '#FF0000' -draw 'polygon 31,0 31,31 15.5,15.5' \
    -fill '#008000' -draw 'polygon 0,31 31,31 15.5,15.5' \
    -fill '#FFFF00' -draw 'polygon 0,0 0,31 15.5,15.5' \
    -stroke white -strokewidth 2 -draw 'line 0,0 31,31' -draw 'line 31,0 0,31' \
    -define png:exclude-chunks=date,time -strip "$here/quotara.png"
echo "wrote $here/example-density.jpg and $here/quotara.png"
