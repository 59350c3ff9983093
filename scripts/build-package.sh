#!/usr/bin/env bash
# Builds the Debian packages in BUILD (default build/package): a Release build of every
# program with the distribution's hardening flags, then CPack's DEB generator. The packages
# land in BUILD/packages: svox-progtool (SVOX_ProgTool, SVOX_Update) and svox-tools (the
# command-line tools).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/package}

# Debian's compiler and linker flags with every hardening feature (fortified sources, stack
# protector, read-only relocations bound at start), without -g: the packages carry stripped
# programs.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --get "$1"; }
# Given on every run, not left to the first one: a folder configured before keeps no stale flags.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DSVOX_BUILD_TESTS=OFF -DSVOX_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" -DCMAKE_MODULE_LINKER_FLAGS="$(flags LDFLAGS)"
cmake --build "$build" -j "${JOBS:-$(nproc)}"
rm -rf "$build/packages"
(cd "$build" && cpack -G DEB)
ls "$build"/packages/*.deb
