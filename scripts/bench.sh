#!/usr/bin/env bash
# Runs every benchmark program of a Release build (default build/release).
#   BENCH_ARGS  extra Google Benchmark options, e.g. "--benchmark_min_time=2"
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
export SVOX_LOOPBACK=1
export QT_QPA_PLATFORM=offscreen
shopt -s nullglob
benches=("$build"/bench/bench_*)
if [ ${#benches[@]} -eq 0 ]; then
  echo "bench: no benchmark programs in $build/bench (make bench builds them)" >&2
  exit 1
fi
for b in "${benches[@]}"; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  # shellcheck disable=SC2086
  "$b" ${BENCH_ARGS:-}
done
