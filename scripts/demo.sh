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
cmake --build build -j"${DEMO_JOBS:-$(nproc)}" --target wandelo stand-in-service 2>&1 | show_progress \
  || { tail -50 "$BUILD_LOG"; exit 1; }

DEMO_HOME="${WANDELO_HOME:-$ROOT/build/demo-home}"
mkdir -p "$DEMO_HOME"
export WANDELO_HOME="$DEMO_HOME"

# The stand-in service keeps what the demo changes (accounts, auto-login codes, sessions, orders,
# online favourites) in a folder of its own inside the demo's home, so that the next run carries
# on. It takes one port on every run (DEMO_PORT, 8080 by default), so that picture addresses the
# application stores keep working; when that port is taken, it takes a free one and says so.
SERVICE_LOG="$ROOT/build/stand-in-service.log"
STATE_DIR="$DEMO_HOME/stand-in-service"
DEMO_PORT="${DEMO_PORT:-8080}"
SERVICE_PID=
trap '[ -n "$SERVICE_PID" ] && kill "$SERVICE_PID" 2>/dev/null || true' EXIT

# Starts the service on port $1 and waits for its first line; fails when it stops before it.
# The whole log goes to $SERVICE_LOG; the SMS codes it sends also show in this terminal.
start_service() {
  : > "$SERVICE_LOG"
  build/tools/stand-in-service/stand-in-service --port "$1" --data tools/stand-in-service/data --state "$STATE_DIR" \
    > >(tee -a "$SERVICE_LOG" | grep --line-buffered '^SMS ' | sed -u 's/^/stand-in service: /') 2>&1 &
  SERVICE_PID=$!
  for _ in $(seq 100); do
    FIRST_LINE="$(head -n 1 "$SERVICE_LOG" 2>/dev/null || true)"
    case "$FIRST_LINE" in listening\ on*) return 0 ;; esac
    kill -0 "$SERVICE_PID" 2>/dev/null || { wait "$SERVICE_PID" || true; SERVICE_PID=; return 1; }
    sleep 0.1
  done
  return 1
}

if ! start_service "$DEMO_PORT"; then
  if [ "$DEMO_PORT" != 0 ] && grep -q 'cannot listen' "$SERVICE_LOG"; then
    echo "port $DEMO_PORT is taken: the stand-in service takes a free port this time"
    echo "(pictures that earlier runs stored with port $DEMO_PORT stay grey until a run gets it again)"
    start_service 0 || { cat "$SERVICE_LOG"; exit 1; }
  else
    cat "$SERVICE_LOG"
    exit 1
  fi
fi
echo "stand-in service: $FIRST_LINE (its log: $SERVICE_LOG, its state: $STATE_DIR)"
echo "SMS codes for sign-up and password reset show here as \"stand-in service: SMS to ...\""
PORT="${FIRST_LINE##*:}"
BASE="http://127.0.0.1:$PORT/"

mapfile -t ARGS < <(bash scripts/demo-options.sh "$BASE")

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
