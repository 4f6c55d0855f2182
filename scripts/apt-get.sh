#!/usr/bin/env bash
# apt-get as the build runs it: when another package manager holds apt's
# locks (an install, the daily update at boot), it waits up to ten minutes
# for them instead of failing at once.
#
# Usage: scripts/apt-get.sh APT-GET-ARGUMENTS...
set -uo pipefail

deadline=$((SECONDS + 600))
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# apt waits for dpkg's locks itself, given the time; the lists' lock that
# update takes, and the download folder's, it does not wait for, so a run
# refused for a lock is run again. Its messages are in English, to be
# matched, and shown once the run is the last.
said=""
while :; do
  wait=$((deadline - SECONDS))
  LC_ALL=C apt-get -o DPkg::Lock::Timeout=$((wait > 0 ? wait : 0)) "$@" 2>"$log"
  status=$?
  busy=$(grep -m1 '^E: Could not get lock' "$log")
  if [ "$status" -eq 0 ] || [ -z "$busy" ] || [ "$SECONDS" -ge "$deadline" ]; then
    cat "$log" >&2
    exit "$status"
  fi
  if [ -z "$said" ]; then
    echo "waiting for another package manager: ${busy#E: }" >&2
    said=yes
  fi
  sleep 5
done
