#!/usr/bin/env bash
# AIS decoding throughput: svox_decode against gpsdecode (Debian gpsd-clients) on the same
# generated log of class A and B reports, two-part static data, message 24, long-range and
# safety messages. Measures svox_decode with JSON output and with --count, and gpsdecode -j,
# paired: each round runs the three one after the other, so all see the same machine load.
# Prints the best of RUNS rounds of each, wall clock and CPU (user + system), and the speed
# ratios. CPU time is the fair measure on a shared machine; the goal is JSON output at least
# twice as fast as gpsdecode -j.
#   scripts/bench_ais_vs_gpsdecode.sh [BUILD_DIR]   a Release build (default build/release)
#   LINES  lines in the log (default 200000)        RUNS  rounds (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
export SVOX_LOOPBACK=1
build=${1:-build/release}
lines=${LINES:-200000}
runs=${RUNS:-5}
decode="$build/tools/svox_decode/svox_decode"

for f in "$build/bench/bench_ais" "$decode"; do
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

# measure NAME COMMAND...: runs the command once (its output discarded) and keeps the smallest
# wall-clock and CPU seconds seen for NAME in WALL[NAME] and CPU[NAME].
declare -A WALL CPU
measure() {
  local name=$1
  shift
  local wall user sys cpu
  read -r wall user sys < <({ TIMEFORMAT='%R %U %S'; time "$@" >/dev/null; } 2>&1)
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.3f", u + s }')
  if [ -z "${WALL[$name]:-}" ] || awk -v a="$wall" -v b="${WALL[$name]}" 'BEGIN { exit !(a < b) }'; then WALL[$name]=$wall; fi
  if [ -z "${CPU[$name]:-}" ] || awk -v a="$cpu" -v b="${CPU[$name]}" 'BEGIN { exit !(a < b) }'; then CPU[$name]=$cpu; fi
}

for ((i = 0; i < runs; i++)); do
  measure count "$decode" --count "$log"
  measure json "$decode" "$log"
  measure gps sh -c 'gpsdecode -j <"$1"' sh "$log"
done

echo "log: $lines lines ($(wc -c <"$log") bytes), best of $runs paired rounds"
printf '%-28s wall %7.3f s   cpu %7.3f s\n' \
  "svox_decode (JSON output)" "${WALL[json]}" "${CPU[json]}" \
  "svox_decode --count" "${WALL[count]}" "${CPU[count]}" \
  "gpsdecode -j (JSON output)" "${WALL[gps]}" "${CPU[gps]}"
awk -v jw="${WALL[json]}" -v jc="${CPU[json]}" -v cw="${WALL[count]}" -v cc="${CPU[count]}" \
  -v gw="${WALL[gps]}" -v gc="${CPU[gps]}" 'BEGIN {
  printf "speed ratio gpsdecode -j / svox_decode (JSON): wall %.2f, cpu %.2f (goal: at least 2)\n", gw / jw, gc / jc
  printf "speed ratio gpsdecode -j / svox_decode --count: wall %.2f, cpu %.2f\n", gw / cw, gc / cc
  printf "goal met (cpu, JSON output): %s\n", (gc / jc >= 2 ? "yes" : "no")
}'
