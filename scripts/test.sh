#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs the whole test suite offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
JOBS="$(nproc)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DWANDELO_SANITIZE=ON -DWANDELO_WERROR=ON -DWANDELO_BENCH=OFF
cmake --build build-asan -j"$JOBS"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir build-asan --output-on-failure -j"$(( JOBS > 8 ? 8 : JOBS ))" --timeout 600

# The fuzz targets, each for a bounded time (FUZZ_SECONDS, 45 s by default).
bash scripts/fuzz.sh
