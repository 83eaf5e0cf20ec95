#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in service with its demo data and
# starts the application against it. Without a display the application runs offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"

bash scripts/install-deps.sh
mkdir -p build
BUILD_LOG="$ROOT/build/demo-build.log"
echo "building (log: $BUILD_LOG)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWANDELO_BENCH=OFF > "$BUILD_LOG" 2>&1 || { cat "$BUILD_LOG"; exit 1; }
cmake --build build -j"$(nproc)" --target wandelo stand-in-service >> "$BUILD_LOG" 2>&1 || { tail -50 "$BUILD_LOG"; exit 1; }

DEMO_HOME="${WANDELO_HOME:-$ROOT/build/demo-home}"
mkdir -p "$DEMO_HOME"
export WANDELO_HOME="$DEMO_HOME"

SERVICE_LOG="$ROOT/build/stand-in-service.log"
build/tools/stand-in-service/stand-in-service --port 0 --data tools/stand-in-service/data > "$SERVICE_LOG" 2>&1 &
SERVICE_PID=$!
trap 'kill $SERVICE_PID 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  FIRST_LINE="$(head -n 1 "$SERVICE_LOG" 2>/dev/null || true)"
  case "$FIRST_LINE" in listening\ on*) break ;; esac
  kill -0 "$SERVICE_PID" 2>/dev/null || { cat "$SERVICE_LOG"; exit 1; }
  sleep 0.1
done
echo "stand-in service: $FIRST_LINE (its log: $SERVICE_LOG)"
PORT="${FIRST_LINE##*:}"
BASE="http://127.0.0.1:$PORT/"

ARGS=(--service-url "$BASE" --map-service-url "${BASE}geocoder/" --weibo-api-url "${BASE}weibo/")
if [ -f tools/stand-in-service/data/demo-location.nmea ]; then
  ARGS+=(--location-nmea tools/stand-in-service/data/demo-location.nmea)
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  SECONDS_OFFSCREEN="${DEMO_SECONDS:-15}"
  echo "No display found: running the application offscreen (QT_QPA_PLATFORM=offscreen) for ${SECONDS_OFFSCREEN} s."
  export QT_QPA_PLATFORM=offscreen
  ARGS+=(--quit-after "$SECONDS_OFFSCREEN")
fi
echo "application home: $WANDELO_HOME"
build/app/wandelo "${ARGS[@]}"
