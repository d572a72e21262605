#!/usr/bin/env bash
# Builds and runs every test: once in the plain build, once under ASan + UBSan; then fuzzes every parser
# for a bounded time (VELMORA_FUZZ_SECONDS each, 30 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs=${VELMORA_JOBS:-$(nproc)}  # VELMORA_JOBS caps it on a shared machine

scripts/build.sh plain
echo "test: every test of the plain build (engine, game, e2e), $jobs at a time"
ctest --test-dir build --output-on-failure -j "$jobs"

scripts/build.sh sanitize
echo "test: every test again under AddressSanitizer + UndefinedBehaviorSanitizer (slower)"
# intercept_tls_get_addr=0: the exit-time leak check otherwise now and then reads a garbage entry of the GL
# driver's dynamic TLS and crashes ("LeakSanitizer has encountered a fatal error"), failing a test that passed.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"

scripts/build.sh fuzz
echo "test: every parser fuzzed (a crash or sanitizer report fails)"
scripts/fuzz.sh "${VELMORA_FUZZ_SECONDS:-30}"
