#!/usr/bin/env bash
# The game as a web page.
#   scripts/web.sh build   makes build-web/www/ (index.html, .js, .wasm, the asset package) from the native
#                          build's assets (build/assets; scripts/build.sh plain makes them)
#   scripts/web.sh [serve] builds it and serves it on 127.0.0.1 (VELMORA_WEB_PORT, default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-serve}
jobs=${VELMORA_JOBS:-$(nproc)}  # VELMORA_JOBS caps it on a shared machine

build() {
    if [ ! -d build/assets ]; then
        echo "web: no build/assets yet: run scripts/build.sh plain first" >&2
        exit 1
    fi
    start=$SECONDS
    # Debian's emcc runs its optimiser with node and wants Debian's node modules (acorn).
    export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
    web/build_deps.sh
    emcmake cmake -S . -B build-web/cmake -DCMAKE_BUILD_TYPE=Release -DVELMORA_WEB_DEPS="$PWD/build-web/deps" \
        -DVELMORA_WEB_ASSETS="$PWD/build/assets" ${CI:+-DVELMORA_WERROR=ON} >/dev/null
    cmake --build build-web/cmake -j "$jobs" 2>&1 | { grep -v -E '^\[ *[0-9]+%\] (Building|Linking|Built target)|^gmake' || true; }
    rm -rf build-web/www
    cp -r build-web/cmake/www build-web/www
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
