#!/usr/bin/env bash
# Process start to the first frame that shows the town (--until-town), headless and in a window
# (under Xvfb when there is no display), next to the bare SDL program built with the benchmarks
# (bench_bare_window: the same window and renderer, one frame presented). Medians in ms.
#   bench/startup.sh [BUILD_DIR] [DATA_DIR]   (DATA_DIR: a town to start on; default a new player)
set -euo pipefail
build=${1:-build/bench}
bin=$build/brindle
bare=$build/bench/bench_bare_window
runs=${RUNS:-15}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
[ -n "${2:-}" ] && cp -r "$2"/. "$data"/

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# From the launch to the frame the program says it showed ("shown at N ns (wall clock)").
measure() {
  for _ in $(seq "$runs"); do
    local t0 shown
    t0=$(date +%s%N)
    shown=$("$@" 2>/dev/null | sed -n 's/.*shown at \([0-9]*\) ns (wall clock).*/\1/p')
    [ -n "$shown" ] || { echo "startup.sh: $1 did not say when it showed its frame" >&2; exit 1; }
    echo $(( (shown - t0) / 1000000 ))
  done | median
}

report() {
  echo "$1 start to the first town frame: $(measure "$bin" --until-town --data-dir "$data" "${@:2}") ms," \
       "bare SDL: $(measure "$bare" "${@:2}") ms (medians of $runs)"
}

report headless --headless
if [ -n "${DISPLAY:-}" ]; then
  report windowed
elif command -v Xvfb >/dev/null; then
  # One X server for all runs, so the server's own start-up is not counted.
  exec 3< <(Xvfb -displayfd 1 -nolisten tcp -screen 0 1280x1024x24 2>/dev/null)
  read -r display <&3
  DISPLAY=:$display report "windowed (Xvfb)"
fi
