#!/usr/bin/env bash
# AIS decoding throughput: `svox_decode --count` against gpsdecode (Debian gpsd-clients) on the
# same generated log of class A and B reports, two-part static data, message 24, long-range and
# safety messages. Prints the best of RUNS runs of each, wall clock and CPU (user + system),
# and the speed ratio. CPU time is the fair measure on a shared machine.
#   scripts/bench_ais_vs_gpsdecode.sh [BUILD_DIR]   a Release build (default build/release)
#   LINES  lines in the log (default 200000)        RUNS  runs of each program (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
export SVOX_LOOPBACK=1
build=${1:-build/release}
lines=${LINES:-200000}
runs=${RUNS:-3}

for f in "$build/bench/bench_ais" "$build/tools/svox_decode/svox_decode"; do
  if [ ! -x "$f" ]; then
    echo "bench_ais_vs_gpsdecode: $f missing (make bench builds it)" >&2
    exit 1
  fi
done
if ! command -v gpsdecode >/dev/null; then
  echo "bench_ais_vs_gpsdecode: gpsdecode missing (apt-get install gpsd-clients)" >&2
  exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
log="$tmp/ais.nmea"
"$build/bench/bench_ais" --write-corpus "$log" "$lines"

# best_of NAME COMMAND...: runs the command RUNS times (its output discarded) and sets
# BEST_WALL and BEST_CPU to the smallest wall-clock and CPU seconds.
best_of() {
  local name=$1
  shift
  BEST_WALL="" BEST_CPU=""
  local i wall user sys cpu
  for ((i = 0; i < runs; i++)); do
    read -r wall user sys < <({ TIMEFORMAT='%R %U %S'; time "$@" >/dev/null; } 2>&1)
    cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.3f", u + s }')
    if [ -z "$BEST_WALL" ] || awk -v a="$wall" -v b="$BEST_WALL" 'BEGIN { exit !(a < b) }'; then BEST_WALL=$wall; fi
    if [ -z "$BEST_CPU" ] || awk -v a="$cpu" -v b="$BEST_CPU" 'BEGIN { exit !(a < b) }'; then BEST_CPU=$cpu; fi
  done
  printf '%-28s wall %7.3f s   cpu %7.3f s\n' "$name" "$BEST_WALL" "$BEST_CPU"
}

echo "log: $lines lines ($(wc -c <"$log") bytes), best of $runs runs"
best_of "svox_decode --count" "$build/tools/svox_decode/svox_decode" --count "$log"
svox_wall=$BEST_WALL svox_cpu=$BEST_CPU
best_of "svox_decode (JSON output)" "$build/tools/svox_decode/svox_decode" "$log"
best_of "gpsdecode -j (JSON output)" sh -c 'gpsdecode -j <"$1"' sh "$log"
gps_wall=$BEST_WALL gps_cpu=$BEST_CPU

awk -v sw="$svox_wall" -v sc="$svox_cpu" -v gw="$gps_wall" -v gc="$gps_cpu" 'BEGIN {
  printf "speed ratio gpsdecode/svox_decode --count: wall %.2f, cpu %.2f (goal: at least 2)\n", gw / sw, gc / sc
  printf "goal met (cpu): %s\n", (gc / sc >= 2 ? "yes" : "no")
}'
