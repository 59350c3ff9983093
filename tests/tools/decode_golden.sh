#!/bin/sh
# Usage: decode_golden.sh SVOX_DECODE CORPUS GOLDEN
# Runs `SVOX_DECODE --all CORPUS` and compares its output with the checked-in GOLDEN file,
# printing the first differing lines. With SVOX_UPDATE_GOLDEN=1 it writes GOLDEN instead, for
# a decoder change that is meant (see tests/data/golden/README.md).
set -u
decode=$1
corpus=$2
golden=$3
out=$(mktemp) || exit 1
trap 'rm -f "$out"' EXIT
if ! "$decode" --all "$corpus" >"$out"; then
    echo "svox_decode failed on $corpus"
    exit 1
fi
if [ "${SVOX_UPDATE_GOLDEN:-}" = 1 ]; then
    cp "$out" "$golden" && echo "wrote $golden"
    exit
fi
if [ ! -f "$golden" ]; then
    echo "no expected output $golden for $corpus (see tests/data/golden/README.md)"
    exit 1
fi
if ! cmp -s "$golden" "$out"; then
    echo "svox_decode --all $corpus differs from $golden; first differences (- expected, + now):"
    diff -u "$golden" "$out" | head -n 60
    exit 1
fi
