#!/bin/sh
# Makes the nine pin pictures of the map's marker manager (gis/resources/GISPinYellow1.png
# to 9): 32 x 32 pixels, a yellow pin with its number whose point is the lower-left corner,
# on white (the manager masks white). Needs ImageMagick.
set -eu
out="$(dirname "$0")/../gis/resources"
for n in 1 2 3 4 5 6 7 8 9; do
  convert -size 32x32 xc:white -fill '#f5c400' -stroke '#5a4600' -strokewidth 1.5 \
    -draw "polygon 0,31 9,17 14,22" -draw "circle 19,12 19,1" \
    -fill '#3a2d00' -stroke none -font DejaVu-Sans-Bold -pointsize 14 -gravity center \
    -annotate +3-4 "$n" -strip -define png:exclude-chunks=date,time "PNG24:$out/GISPinYellow$n.png"
done
