#!/usr/bin/env bash
# The demo: for now decodes a bundled sample log with svox_decode.
set -euo pipefail
build=${1:-build/release}
export SVOX_LOOPBACK=1
"$build/tools/svox_decode/svox_decode" --all resources/sample.nmea
