#!/usr/bin/env bash
# Inside the D-Bus session of run.sh: the accessibility bus, a simulator, the
# editor with settings of its own, then the walk.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$TCX_A11Y_BIN
work=$TCX_A11Y_WORK
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 && break
  sleep 0.05
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null 2>&1 || { echo "SKIP: the AT-SPI bus did not start: $(tail -1 "$work/bus.log")"; exit 77; }

"$bin/tcx4611-sim" >"$work/sim.out" 2>"$work/sim.err" &
pty=
for _ in $(seq 200); do
  pty=$(head -n 1 "$work/sim.out" 2>/dev/null)
  [[ -n $pty ]] && break
  sleep 0.05
done
[[ -n $pty ]] || { echo "FAIL: the simulator did not start"; exit 1; }

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_CONFIG_HOME/Valdrane" "$XDG_DATA_HOME"
printf '[Settings]\nComPort=%s\nComBaud=9600\nAutoLoadDontAsk=1\n' "$pty" \
  >"$XDG_CONFIG_HOME/Valdrane/Tcx4611.conf"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb
# The editor's program folder is a copy, so that a password set in it by a run
# never reaches another.
mkdir -p "$work/bin"
cp -a "$bin"/Tcx4611 "$bin"/Tcx4611.dat "$bin"/*.so "$work/bin/"
"$work/bin/Tcx4611" >"$work/editor.log" 2>&1 &
editor=$!
/usr/bin/python3 "$here/walk.py" "$editor"
status=$?
if [[ $status -eq 3 ]]; then
  wait "$editor"
  editor_status=$?
  # The editor runs once per machine: a copy the user has open ends this one.
  if [[ $editor_status -eq 2 ]]; then
    echo "SKIP: another copy of Tcx4611 is running on this machine"
    exit 77
  fi
  echo "FAIL: the editor ended with status $editor_status before it showed up"
  status=1
fi
kill "$editor" 2>/dev/null
if [[ $status -ne 0 && $status -ne 77 ]]; then
  echo "--- editor output"; tail -20 "$work/editor.log"
fi
exit $status
