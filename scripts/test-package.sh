#!/usr/bin/env bash
# Tests the Debian packages in BUILD/packages (default build/package, made by `make package`)
# the way a user gets them: lintian; installation with dpkg; the installed files; every
# program run from its installed path, the configuration tool offscreen through a read-out
# against the installed simulator; nothing written into the installation folders; removal
# leaving no file behind. Installs into the running system: run it as root (CI does) or with
# sudo at hand, and only where the packages may come and go. Runs inside a network namespace
# with only loopback where one can be made.
set -euo pipefail
export SVOX_LOOPBACK=1
if [[ -z "${SVOX_PACKAGE_TEST_NETNS:-}" ]] && unshare -n true 2>/dev/null; then
  export SVOX_PACKAGE_TEST_NETNS=1
  # shellcheck disable=SC2016 # expanded by the inner shell
  exec unshare -n sh -c 'ip link set lo up && exec "$0" "$@"' "$0" "$@"
fi
cd "$(dirname "$0")/.."
build=${1:-build/package}

as_root=()
if [[ $(id -u) -ne 0 ]]; then as_root=(sudo); fi
started=$(date +%s)
step() { echo "package-test: [$(($(date +%s) - started)) s] $*"; }
fail() {
  echo "package-test: FAIL: $*" >&2
  exit 1
}

shopt -s nullglob
debs=("$build"/packages/*.deb)
shopt -u nullglob
[[ ${#debs[@]} -gt 0 ]] || fail "no packages in $build/packages (make package builds them)"
packages=()
for deb in "${debs[@]}"; do packages+=("$(dpkg-deb -f "$deb" Package)"); done
version=$(dpkg-deb -f "${debs[0]}" Version)

work=$(mktemp -d "${TMPDIR:-/tmp}/svox-package-test.XXXXXX")
sim_pid=""
installed=""
# The processes that run the installed updater: SVOX_ProgTool starts it detached.
updater_pids() {
  local exe pid
  for exe in /proc/[0-9]*/exe; do
    if [[ $(readlink "$exe" 2>/dev/null) == /usr/bin/SVOX_Update ]]; then
      pid=${exe#/proc/}
      echo "${pid%/exe}"
    fi
  done
}
cleanup() {
  if [[ -n "$sim_pid" ]] && kill -0 "$sim_pid" 2>/dev/null; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
  if [[ -n "$installed" ]]; then
    for pid in $(updater_pids); do kill "$pid" 2>/dev/null || true; done
  fi
  if [[ -n "$installed" ]]; then "${as_root[@]}" dpkg --purge "${packages[@]}" >/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

step "lintian ${packages[*]} $version"
lintian --fail-on error,warning "${debs[@]}" || fail "lintian reported errors or warnings"

# The read-out driver is loaded into the installed tool by Qt; it is no part of the packages.
cmake --build "$build" --target svox_readout_probe >/dev/null

step "installing"
installed=yes
"${as_root[@]}" dpkg -i "${debs[@]}" >"$work/dpkg.log" || { cat "$work/dpkg.log"; fail "dpkg -i failed"; }
for p in "${packages[@]}"; do
  [[ $(dpkg-query -W -f='${Status}' "$p") == "install ok installed" ]] || fail "$p is not installed"
done
# The files and links the packages hold (their folders may be shared with other packages).
for deb in "${debs[@]}"; do dpkg-deb -c "$deb"; done | awk '$1 !~ /^d/ { print substr($6, 2) }' |
  sort -u >"$work/files"

step "checking the installed files"
icons=/usr/share/icons/hicolor
expected=(
  /usr/bin/SVOX_ProgTool /usr/bin/SVOX_Update /usr/bin/svox_decode /usr/bin/svox_devsim
  /lib/udev/rules.d/99-svox-bootloader.rules
  /usr/share/doc/svox-progtool/README.Debian
  /usr/share/doc/svox-tools/examples/sample.nmea /usr/share/doc/svox-tools/examples/demo_scenario.json
)
for id in example.marivo.SVOX_ProgTool example.marivo.SVOX_Update; do
  expected+=("/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml"
    "$icons/scalable/apps/$id.svg")
  for size in 16 22 24 32 48 64 128 256; do
    png="$icons/${size}x${size}/apps/$id.png"
    expected+=("$png")
    # The PNG header's width and height (big-endian words at bytes 16 to 23).
    [[ $(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n') == $(printf '%08x%08x' "$size" "$size") ]] ||
      fail "$png is not ${size}x$size"
  done
  [[ $(grep -c "<release version=\"$version\"" "/usr/share/metainfo/$id.metainfo.xml") -eq 1 ]] ||
    fail "$id.metainfo.xml names no release $version"
done
for p in "${packages[@]}"; do
  expected+=("/usr/share/doc/$p/copyright" "/usr/share/doc/$p/changelog.gz")
  zcat "/usr/share/doc/$p/changelog.gz" | head -n 1 | grep -qF "($version)" ||
    fail "the changelog of $p does not start with version $version"
done
mapfile -t programs < <(grep '^/usr/bin/' "$work/files")
for program in "${programs[@]}"; do expected+=("/usr/share/man/man1/$(basename "$program").1.gz"); done
for path in "${expected[@]}"; do
  grep -qxF "$path" "$work/files" || fail "$path is not in the packages"
  [[ -s $path ]] || fail "$path is missing or empty"
done
for program in "${programs[@]}"; do [[ -x $program ]] || fail "$program is not executable"; done
desktop-file-validate /usr/share/applications/example.marivo.*.desktop || fail "desktop entries"
appstreamcli validate --no-net /usr/share/metainfo/example.marivo.*.metainfo.xml || fail "AppStream metadata"

# From here on every program runs from its installed path; whatever a run writes must land
# in this home, none in the installation folders.
home="$work/home"
mkdir -p "$home" && chmod 700 "$home"
run_env=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" XDG_CONFIG_HOME="$home/.config"
  XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home")
touch "$work/stamp"

step "--version and --help of ${programs[*]}"
for program in "${programs[@]}"; do
  name=$(basename "$program")
  answer=$("${run_env[@]}" "$program" --version) || fail "$name --version failed"
  [[ $answer == "$name $version" ]] || fail "$name --version says '$answer', not '$name $version'"
  "${run_env[@]}" "$program" --help >"$work/help" || fail "$name --help failed"
  grep -q "$name" "$work/help" || fail "$name --help does not name the program"
done

step "svox_decode on the installed sample log"
sh tests/tools/decode_golden.sh /usr/bin/svox_decode /usr/share/doc/svox-tools/examples/sample.nmea \
  tests/data/golden/sample.jsonl || fail "svox_decode gives other records than tests/data/golden/sample.jsonl"

step "SVOX_ProgTool reads out svox_devsim and starts SVOX_Update"
scenario=/usr/share/doc/svox-tools/examples/demo_scenario.json
mmsi=$(sed -n 's/^ *"MMSI": *"\([0-9]*\)".*/\1/p' "$scenario")
[[ -n $mmsi ]] || fail "no MMSI in $scenario"
"${run_env[@]}" /usr/bin/svox_devsim --scenario "$scenario" --link "$work/ttySVOX" --no-tcp --quiet \
  --trace-file "$work/trace.log" >"$work/sim.out" 2>"$work/sim.err" &
sim_pid=$!
for _ in $(seq 1 100); do
  grep -q '^ready' "$work/sim.out" 2>/dev/null && break
  kill -0 "$sim_pid" 2>/dev/null || break
  sleep 0.1
done
grep -q '^ready' "$work/sim.out" || { cat "$work/sim.err"; fail "svox_devsim did not start"; }
status=0
"${run_env[@]}" QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$(pwd)/$build/tests/package" \
  QT_QPA_GENERIC_PLUGINS=svoxreadoutprobe SVOX_DEMO_PORT="$work/ttySVOX" \
  timeout 150 /usr/bin/SVOX_ProgTool >"$work/tool.out" 2>"$work/tool.err" || status=$?
kill "$sim_pid" 2>/dev/null || true
wait "$sim_pid" || true
sim_pid=""
if [[ $status -ne 0 ]] || ! grep -qx "probe: read-out complete, MMSI $mmsi" "$work/tool.out"; then
  cat "$work/tool.out" "$work/tool.err"
  tail -n 20 "$work/trace.log"
  fail "no read-out of MMSI $mmsi (exit status $status)"
fi
# "FW-Update" started the updater beside the tool. Offscreen it waits for a bootloader that
# never comes, so it is ended here.
updaters=""
for _ in $(seq 1 50); do
  updaters=$(updater_pids)
  [[ -z $updaters ]] || break
  sleep 0.1
done
[[ -n $updaters ]] || fail "FW-Update did not start /usr/bin/SVOX_Update"
for pid in $updaters; do kill "$pid"; done
for _ in $(seq 1 50); do
  [[ -n $(updater_pids) ]] || break
  sleep 0.1
done
[[ -n $(find "$home" -type f) ]] || fail "the tool kept no state in the user's home"

step "nothing written into the installation folders"
written=$(find /usr "$(readlink -f /lib/udev/rules.d)" -xdev -newer "$work/stamp" ! -type d 2>/dev/null || true)
[[ -z $written ]] || fail "written into the installation folders: $written"
dpkg --verify "${packages[@]}" || fail "installed files were changed"

step "removing"
"${as_root[@]}" dpkg --purge "${packages[@]}" >"$work/dpkg.log" || { cat "$work/dpkg.log"; fail "dpkg --purge failed"; }
installed=""
left=$(while read -r path; do if [[ -e $path || -L $path ]]; then echo "$path"; fi; done <"$work/files")
[[ -z $left ]] || fail "left behind after removal: $left"
for p in "${packages[@]}"; do
  [[ ! -e /usr/share/doc/$p ]] || fail "/usr/share/doc/$p is left behind"
  state=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [[ -z $state || $state == not-installed ]] || fail "$p is still $state"
done

step "passed"
