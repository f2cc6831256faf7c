#!/usr/bin/env bash
# Installs what is missing, builds, starts the web service with its demo data and, once the app
# exists, the app in the phone simulator.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

service=build/service/jiaxiao-service
app=build/app/jiaxiao
data=${JIAXIAO_DATA:-$HOME/.local/share/jiaxiao-demo}
mkdir -p "$data"

if [ ! -x "$app" ]; then
  echo "The app is not built yet; starting the web service with its demo data (Ctrl-C stops it)."
  exec "$service" --demo --db "$data/service.sqlite" --sms-outbox "$data/sms-outbox.txt"
fi

"$service" --demo --db "$data/service.sqlite" --sms-outbox "$data/sms-outbox.txt" &
service_pid=$!
trap 'kill $service_pid 2>/dev/null || true' EXIT
"$app" "$@"
