#!/usr/bin/env bash
# Runs the benchmarks of a Release build side by side with their baselines and prints, for each
# pair, the medians of both and their ratio (and resident memory where a benchmark counts it).
#   scripts/bench.sh [BUILD_DIR] [REPETITIONS]        (defaults: build-rel, 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
reps=${2:-5}
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='*.debug=false;qt.qpa.*=false'

# program | benchmark | its baseline
pairs=(
  "bench_launch|BM_Launch/app|BM_Launch/bare"
  "bench_startup|BM_AppFirstPaint/cold|BM_BareWindowFirstPaint/cold"
  "bench_startup|BM_AppFirstPaint|BM_BareWindowFirstPaint"
  "bench_mainpage_startup|BM_MainPagePainted|BM_BareWindowFirstPaint"
  "bench_cities|BM_CityTableLoadAndGroups/cold|BM_BareSqliteRows"
  "bench_cities|BM_CityTableLoadAndGroups|BM_BareSqliteRows"
  "bench_cities|BM_CityTableLoad|BM_BareSqliteRows"
  "bench_route_parse|BM_ParseRouteList/20|BM_BareFromJson/20"
  "bench_route_parse|BM_ParseRouteList/200|BM_BareFromJson/200"
  "bench_route_parse|BM_ParseRouteList/2000|BM_BareFromJson/2000"
  "bench_detail|BM_DetailParse|BM_BareJsonParse"
  "bench_request_road|BM_EnvelopeAndTypedParse|BM_BareJsonParse"
  "bench_request_road|BM_RequestRoadGet|BM_BareNetworkGet"
)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for program in $(printf '%s\n' "${pairs[@]}" | cut -d'|' -f1 | sort -u); do
  exe="$build/bench/$program"
  if [ ! -x "$exe" ]; then
    echo "missing $exe (a Release build with Google Benchmark)" >&2
    exit 1
  fi
  echo "running $program ($reps repetitions)" >&2
  "$exe" --benchmark_repetitions="$reps" --benchmark_format=csv >"$tmp/$program.csv" 2>/dev/null
done

# The median of each benchmark: the "_median" aggregate, or the single run of a cold one.
# Columns: name,iterations,real_time,cpu_time,time_unit,...,then the counters (rss_MB).
median() {  # program benchmark -> "real_time unit rss"
  awk -F, -v want="$2" '
    /^name,/ { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); col[$i] = i }; next }
    {
      name = $1; gsub(/"/, "", name); gsub(/\/(iterations|repeats):[0-9]+|\/manual_time|\/real_time/, "", name)
      row = $col["real_time"] " " $col["time_unit"] " " (("rss_MB" in col) ? $col["rss_MB"] : "")
      if (name == want "_median") med = row
      else if (name == want && single == "") single = row
    }
    END { print (med != "") ? med : single }' "$tmp/$1.csv"
}

to_ms() {  # value unit
  awk -v v="$1" -v u="$2" 'BEGIN { f = (u == "ns") ? 1e-6 : (u == "us") ? 1e-3 : (u == "s") ? 1e3 : 1; printf "%.4f", v * f }'
}

printf '%-34s %12s %12s %8s %10s %10s %8s\n' benchmark "median ms" "baseline ms" ratio "rss MB" "base MB" ratio
for pair in "${pairs[@]}"; do
  IFS='|' read -r program bench base <<<"$pair"
  read -r t tu trss <<<"$(median "$program" "$bench")" || true
  read -r b bu brss <<<"$(median "$program" "$base")" || true
  if [ -z "${t:-}" ] || [ -z "${b:-}" ]; then
    printf '%-34s %12s\n' "$bench" "no result"
    continue
  fi
  tm=$(to_ms "$t" "$tu")
  bm=$(to_ms "$b" "$bu")
  ratio=$(awk -v a="$tm" -v b="$bm" 'BEGIN { printf "%.2fx", (b > 0) ? a / b : 0 }')
  if [ -n "${trss:-}" ] && [ -n "${brss:-}" ]; then
    mratio=$(awk -v a="$trss" -v b="$brss" 'BEGIN { printf "%.2fx", (b > 0) ? a / b : 0 }')
    printf '%-34s %12s %12s %8s %10.1f %10.1f %8s\n' "$bench" "$tm" "$bm" "$ratio" "$trss" "$brss" "$mratio"
  else
    printf '%-34s %12s %12s %8s\n' "$bench" "$tm" "$bm" "$ratio"
  fi
  unset t tu trss b bu brss
done
