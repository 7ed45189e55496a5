#!/usr/bin/env bash
# Process start to first frame: the game with --frames 1, headless and in a window (under
# Xvfb when there is no display). Prints the median of several runs in milliseconds.
set -euo pipefail
bin=${1:-build/bench/brindle}
runs=${RUNS:-15}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
measure() {
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    echo $(( (t1 - t0) / 1000000 ))
  done | median
}

echo "headless start to first frame: $(measure "$bin" --headless --frames 1 --data-dir "$data") ms (median of $runs)"
if [ -n "${DISPLAY:-}" ]; then
  echo "windowed start to first frame: $(measure "$bin" --frames 1 --data-dir "$data") ms (median of $runs)"
elif command -v xvfb-run >/dev/null; then
  # One X server for all runs, so the server's own start-up is not counted.
  Xvfb :97 -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xpid=$!
  sleep 1
  echo "windowed start to first frame: $(DISPLAY=:97 measure "$bin" --frames 1 --data-dir "$data") ms (median of $runs, Xvfb)"
  kill $xpid
fi
