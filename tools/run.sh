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
log="$data/service.log"

"$service" --demo --db "$data/service.sqlite" --sms-outbox "$data/sms-outbox.txt" >"$log" 2>&1 &
service_pid=$!
trap 'kill $service_pid 2>/dev/null || true' EXIT
# The app asks for news and banner as soon as it shows: wait until this service says it listens.
# A connection test would not do: another service already on the port would answer it.
for _ in $(seq 300); do
  grep -q "listening on" "$log" && break
  if ! kill -0 "$service_pid" 2>/dev/null; then
    status=0
    wait "$service_pid" || status=$?
    if [ "$status" -eq 3 ]; then
      echo "run.sh: port 9002 is already in use, most likely by another jiaxiao-service with its own" >&2
      echo "database. Stop it first; the app is not started against it." >&2
    else
      echo "jiaxiao-service did not start:" >&2
    fi
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done
grep -q "listening on" "$log" || { echo "jiaxiao-service did not come up; see $log" >&2; exit 1; }
# What it said on starting (the demo accounts among it); its request log stays in the file.
sed -n '1,/listening on/p' "$log"
# The simulated phone is in the demo city: its clock shows the schools' time, so that "today" and
# an hour that has begun agree with the service whatever zone this machine is set to.
TZ=Asia/Shanghai "$app" "$@"
