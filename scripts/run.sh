#!/usr/bin/env bash
# Builds the game and runs it: in a window when there is a display, otherwise headless
# through the bundled demo script, leaving screenshots and saved images in out/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh plain

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "run: the game in a window (mouse = touch, Escape = back, F11 = full screen; --help lists the rest)"
    exec build/host/velmora "$@"
fi
rm -rf out/shots out/data  # the demo starts as a fresh install
mkdir -p out/shots out/data
echo "run: no display, so the demo plays headless through every level (a line per scene)"
build/host/velmora --headless --script host/demo/demo.txt --shots out/shots --data out/data "$@"
echo "run: screenshots in out/shots, saved images and settings in out/data"
