#!/usr/bin/env bash
# Installs the plain build into a staging folder, validates its desktop entry and AppStream metainfo, and
# plays the demo headless with the installed executable (which must find its packs on its own).
#   scripts/install-check.sh [STAGING]   (default: build/staging)
set -euo pipefail
cd "$(dirname "$0")/.."

stage=$(realpath -m "${1:-build/staging}")
rm -rf "$stage"
# The record of a real installation (for removing it) survives this one.
manifest=build/install_manifest.txt
[ -f "$manifest" ] && cp "$manifest" "$manifest.kept"
cmake --install build --prefix "$stage" >/dev/null
if [ -f "$manifest.kept" ]; then mv "$manifest.kept" "$manifest"; else rm -f "$manifest"; fi
echo "install: staged in $stage"
desktop-file-validate "$stage/share/applications/org.velmora.game.desktop"
appstreamcli validate --no-net "$stage/share/metainfo/org.velmora.game.metainfo.xml"
for size in 48 64 128 256 512; do
    test -s "$stage/share/icons/hicolor/${size}x${size}/apps/org.velmora.game.png"
done
"$stage/bin/velmora" --help | grep -q "(default: $stage/share/velmora)" ||
    { echo "install: the installed game does not look for its packs in $stage/share/velmora" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The demo in a few seconds: the installed game, its own packs, no --assets.
timeout 300 "$stage/bin/velmora" --headless --seed 1 --script host/demo/demo.txt --shots "$out/shots" \
    --data "$out/data" >"$out/log" 2>&1 || { tail -n 20 "$out/log" >&2; exit 1; }
test -s "$out/data/Velmora_PS.png"
echo "install: the installed game played the demo ($(grep -c 's  ' "$out/log") scenes)"
