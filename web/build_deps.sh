#!/usr/bin/env bash
# Builds the C libraries the page links (zlib, libpng, pugixml) with emcc from Debian's source packages,
# into build-web/deps/{include,lib}. Emscripten's own ports would download their sources, which this
# build never does. apt-get source runs with a private configuration (its own deb-src list, lists and
# cache under build-web/deps/apt), so the machine's apt setup is left alone. Skipped when already built.
set -euo pipefail
cd "$(dirname "$0")/.."

deps=$PWD/build-web/deps
if [ -f "$deps/lib/libpng.a" ] && [ -f "$deps/lib/libz.a" ] && [ -f "$deps/lib/libpugixml.a" ]; then
    exit 0
fi
start=$SECONDS
mkdir -p "$deps"/{apt/lists/partial,apt/cache/archives/partial,apt/sources.list.d,src,include,lib}
# The machine's Debian suites, as source (bookworm's own release is what is fetched).
sources=$deps/apt/sources.list.d/velmora-src.sources
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$sources"
fi
if [ ! -s "$sources" ]; then
    echo "web: no Debian source list to derive deb-src entries from (/etc/apt/sources.list.d/debian.sources)" >&2
    exit 1
fi
apt_opts=(-o Dir::Etc::SourceParts="$deps/apt/sources.list.d" -o Dir::Etc::SourceList=/dev/null
    -o Dir::State::Lists="$deps/apt/lists" -o Dir::Cache="$deps/apt/cache" -o APT::Sandbox::User=root)
log=$deps/build.log
echo "web: building zlib, libpng and pugixml with emcc from Debian's sources (about 20 s; log $log)"
build() {
    apt-get "${apt_opts[@]}" update
    cd "$deps/src"
    for p in zlib libpng1.6 pugixml; do
        ls -d "$p"-*/ >/dev/null 2>&1 || apt-get "${apt_opts[@]}" source --download-only "$p/bookworm"
    done
    for dsc in *.dsc; do
        dir=$(basename "$dsc" .dsc); dir=${dir%%_*}
        ls -d "$dir"-*/ >/dev/null 2>&1 || dpkg-source -x "$dsc"
    done

    # zlib: its own configure knows emcc as a cross compiler through CC/AR.
    cd "$deps"/src/zlib-*/
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c adler32.c crc32.c deflate.c infback.c inffast.c inflate.c inftrees.c trees.c zutil.c \
        compress.c uncompr.c gzclose.c gzlib.c gzread.c gzwrite.c
    emar rcs "$deps/lib/libz.a" ./*.o
    cp zlib.h zconf.h "$deps/include/"

    # libpng with its prebuilt configuration header.
    cd "$deps"/src/libpng1.6-*/
    cp scripts/pnglibconf.h.prebuilt pnglibconf.h
    emcc -O2 -I"$deps/include" -DPNG_ARM_NEON_OPT=0 -c png.c pngerror.c pngget.c pngmem.c pngpread.c \
        pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
    emar rcs "$deps/lib/libpng.a" ./*.o
    cp png.h pngconf.h pnglibconf.h "$deps/include/"

    cd "$deps"/src/pugixml-*/
    em++ -O2 -std=c++17 -c src/pugixml.cpp -o pugixml.o
    emar rcs "$deps/lib/libpugixml.a" pugixml.o
    cp src/pugixml.hpp src/pugiconfig.hpp "$deps/include/"

    # nlohmann-json is header-only: a private folder with only it, never the system include folder.
    mkdir -p "$deps/include/nlohmann"
    cp -r /usr/include/nlohmann/. "$deps/include/nlohmann/"
}
set +e
(set -e; build) >"$log" 2>&1
status=$?
set -e
if [ $status -ne 0 ]; then
    echo "web: building the libraries failed; the last lines of $log:" >&2
    tail -n 20 "$log" >&2
    exit 1
fi
echo "web: libraries built in $((SECONDS - start)) s"
