#!/usr/bin/env bash
# Runs the driver's monkey for seeds 1..SEEDS on a new player and on a returning one
# (tests/monkey/*.txt), ACTIONS actions each, a few runs at a time, and says which failed.
#   tools/monkey.sh GAME [SEEDS] [ACTIONS]     (./dev monkey builds the game and calls this)
# MONKEY_JOBS runs at once (default 2); MONKEY_OUT where each run keeps its script, log and data.
set -uo pipefail
game=$1
seeds=${2:-10}
actions=${3:-1000}
jobs=${MONKEY_JOBS:-2}
root=$(cd "$(dirname "$0")/.." && pwd)
out=${MONKEY_OUT:-$root/build/monkey}
clock=2026-12-23T10:00:00  # fixed, so that a failure replays with its seed alone
case "$seeds$actions$jobs" in *[!0-9]*) echo "monkey: SEEDS, ACTIONS and MONKEY_JOBS are whole numbers" >&2; exit 2;; esac

run_one() {
    local kind=$1 seed=$2 dir="$out/$1-$2"
    rm -rf "$dir" && mkdir -p "$dir"
    sed "s/^monkey [0-9]*$/monkey $actions/" "$root/tests/monkey/$kind.txt" >"$dir/script.txt"
    local start=$SECONDS
    SDL_AUDIODRIVER=dummy "$game" --headless --seed "$seed" --clock "$clock" --script "$dir/script.txt" \
        --data-dir "$dir/data" --fresh-data --out-dir "$dir" >"$dir/out.txt" 2>"$dir/log.txt"
    local code=$?
    if [ $code -eq 0 ]; then
        echo "ok    $kind seed $seed ($((SECONDS - start)) s)"
    else
        # One write, so that runs finishing together do not mix their lines.
        local why
        why=$(grep -m1 -E '^(line [0-9]+: )?monkey \(seed' "$dir/log.txt" ||
              grep -m1 -E 'script error|ERROR: |runtime error' "$dir/log.txt")
        printf 'FAIL  %s seed %s: exit %s, log in %s\n      %s\n' "$kind" "$seed" "$code" "$dir/log.txt" "$why"
    fi
    return $code
}

mkdir -p "$out"
failed=0 running=0
for seed in $(seq 1 "$seeds"); do
    for kind in new_player returning_player; do
        if [ $running -ge "$jobs" ]; then
            wait -n || failed=$((failed + 1))
            running=$((running - 1))
        fi
        run_one "$kind" "$seed" &
        running=$((running + 1))
    done
done
while [ $running -gt 0 ]; do
    wait -n || failed=$((failed + 1))
    running=$((running - 1))
done
echo "monkey: $((seeds * 2)) runs of $actions actions, $failed failed"
[ $failed -eq 0 ]
