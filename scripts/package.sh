#!/usr/bin/env bash
# Builds the plain tree and makes the Debian package from its install layout: build/package/velmora_*.deb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh plain
(cd build && cpack -G DEB >/dev/null)
echo "package: $(ls build/package/*.deb)"
echo "install it with: sudo apt install ./$(ls build/package/*.deb)"
