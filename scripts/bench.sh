#!/usr/bin/env bash
# Runs every benchmark of a Release build and prints, for each benchmark with a baseline, the
# medians of both, their ratio and the goal it is held to; then the launch of the whole process
# (bench_launch, offscreen and on a virtual X display) against its goals; then the benchmarks
# without a baseline with their counters.
#   scripts/bench.sh [BUILD_DIR] [REPETITIONS] [LAUNCH_PAIRS]     (defaults: build-rel, 5, 15)
# The repetitions of a program's benchmarks run interleaved in random order, so that a change of
# the machine's load falls on a benchmark and its baseline alike. A "cold" benchmark, the first
# of its kind in a process, runs alone in a process of its own. The machine's load is printed
# before and after: on a shared machine read the ratios, not the times.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
reps=${2:-5}
pairs=${3:-15}
# The in-process benchmarks draw offscreen; no display of the caller's reaches them.
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='*.debug=false;qt.qpa.*=false'
unset DISPLAY WAYLAND_DISPLAY

# program | benchmark | its baseline | goal: a largest ratio ("1.5x"), a largest extra time over
# the baseline ("+20ms"), or "-" where none is set.
pairs_table=(
  "bench_startup|BM_AppFirstPaint/cold|BM_BareWindowFirstPaint/cold|-"
  "bench_startup|BM_AppFirstPaint|BM_BareWindowFirstPaint|-"
  "bench_mainpage_startup|BM_MainPagePainted/cold|BM_BareWindowFirstPaint/cold|-"
  "bench_mainpage_startup|BM_MainPagePainted|BM_BareWindowFirstPaint|-"
  "bench_city_picker|BM_CityPickerPainted/cold|BM_CityPickerPainted|+20ms"
  "bench_cities|BM_CityTableLoadAndGroups/cold|BM_BareSqliteRows|-"
  "bench_cities|BM_CityTableLoadAndGroups|BM_BareSqliteRows|3x"
  "bench_cities|BM_CityTableLoad|BM_BareSqliteRows|3x"
  "bench_route_parse|BM_ParseRouteList/20|BM_BareFromJson/20|1.5x"
  "bench_route_parse|BM_ParseRouteList/200|BM_BareFromJson/200|1.5x"
  "bench_route_parse|BM_ParseRouteList/2000|BM_BareFromJson/2000|1.5x"
  "bench_detail|BM_DetailParse|BM_BareJsonParse|1.5x"
  "bench_orders|BM_ParseOrderListPage/10|BM_BareOrderListPage/10|1.5x"
  "bench_orders|BM_ParseOrderListPage/50|BM_BareOrderListPage/50|1.5x"
  "bench_orders|BM_ParseOrderDetail|BM_BareOrderDetail|1.5x"
  "bench_favourites|BM_ParseFavouritesPage/10|BM_BareFavouritesPage/10|1.5x"
  "bench_favourites|BM_ParseFavouritesPage/50|BM_BareFavouritesPage/50|1.5x"
  "bench_agency_theme_parse|BM_ParseAgencyPage/10|BM_BareAgencyPage/10|1.5x"
  "bench_agency_theme_parse|BM_ParseAgencyPage/50|BM_BareAgencyPage/50|1.5x"
  "bench_agency_theme_parse|BM_ParseCategoryList/5|BM_BareCategoryList/5|1.5x"
  "bench_agency_theme_parse|BM_ParseCategoryList/30|BM_BareCategoryList/30|1.5x"
  "bench_agency_theme_parse|BM_ParseThemeSpecial/2|BM_BareThemeSpecial/2|1.5x"
  "bench_agency_theme_parse|BM_ParseThemeSpecial/10|BM_BareThemeSpecial/10|1.5x"
  "bench_request_road|BM_EnvelopeAndTypedParse|BM_BareJsonParse|1.5x"
  "bench_request_road|BM_RequestRoadGet|BM_BareNetworkGet|-"
)
# The whole process against the bare window: wall time and peak memory.
launch_goal_wall=1.6
launch_goal_rss=1.75

if [ ! -x "$build/bench/bench_launch" ]; then
  echo "missing $build/bench/bench_launch (a Release build with Google Benchmark)" >&2
  exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
load() { cut -d' ' -f1-3 /proc/loadavg; }
echo "load average at the start: $(load) ($(nproc) processors)"

# One line per result: program, benchmark (without its run options), median time in ms, then
# its counters as key=value; a run that failed gives none. Reads Google Benchmark's JSON
# output, one key per line.
summarise() {  # program json-file
  awk -v program="$1" '
    function flush() {
      if (name == "") return
      if (err == "true" || (type == "aggregate" && agg != "median")) { name = ""; return }
      if (type == "aggregate" || !(run in aggregated)) {
        f = (unit == "ns") ? 1e-6 : (unit == "us") ? 1e-3 : (unit == "s") ? 1e3 : 1
        if (type == "aggregate") aggregated[run] = 1
        line[run] = sprintf("%s\t%s\t%.6f\t%s", program, run, t * f, counters)
        if (!(run in seen)) { seen[run] = 1; order[++n] = run }
      }
      name = ""
    }
    /^ *\{ *$/ { name = ""; run = ""; type = ""; agg = ""; t = 0; unit = "ms"; counters = ""; err = ""; next }
    /^ *\}/ { flush(); next }
    /^ *"[a-z_A-Z0-9]+": / {
      key = $0; sub(/^ *"/, "", key); sub(/".*/, "", key)
      value = $0; sub(/^[^:]*: */, "", value); sub(/,$/, "", value); gsub(/"/, "", value)
      if (key == "name") name = value
      else if (key == "run_name") { run = value; gsub(/\/(iterations|repeats|min_time):[^\/]*|\/manual_time|\/real_time/, "", run) }
      else if (key == "run_type") type = value
      else if (key == "aggregate_name") agg = value
      else if (key == "real_time") t = value
      else if (key == "time_unit") unit = value
      else if (key == "error_occurred") err = value
      else if (key !~ /^(family_index|per_family_instance_index|repetitions|repetition_index|threads|iterations|cpu_time|aggregate_unit|bytes_per_second|items_per_second|label|error_occurred|error_message|date|host_name|executable|num_cpus|mhz_per_cpu|cpu_scaling_enabled|library_build_type|load_avg)$/ && value ~ /^-?[0-9.e+]+$/)
        counters = counters (counters == "" ? "" : " ") key "=" sprintf("%g", value)
    }
    END { for (i = 1; i <= n; i++) print line[order[i]] }' "$2"
}

for exe in "$build"/bench/bench_*; do
  program=$(basename "$exe")
  [ -f "$exe" ] && [ -x "$exe" ] && [ "$program" != bench_launch ] || continue
  echo "running $program" >&2
  names=$("$exe" --benchmark_list_tests 2>/dev/null)
  i=0
  while read -r name; do
    case "$name" in
      */cold*)
        i=$((i + 1))
        "$exe" --benchmark_filter="^${name}\$" --benchmark_format=json >"$tmp/$program.cold$i.json" 2>/dev/null
        summarise "$program" "$tmp/$program.cold$i.json" >>"$tmp/results" ;;
    esac
  done <<<"$names"
  "$exe" --benchmark_filter=-/cold --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
    --benchmark_format=json >"$tmp/$program.json" 2>/dev/null
  summarise "$program" "$tmp/$program.json" >>"$tmp/results"
done

result() {  # program benchmark -> "ms counters"
  awk -F'\t' -v p="$1" -v b="$2" '$1 == p && $2 == b { print $3 "\t" $4; exit }' "$tmp/results"
}

echo
printf '%-32s %12s %12s %9s %7s  %s\n' benchmark "median ms" "baseline ms" ratio goal ""
: >"$tmp/paired"
for entry in "${pairs_table[@]}"; do
  IFS='|' read -r program bench base goal <<<"$entry"
  printf '%s\t%s\n%s\t%s\n' "$program" "$bench" "$program" "$base" >>"$tmp/paired"
  t=$(result "$program" "$bench" | cut -f1)
  b=$(result "$program" "$base" | cut -f1)
  if [ -z "$t" ] || [ -z "$b" ]; then
    printf '%-32s %12s\n' "$bench" "no result"
    continue
  fi
  awk -v name="$bench" -v t="$t" -v b="$b" -v goal="$goal" 'BEGIN {
    ratio = (b > 0) ? t / b : 0
    verdict = ""
    if (goal ~ /^\+[0-9.]+ms$/) {
      limit = substr(goal, 2) + 0
      verdict = sprintf("%s (%+.1f ms)", (t - b <= limit) ? "meets" : "misses", t - b)
    } else if (goal ~ /x$/) {
      verdict = (ratio <= goal + 0) ? "meets" : "misses"
    }
    printf "%-32s %12.4f %12.4f %8.2fx %7s  %s\n", name, t, b, ratio, goal, verdict
  }'
done

echo
echo "whole process, launch to the first paint, against the bare window (bench_launch, $pairs pairs):"
"$build/bench/bench_launch" --pairs "$pairs" >"$tmp/launch" || { cat "$tmp/launch"; exit 1; }
awk -v wall="$launch_goal_wall" -v rss="$launch_goal_rss" '
  /^#/ || /^figure/ { print; next }
  {
    goal = ($1 ~ /wall/) ? wall : rss
    ratio = $4; sub(/x$/, "", ratio)
    printf "%s %7sx  %s\n", $0, goal, (ratio + 0 <= goal + 0) ? "meets" : "misses"
  }' "$tmp/launch"

echo
echo "without a baseline:"
printf '%-32s %12s  %s\n' benchmark "median ms" counters
awk -F'\t' 'NR == FNR { paired[$1 "\t" $2] = 1; next }
  !(($1 "\t" $2) in paired) { printf "%-32s %12.4f  %s\n", $2, $3, $4 }' "$tmp/paired" "$tmp/results"
echo
echo "load average at the end: $(load)"
