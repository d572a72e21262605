#!/usr/bin/env bash
# Builds and runs every test: once in the plain build, once under ASan + UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs=${VELMORA_JOBS:-$(nproc)}  # VELMORA_JOBS caps it on a shared machine

scripts/build.sh plain
echo "test: every test of the plain build (engine, game, e2e), $jobs at a time"
ctest --test-dir build --output-on-failure -j "$jobs"

scripts/build.sh sanitize
echo "test: every test again under AddressSanitizer + UndefinedBehaviorSanitizer (slower)"
# Without intercept_tls_get_addr=0 the leak checker's own thread walk can crash at exit on the GL driver's
# dynamic TLS ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal error"), depending only on
# the binary's layout. Off, the checker only stops reading that TLS for pointers (which could only add
# reports, and adds none).
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
