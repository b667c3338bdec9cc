#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
build_dir=${BUILD_DIR:-$root/build}
bin="$build_dir/bin"
# Only what this run needs (the editor with its languages and data file, the
# simulator, the command-line tool beside them), so a fresh clone is ready in a
# fraction of the full build; scripts/build.sh builds everything, tests included.
if [[ ! -f $build_dir/build.ninja ]]; then
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
fi
cmake --build "$build_dir" --target Tcx4611 tcx4611-sim tcx4611-cli tcx_datafile ${TCX_JOBS:+-j"$TCX_JOBS"}

# The programs run from a program folder of their own, so that a password set
# here (it is kept beside the editor) stays with these runs and never reaches
# the tests, which run the build's programs. The data file is copied once and
# then kept, like the settings; the programs are refreshed every time.
run_bin="$build_dir/run-bin"
mkdir -p "$run_bin"
for program in Tcx4611 tcx4611-cli tcx4611-sim "$bin"/*.so; do
  cp -f "$bin/$(basename "$program")" "$run_bin/"
done
[[ -f $run_bin/Tcx4611.dat ]] || cp "$root/resources/Tcx4611.dat" "$run_bin/Tcx4611.dat"
bin=$run_bin

# A simulated terminal on a pseudo-terminal, so the editor has something to
# read from without hardware. It prints its device on the first line. Its
# memory is kept in a file beside the build, so what was written to it is still
# there next time.
sim_memory=$build_dir/run-terminal.4x10
sim_args=(--save "$sim_memory")
[[ -s $sim_memory ]] && sim_args+=(--config "$sim_memory")
sim_out=$(mktemp)
"$bin/tcx4611-sim" "${sim_args[@]}" >"$sim_out" &
sim_pid=$!
cleanup() {
  kill "$sim_pid" 2>/dev/null || true
  wait "$sim_pid" 2>/dev/null || true
  rm -f "$sim_out"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

pty=
for _ in $(seq 100); do
  pty=$(head -n 1 "$sim_out" 2>/dev/null || true)
  [[ -n $pty ]] && break
  kill -0 "$sim_pid" 2>/dev/null || break
  sleep 0.05
done
if [[ -z $pty ]]; then
  echo "run-editor: the terminal simulator did not start" >&2
  exit 1
fi

# Settings and data (the backups of every write, a user's password) of their
# own under the build folder, so the user's real ones stay untouched; port and
# baud rate point at the simulator, everything else (window placement,
# language, prompts) is kept from the last run.
export XDG_CONFIG_HOME="$build_dir/run-config"
export XDG_DATA_HOME="$build_dir/run-data"
conf="$XDG_CONFIG_HOME/Valdrane/Tcx4611.conf"
mkdir -p "$(dirname "$conf")"
touch "$conf"
awk -v port="$pty" '
  function settings() { print "ComBaud=9600"; print "ComPort=" port; done = 1 }
  /^\[/ { if (in_settings && !done) settings(); in_settings = ($0 == "[Settings]") }
  { if (!(in_settings && ($0 ~ /^ComPort=/ || $0 ~ /^ComBaud=/))) print }
  in_settings && !done && $0 == "[Settings]" { settings() }
  END { if (!done) { print ""; print "[Settings]"; settings() } }
' "$conf" >"$conf.new"
mv "$conf.new" "$conf"

echo "Simulated terminal on $pty (9600 baud)."
echo "Answer Yes to \"Read configuration?\" to read it. Without a password set, the"
echo "editor first asks for one: set it, or Cancel to go on without."
status=0
"$bin/Tcx4611" "$@" || status=$?
if [[ $status -eq 2 ]]; then
  echo "run-editor: Tcx4611 is already running." >&2
fi
exit "$status"
