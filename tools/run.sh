#!/usr/bin/env bash
# Installs what is missing, builds, starts the web service with its demo data and the app in the
# phone simulator (options after the command go to the simulator, e.g. --device 320x480).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh

service=build/service/jiaxiao-service
app=build/app/jiaxiao
data=${JIAXIAO_DATA:-$HOME/.local/share/jiaxiao-demo}
mkdir -p "$data"

"$service" --demo --db "$data/service.sqlite" --sms-outbox "$data/sms-outbox.txt" &
service_pid=$!
trap 'kill $service_pid 2>/dev/null || true' EXIT
# The app asks for news and banner as soon as it shows: wait until the service listens.
for _ in $(seq 50); do
  (exec 3<>/dev/tcp/127.0.0.1/9002) 2>/dev/null && break
  kill -0 "$service_pid" 2>/dev/null || { echo "jiaxiao-service did not start" >&2; exit 1; }
  sleep 0.1
done
"$app" "$@"
