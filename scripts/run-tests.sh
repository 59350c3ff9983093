#!/usr/bin/env bash
# Runs the test suite inside a network namespace that has only loopback, so that a test
# reaching for any other address fails with "Network is unreachable" instead of sending.
set -euo pipefail
build=${1:-build/test}
export SVOX_LOOPBACK=1
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(pwd)/tests/support/lsan.supp}
# Most tests wait on timers and on the simulated device rather than compute: four at a time
# keep two cores busy and halve the run.
ctest_cmd="ctest --test-dir '$build' --output-on-failure -j 4 --timeout 300"

if unshare -n true 2>/dev/null; then
  exec unshare -n sh -c "ip link set lo up && $ctest_cmd"
else
  echo "run-tests: unshare refused, running without a private network namespace" >&2
  eval "exec $ctest_cmd"
fi
