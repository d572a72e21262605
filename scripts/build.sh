#!/usr/bin/env bash
# Configures and builds one build tree.
#   scripts/build.sh [plain|sanitize] [extra cmake args...]
# plain    -> build/       (RelWithDebInfo)
# sanitize -> build-asan/  (Debug, AddressSanitizer + UndefinedBehaviorSanitizer)
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-plain}
shift || true
case "$kind" in
    plain) dir=build; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    sanitize) dir=build-asan; args=(-DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON) ;;
    *) echo "build: unknown kind '$kind' (plain or sanitize)" >&2; exit 2 ;;
esac
if [ -n "${CI:-}" ]; then
    args+=(-DVELMORA_WERROR=ON)
fi

jobs=$(nproc)
cmake -S . -B "$dir" "${args[@]}" "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
