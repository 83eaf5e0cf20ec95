#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in service with its demo data and
# starts the application against it. Without a display the application runs offscreen.
# Arguments go to the application (for example --screen 320x568).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"

bash scripts/install-deps.sh
mkdir -p build
BUILD_LOG="$ROOT/build/demo-build.log"

# Copies the build's output to the log and shows the percentage CMake reports as it goes: on
# one line on a terminal, a line per step of 5 otherwise.
show_progress() {
  local line percent shown=-1
  while IFS= read -r line; do
    printf '%s\n' "$line" >> "$BUILD_LOG"
    [[ $line =~ ^\[\ *([0-9]+)%\] ]] || continue
    percent=${BASH_REMATCH[1]}
    if [ -t 1 ]; then
      [ "$percent" -ne "$shown" ] && printf '\r  %3d%% built' "$percent"
      shown=$percent
    elif [ "$shown" -lt 0 ] || [ "$percent" -ge $(( shown + 5 )) ] || { [ "$percent" -eq 100 ] && [ "$shown" -ne 100 ]; }; then
      printf '  %d%% built\n' "$percent"
      shown=$percent
    fi
  done
  if [ -t 1 ] && [ "$shown" -ge 0 ]; then printf '\n'; fi
}

if [ -x build/app/wandelo ] && [ -x build/tools/stand-in-service/stand-in-service ]; then
  echo "building what changed (log: $BUILD_LOG)"
else
  echo "first build of the application and the stand-in service (log: $BUILD_LOG)"
  echo "this takes a while: about 10 to 20 minutes on a busy or small machine"
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWANDELO_BENCH=OFF > "$BUILD_LOG" 2>&1 || { cat "$BUILD_LOG"; exit 1; }
cmake --build build -j"$(nproc)" --target wandelo stand-in-service 2>&1 | show_progress \
  || { tail -50 "$BUILD_LOG"; exit 1; }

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
if [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "the application runs in its own window: close the window, or press Ctrl+C here, to stop the demo"
fi
build/app/wandelo "${ARGS[@]}" "$@"
