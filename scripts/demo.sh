#!/usr/bin/env bash
# The demo: svox_devsim plays a transponder on 127.0.0.1 (pseudo-terminal and TCP) with the
# bundled scenario, and SVOX_ProgTool runs against it in loopback mode with the simulator's
# serial port preselected. The simulator stops when the tool exits.
set -euo pipefail
build=${1:-build/release}
export SVOX_LOOPBACK=1

devsim="$build/tools/svox_devsim/svox_devsim"
tool="$build/src/app/SVOX_ProgTool"
for program in "$devsim" "$tool"; do
  [[ -x "$program" ]] || { echo "demo: $program is missing; build first (make run does)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/svox-demo.XXXXXX")
sim_pid=""
cleanup() {
  if [[ -n "$sim_pid" ]] && kill -0 "$sim_pid" 2>/dev/null; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Start the simulator and wait for its "ready" line. The tool's default WiFi port is 8080; when
# that port is taken the simulator listens on a free one instead.
start_sim() {
  "$devsim" --scenario resources/demo_scenario.json --link "$work/ttySVOX" --tcp "127.0.0.1:$1" \
    --store "$work/flash.json" --hlk-udp 0 --quiet >"$work/sim.out" 2>"$work/sim.err" &
  sim_pid=$!
  for _ in $(seq 1 100); do
    grep -q '^ready' "$work/sim.out" 2>/dev/null && return 0
    kill -0 "$sim_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
if ! start_sim 8080; then
  sim_pid=""
  start_sim 0 || { echo "demo: svox_devsim did not start:" >&2; cat "$work/sim.err" >&2; exit 1; }
fi
pty=$(sed -n 's/^pty //p' "$work/sim.out")
tcp=$(sed -n 's/^tcp //p' "$work/sim.out")
# The tool's WiFi module search (the "Connection" button) finds the simulator's module there.
export SVOX_DISCOVERY_PORT=$(sed -n 's/^udp .*://p' "$work/sim.out")
echo "demo: simulated transponder on serial port $work/ttySVOX (-> $pty), WiFi at $tcp"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  cat <<MSG
demo: no display is available, so SVOX_ProgTool cannot open its window here.
      Run 'make run' from a desktop session (X11 or Wayland), or try the tool without a
      screen: QT_QPA_PLATFORM=offscreen $tool
      Meanwhile, the bundled sample log counted by svox_decode:
MSG
  if [[ -x "$build/tools/svox_decode/svox_decode" ]]; then
    "$build/tools/svox_decode/svox_decode" --count resources/sample.nmea || true
  fi
  exit 0
fi

echo "demo: starting SVOX_ProgTool; choose Connection, then click the switch to connect"
SVOX_DEMO_PORT="$work/ttySVOX" "$tool"
