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
echo "test: the game installed like a desktop application, then its demo played by the installed executable"
scripts/install-check.sh

# The page, built from the plain build's assets, end to end in headless Chromium.
scripts/web.sh build
start=$SECONDS
echo "test: the page in headless Chromium (the demo, its images against a native run, a reload, a touch)"
node tests/web/page_test.mjs
echo "test: the page test took $((SECONDS - start)) s"

scripts/build.sh sanitize
echo "test: every test again under AddressSanitizer + UndefinedBehaviorSanitizer (slower)"
# intercept_tls_get_addr=0: this GCC's runtime misreads the dynamic TLS blocks the GL driver leaves behind
# (glibc 2.36), and the leak check at exit then crashes in its own tracer ("DTLS ... Tracer caught signal 11")
# depending on memory layout; the game keeps nothing in dynamic TLS.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"

scripts/build.sh fuzz
echo "test: every parser fuzzed (a crash or sanitizer report fails)"
scripts/fuzz.sh "${VELMORA_FUZZ_SECONDS:-30}"
