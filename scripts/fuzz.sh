#!/usr/bin/env bash
# Runs every parser's libFuzzer target of build-fuzz/ (scripts/build.sh fuzz) for a bounded time,
# VELMORA_JOBS at a time, and prints the executions and findings of each.
#   scripts/fuzz.sh [SECONDS]    (30 each by default)
# A target starts from its seeds and regression cases (fuzz/corpus/<target>/), the seeds the build made
# (build-fuzz/seeds/<target>/), its dictionary (fuzz/dict/<target>.dict) and what earlier runs here added
# (build-fuzz/corpus/<target>/). A crash, a sanitizer report, a leak, an input slower than 10 s or one
# that takes more than 2 GB fails the run; the input is left in build-fuzz/crashes/<target>/. Minimise it
#   build-fuzz/fuzz/<target> -minimize_crash=1 -runs=20000 -exact_artifact_path=fuzz/corpus/<target>/NAME CRASH
# and keep it there as a regression case, with the fix.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
jobs=${VELMORA_JOBS:-$(nproc)}  # VELMORA_JOBS caps it on a shared machine
targets=(png_fuzz settings_fuzz plist_fuzz script_fuzz art_manifest_fuzz sound_manifest_fuzz)

runOne() {
    local target=$1 seconds=$2
    local dirs=("build-fuzz/corpus/$target")
    mkdir -p "build-fuzz/corpus/$target" "build-fuzz/crashes/$target" build-fuzz/logs
    for seeds in "fuzz/corpus/$target" "build-fuzz/seeds/$target"; do
        if [ -d "$seeds" ]; then dirs+=("$seeds"); fi
    done
    local status=0
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "build-fuzz/fuzz/$target" -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -dict="fuzz/dict/$target.dict" \
        -artifact_prefix="build-fuzz/crashes/$target/" "${dirs[@]}" >"build-fuzz/logs/$target.log" 2>&1 ||
        status=$?
    echo "$status" >"build-fuzz/logs/$target.status"
}
export -f runOne

# The targets that read files write each input to a scratch folder: in memory where there is one.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

echo "fuzz: ${#targets[@]} targets, ${seconds} s each, $jobs at a time"
rm -rf build-fuzz/crashes
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'runOne "$1" "$2"' _ {} "$seconds"

failed=0
for target in "${targets[@]}"; do
    log=build-fuzz/logs/$target.log
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    corpus=$(find "build-fuzz/corpus/$target" -type f | wc -l)
    if [ "$(cat "build-fuzz/logs/$target.status")" = 0 ]; then
        printf 'fuzz: %-20s %10s executions, nothing found (%s new inputs kept)\n' "$target" "${runs:-?}" "$corpus"
    else
        failed=1
        printf 'fuzz: %-20s FAILED after %s executions; the input: %s\n' "$target" "${runs:-?}" \
            "$(find "build-fuzz/crashes/$target" -type f | head -n 1)"
        grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$log" | head -n 5 | sed 's/^/fuzz:     /'
    fi
done
exit "$failed"
