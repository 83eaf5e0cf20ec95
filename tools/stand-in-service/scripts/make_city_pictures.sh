#!/bin/sh
# Rebuilds the hot destinations' tile pictures under data/static/wan/city/ (committed; run
# again after changing them).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -fPIC -O1 -o "$tmp/make_city_pictures" "$here/make_city_pictures.cpp" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$tmp/make_city_pictures" "$here/../data/static/wan/city"
