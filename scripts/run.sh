#!/usr/bin/env bash
# Builds the game and runs it: in a window when there is a display, otherwise headless
# through the bundled demo script, leaving screenshots and saved images in out/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh plain

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/host/velmora --zoom 0.4 "$@"
fi
mkdir -p out/shots out/data
build/host/velmora --headless --script host/demo/demo.txt --shots out/shots --data out/data "$@"
echo "run: screenshots in out/shots, saved images and settings in out/data"
