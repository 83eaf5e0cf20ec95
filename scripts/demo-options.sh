#!/usr/bin/env bash
# Prints, one per line, the command-line arguments that point every address setting of the
# application at one stand-in service whose base address is $1 ("http://127.0.0.1:PORT/"),
# and the position log the demo locates with.
set -euo pipefail
BASE="$1"
cd "$(dirname "$0")/.."
DATA=tools/stand-in-service/data
# The redirect address the stand-in registered for the Sina Weibo key, below its base address.
REDIRECT="$(sed -n 's/.*"redirect_uri"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$DATA/weibo.json")"
printf '%s\n' \
  --service-url "$BASE" \
  --version-file-url "${BASE}ios_update/wandelo/version" \
  --share-config-url "${BASE}app_config/wandelo/config_share" \
  --site-url "$BASE" \
  --map-service-url "${BASE}geocoder/" \
  --weibo-api-url "${BASE}weibo/" \
  --weibo-oauth-url "${BASE}weibo/oauth2/" \
  --weibo-redirect-url "${BASE}${REDIRECT}" \
  --microblog-url "${BASE}weibo/pelm"
if [ -f "$DATA/demo-location.nmea" ]; then
  printf '%s\n' --location-nmea "$PWD/$DATA/demo-location.nmea"
fi
