#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for a bounded time.
#   FUZZ_SECONDS  seconds per target (default 60)
#   FUZZ_TARGETS  space-separated target names (default: every fuzz_* target)
# Inputs are up to 4096 bytes, the links' line bound; fuzz/<target>.options (libFuzzer flags,
# one per line) overrides that and adds flags for one target. Seeds come from
# fuzz/corpus/<target>/ and tokens from fuzz/<target>.dict when present;
# crash inputs and the grown corpus are kept under build/fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
# Fuzz inputs never reach the network, but run in a loopback-only namespace anyway.
if [ -z "${SVOX_NETNS:-}" ] && unshare -n true 2>/dev/null; then
  exec unshare -n env SVOX_NETNS=1 sh -c 'ip link set lo up && exec "$0" "$@"' "$0" "$@"
fi
build=build/fuzz
seconds=${FUZZ_SECONDS:-60}
export SVOX_LOOPBACK=1
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

instrument="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$instrument" -DCMAKE_C_FLAGS="$instrument" \
  -DSVOX_FUZZ=ON -DSVOX_SANITIZE=OFF -DSVOX_BENCH=OFF -DSVOX_BUILD_TESTS=OFF >/dev/null

targets=${FUZZ_TARGETS:-$(cmake --build "$build" --target help | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\): .*/\1/p' | grep -v '_autogen' | sort -u)}
if [ -z "$targets" ]; then
  echo "fuzz: no fuzz targets" >&2
  exit 1
fi
# shellcheck disable=SC2086
cmake --build "$build" -j "${JOBS:-2}" --target $targets

run_one() {
  local t=$1 dir="$build/findings/$1"
  mkdir -p "$dir/corpus"
  local seeds=() extra=()
  if [ -d "fuzz/corpus/$t" ]; then seeds+=("fuzz/corpus/$t"); fi
  if [ -f "fuzz/$t.dict" ]; then extra+=("-dict=fuzz/$t.dict"); fi
  if [ -f "fuzz/$t.options" ]; then mapfile -t -O "${#extra[@]}" extra < <(grep -v -e '^#' -e '^$' "fuzz/$t.options"); fi
  echo "fuzz: $t for ${seconds}s"
  "$build/fuzz/$t" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$dir/" -print_final_stats=1 "${extra[@]}" "$dir/corpus" "${seeds[@]}" \
    >"$dir/log.txt" 2>&1 || { tail -n 60 "$dir/log.txt"; echo "fuzz: $t FAILED (see $dir)" >&2; return 1; }
  grep -E 'stat::number_of_executed_units|Done [0-9]+ runs' "$dir/log.txt" | tail -n 2
}

failed=0
for t in $targets; do
  run_one "$t" || failed=1
done
exit $failed
