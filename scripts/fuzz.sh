#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each of them: first over its
# regression inputs (fuzz/regressions/<name>/), then for FUZZ_SECONDS seconds from the test
# fixtures and the targets' own seeds, then once more over everything it kept, with leak
# detection on. Several targets run at once (FUZZ_JOBS, default 8).
# A crash, hang or sanitizer report fails the run and leaves its input in build-fuzz/findings/.
#   FUZZ_SECONDS=3600 bash scripts/fuzz.sh     # as long as one likes
#   FUZZ_TARGETS="route_list envelope" ...     # only these
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
SECONDS_EACH="${FUZZ_SECONDS:-45}"
JOBS="${FUZZ_JOBS:-8}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DWANDELO_FUZZ=ON \
  -DWANDELO_WERROR=OFF -DWANDELO_BENCH=OFF > /tmp/wandelo-fuzz-configure.log 2>&1 || { cat /tmp/wandelo-fuzz-configure.log; exit 1; }
cmake --build build-fuzz --target fuzz_all -j"$(nproc)" > build-fuzz/build.log 2>&1 || { tail -50 build-fuzz/build.log; exit 1; }

targets="${FUZZ_TARGETS:-$(cat build-fuzz/fuzz-targets.txt)}"
mkdir -p build-fuzz/corpus build-fuzz/findings build-fuzz/logs
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

run_one() {
  local t="$1" bin="build-fuzz/fuzz/fuzz_$1" reg="fuzz/regressions/$1"
  local corpus="build-fuzz/corpus/$t" seeds="build-fuzz/seeds/$t"
  mkdir -p "$corpus" "$seeds" "build-fuzz/findings/$t"
  if [ -d "$reg" ] && [ -n "$(ls -A "$reg")" ]; then
    "$bin" "$reg"/* > "build-fuzz/logs/$t.regressions.log" 2>&1 \
      || { echo "FAIL $t: a regression input fails again"; tail -30 "build-fuzz/logs/$t.regressions.log"; return 1; }
  fi
  FUZZ_SEED_DIR="$seeds" "$bin" -runs=0 "$seeds" > /dev/null 2>&1 || true
  local dirs=("$corpus" "$seeds" tests/data/models tests/data/detail tests/data/themes)
  [ -d "$reg" ] && dirs+=("$reg")
  if ! "$bin" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -artifact_prefix="build-fuzz/findings/$t/" "${dirs[@]}" > "build-fuzz/logs/$t.log" 2>&1; then
    echo "FAIL $t (input in build-fuzz/findings/$t/)"; tail -40 "build-fuzz/logs/$t.log"; return 1
  fi
  # Every input once more with leak detection on (off while fuzzing, for speed): a parser that
  # leaks fails the run.
  if ! ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" "$bin" -runs=0 -detect_leaks=1 -timeout=10 -rss_limit_mb=2048 \
       -max_len=65536 -artifact_prefix="build-fuzz/findings/$t/" "${dirs[@]}" > "build-fuzz/logs/$t.leaks.log" 2>&1; then
    echo "FAIL $t: leak (input in build-fuzz/findings/$t/)"; tail -40 "build-fuzz/logs/$t.leaks.log"; return 1
  fi
  echo "ok   $t: $(grep -Eo 'Done [0-9]+ runs' "build-fuzz/logs/$t.log" | tail -1), corpus replayed for leaks"
}
export -f run_one
export SECONDS_EACH
echo "fuzzing $(echo $targets | wc -w) targets, ${SECONDS_EACH}s each, $JOBS at once"
printf '%s\n' $targets | xargs -P "$JOBS" -I{} bash -c 'run_one {}'
