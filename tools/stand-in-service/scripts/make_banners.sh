#!/bin/sh
# Rebuilds the banner pictures under data/static/imgs/ (committed; run again after changing them).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -fPIC -O1 -o "$tmp/make_banners" "$here/make_banners.cpp" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$tmp/make_banners" "$here/../data/static/imgs"
