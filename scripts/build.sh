#!/usr/bin/env bash
# Configures and builds one build tree.
#   scripts/build.sh [plain|sanitize|fuzz] [extra cmake args...]
# plain    -> build/       (RelWithDebInfo)
# sanitize -> build-asan/  (Debug, AddressSanitizer + UndefinedBehaviorSanitizer)
# fuzz     -> build-fuzz/  (clang, the parsers' libFuzzer targets under ASan + UBSan; scripts/fuzz.sh runs them)
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-plain}
shift || true
case "$kind" in
    plain) dir=build; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    sanitize) dir=build-asan; args=(-DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON) ;;
    fuzz) dir=build-fuzz; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14) ;;
    *) echo "build: unknown kind '$kind' (plain, sanitize or fuzz)" >&2; exit 2 ;;
esac
if [ -n "${CI:-}" ]; then
    args+=(-DVELMORA_WERROR=ON)
fi

jobs=${VELMORA_JOBS:-$(nproc)}  # VELMORA_JOBS caps it on a shared machine
if [ -f "$dir/CMakeCache.txt" ]; then
    echo "build: updating $dir/ ($kind, $jobs jobs; seconds when little changed)"
else
    if [ "$kind" = fuzz ]; then
        echo "build: building $dir/ from scratch ($kind, $jobs jobs; about 2 CPU-minutes)"
    else
        echo "build: building $dir/ from scratch ($kind, $jobs jobs; about 15 CPU-minutes: a minute on 15 cores, 7-8 minutes on 2)"
    fi
fi
start=$SECONDS
cmake -S . -B "$dir" "${args[@]}" "$@" >/dev/null
# Compiler messages and the art pack's progress pass; the per-file progress lines do not.
cmake --build "$dir" -j "$jobs" 2>&1 | { grep -v -E '^\[ *[0-9]+%\] (Building|Linking|Built target)|^gmake' || true; }
if [ "$kind" = fuzz ]; then
    echo "build: $dir/ ready after $((SECONDS - start)) s (targets: $dir/fuzz/*_fuzz)"
else
    echo "build: $dir/ ready after $((SECONDS - start)) s (game: $dir/host/velmora)"
fi
