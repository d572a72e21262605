#!/usr/bin/env bash
# The game as a web page.
#   scripts/web.sh build   makes build-web/www/ (index.html, .js, .wasm, the asset package) from the native
#                          build's assets (build/assets; scripts/build.sh plain makes them), and the
#                          manifest, icons and service worker of a page that installs and plays offline
#   scripts/web.sh [serve] builds it and serves it on 127.0.0.1 (VELMORA_WEB_PORT, default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-serve}
jobs=${VELMORA_JOBS:-$(nproc)}  # VELMORA_JOBS caps it on a shared machine

# The page's copy of the assets, its PNGs recompressed losslessly (optipng) for a smaller download; only
# what changed since the last build is redone.
pack_assets() {
    local packed=build-web/assets changed=() f out
    mkdir -p "$packed"
    for f in build/assets/*; do
        out=$packed/${f##*/}
        if [ ! -e "$out" ] || [ "$f" -nt "$out" ]; then
            cp -p "$f" "$out"
            [[ $f == *.png ]] && changed+=("$out")
        fi
    done
    for out in "$packed"/*; do
        [ -e "build/assets/${out##*/}" ] || rm -f "$out"
    done
    if [ ${#changed[@]} -gt 0 ]; then
        echo "web: recompressing ${#changed[@]} PNGs losslessly (optipng; a minute or two from scratch)"
        printf '%s\0' "${changed[@]}" | xargs -0 -P "$jobs" -n 16 optipng -quiet -o2
        # A file that optipng left alone keeps the old time and would be redone every build.
        touch "${changed[@]}"
    fi
}

build() {
    if [ ! -d build/assets ]; then
        echo "web: no build/assets yet: run scripts/build.sh plain first" >&2
        exit 1
    fi
    start=$SECONDS
    # Debian's emcc runs its optimiser with node and wants Debian's node modules (acorn).
    export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
    web/build_deps.sh
    pack_assets
    mkdir -p build-web/levels
    node web/split_assets.mjs build-web/assets build-web/assets-first build-web/levels
    if ! emcmake cmake -S . -B build-web/cmake -DCMAKE_BUILD_TYPE=Release -DVELMORA_WEB_DEPS="$PWD/build-web/deps" \
        -DVELMORA_WEB_ASSETS="$PWD/build-web/assets-first" ${CI:+-DVELMORA_WERROR=ON} >build-web/configure.log 2>&1; then
        cat build-web/configure.log >&2
        exit 1
    fi
    rm -f build-web/cmake/www/index.html  # the package is made at the link: assets may have changed
    cmake --build build-web/cmake -j "$jobs" 2>&1 | { grep -v -E '^\[ *[0-9]+%\] (Building|Linking|Built target)|^gmake' || true; }
    rm -rf build-web/www
    cp -r build-web/cmake/www build-web/www
    cp build-web/levels/levels.data build-web/levels/levels.json build-web/www/
    # The pages shipped with the game (privacy, the project's page), which its links open beside it.
    cp assets/*.html assets/*.css build-web/www/
    # What installs the page on a home screen and keeps it for offline play.
    cp web/manifest.webmanifest build-web/www/
    for size in 192 512; do
        rsvg-convert -w $size -h $size web/icon.svg -o build-web/www/icon-$size.png
    done
    version=$(cat build-web/www/index.* build-web/www/levels.* | sha256sum | cut -c1-16)
    files=$(cd build-web/www && ls | sed "s/.*/'&'/" | paste -sd, -)
    sed "s/@VERSION@/$version/; s/'@FILES@'/$files/" web/service-worker.js >build-web/www/service-worker.js
    echo "web: build-web/www/ ready after $((SECONDS - start)) s ($(du -sh build-web/www | cut -f1))"
}

case "$what" in
    build) build ;;
    serve)
        build
        port=${VELMORA_WEB_PORT:-8080}
        echo "web: open http://127.0.0.1:$port/ (Ctrl-C stops the server)"
        exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/www
        ;;
    *) echo "web: unknown command '$what' (build or serve)" >&2; exit 2 ;;
esac
