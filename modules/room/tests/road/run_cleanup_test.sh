#!/usr/bin/env bash
# scripts/run as a person may use it: a second run while one runs refuses
# and leaves the running demo's tree and records as they were; however the
# demo ends (the headless road done, Ctrl+C in its terminal) no process it
# started is left; the Billiards and RiverBoard roads end with 0 after
# their last picture. The demo's processes are counted by a mark in their
# environment that this test gives the run (children inherit it).
#
#   run_cleanup_test.sh TOP BUILD_DIR
set -uo pipefail
top=$1 build_dir=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/road-cleanup.XXXXXX")
mark="cleanup.$$.$(date +%s%N)"
first=
finish() {
  [ -n "$first" ] && kill -INT -- "-$first" 2>/dev/null
  [ -n "${KEEP:-}" ] || rm -rf "$scratch"
}
trap finish EXIT
fail() { echo "FAILED: $*" >&2; echo "run output in $scratch" >&2; KEEP=1; exit 1; }

# The processes carrying this test's mark.
left() { { grep -lxzF "PLATFORM_TEST_MARK=$mark" /proc/[0-9]*/environ 2>/dev/null || true; } | cut -d/ -f3; }
# A headless run in the background with the mark, as a terminal's job is:
# in a process group of its own, taking SIGINT (a background job of a
# script starts with it ignored); sets first to its pid.
start_run() {  # log file
  (cd "$top" && unset DISPLAY && PLATFORM_TEST_MARK=$mark ROAD_PREBUILT=1 BUILD_DIR="$build_dir" \
    exec python3 "$top/modules/room/tests/road/as_terminal_job.py" \
      bash scripts/run --headless --pictures "$scratch/pictures") > "$1" 2>&1 &
  first=$!
}
# Waits until the log shows a line matching $2 (or the run ended).
wait_for_line() {  # log file, pattern
  for _ in $(seq 1 600); do
    grep -q "$2" "$1" && return 0
    kill -0 "$first" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# Waits for the run to end and no marked process to be left.
wait_ended() {  # what ended it
  local pids
  for _ in $(seq 1 600); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$first" 2>/dev/null && fail "scripts/run did not end after $1"
  first=
  for _ in $(seq 1 50); do pids=$(left); [ -z "$pids" ] && return 0; sleep 0.1; done
  fail "after $1, $(echo $pids | wc -w) processes of the demo are left: $(for p in $pids; do tr '\0' ' ' < /proc/$p/cmdline; echo; done)"
}
# What a second run must not touch: every file of the tree and of the
# records with its inode, size and time.
snapshot() { find "$build_dir/road/tree" "$build_dir/road/run" -printf '%p %i %s %T@\n' 2>/dev/null | sort; }

[ -x "$build_dir/work/Lobby" ] || { echo "skipped: the demo is not built"; exit 77; }

# 1. A second run while the first plays its road.
start_run "$scratch/first.log"
wait_for_line "$scratch/first.log" "picture of the lobby" || fail "the first run did not sign in ($(tail -3 "$scratch/first.log"))"
before=$(snapshot)
[ -n "$before" ] || fail "no tree or records of the first run"
(cd "$top" && unset DISPLAY && PLATFORM_TEST_MARK=$mark ROAD_PREBUILT=1 BUILD_DIR="$build_dir" \
  bash scripts/run --headless --pictures "$scratch/second") > "$scratch/second.log" 2>&1
status=$?
[ "$status" != 0 ] || fail "a second scripts/run while one runs succeeded"
grep -q "running already" "$scratch/second.log" || fail "the second run did not say why it refused: $(cat "$scratch/second.log")"
# The first goes on writing records; the second must have removed or
# rewritten nothing that was there.
after=$(snapshot)
missing=$(comm -23 <(echo "$before" | cut -d' ' -f1,2) <(echo "$after" | cut -d' ' -f1,2))
[ -z "$missing" ] || fail "the second run removed or replaced the first's files: $(echo "$missing" | head -3)"

# 2. The road done: nothing is left.
wait_ended "the headless road"
grep -q "road: pictures in" "$scratch/first.log" || fail "the first run did not play its road ($(tail -3 "$scratch/first.log"))"

# 3. Ctrl+C in its terminal while the game's table is up: the terminal's
# interrupt reaches the run's whole process group.
start_run "$scratch/interrupted.log"
wait_for_line "$scratch/interrupted.log" "picture of the game's table" || fail "the run did not reach the table"
kill -INT -- "-$first"
wait_ended "Ctrl+C"
# 4. The roads whose game ends its client: the run ends with 0 after every
# picture, and no process of the demo is left.
for road in "Billiards settlement.png" "RiverBoard chess_end.png"; do
  game=${road% *} last=${road#* }
  # A process of the earlier road that is ending (its memory given back,
  # which a sanitizer build's takes a while) no longer shows its mark but
  # still holds the demo's lock until it is gone.
  flock -w 60 "$build_dir/road.lock" true || fail "the demo's lock is still held before the $game road"
  (cd "$top" && unset DISPLAY && PLATFORM_TEST_MARK=$mark ROAD_PREBUILT=1 BUILD_DIR="$build_dir" \
    bash scripts/run --headless --game "$game" --pictures "$scratch/$game") > "$scratch/$game.log" 2>&1
  status=$?
  [ "$status" = 0 ] || fail "scripts/run --game $game ended with $status ($(tail -3 "$scratch/$game.log"))"
  for picture in game.png "$last"; do
    [ -s "$scratch/$game/$picture" ] || fail "the $game road saved no $picture"
  done
  for _ in $(seq 1 50); do pids=$(left); [ -z "$pids" ] && break; sleep 0.1; done
  [ -z "$pids" ] || fail "after the $game road, $(echo $pids | wc -w) processes of the demo are left"
done
echo "run-cleanup: a second run refused, no process was left after the road or Ctrl+C, and the Billiards and RiverBoard roads ended their clients"
